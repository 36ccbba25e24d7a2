/*
 * Parses plain decimal number text into a double, then rounds it to a 16- or 32-bit whole number.
 * ParseNumberText checks the text character by character and copies the accepted characters into a
 * std::string, because std::from_chars takes char data; ToWhole rounds that result and rejects
 * values outside the target type.
 */
#include "core/number_text.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace {

bool IsBlank(QChar c) {
    return c == u' ' || c == u'\t';
}

bool IsDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

QStringView TrimBlanks(QStringView text) {
    while (!text.isEmpty() && IsBlank(text.front()))
        text = text.sliced(1);
    while (!text.isEmpty() && IsBlank(text.back()))
        text.chop(1);
    return text;
}

// Ties go to the even neighbour: 2.5 gives 2, 3.5 gives 4, and -2.5 has floor -3, which fmod marks
// odd (-1), so it gives -2.
double RoundHalfToEven(double value) {
    const double below = std::floor(value);
    const double rest = value - below;
    const bool belowIsOdd = std::fmod(below, 2.0) != 0.0;
    return rest > 0.5 || (rest == 0.5 && belowIsOdd) ? below + 1.0 : below;
}

template <typename Int> std::optional<Int> ToWhole(QStringView text, Rounding rounding) {
    const std::optional<double> value = ParseNumberText(text);
    if (!value)
        return std::nullopt;
    const double whole =
        rounding == Rounding::Nearest ? RoundHalfToEven(*value) : std::floor(*value);
    // Checked as a double before the cast, since converting an out-of-range double to an integer
    // is undefined: 40000 fails for Integer.
    if (whole < std::numeric_limits<Int>::min() || whole > std::numeric_limits<Int>::max())
        return std::nullopt;
    return static_cast<Int>(whole);
}

} // namespace

std::optional<double> ParseNumberText(QStringView text) {
    text = TrimBlanks(text);
    qsizetype pos = 0;
    const bool negative = pos < text.size() && text[pos] == u'-';
    if (pos < text.size() && (text[pos] == u'-' || text[pos] == u'+'))
        ++pos;
    // The sign is taken off before the scan and put back only as '-', because std::from_chars does
    // not accept a leading '+'.
    std::string number = negative ? "-" : "";
    int digits = 0;
    bool point = false;
    for (; pos < text.size(); ++pos) {
        const QChar c = text[pos];
        if (IsDigit(c))
            ++digits;
        else if (c == u'.' && !point)
            point = true;
        else
            return std::nullopt;
        number += char(c.unicode());
    }
    if (digits == 0)
        return std::nullopt;
    double value = 0.0;
    const char *end = number.data() + number.size();
    const auto [stop, error] = std::from_chars(number.data(), end, value, std::chars_format::fixed);
    if (error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

std::optional<int16_t> TextToInteger(QStringView text, Rounding rounding) {
    return ToWhole<int16_t>(text, rounding);
}

std::optional<int32_t> TextToLong(QStringView text, Rounding rounding) {
    return ToWhole<int32_t>(text, rounding);
}
