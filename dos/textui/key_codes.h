// KeyCode: the library's 16-bit key value.  An ordinary key is its character
// code (1..255); an extended key (one the keyboard announces with a 0) is its
// scan code * 256.
#pragma once

#include <cstdint>

namespace kpx::textui {

using KeyCode = std::uint16_t;

inline constexpr KeyCode kKeyBackspace = 8;
inline constexpr KeyCode kKeyEnter = 13;
inline constexpr KeyCode kKeyEsc = 27;
inline constexpr KeyCode kKeySpace = 32;
// A key that means nothing: what a click beside every target turns into.
inline constexpr KeyCode kKeyNothing = 127;
inline constexpr KeyCode kKeyF1 = 0x3B00;
inline constexpr KeyCode kKeyHome = 0x4700;
inline constexpr KeyCode kKeyUp = 0x4800;
inline constexpr KeyCode kKeyPgUp = 0x4900;
inline constexpr KeyCode kKeyLeft = 0x4B00;
inline constexpr KeyCode kKeyRight = 0x4D00;
inline constexpr KeyCode kKeyEnd = 0x4F00;
inline constexpr KeyCode kKeyDown = 0x5000;
inline constexpr KeyCode kKeyPgDn = 0x5100;
inline constexpr KeyCode kKeyInsert = 0x5200;
inline constexpr KeyCode kKeyDelete = 0x5300;
inline constexpr KeyCode kKeyCtrlRight = 0x7400;

constexpr bool IsExtendedKey(KeyCode key) {
  return key >= 256;
}

}  // namespace kpx::textui
