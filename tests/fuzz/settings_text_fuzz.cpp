// The settings text rules on any text and any names: setting a key and reading it back gives the
// value written, every other key keeps its value, and the same holds through a settings file in
// either of its encodings. Number texts become whole numbers within their range, rounded as
// asked.
//
// Input: three length bytes, then that many bytes of section, key and value; the rest is the text.

#include "core/ini_file.h"
#include "core/ini_text.h"
#include "core/number_text.h"
#include "fuzz_support.h"

#include <QList>
#include <cmath>
#include <limits>
#include <utility>

namespace {

constexpr qsizetype kLengthBytes = 3;
constexpr qsizetype kNameField = 128; // the longest name a settings file write keeps
constexpr qsizetype kValueBuffer = 255;

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\v' || c == '\f';
}

bool HasBlankEnds(const QByteArray &name) {
    return !name.isEmpty() && (IsBlank(name.front()) || IsBlank(name.back()));
}

bool HasAny(const QByteArray &text, const char *bytes) {
    for (const char *c = bytes; *c != '\0'; ++c) {
        if (text.contains(*c))
            return true;
    }
    return false;
}

// Names and values the rules can hold: on one line, not trimmed or unquoted on reading, a key
// that is not a comment or section line and a section name that does not end early.
bool CanHold(const QByteArray &section, const QByteArray &key, const QByteArray &value) {
    const bool quoted = value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
                        value.back() == value.front();
    return !HasAny(section, "\r\n]") && !HasBlankEnds(section) && !HasAny(key, "\r\n=") &&
           !HasBlankEnds(key) && !key.startsWith(';') && !key.startsWith('[') &&
           !HasAny(value, "\r\n") && !HasBlankEnds(value) && !quoted;
}

QByteArray Trimmed(QByteArray text) {
    while (!text.isEmpty() && IsBlank(text.front()))
        text.remove(0, 1);
    while (!text.isEmpty() && IsBlank(text.back()))
        text.chop(1);
    return text;
}

// Names match without regard to ASCII case (QByteArray::toLower changes ASCII letters only).
bool SameName(const QByteArray &a, const QByteArray &b) {
    return a.toLower() == b.toLower();
}

// Every (section, key) the text names, read line by line.
QList<std::pair<QByteArray, QByteArray>> KeysOf(const QByteArray &text) {
    QList<std::pair<QByteArray, QByteArray>> keys;
    QByteArray section;
    QByteArray lines = text;
    lines.replace('\r', '\n');
    const QList<QByteArray> split = lines.split('\n');
    for (const QByteArray &raw : split) {
        const QByteArray line = Trimmed(raw);
        if (line.startsWith('[')) {
            const qsizetype close = line.indexOf(']');
            section = Trimmed(line.mid(1, close < 0 ? -1 : close - 1));
        } else if (line.contains('=') && !line.startsWith(';')) {
            keys.append({section, Trimmed(line.left(line.indexOf('=')))});
        }
    }
    return keys;
}

void CheckSetThenFind(const QByteArray &text, const QByteArray &section, const QByteArray &key,
                      const QByteArray &value) {
    const QByteArray updated = SetIniValue(text, section, key, value);
    FUZZ_CHECK(FindIniValue(updated, section, key) == value);
    const auto keys = KeysOf(text);
    for (const auto &[otherSection, otherKey] : keys) {
        if (SameName(otherSection, section) && SameName(otherKey, key))
            continue;
        FUZZ_CHECK(FindIniValue(updated, otherSection, otherKey) ==
                   FindIniValue(text, otherSection, otherKey));
    }
}

bool IsUtf8(const QByteArray &bytes) {
    return QString::fromUtf8(bytes).toUtf8() == bytes;
}

// The same through a file: the value written reads back, in whichever encoding the file is.
void CheckFileRoundTrip(const QByteArray &text, const QByteArray &section, const QByteArray &key,
                        const QByteArray &value) {
    if (section.size() > kNameField || key.size() > kNameField || value.size() > kValueBuffer ||
        value.contains('\0') || !IsUtf8(section) || !IsUtf8(key) || !IsUtf8(value))
        return;
    const QString file = WriteFuzzFile(QStringLiteral("settings.ini"), text);
    const QString s = QString::fromUtf8(section);
    const QString k = QString::fromUtf8(key);
    const QString v = QString::fromUtf8(value);
    WriteIniValue(s, k, v, file);
    FUZZ_CHECK(ReadIniValue(s, k, file) == v);
}

template <typename Int>
void CheckWhole(QStringView text, std::optional<double> parsed,
                std::optional<Int> (*convert)(QStringView, Rounding)) {
    const std::optional<Int> floor = convert(text, Rounding::Floor);
    const std::optional<Int> nearest = convert(text, Rounding::Nearest);
    if (!parsed) {
        FUZZ_CHECK(!floor && !nearest);
        return;
    }
    const double low = std::numeric_limits<Int>::min();
    const double high = std::numeric_limits<Int>::max();
    const double floored = std::floor(*parsed);
    FUZZ_CHECK(floor.has_value() == (floored >= low && floored <= high));
    if (floor)
        FUZZ_CHECK(*floor <= *parsed && *parsed < double(*floor) + 1.0);
    if (nearest)
        FUZZ_CHECK(std::fabs(*parsed - double(*nearest)) <= 0.5);
}

void CheckNumberText(const QString &text) {
    const std::optional<double> parsed = ParseNumberText(text);
    if (parsed)
        FUZZ_CHECK(std::isfinite(*parsed));
    CheckWhole<int16_t>(text, parsed, TextToInteger);
    CheckWhole<int32_t>(text, parsed, TextToLong);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QByteArray bytes = FuzzBytes(data, size);
    CheckNumberText(QString::fromLatin1(bytes));
    CheckNumberText(QString::fromUtf8(bytes));
    if (bytes.size() < kLengthBytes)
        return 0;
    qsizetype at = kLengthBytes;
    const auto take = [&bytes, &at](int length) {
        const QByteArray part = bytes.mid(at, length);
        at += part.size();
        return part;
    };
    const QByteArray section = take(uint8_t(bytes.at(0)));
    const QByteArray key = take(uint8_t(bytes.at(1)));
    const QByteArray value = take(uint8_t(bytes.at(2)));
    const QByteArray text = bytes.mid(at);
    // Asked names are trimmed of spaces; values are looked up again as written.
    if (!CanHold(section, key, value))
        return 0;
    CheckSetThenFind(text, section, key, value);
    CheckFileRoundTrip(text, section, key, value);
    return 0;
}
