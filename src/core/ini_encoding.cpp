/*
 * Reads and writes the byte-order-mark framing of settings files. IniEncodingOf picks the encoding
 * from the leading mark; DecodeIniText turns UTF-16 into the UTF-8 that the parser works on;
 * EncodeIniText reverses that when the file is written back, so a file keeps its encoding across a
 * rewrite.
 */
#include "core/ini_encoding.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace {

constexpr char kLittleEndianMark[] = "\xFF\xFE";
constexpr char kBigEndianMark[] = "\xFE\xFF";
constexpr qsizetype kMarkBytes = 2;

QStringConverter::Encoding Utf16Of(IniEncoding encoding) {
    // Callers pass only the two UTF-16 encodings; Bytes never reaches this.
    return encoding == IniEncoding::Utf16BigEndian ? QStringConverter::Utf16BE
                                                   : QStringConverter::Utf16LE;
}

} // namespace

IniEncoding IniEncodingOf(const QByteArray &raw) {
    if (raw.startsWith(kLittleEndianMark))
        return IniEncoding::Utf16LittleEndian;
    if (raw.startsWith(kBigEndianMark))
        return IniEncoding::Utf16BigEndian;
    // An empty file or a one-byte file also lands here, so a newly created settings file is
    // written as plain bytes.
    return IniEncoding::Bytes;
}

QByteArray DecodeIniText(const QByteArray &raw, IniEncoding encoding) {
    if (encoding == IniEncoding::Bytes)
        return raw;
    // The mark is dropped here; a second one is text, as it would be in the middle of the file.
    QStringDecoder decode(Utf16Of(encoding), QStringConverter::Flag::ConvertInitialBom);
    // The mark is cut by byte count, which IniEncodingOf has already checked is present.
    const QString text = decode(raw.mid(kMarkBytes));
    return text.toUtf8();
}

QByteArray EncodeIniText(const QByteArray &text, IniEncoding encoding) {
    if (encoding == IniEncoding::Bytes)
        return text;
    QStringEncoder encode(Utf16Of(encoding));
    const QByteArray mark =
        encoding == IniEncoding::Utf16BigEndian ? kBigEndianMark : kLittleEndianMark;
    // The encoder adds no mark of its own, so the mark is put in front here.
    return mark + QByteArray(encode(QString::fromUtf8(text)));
}
