// Conversions between the record's numbers and the texts the desktop editor
// shows and reads for them.  Pure functions on bytes: the decimal separator
// is passed in (UTF-8; the window takes it from the user's locale, tools use
// "."), and nothing depends on the C library's locale.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "record/field_table.h"

namespace kpx {

// A stored double as its box shows it, with `decimals` places: rounded once,
// half away from zero, at the coarser of `decimals` places and two
// significant digits, judged on the value written out to 18 significant
// digits.  Three or more integer digits give the short exponent form
// ("1.2E2", "1E3").
std::string FormatRecordDouble(double value, int decimals, std::string_view decimalSeparator);

// The places the desktop editor shows a double field with: two for the three
// limits (distances in inches), one for the number formats.
constexpr int ShownDecimals(Field f) {
  return f == Field::RapidThreshold || f == Field::MinArcRadius || f == Field::MinArcDistance ? 2
                                                                                              : 1;
}

// A box's text as a double: optional blanks, an optional sign, digits with
// the decimal separator, an optional exponent ("E" or "e", optional sign),
// optional blanks and nothing else.  Rounded to the nearest double; a value
// too small for a double becomes zero.  Empty, malformed or too large: none.
std::optional<double> ParseRecordDouble(std::string_view text, std::string_view decimalSeparator);

// A box's text as a 32-bit integer: optional leading blanks, then either an
// optional sign and decimal digits or a hexadecimal number introduced by
// "$", "x", "X", "0x" or "0X" (up to 32 bits, taken as two's complement).
// Nothing may follow.  Empty, malformed or out of range: none.
std::optional<std::int32_t> ParseRecordInteger(std::string_view text);

// The value of one hexadecimal digit (either case); none for any other character.
constexpr std::optional<int> HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return std::nullopt;
}

// The shift fields keep the low 16 bits of the parsed value.
constexpr std::int16_t LowSixteenBits(std::int32_t value) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::uint32_t>(value)));
}

// The conversion errors, with the offending text.
std::string FloatConversionError(std::string_view text);
std::string IntegerConversionError(std::string_view text);

}  // namespace kpx
