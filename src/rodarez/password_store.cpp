#include "rodarez/password_store.h"

#include "platform/cp932.h"
#include "platform/private_file.h"

#include <QDir>
#include <QFileInfo>

namespace {

constexpr qsizetype kKeyLength = sizeof(kScrambleKey) - 1;
constexpr char kQuote = '"';
constexpr char kLineEnd[] = "\r\n";
// Far more than the longest password a person types (each character is at most two bytes);
// a bigger file is not read further.
constexpr qsizetype kReadLimit = 64 * 1024;

bool IsLeadByte(unsigned char byte) {
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

// The bytes between the first double quote and the next one; nullopt without both.
std::optional<QByteArray> FirstQuotedField(const QByteArray &bytes) {
    const qsizetype open = bytes.indexOf(kQuote);
    if (open < 0)
        return std::nullopt;
    const qsizetype close = bytes.indexOf(kQuote, open + 1);
    if (close < 0)
        return std::nullopt;
    return bytes.mid(open + 1, close - open - 1);
}

// The stored password's CP932 bytes, unscrambled; nullopt as ReadStoredPassword.
std::optional<QByteArray> ReadStoredBytes(const QString &file) {
    const auto start = ReadFileStart(file, kReadLimit, [](const QByteArray &bytes) {
        return FirstQuotedField(bytes).has_value();
    });
    if (!start)
        return std::nullopt;
    const auto field = FirstQuotedField(*start);
    if (!field)
        return std::nullopt;
    return ScramblePassword(*field);
}

} // namespace

int ScrambleDigit(qsizetype position) {
    int code = static_cast<unsigned char>(kScrambleKey[(position - 1) % kKeyLength]);
    while (code >= 10)
        code /= 10;
    return code;
}

QByteArray ScramblePassword(const QByteArray &cp932) {
    QByteArray result = cp932;
    qsizetype position = 0;
    for (qsizetype i = 0; i < result.size(); ++i) {
        ++position;
        const bool doubleByte =
            IsLeadByte(static_cast<unsigned char>(result[i])) && i + 1 < result.size();
        if (doubleByte)
            ++i;
        result[i] = char(result[i] ^ ScrambleDigit(position));
    }
    return result;
}

bool IsStorablePassword(const QString &password) {
    // CP932 stores some characters as look-alikes ("£" as "￡"): only text that reads back exactly
    // as typed can be matched again.
    const auto cp932 = ToCp932(password);
    if (!cp932 || FromCp932(*cp932) != password)
        return false;
    const QByteArray scrambled = ScramblePassword(*cp932);
    // A single byte that the key turns into a lead byte (or back) would change the character
    // boundaries on reading; the round trip shows it.
    return !scrambled.contains(kQuote) && ScramblePassword(scrambled) == *cp932;
}

std::optional<QString> ReadStoredPassword(const QString &file) {
    const auto bytes = ReadStoredBytes(file);
    if (!bytes)
        return std::nullopt;
    return FromCp932(*bytes);
}

bool StoredPasswordIs(const QString &file, const QString &typed) {
    const auto stored = ReadStoredBytes(file);
    const auto typedBytes = ToCp932(typed);
    return stored && typedBytes && *stored == *typedBytes;
}

bool WriteStoredPassword(const QString &file, const QString &password) {
    if (!IsStorablePassword(password))
        return false;
    const QByteArray line =
        kQuote + ScramblePassword(*ToCp932(password)) + kQuote + QByteArray(kLineEnd);
    return WritePrivateFile(file, line);
}

bool DeleteStoredPassword(const QString &file) {
    QDir().remove(file);
    return !IsPasswordRegistered(file);
}

bool IsPasswordRegistered(const QString &file) {
    const QFileInfo info(file);
    return info.exists() || info.isSymLink();
}
