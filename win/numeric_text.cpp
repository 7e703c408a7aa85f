/*
 * Turns the numbers of a record into the text of an edit box and back, and words the message for
 * text that does not convert. Formatting works on decimal digits from std::to_chars, not on binary
 * arithmetic, and keeps at most two significant digits, so the text is usually not the exact
 * value. Parsing checks the whole text by hand and returns nothing when any part of it does not
 * fit. The functions share no state; the decimal separator is passed in by the caller.
 */
#include "numeric_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

namespace tunekpx {
namespace {

// Significant digits of the decimal form that the display rounding looks at.
constexpr int kJudgedDigits = 18;

// Takes ASCII digits alone, since the callers get a digit's value by subtracting u'0'.
bool IsAsciiDigit(QChar c) {
  return c >= u'0' && c <= u'9';
}

int HexDigitValue(QChar c) {
  if (IsAsciiDigit(c)) return c.unicode() - u'0';
  if (c >= u'a' && c <= u'f') return c.unicode() - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c.unicode() - u'A' + 10;
  return -1;
}

}  // namespace

// With two decimals, 6 gives "6.00", 0.126 gives "0.13", 12.34 gives "12.00" and 1250 gives
// "1.3E3": two significant digits or the given places, whichever is coarser. Three or more integer
// digits switch to the exponent form.
QString FormatRecordDouble(double value, int decimals, QStringView decimalSeparator) {
  if (std::isnan(value)) return QStringLiteral("NAN");
  if (std::isinf(value)) return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");

  // |value| as d.ddddddddddddddddde±x: digit i stands at the place 10^(exponent - i).
  char buffer[40];
  auto written = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                               std::chars_format::scientific, kJudgedDigits - 1);
  std::string digits(1, buffer[0]);
  digits.append(buffer + 2, buffer + 1 + kJudgedDigits);
  int exponent = 0;
  const char* e = std::find(buffer, written.ptr, 'e');
  // std::from_chars accepts a minus sign but no plus, so a '+' is stepped over.
  std::from_chars(e + (e[1] == '+' ? 2 : 1), written.ptr, exponent);

  // Keep the digits down to the coarser of the two places, then round half
  // away from zero on the first digit dropped.
  const int lastPlace = std::max(-decimals, exponent - 1);
  // At two decimals 0.05 keeps -2 - (-2) + 1 = 1 digit. 0.005 keeps none, yet its first digit
  // still rounds it up to 0.01. 0.0004 gives -1, where the test of kept below prevents a negative
  // index.
  const int kept = exponent - lastPlace + 1;  // at most 2, none when the value is below the place
  std::int64_t rounded = 0;
  for (int i = 0; i < kept; ++i) rounded = rounded * 10 + (digits[i] - '0');
  if (value != 0 && kept >= 0 && digits[kept] >= '5') ++rounded;
  if (value == 0) rounded = 0;

  QString text;
  // The sign waits for the rounding, so -0.004 at two decimals shows "0.00" without a minus.
  if (rounded != 0 && value < 0) text += u'-';
  std::string roundedDigits = std::to_string(rounded);
  // Counted after rounding, which can add a digit: 99.6 keeps 99, rounds to 100 and is shown as
  // "1E2".
  const int integerDigits =
      lastPlace >= 0 && rounded != 0 ? static_cast<int>(roundedDigits.size()) + lastPlace : 0;
  if (integerDigits >= 3) {
    const int shownExponent = integerDigits - 1;
    while (roundedDigits.size() > 1 && roundedDigits.back() == '0') roundedDigits.pop_back();
    text += QChar(roundedDigits[0]);
    if (roundedDigits.size() > 1) {
      text += decimalSeparator;
      text += QChar(roundedDigits[1]);
    }
    return text + u'E' + QString::number(shownExponent);
  }

  std::int64_t scale = 1;
  for (int i = lastPlace; i < 0; ++i) scale *= 10;
  std::int64_t integerPart = rounded / scale;
  for (int i = 0; i < lastPlace; ++i) integerPart *= 10;
  // Adding scale preserves leading zeros: for 0.05, 5 + 100 gives "105" and then "05".
  std::string fraction = std::to_string(rounded % scale + scale).substr(1);  // -lastPlace digits
  // This pads and never cuts, as lastPlace is at least -decimals: 6 arrives with "0" and leaves
  // with "00".
  fraction.resize(static_cast<std::size_t>(decimals), '0');
  text += QString::number(integerPart);
  if (decimals > 0) {
    text += decimalSeparator;
    text += QString::fromLatin1(fraction);
  }
  return text;
}

// Accepts blanks on both sides, a sign, digits with an optional separator, and an exponent. Digits
// may be missing on one side of the separator but not on both, so empty text is refused, as is an
// "E" with no digits after it.
std::optional<double> ParseRecordDouble(QStringView text, QStringView decimalSeparator) {
  const qsizetype n = text.size();
  qsizetype i = 0;
  while (i < n && text[i] == u' ') ++i;
  // The number is rebuilt in the form std::from_chars reads: '.' as separator and no leading plus.
  std::string ascii;
  if (i < n && (text[i] == u'+' || text[i] == u'-')) {
    if (text[i] == u'-') ascii += '-';
    ++i;
  }
  std::string integerDigits, fractionDigits;
  while (i < n && IsAsciiDigit(text[i])) integerDigits += static_cast<char>(text[i++].unicode());
  if (!decimalSeparator.isEmpty() && text.sliced(i).startsWith(decimalSeparator)) {
    i += decimalSeparator.size();
    while (i < n && IsAsciiDigit(text[i])) fractionDigits += static_cast<char>(text[i++].unicode());
  }
  if (integerDigits.empty() && fractionDigits.empty()) return std::nullopt;

  int exponent = 0;  // saturated; only its sign matters beyond a double's range
  std::string exponentText;
  if (i < n && (text[i] == u'E' || text[i] == u'e')) {
    ++i;
    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
    qsizetype first = i;
    while (i < n && IsAsciiDigit(text[i])) {
      // Capped at each digit, so a long exponent cannot overflow the int.
      exponent = std::min(exponent * 10 + (text[i].unicode() - u'0'), 1'000'000);
      ++i;
    }
    if (i == first) return std::nullopt;
    if (negative) exponent = -exponent;
    exponentText = "e" + std::to_string(exponent);
  }
  while (i < n && text[i] == u' ') ++i;
  if (i != n) return std::nullopt;

  ascii += (integerDigits.empty() ? "0" : integerDigits) + "." + fractionDigits + exponentText;
  double value = 0;
  auto [end, error] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
  if (error == std::errc::result_out_of_range) {
    // Too small for a double rounds to zero; too large is an error.
    const auto firstNonZero = integerDigits.find_first_not_of('0');
    // The power of ten of the first nonzero digit: "1E400" gives 400 and is refused, while
    // "0.001E-400" gives -2 - 1 - 400 = -403 and becomes zero.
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

// Leading blanks are skipped but trailing ones are refused. A sign goes with decimal digits only:
// "-$5" fails at the '$'.
std::optional<std::int32_t> ParseRecordInteger(QStringView text) {
  const qsizetype n = text.size();
  qsizetype i = 0;
  while (i < n && text[i] == u' ') ++i;

  qsizetype hexStart = -1;
  if (i < n && (text[i] == u'$' || text[i] == u'x' || text[i] == u'X')) {
    hexStart = i + 1;
  } else if (i + 1 < n && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X')) {
    hexStart = i + 2;
  }
  if (hexStart >= 0) {
    if (hexStart == n) return std::nullopt;
    std::uint64_t value = 0;
    for (qsizetype k = hexStart; k < n; ++k) {
      const int digit = HexDigitValue(text[k]);
      if (digit < 0) return std::nullopt;
      value = value * 16 + static_cast<std::uint64_t>(digit);
      // Tested after each digit, so the 64-bit value cannot wrap however long the text is.
      if (value > 0xFFFF'FFFFu) return std::nullopt;
    }
    // Hexadecimal gives the bit pattern, so "$FFFFFFFF" becomes -1.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
  }

  bool negative = false;
  if (i < n && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
  if (i == n) return std::nullopt;
  std::int64_t value = 0;
  for (; i < n; ++i) {
    if (!IsAsciiDigit(text[i])) return std::nullopt;
    value = value * 10 + (text[i].unicode() - u'0');
    // One more than INT32_MAX passes here so that "-2147483648" can be read; without the minus,
    // the test after the loop refuses it.
    if (value > std::int64_t{INT32_MAX} + 1) return std::nullopt;
  }
  if (negative) value = -value;
  if (value > INT32_MAX) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

QString FloatConversionError(const QString& text) {
  return u'\'' + text + QStringLiteral("' is not a valid floating point value");
}

QString IntegerConversionError(const QString& text) {
  return u'\'' + text + QStringLiteral("' is not a valid integer value");
}

}  // namespace tunekpx
