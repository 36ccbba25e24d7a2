#include "core/ini_file.h"

#include "core/ini_encoding.h"
#include "core/ini_text.h"
#include "platform/config_paths.h"
#include "platform/private_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <optional>
#include <sys/stat.h>

namespace {

// Our settings file is a few hundred bytes. A larger file is not taken for a settings file:
// reading it gives the defaults and writing leaves it alone, so a huge or runaway file can
// neither slow start-up nor be cut short.
constexpr qint64 kMaxIniFileBytes = 1 << 20;

// Values come back through a 256-byte buffer: at most 255 bytes, ending at the first NUL.
constexpr qsizetype kValueBufferBytes = 256;

// Section and key names are handed to a write in fields of 128 characters.
constexpr qsizetype kNameFieldChars = 128;

// The bytes of an existing regular file within the size limit; nullopt for anything else
// (missing, a folder, a device or pipe, unreadable, too large).
std::optional<QByteArray> ReadIniText(const QString &file) {
    const QFileInfo info(file);
    if (!info.isFile() || info.size() > kMaxIniFileBytes)
        return std::nullopt;
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray text = in.read(kMaxIniFileBytes + 1);
    if (in.error() != QFileDevice::NoError || text.size() > kMaxIniFileBytes)
        return std::nullopt;
    return text;
}

// Where a write to file lands: the end of its chain of links, as the file a link names is the
// settings file; file itself when the chain does not end.
QString WriteTarget(const QString &file) {
    constexpr int kMaxLinks = 40;
    QFileInfo info(file);
    for (int links = 0; links < kMaxLinks; ++links) {
        if (!info.isSymLink())
            return info.filePath();
        info.setFile(info.symLinkTarget());
    }
    return file;
}

// The permission bits a rewrite keeps; none for a new file.
std::optional<mode_t> KeptMode(const QString &file) {
    struct stat status {};
    if (::stat(QFile::encodeName(file).constData(), &status) != 0)
        return std::nullopt;
    return status.st_mode & 07777;
}

bool IsInConfigFolder(const QString &file) {
    return QDir::cleanPath(QFileInfo(file).absolutePath()) == QDir::cleanPath(ConfigFolderPath());
}

} // namespace

QString ReadIniValue(const QString &section, const QString &key, const QString &file) {
    const std::optional<QByteArray> text = ReadIniText(file);
    if (!text)
        return {};
    const QByteArray decoded = DecodeIniText(*text, IniEncodingOf(*text));
    QByteArray value = FindIniValue(decoded, section.toUtf8(), key.toUtf8()).value_or(QByteArray());
    value.truncate(kValueBufferBytes - 1);
    const qsizetype nul = value.indexOf('\0');
    if (nul >= 0)
        value.truncate(nul);
    return QString::fromUtf8(value);
}

void WriteIniValue(const QString &section, const QString &key, const QString &value,
                   const QString &file) {
    if (IsInConfigFolder(file))
        EnsureConfigFolder();
    const QFileInfo info(file);
    const bool exists = info.exists() || info.isSymLink();
    QByteArray raw;
    if (exists) {
        const std::optional<QByteArray> current = ReadIniText(file);
        if (!current)
            return; // not a file we may rewrite: keep its bytes
        raw = *current;
    }
    const IniEncoding encoding = IniEncodingOf(raw);
    const QByteArray text = DecodeIniText(raw, encoding);
    const QByteArray updated = SetIniValue(text, section.left(kNameFieldChars).toUtf8(),
                                           key.left(kNameFieldChars).toUtf8(), value.toUtf8());
    if (exists && updated == text)
        return;
    // The new text goes to a temporary file in the same folder that is renamed over the old one:
    // a failing write leaves the old file whole. A link keeps linking to the file it names.
    const QString target = WriteTarget(file);
    ReplaceFile(target, EncodeIniText(updated, encoding), KeptMode(target));
}
