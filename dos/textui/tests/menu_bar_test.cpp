// The menu bar on the in-memory console.
#include "dos/textui/menu_bar.h"

#include <gtest/gtest.h>

#include <string>

#include "dos/textui/screen.h"
#include "dos/textui/virtual_console.h"

namespace kpx::textui {
namespace {

// Scripted keys and mouse releases drive MenuBar, and the tests check the returned item index and
// the cells it wrote. The table alternates names with help texts; "Orphan", whose help is empty,
// is not an item, which leaves indices 0 to 3. MenuBar keeps reading input until something chooses
// or escapes, so a script has to end that way. The bar is blanked again before the call returns,
// so its look can only be captured during a key read, which FirstFrame does. HelpBelowMenu is a
// lasting setting, so the fixture clears it first and sets it to 1 afterwards.
const char* const kMainMenu[] = {"Read",   "Read a record file",
                                 "Change", "Change the values",
                                 "Save",   "Save the record file",
                                 "Quit",   "Leave the program",
                                 "Orphan", ""};
// Row 24 stays free for the help below the bar, apart from MessageRow.
constexpr int kBarRow = 23;

class MenuBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UseConsole(vc);
    HelpBelowMenu(0);
  }
  void TearDown() override { HelpBelowMenu(1); }
  int Run(int start = 0) { return MenuBar(kMainMenu, start, kBarRow); }
  VirtualConsole vc;
};

// A console that keeps the screen as it stood at the first key read.
class FirstFrame : public VirtualConsole {
 public:
  // By the time a key is read the bar and help are complete. The taken flag keeps later reads from
  // appending to the strings.
  std::uint8_t ReadKeyByte() override {
    if (!taken) {
      for (int c = 1; c <= 80; ++c) {
        bar += static_cast<char>(CharAt(kBarRow, c));
        barAttributes += static_cast<char>(AttributeAt(kBarRow, c));
        help += static_cast<char>(CharAt(MessageRow, c));
        helpAttribute = AttributeAt(MessageRow, 2);
        below += static_cast<char>(CharAt(kBarRow + 1, c));
      }
      taken = true;
    }
    return VirtualConsole::ReadKeyByte();
  }
  bool taken = false;
  std::string bar, barAttributes, help, below;
  std::uint8_t helpAttribute = 0;
};

TEST_F(MenuBarTest, DrawsTheBarWithTheSelectedItemReversedAndItsHelp) {
  FirstFrame frame;
  UseConsole(frame);
  frame.PushKey(kKeyEnter);
  EXPECT_EQ(MenuBar(kMainMenu, 0, kBarRow), 0);
  // The items take 6 + 8 + 6 + 6 = 26 columns, a blank on either side of each name, which leaves
  // 54. The first 6 are the selected item and reversed.
  EXPECT_EQ(frame.bar, " Read  Change  Save  Quit " + std::string(54, ' '));
  EXPECT_EQ(frame.barAttributes, std::string(6, '\x70') + std::string(74, '\x07'));
  EXPECT_EQ(frame.help, " Read a record file" + std::string(61, ' '));
  EXPECT_EQ(frame.helpAttribute, 0x70);
  EXPECT_EQ(frame.below, std::string(80, ' '));

  // On return the bar and the message row are blank, grey on black.
  EXPECT_EQ(frame.RowBytes(kBarRow), std::string(80, ' '));
  EXPECT_EQ(frame.RowBytes(MessageRow), std::string(80, ' '));
  EXPECT_EQ(frame.AttributeAt(MessageRow, 2), 0x07);
  EXPECT_EQ(CurrentAttribute(), 0x07);
}

TEST_F(MenuBarTest, HelpBelowTheBarWhenAsked) {
  FirstFrame frame;
  UseConsole(frame);
  // Any nonzero value is meant to switch the help row, not just 1.
  HelpBelowMenu(5);
  frame.PushKey(kKeyRight);
  frame.PushKey(kKeyEsc);
  EXPECT_EQ(MenuBar(kMainMenu, 0, kBarRow), kMenuEscaped);
  EXPECT_EQ(frame.below, " Read a record file" + std::string(61, ' '));
  EXPECT_EQ(frame.help, std::string(80, ' '));
  // The help row below the bar is not blanked on return.
  EXPECT_EQ(frame.Span(kBarRow + 1, 1, 18), " Change the values");
}

TEST_F(MenuBarTest, KeysMoveWrapAndChoose) {
  struct Case {
    const char* name;
    int start;
    std::vector<KeyCode> keys;
    int result;
  };
  // A letter returns its item without Enter, in either case. Extended keys have a zero low byte
  // and so equal no letter. A start item outside 0 to 3 becomes 0. In the last case Left wraps
  // from 0 to 3; it would reach 4 if "Orphan" counted.
  const Case cases[] = {
      {"s chooses Save at once", 0, {'s'}, 2},
      {"S as well", 0, {'S'}, 2},
      {"x changes nothing", 1, {'x', kKeyEnter}, 1},
      {"Left on the first wraps to the last", 0, {kKeyLeft, kKeyEnter}, 3},
      {"Right on the last wraps to the first", 3, {kKeyRight, kKeyEnter}, 0},
      {"Space moves right", 0, {kKeySpace, kKeySpace, kKeyEnter}, 2},
      {"extended keys never match", 0, {kKeyF1, 0x1F00, kKeyEnter}, 0},
      {"the start item out of range", 7, {kKeyEnter}, 0},
      {"a start item of -2", -2, {kKeyEnter}, 0},
      {"Esc", 2, {kKeyEsc}, kMenuEscaped},
      {"the unpaired name is not an item", 0, {'o', kKeyLeft, kKeyEnter}, 3},
  };
  for (const Case& c : cases) {
    VirtualConsole console;
    UseConsole(console);
    console.PushKeys(c.keys);
    EXPECT_EQ(MenuBar(kMainMenu, c.start, kBarRow), c.result) << c.name;
    // An empty script proves that MenuBar neither returned early nor left a key unread.
    EXPECT_TRUE(console.ScriptEmpty()) << c.name;
    EXPECT_TRUE(console.Log().empty()) << c.name;  // never a tone
  }
}

TEST_F(MenuBarTest, ClicksHitOnlyTheNames) {
  struct Case {
    int row, column;
    int result;  // -1: ignored, then Enter chooses the start item 3
  };
  // With the blanks around them, the names stand at columns 2-5, 8-13, 16-19 and 22-25. Columns 6,
  // 14, 15 and 26 are padding and hit nothing.
  const Case cases[] = {
      {kBarRow, 1, -1},    {kBarRow, 2, 0},  {kBarRow, 5, 0},   {kBarRow, 6, -1},
      {kBarRow, 9, 1},     {kBarRow, 13, 1}, {kBarRow, 14, -1}, {kBarRow, 15, -1},
      {kBarRow, 16, 2},    {kBarRow, 25, 3}, {kBarRow, 26, -1}, {kBarRow + 1, 2, -1},
      {MessageRow, 9, -1},
  };
  for (const Case& c : cases) {
    VirtualConsole console;
    UseConsole(console);
    // This has to follow UseConsole, which switches the mouse off.
    MouseInit(8, kKeyEnter, kKeyLeft, kKeyRight);
    // The click uses the last pixel of the column and the first of the row to test the rounding:
    // column 5 gives x = 39, and 39 / 8 + 1 is 5 again.
    console.PushRelease(kLeftButton, (c.column - 1) * 8 + 7, (c.row - 1) * 8);
    console.PushKey(kKeyEnter);
    EXPECT_EQ(MenuBar(kMainMenu, 3, kBarRow), c.result < 0 ? 3 : c.result)
        << c.row << "," << c.column;
    EXPECT_FALSE(ClickPending());
    // A hit returns at once and leaves the Enter unread; an ignored click goes on to consume it.
    EXPECT_EQ(console.ScriptEmpty(), c.result < 0);
  }
}

TEST_F(MenuBarTest, MiddleAndRightClicksMoveTheSelection) {
  MouseInit(8, kKeyEnter, kKeyLeft, kKeyRight);
  vc.PushRelease(kRightButton, 0, 0);
  vc.PushRelease(kRightButton, 0, 0);
  vc.PushRelease(kMiddleButton, 0, 0);
  vc.PushKey(kKeyEnter);
  // Two right clicks act as Right and one middle click as Left, so the selection goes 0, 1, 2, 1.
  EXPECT_EQ(Run(), 1);
}

}  // namespace
}  // namespace kpx::textui
