/*
 * Translates one key press into PC key bytes. NamedKeyBytes takes curses key codes and
 * CharacterBytes takes typed characters; both build a match through Byte or Extended and return a
 * count of 0 when nothing matches.
 */
#include "dos/textui/terminal_keys.h"

#include <curses.h>

#include "dos/textui/cp437.h"

namespace kpx::textui {
namespace {

// PC scan codes of the terminal's named keys.
struct KeyScan {
  int cursesKey;
  std::uint8_t scanCode;
};
constexpr KeyScan kExtendedKeys[] = {
    {KEY_F(1), 0x3B},  {KEY_F(2), 0x3C},  {KEY_F(3), 0x3D}, {KEY_F(4), 0x3E}, {KEY_F(5), 0x3F},
    {KEY_F(6), 0x40},  {KEY_F(7), 0x41},  {KEY_F(8), 0x42}, {KEY_F(9), 0x43}, {KEY_F(10), 0x44},
    {KEY_F(11), 0x85}, {KEY_F(12), 0x86}, {KEY_HOME, 0x47}, {KEY_UP, 0x48},   {KEY_PPAGE, 0x49},
    {KEY_LEFT, 0x4B},  {KEY_RIGHT, 0x4D}, {KEY_END, 0x4F},  {KEY_DOWN, 0x50}, {KEY_NPAGE, 0x51},
    {KEY_IC, 0x52},    {KEY_DC, 0x53},
};
constexpr std::uint8_t kCtrlRightScan = 0x74;

KeyBytes Byte(std::uint8_t byte) {
  return {{byte, 0}, 1};
}

// GetKey takes the 0 as a prefix and returns scan code * 256, so F2 arrives as 0x3C00.
KeyBytes Extended(std::uint8_t scanCode) {
  return {{0, scanCode}, 2};
}

}  // namespace

KeyBytes NamedKeyBytes(int cursesKey, int ctrlRightKey) {
  if (cursesKey == KEY_BACKSPACE) return Byte(8);
  if (cursesKey == KEY_ENTER) return Byte(13);
  // This code is known only at run time, so it cannot sit in the constexpr table.
  if (cursesKey == ctrlRightKey) return Extended(kCtrlRightScan);
  for (const KeyScan& k : kExtendedKeys) {
    if (k.cursesKey == cursesKey) return Extended(k.scanCode);
  }
  return {};
}

KeyBytes CharacterBytes(char32_t character) {
  // Tested first, since 0x7F would also pass the ASCII range below.
  if (character == 0x7F) return Byte(8);
  if (character > 0 && character < 0x80) return Byte(static_cast<std::uint8_t>(character));
  if (const auto byte = UnicodeToCp437(character)) return Byte(*byte);
  return {};
}

}  // namespace kpx::textui
