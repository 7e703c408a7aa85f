// A field's stored bytes at an odd address between guard bytes, so a write
// outside the field or a reliance on alignment shows in the tests.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <string>

namespace kpx::textui {

inline std::string Int16Bytes(std::int16_t v) {
  const auto u = static_cast<std::uint16_t>(v);
  return {static_cast<char>(u & 0xFF), static_cast<char>(u >> 8)};
}

inline std::string DoubleBytes(double v) {
  auto bits = std::bit_cast<std::uint64_t>(v);
  std::string bytes;
  for (int i = 0; i < 8; ++i, bits >>= 8) bytes += static_cast<char>(bits & 0xFF);
  return bytes;
}

class GuardedStorage {
 public:
  static constexpr std::uint8_t kGuard = 0xA5;

  explicit GuardedStorage(const std::string& initial) : size_(initial.size()) {
    bytes_.fill(kGuard);
    std::copy(initial.begin(), initial.end(), bytes_.begin() + kLead);
  }

  void* value() { return bytes_.data() + kLead; }
  std::string Contents() const {
    return {reinterpret_cast<const char*>(bytes_.data()) + kLead, size_};
  }
  bool GuardsIntact() const {
    const auto guard = [](std::uint8_t b) { return b == kGuard; };
    return std::all_of(bytes_.begin(), bytes_.begin() + kLead, guard) &&
           std::all_of(bytes_.begin() + kLead + static_cast<long>(size_), bytes_.end(), guard);
  }

 private:
  static constexpr std::size_t kLead = 7;
  std::array<std::uint8_t, 160> bytes_;
  std::size_t size_;
};

}  // namespace kpx::textui
