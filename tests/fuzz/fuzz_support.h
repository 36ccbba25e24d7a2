#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

// What the fuzz targets share: the input as bytes, a file holding it, and a check that aborts so
// that libFuzzer (or the corpus replay in the test suite) reports the input that broke a property.

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition))                                                                          \
            FuzzCheckFailed(#condition, __FILE__, __LINE__);                                       \
    } while (false)

[[noreturn]] void FuzzCheckFailed(const char *condition, const char *file, int line);

// The input as bytes (copied: Qt may keep what it is given).
QByteArray FuzzBytes(const uint8_t *data, size_t size);

// A path in this process's own temporary folder; name tells files of one target apart.
QString FuzzPath(const QString &name);

// Writes bytes to FuzzPath(name), replacing what was there, and returns the path.
QString WriteFuzzFile(const QString &name, const QByteArray &bytes);
