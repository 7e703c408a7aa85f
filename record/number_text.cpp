/*
 * Turns doubles into display text and box texts back into doubles and 32-bit integers. Formatting
 * rounds by hand on the decimal digits that to_chars writes. Parsing a double rebuilds the number
 * as plain ASCII with a point for from_chars, so the caller's separator reaches neither library
 * call.
 */
#include "record/number_text.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>

namespace kpx {
namespace {

// Significant digits of the decimal form that the display rounding looks at.
constexpr int kJudgedDigits = 18;

bool IsAsciiDigit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

// At most two leading digits survive, so with one decimal 0.25 gives 0.3, 12.34 gives 12.0 and 125
// gives 1.3E2. A value that rounds to zero loses its minus sign.
std::string FormatRecordDouble(double value, int decimals, std::string_view decimalSeparator) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";

  // |value| as d.ddddddddddddddddde±x: digit i stands at the place 10^(exponent - i).
  char buffer[40];
  auto written = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                               std::chars_format::scientific, kJudgedDigits - 1);
  std::string digits(1, buffer[0]);
  digits.append(buffer + 2, buffer + 1 + kJudgedDigits);
  int exponent = 0;
  const char* e = std::find(buffer, written.ptr, 'e');
  // from_chars takes a minus sign but no plus, so a plus is stepped over.
  std::from_chars(e + (e[1] == '+' ? 2 : 1), written.ptr, exponent);

  // Keep the digits down to the coarser of the two places, then round half
  // away from zero on the first digit dropped.
  const int lastPlace = std::max(-decimals, exponent - 1);
  // For 125 with one decimal, exponent is 2 and lastPlace 1, so kept is 2: the digits 12 stay and
  // the dropped 5 makes them 13.
  const int kept = exponent - lastPlace + 1;  // at most 2, none when the value is below the place
  std::int64_t rounded = 0;
  for (int i = 0; i < kept; ++i) rounded = rounded * 10 + (digits[i] - '0');
  // With kept at 0 the first digit alone decides, as 0.06 becomes 0.1 at one decimal. A negative
  // kept means the value is below a tenth of the place, so it stays zero and digits must not be
  // indexed.
  if (value != 0 && kept >= 0 && digits[kept] >= '5') ++rounded;
  if (value == 0) rounded = 0;

  std::string text;
  if (rounded != 0 && value < 0) text += '-';
  std::string roundedDigits = std::to_string(rounded);
  // Counted after rounding, since a carry can add a digit: 99.6 becomes 100 and shows as 1E2.
  const int integerDigits =
      lastPlace >= 0 && rounded != 0 ? static_cast<int>(roundedDigits.size()) + lastPlace : 0;
  if (integerDigits >= 3) {
    const int shownExponent = integerDigits - 1;
    while (roundedDigits.size() > 1 && roundedDigits.back() == '0') roundedDigits.pop_back();
    text += roundedDigits[0];
    if (roundedDigits.size() > 1) {
      text += decimalSeparator;
      text += roundedDigits[1];
    }
    return text + 'E' + std::to_string(shownExponent);
  }

  std::int64_t scale = 1;
  for (int i = lastPlace; i < 0; ++i) scale *= 10;
  std::int64_t integerPart = rounded / scale;
  for (int i = 0; i < lastPlace; ++i) integerPart *= 10;
  // Adding scale keeps the fraction's leading zeros: 5 at scale 100 becomes 105 and then 05. At
  // scale 1 the text is empty and the resize fills it with zeros.
  std::string fraction = std::to_string(rounded % scale + scale).substr(1);  // -lastPlace digits
  fraction.resize(static_cast<std::size_t>(decimals), '0');
  text += std::to_string(integerPart);
  if (decimals > 0) {
    text += decimalSeparator;
    text += fraction;
  }
  return text;
}

std::optional<double> ParseRecordDouble(std::string_view text, std::string_view decimalSeparator) {
  const std::size_t n = text.size();
  std::size_t i = 0;
  while (i < n && text[i] == ' ') ++i;
  std::string ascii;
  if (i < n && (text[i] == '+' || text[i] == '-')) {
    // from_chars takes no leading plus, so only a minus is carried over.
    if (text[i] == '-') ascii += '-';
    ++i;
  }
  std::string integerDigits, fractionDigits;
  while (i < n && IsAsciiDigit(text[i])) integerDigits += text[i++];
  if (!decimalSeparator.empty() && text.substr(i).starts_with(decimalSeparator)) {
    i += decimalSeparator.size();
    while (i < n && IsAsciiDigit(text[i])) fractionDigits += text[i++];
  }
  if (integerDigits.empty() && fractionDigits.empty()) return std::nullopt;

  int exponent = 0;  // saturated; only its sign matters beyond a double's range
  std::string exponentText;
  if (i < n && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    const std::size_t first = i;
    while (i < n && IsAsciiDigit(text[i])) {
      // The cap is applied at each digit, so a long exponent can't overflow the int.
      exponent = std::min(exponent * 10 + (text[i] - '0'), 1'000'000);
      ++i;
    }
    if (i == first) return std::nullopt;
    if (negative) exponent = -exponent;
    exponentText = "e" + std::to_string(exponent);
  }
  while (i < n && text[i] == ' ') ++i;
  if (i != n) return std::nullopt;

  ascii += (integerDigits.empty() ? "0" : integerDigits) + "." + fractionDigits + exponentText;
  double value = 0;
  auto [end, error] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
  if (error == std::errc::result_out_of_range) {
    // Too small for a double rounds to zero; too large is an error.
    const auto firstNonZero = integerDigits.find_first_not_of('0');
    // The power of ten of the first nonzero digit tells too large from too small: 12E400 gives 401
    // and is refused, 0.001E-400 gives -403 and becomes zero.
    const long magnitude =
        firstNonZero != std::string::npos
            ? static_cast<long>(integerDigits.size() - firstNonZero) - 1 + exponent
            : -static_cast<long>(fractionDigits.find_first_not_of('0')) - 1 + exponent;
    if (magnitude >= 0) return std::nullopt;
    return ascii[0] == '-' ? -0.0 : 0.0;
  }
  if (error != std::errc() || end != ascii.data() + ascii.size()) return std::nullopt;
  return value;
}

std::optional<std::int32_t> ParseRecordInteger(std::string_view text) {
  const std::size_t n = text.size();
  std::size_t i = 0;
  while (i < n && text[i] == ' ') ++i;

  std::optional<std::size_t> hexStart;
  if (i < n && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
    hexStart = i + 1;
  } else if (i + 1 < n && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    hexStart = i + 2;
  }
  if (hexStart) {
    if (*hexStart == n) return std::nullopt;
    std::uint64_t value = 0;
    for (std::size_t k = *hexStart; k < n; ++k) {
      const std::optional<int> digit = HexDigitValue(text[k]);
      if (!digit) return std::nullopt;
      value = value * 16 + static_cast<std::uint64_t>(*digit);
      // Checked at each digit, so the 64-bit value can't wrap, while leading zeros may run on.
      if (value > 0xFFFF'FFFFu) return std::nullopt;
    }
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
  }

  bool negative = false;
  // A sign rules out hexadecimal: -$10 comes here and fails on the $.
  if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  if (i == n) return std::nullopt;
  std::int64_t value = 0;
  for (; i < n; ++i) {
    if (!IsAsciiDigit(text[i])) return std::nullopt;
    value = value * 10 + (text[i] - '0');
    // One more than INT32_MAX passes here so that -2147483648 can be read; the check after the
    // sign is applied refuses a positive 2147483648.
    if (value > std::int64_t{INT32_MAX} + 1) return std::nullopt;
  }
  if (negative) value = -value;
  if (value > INT32_MAX) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

std::string FloatConversionError(std::string_view text) {
  return "'" + std::string(text) + "' is not a valid floating point value";
}

std::string IntegerConversionError(std::string_view text) {
  return "'" + std::string(text) + "' is not a valid integer value";
}

}  // namespace kpx
