#include "common/fixed_text.h"

#include <algorithm>

namespace kpx {

std::string ReadFixedText(std::span<const std::uint8_t> field) {
  return std::string(FixedTextView(field));
}

std::string_view FixedTextView(std::span<const std::uint8_t> field) {
  // Byte by byte, so nothing after the first NUL is ever touched.
  std::size_t length = 0;
  while (length < field.size() && field[length] != 0) ++length;
  return {reinterpret_cast<const char*>(field.data()), length};
}

void WriteFixedText(std::span<std::uint8_t> field, std::string_view text) {
  std::size_t count = std::min(text.size(), field.size());
  std::copy_n(reinterpret_cast<const std::uint8_t*>(text.data()), count, field.begin());
  if (count < field.size()) field[count] = 0;
}

}  // namespace kpx
