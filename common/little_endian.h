// Little-endian loads and stores on byte storage of any alignment, the same
// on every host: packed little-endian data is only ever read and written
// byte by byte through these helpers.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

namespace kpx {

inline std::uint16_t LoadU16LE(const std::uint8_t* p) {
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

inline void StoreU16LE(std::uint8_t* p, std::uint16_t v) {
  p[0] = static_cast<std::uint8_t>(v & 0xFF);
  p[1] = static_cast<std::uint8_t>(v >> 8);
}

inline std::int16_t LoadInt16LE(const std::uint8_t* p) {
  return static_cast<std::int16_t>(LoadU16LE(p));
}

inline void StoreInt16LE(std::uint8_t* p, std::int16_t v) {
  StoreU16LE(p, static_cast<std::uint16_t>(v));
}

inline double LoadDoubleLE(const std::uint8_t* p) {
  std::uint64_t bits = 0;
  for (int i = 7; i >= 0; --i) bits = (bits << 8) | p[i];
  return std::bit_cast<double>(bits);
}

inline void StoreDoubleLE(std::uint8_t* p, double v) {
  auto bits = std::bit_cast<std::uint64_t>(v);
  for (int i = 0; i < 8; ++i) {
    p[i] = static_cast<std::uint8_t>(bits & 0xFF);
    bits >>= 8;
  }
}

}  // namespace kpx
