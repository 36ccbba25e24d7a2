/*
 * Converts file names between the filesystem's raw bytes and QString text without losing any byte.
 * DecodeFileName uses QString::fromUtf8 directly when the whole name is valid UTF-8. Otherwise it
 * walks the bytes with Utf8SequenceAt, keeping each valid sequence and turning each other byte b
 * into the lone code unit U+DC00 + b. EncodeFileName reverses this: it passes the text between
 * such lone units through toUtf8 and writes each unit back as its byte. Both functions use the
 * same escape test, including the surrogate-pair exception.
 */
#include "platform/file_names.h"

#include <cstdint>

namespace {

// Bytes below 0x80 are always valid on their own, so escapes fall only in
// kEscapeFirst..kEscapeLast; for example the byte 0xE9 becomes U+DCE9.
constexpr char16_t kEscapeBase = 0xDC00; // a byte b that is not UTF-8 becomes U+DC00 + b
constexpr char16_t kEscapeFirst = 0xDC80;
constexpr char16_t kEscapeLast = 0xDCFF;
constexpr char32_t kMaxCodePoint = 0x10FFFF;

// Length of the valid UTF-8 sequence at bytes[at], 0 when none starts there; its code point
// goes to codePoint. Overlong forms, surrogates and values past U+10FFFF are not valid.
int Utf8SequenceAt(const QByteArray &bytes, qsizetype at, char32_t &codePoint) {
    const auto lead = uint8_t(bytes[at]);
    // The lead byte's high bits give the length and its low bits start the code point. minimum is
    // the smallest code point that needs this length: C3 A9 gives (3 << 6) | 0x29 = 0xE9, at least
    // 0x80, so length 2, while the overlong C0 80 gives 0, below 0x80, so 0.
    int length = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        codePoint = lead & 0x1F;
        minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        codePoint = lead & 0x0F;
        minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        codePoint = lead & 0x07;
        minimum = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the name is invalid. Its lead becomes an escape, and each
    // byte after it fails on its own and is escaped as well.
    if (at + length > bytes.size())
        return 0;
    for (int i = 1; i < length; ++i) {
        const auto next = uint8_t(bytes[at + i]);
        if ((next & 0xC0) != 0x80)
            return 0;
        codePoint = codePoint << 6 | (next & 0x3F);
    }
    // Encoded surrogates are refused so that ED B3 A9 cannot decode to U+DCE9, the same text the
    // lone byte 0xE9 becomes. Those three bytes are escaped one by one instead.
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    if (codePoint < minimum || codePoint > kMaxCodePoint || surrogate)
        return 0;
    return length;
}

bool IsValidUtf8(const QByteArray &bytes) {
    char32_t codePoint = 0;
    for (qsizetype at = 0; at < bytes.size();) {
        const int length = Utf8SequenceAt(bytes, at, codePoint);
        if (length == 0)
            return false;
        at += length;
    }
    return true;
}

bool IsEscape(QChar c) {
    return c.unicode() >= kEscapeFirst && c.unicode() <= kEscapeLast;
}

// A low unit right after a high surrogate is the second half of a pair, not an escape: U+10080 is
// stored as D800 DC80.
bool HasEscapes(const QString &name) {
    for (qsizetype i = 0; i < name.size(); ++i) {
        const bool afterHigh = i > 0 && name.at(i - 1).isHighSurrogate();
        if (IsEscape(name.at(i)) && !afterHigh)
            return true;
    }
    return false;
}

} // namespace

QString DecodeFileName(const QByteArray &bytes) {
    if (IsValidUtf8(bytes))
        return QString::fromUtf8(bytes);
    QString name;
    // Each byte adds at most one code unit: an escape adds one, and a four-byte sequence adds two.
    name.reserve(bytes.size());
    char32_t codePoint = 0;
    for (qsizetype at = 0; at < bytes.size();) {
        const int length = Utf8SequenceAt(bytes, at, codePoint);
        if (length == 0) {
            // For example, the bytes 61 E9 62 become "a", U+DCE9, "b".
            name.append(QChar(char16_t(kEscapeBase + uint8_t(bytes[at]))));
            ++at;
            continue;
        }
        name.append(QString::fromUcs4(&codePoint, 1));
        at += length;
    }
    return name;
}

QByteArray EncodeFileName(const QString &name) {
    if (!HasEscapes(name))
        return name.toUtf8();
    QByteArray bytes;
    // One UTF-16 unit encodes to at most three bytes, and a surrogate pair (two units) to four.
    bytes.reserve(name.size() * 3);
    qsizetype runStart = 0;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const bool afterHigh = i > 0 && name.at(i - 1).isHighSurrogate();
        if (!IsEscape(name.at(i)) || afterHigh)
            continue;
        // Text between escapes is encoded as a whole run, so surrogate pairs in it stay together.
        bytes.append(QStringView(name).mid(runStart, i - runStart).toUtf8());
        // U+DCE9 - 0xDC00 gives back the byte 0xE9.
        bytes.append(char(name.at(i).unicode() - kEscapeBase));
        runStart = i + 1;
    }
    bytes.append(QStringView(name).mid(runStart).toUtf8());
    return bytes;
}

// JoinPath(folder, QString()) gives the folder with exactly one trailing "/", the prefix
// FolderReader puts before leaf names.
QString JoinPath(const QString &folder, const QString &name) {
    if (folder.endsWith(u'/'))
        return folder + name;
    return folder + u'/' + name;
}
