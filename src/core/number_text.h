#pragma once

#include <QStringView>
#include <cstdint>
#include <optional>

// How a number text becomes a whole number: the nearest one (ties to even) or the next one not
// above it (floor: 1500.7 gives 1500, -1.5 gives -2).
enum class Rounding { Nearest, Floor };

// A number text is optional blanks (space, tab), an optional sign (+ or -), decimal digits with an
// optional fraction after a '.' (at least one digit in all: "7", "-12.25", ".5", "3."), optional
// blanks. Nothing else counts: no exponent, thousands separator, comma or hexadecimal.
std::optional<double> ParseNumberText(QStringView text);

// The text as a 16-bit Integer or a 32-bit Long; nullopt when it is no number or does not fit.
std::optional<int16_t> TextToInteger(QStringView text, Rounding rounding);
std::optional<int32_t> TextToLong(QStringView text, Rounding rounding);
