// How the ncurses console shows PC attributes, turns terminal keys into PC
// key bytes and places the screen's rows on the terminal, without a terminal.
#include <curses.h>
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "dos/textui/terminal_colors.h"
#include "dos/textui/terminal_keys.h"
#include "dos/textui/terminal_rows.h"

namespace kpx::textui {
namespace {

// Sixteen needs at least 129 pairs because its pairs run from 1 to 128 and curses numbers pairs
// below the count it reports. Sixteen colours with 128 pairs therefore drop to Eight, whose pairs
// 0 to 63 need a count of 64.
TEST(TerminalColorsTest, DepthFollowsColoursAndPairs) {
  struct Case {
    int colors, pairs;
    ColorDepth expected;
  };
  const Case cases[] = {{256, 65536, ColorDepth::Sixteen}, {16, 129, ColorDepth::Sixteen},
                        {16, 128, ColorDepth::Eight},      {8, 64, ColorDepth::Eight},
                        {8, 63, ColorDepth::Monochrome},   {0, 0, ColorDepth::Monochrome}};
  for (const Case& c : cases) EXPECT_EQ(DepthOf(c.colors, c.pairs), c.expected) << c.colors;
}

TEST(TerminalColorsTest, AttributesBecomePairsAndVideoAttributes) {
  struct Case {
    std::uint8_t attribute;
    ColorDepth depth;
    TerminalLook expected;
  };
  constexpr auto k16 = ColorDepth::Sixteen;
  constexpr auto k8 = ColorDepth::Eight;
  constexpr auto kMono = ColorDepth::Monochrome;
  // The low four bits are the foreground, the next three the background. PC and curses number
  // colours differently, so PC blue 1 is COLOR_BLUE 4. At sixteen the pair is 1 + 16 * background
  // + foreground: 0x4E gives 1 + 64 + 14 = 79. At eight it is 8 * background + 7 - foreground,
  // with brightness as bold: 0x30 gives 24 + 7 = 31, and 0x07 lands on pair 0. In monochrome
  // background 7 gives reverse, while 0x17 stays plain.
  const Case cases[] = {
      {0x07, k16, {8, COLOR_WHITE, COLOR_BLACK, false, false}},
      {0x1F, k16, {32, COLOR_WHITE + 8, COLOR_BLUE, false, false}},
      {0x4E, k16, {79, COLOR_YELLOW + 8, COLOR_RED, false, false}},
      {0x9E, k16, {31, COLOR_YELLOW + 8, COLOR_BLUE, false, false}},  // blink not shown
      {0x07, k8, {0, COLOR_WHITE, COLOR_BLACK, false, false}},
      {0x1F, k8, {8, COLOR_WHITE, COLOR_BLUE, true, false}},
      {0x30, k8, {31, COLOR_BLACK, COLOR_CYAN, false, false}},
      {0x70, k8, {63, COLOR_BLACK, COLOR_WHITE, false, false}},
      {0x07, kMono, {0, 0, 0, false, false}},
      {0x0F, kMono, {0, 0, 0, true, false}},
      {0x70, kMono, {0, 0, 0, false, true}},
      {0x17, kMono, {0, 0, 0, false, false}},
      {0x79, kMono, {0, 0, 0, true, true}},
  };
  for (const Case& c : cases) {
    const TerminalLook look = LookOf(c.attribute, c.depth);
    SCOPED_TRACE(testing::Message() << std::hex << int{c.attribute});
    EXPECT_EQ(look.pair, c.expected.pair);
    EXPECT_EQ(look.foreground, c.expected.foreground);
    EXPECT_EQ(look.background, c.expected.background);
    EXPECT_EQ(look.bold, c.expected.bold);
    EXPECT_EQ(look.reverse, c.expected.reverse);
  }
}

// Every colour combination has a pair of its own within what the depth
// needs: 128 pairs from 1 at 16 colours, 64 from 0 at 8.
TEST(TerminalColorsTest, EveryCombinationHasItsOwnPair) {
  struct Depth {
    ColorDepth depth;
    int foregrounds, lowest, highest;
  };
  // Eight tries foregrounds 0 to 7 only, because a bright one shares its dark colour's pair and
  // differs by bold.
  for (const Depth d :
       {Depth{ColorDepth::Sixteen, 16, 1, 128}, Depth{ColorDepth::Eight, 8, 0, 63}}) {
    std::set<int> pairs;
    for (int bg = 0; bg < 8; ++bg) {
      for (int fg = 0; fg < d.foregrounds; ++fg) {
        const int pair = LookOf(static_cast<std::uint8_t>(bg << 4 | fg), d.depth).pair;
        EXPECT_GE(pair, d.lowest);
        EXPECT_LE(pair, d.highest);
        pairs.insert(pair);
      }
    }
    // The bounds leave exactly as many numbers as there are combinations, so a full set means no
    // gaps and no sharing.
    EXPECT_EQ(static_cast<int>(pairs.size()), d.foregrounds * 8);
  }
}

// Copies only the count bytes in use, so a comparison checks the length too; an empty vector
// stands for a key that gives nothing.
std::vector<int> Bytes(KeyBytes key) {
  return {key.bytes, key.bytes + key.count};
}

TEST(TerminalKeysTest, NamedKeysBecomeScanCodes) {
  // curses.h has no constant for Ctrl+Right, so the caller passes its code in. This one lies above
  // KEY_MAX and cannot equal a named key in the table.
  constexpr int kCtrlRight = 568;
  struct Case {
    int cursesKey;
    std::vector<int> expected;
  };
  // F1 to F10 run on from 0x3B, so F10 is 0x3B + 9 = 0x44, but F12 is outside that run.
  const Case cases[] = {
      {KEY_F(1), {0, 0x3B}},   {KEY_F(10), {0, 0x44}}, {KEY_F(12), {0, 0x86}},
      {KEY_HOME, {0, 0x47}},   {KEY_END, {0, 0x4F}},   {KEY_PPAGE, {0, 0x49}},
      {KEY_NPAGE, {0, 0x51}},  {KEY_UP, {0, 0x48}},    {KEY_DOWN, {0, 0x50}},
      {KEY_LEFT, {0, 0x4B}},   {KEY_RIGHT, {0, 0x4D}}, {KEY_IC, {0, 0x52}},
      {KEY_DC, {0, 0x53}},     {KEY_BACKSPACE, {8}},   {KEY_ENTER, {13}},
      {kCtrlRight, {0, 0x74}}, {KEY_F(20), {}},        {KEY_SLEFT, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Bytes(NamedKeyBytes(c.cursesKey, kCtrlRight)), c.expected) << c.cursesKey;
  }
}

TEST(TerminalKeysTest, CharactersBecomeCodePage437Bytes) {
  struct Case {
    char32_t character;
    std::vector<int> expected;
  };
  // DEL becomes 8, the byte of Backspace; a character with no code page 437 byte gives nothing
  // rather than a substitute.
  const Case cases[] = {{U'a', {'a'}},   {U'~', {'~'}},  {0x1B, {0x1B}}, {0x0D, {0x0D}},
                        {0x7F, {8}},     {U'é', {0x82}}, {U'░', {0xB0}}, {U'ß', {0xE1}},
                        {U'\u4E00', {}}, {U'\u20AC', {}}};
  for (const Case& c : cases) {
    EXPECT_EQ(Bytes(CharacterBytes(c.character)), c.expected) << static_cast<int>(c.character);
  }
}

// Each screen row against the terminal row that shows it, both ways: the
// same on 25 rows and more, the message line one up on 24 in place of the
// rule line.
TEST(TerminalRowsTest, TwentyFourRowsGiveUpTheRowAboveTheMessageLine) {
  struct Case {
    int terminalRows, screenRow, terminalRow;
  };
  const Case cases[] = {{25, 1, 1}, {25, 23, 23}, {25, 24, 24}, {25, 25, 25}, {40, 25, 25},
                        {24, 1, 1}, {24, 23, 23}, {24, 24, 0},  {24, 25, 24}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.terminalRows << " rows, screen row " << c.screenRow);
    EXPECT_EQ(TerminalRowOf(c.screenRow, c.terminalRows), c.terminalRow);
    // A terminal row of 0 means the screen row is not shown, so there is no way back to test.
    if (c.terminalRow != 0) {
      EXPECT_EQ(ScreenRowOf(c.terminalRow, c.terminalRows), c.screenRow);
    }
  }
  // Rows past the screen or the terminal show nothing.
  EXPECT_EQ(ScreenRowOf(26, 40), 0);
  EXPECT_EQ(ScreenRowOf(25, 24), 0);
  EXPECT_EQ(TerminalRowOf(26, 40), 0);

  // 24 rows by 80 columns is the least that passes; each refusal is one short in one direction.
  EXPECT_TRUE(TerminalShowsScreen(24, 80));
  EXPECT_TRUE(TerminalShowsScreen(50, 132));
  EXPECT_FALSE(TerminalShowsScreen(23, 80));
  EXPECT_FALSE(TerminalShowsScreen(25, 79));
}

}  // namespace
}  // namespace kpx::textui
