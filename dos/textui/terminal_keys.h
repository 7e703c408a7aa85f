// What a curses terminal delivers as the console's key bytes: a named key
// becomes 0 and its PC scan code, a character its code page 437 byte.  Pure:
// the console reads the terminal and handles resizes and the mouse.
#pragma once

#include <cstdint>

namespace kpx::textui {

struct KeyBytes {
  std::uint8_t bytes[2] = {};
  int count = 0;  // 0: the key has no PC counterpart and is dropped
};

// A curses key code (KEY_F(1), KEY_HOME, ...).  ctrlRightKey is the code
// this terminal gives Ctrl+Right; Backspace gives 8, keypad Enter 13.
KeyBytes NamedKeyBytes(int cursesKey, int ctrlRightKey);

// A typed character: ASCII as it is (DEL is the Backspace of most
// terminals, 8), others by their code page 437 byte when there is one.
KeyBytes CharacterBytes(char32_t character);

}  // namespace kpx::textui
