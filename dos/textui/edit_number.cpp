#include "edit_number.h"

#include <charconv>
#include <cstddef>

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
  double value = 0.0;
  std::from_chars(text.data() + start, text.data() + i, value, std::chars_format::fixed);
  return negative ? -value : value;
}

}  // namespace kpx::textui
