/*
 * Gives the fuzz targets a failing check that prints the condition and aborts, the input as bytes,
 * and files in one temporary folder per process.
 */
#include "fuzz_support.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

void FuzzCheckFailed(const char *condition, const char *file, int line) {
    std::fprintf(stderr, "property broken: %s (%s:%d)\n", condition, file, line);
    std::abort();
}

QByteArray FuzzBytes(const uint8_t *data, size_t size) {
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

QString FuzzPath(const QString &name) {
    // Made on first use; the folder lasts for the whole process.
    static const QTemporaryDir folder;
    FUZZ_CHECK(folder.isValid());
    return folder.filePath(name);
}

QString WriteFuzzFile(const QString &name, const QByteArray &bytes) {
    const QString path = FuzzPath(name);
    QFile file(path);
    FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    FUZZ_CHECK(file.write(bytes) == bytes.size());
    return path;
}
