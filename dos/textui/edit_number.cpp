#include "dos/textui/edit_number.h"

#include <locale.h>
#include <stdlib.h>

#include <cmath>
#include <cstddef>
#include <string>

namespace kpx::textui {
namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Where the number starts: past the leading white space.
std::size_t SkipSpace(std::string_view text, std::string_view spaceChars) {
  std::size_t i = 0;
  while (i < text.size() && spaceChars.find(text[i]) != std::string_view::npos) ++i;
  return i;
}

// The "C" locale, whose decimal point is ".", for the conversion below.
// (std::from_chars would do too, but it brings in the maths library, about
// 370 KB of this small program's start-up memory.)
locale_t CLocale() {
  static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return c;
}

}  // namespace

std::int16_t IntegerFromText(std::string_view text) {
  std::size_t i = SkipSpace(text, " \t");
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  // Unsigned arithmetic wraps exactly like the 32-bit accumulator it stands for.
  std::uint32_t value = 0;
  for (; i < text.size() && IsDigit(text[i]); ++i) {
    value = value * 10u + static_cast<std::uint32_t>(text[i] - '0');
  }
  if (negative) value = 0u - value;
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(value & 0xFFFFu));
}

double DecimalFromText(std::string_view text) {
  std::size_t i = SkipSpace(text, " \t\n\v\f\r");
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  const std::size_t start = i;
  bool point = false;
  bool digits = false;
  for (; i < text.size(); ++i) {
    if (IsDigit(text[i])) {
      digits = true;
    } else if (text[i] == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (!digits) return 0.0;
  // Only digits and one point are handed over, so strtod reads all of them
  // and rounds to the nearest double.  A number too large for a double
  // gives 0.
  const std::string number(text.substr(start, i - start));
  double value = strtod_l(number.c_str(), nullptr, CLocale());
  if (std::isinf(value)) value = 0.0;
  return negative ? -value : value;
}

}  // namespace kpx::textui
