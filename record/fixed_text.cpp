/*
 * Moves text in and out of fixed-width byte fields, where a NUL ends a text shorter than the
 * field.
 */
#include "fixed_text.h"

#include <algorithm>

namespace kpx {

std::string ReadFixedText(std::span<const std::uint8_t> field) {
  auto end = std::find(field.begin(), field.end(), std::uint8_t{0});
  return std::string(field.begin(), end);
}

void WriteFixedText(std::span<std::uint8_t> field, std::string_view text) {
  std::size_t count = std::min(text.size(), field.size());
  std::copy_n(reinterpret_cast<const std::uint8_t*>(text.data()), count, field.begin());
  // Bytes behind the NUL keep their old values.
  if (count < field.size()) field[count] = 0;
}

}  // namespace kpx
