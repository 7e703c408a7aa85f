// The screen and keyboard layer on the in-memory console.
#include "dos/textui/screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dos/textui/virtual_console.h"

namespace kpx::textui {
namespace {

// The screen functions share one current console, cursor, colour set and mouse state, and these
// tests observe them through a VirtualConsole that records cells, attributes and a log of tones,
// waits and pointer moves. UseConsole installs a console and resets the shared state, so it runs
// before each test and again where a test brings its own console; colours and the mouse have to be
// set up after it. Positions are 1-based, row first, on 25 rows of 80 columns. Input is scripted:
// GetKey returns queued keys and, once MouseInit has run, turns button releases into keys.
class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override { UseConsole(vc); }
  VirtualConsole vc;
};

TEST_F(ScreenTest, SetCursorClampsToTheScreen) {
  struct Case {
    int row, column;
    ScreenPosition expected;
  };
  // Rows and columns are clamped independently, so {12, 81} keeps its row.
  const Case cases[] = {{0, 0, {1, 1}},     {30, 100, {25, 80}}, {-5, 40, {1, 40}},
                        {12, 81, {12, 80}}, {25, 80, {25, 80}},  {7, 13, {7, 13}}};
  for (const Case& c : cases) {
    SetCursor(c.row, c.column);
    EXPECT_EQ(GetCursor(), c.expected) << c.row << "," << c.column;
    // The position reported by the screen layer and the one the console holds must agree.
    EXPECT_EQ(vc.Cursor(), c.expected);
  }
}

TEST_F(ScreenTest, PutStringLeavesTheCursorOnItsLastCharacter) {
  PutStringAt("abc", 5, 10);
  EXPECT_EQ(GetCursor(), (ScreenPosition{5, 12}));
  EXPECT_EQ(vc.Span(5, 10, 12), "abc");

  // Past column 80 every character lands in column 80.
  PutStringAt("wxyz", 3, 78);
  // 'w' and 'x' take columns 78 and 79, 'y' takes 80, and 'z' then overwrites it. Nothing wraps to
  // row 4.
  EXPECT_EQ(vc.Span(3, 78, 80), "wxz");
  EXPECT_EQ(GetCursor(), (ScreenPosition{3, 80}));
  EXPECT_EQ(vc.CharAt(4, 1), ' ');
}

TEST_F(ScreenTest, PutCharsWritesFromTheCursorWithoutMovingIt) {
  SetColors(14, 1);
  SetCursor(2, 79);
  // Two stars fill columns 79 and 80, the other two columns 1 and 2 of row 3.
  PutChars('*', 4);  // runs on into the next row
  EXPECT_EQ(GetCursor(), (ScreenPosition{2, 79}));
  EXPECT_EQ(vc.Span(2, 79, 80), "**");
  EXPECT_EQ(vc.Span(3, 1, 3), "** ");
  EXPECT_EQ(vc.AttributeAt(3, 2), 0x1E);

  SetCursor(25, 79);
  PutChars('#', 10);  // nothing exists past the last cell
  EXPECT_EQ(vc.Span(25, 79, 80), "##");
  // Four stars plus the two '#' that fit; the other eight are dropped without a write.
  EXPECT_EQ(vc.CellWrites(), 6);
}

TEST_F(ScreenTest, ClearToEndAtBothEnds) {
  for (int column = 1; column <= 80; ++column) PutCharAt('x', 4, column);
  SetColors(0, 7);
  // The 80 setup writes are already in the counter, so the checks below use the difference.
  const long before = vc.CellWrites();
  SetCursor(4, 80);
  ClearToEnd();
  EXPECT_EQ(vc.CellWrites() - before, 1);
  EXPECT_EQ(vc.Span(4, 79, 80), "x ");
  EXPECT_EQ(vc.AttributeAt(4, 80), 0x70);

  SetCursor(4, 1);
  ClearToEnd();
  // One cell from the first call plus the full row of 80 from the second.
  EXPECT_EQ(vc.CellWrites() - before, 81);
  EXPECT_EQ(vc.RowBytes(4), std::string(80, ' '));
  EXPECT_EQ(vc.AttributeAt(4, 1), 0x70);
  EXPECT_EQ(vc.CharAt(5, 1), ' ');
  EXPECT_EQ(GetCursor(), (ScreenPosition{4, 1}));
}

TEST_F(ScreenTest, ColoursAndTheSaveSlot) {
  // 0x1F & 15 is 15 and 0x0C & 7 is 4, which makes the attribute 4 * 16 + 15 = 0x4F.
  SetColors(0x1F, 0x0C);  // masked to 4 and 3 bits
  EXPECT_EQ(CurrentColors().foreground, 15);
  EXPECT_EQ(CurrentColors().background, 4);
  EXPECT_EQ(CurrentAttribute(), 0x4F);
  // Reversing changes only the attribute, to 15 * 16 + 4 = 0xF4. The colour pair stays as it was,
  // which lets UseNormal rebuild 0x4F from it.
  UseReverse();
  EXPECT_EQ(CurrentAttribute(), 0xF4);  // foreground * 16 + background, 8 bits
  EXPECT_EQ(CurrentColors().foreground, 15);
  UseNormal();
  EXPECT_EQ(CurrentAttribute(), 0x4F);

  SaveColors();
  SetColors(2, 3);
  SaveColors();  // one slot: the second save replaces the first
  SetColors(5, 6);
  RestoreColors();
  // The colours 2 on 3 from the second save come back: 3 * 16 + 2 = 0x32.
  EXPECT_EQ(CurrentAttribute(), 0x32);
}

TEST_F(ScreenTest, ClearScreenAndClearWindowUseNormalColoursAndKeepTheCurrentOnes) {
  NormalColors = {2, 1};
  SetColors(14, 4);
  PutStringAt("left", 10, 10);
  // "left" covers columns 10 to 13 and the window ends at 12, so only the 't' survives, still in
  // its own colours.
  ClearWindow(9, 9, 11, 12);
  EXPECT_EQ(vc.Span(10, 9, 14), "    t ");
  EXPECT_EQ(vc.AttributeAt(10, 12), 0x12);
  EXPECT_EQ(vc.AttributeAt(10, 13), 0x4E);
  EXPECT_EQ(CurrentAttribute(), 0x4E);

  SetCursor(20, 20);
  ClearScreen();
  EXPECT_EQ(GetCursor(), (ScreenPosition{1, 1}));
  EXPECT_EQ(vc.AttributeAt(1, 1), 0x12);
  EXPECT_EQ(vc.AttributeAt(25, 80), 0x12);
  // ScreenText drops trailing blanks and ends each row with a newline, so a blank screen is 25
  // newlines.
  EXPECT_EQ(vc.ScreenText(), std::string(25, '\n'));
  EXPECT_EQ(CurrentAttribute(), 0x4E);
}

TEST_F(ScreenTest, TitledSingleBoxAndTheTooSmallBox) {
  DrawBox(kSingleBox, " Numeric Format Information ", 1, 1, 22, 80);
  const std::string top = vc.RowBytes(1);
  // The cast is needed where char is signed, as 218 would otherwise compare as a negative number.
  EXPECT_EQ(static_cast<std::uint8_t>(top[0]), 218);
  EXPECT_EQ(static_cast<std::uint8_t>(top[79]), 191);
  // The title is 28 long in 78 inner columns, leaving (78 - 28) / 2 = 25 on the left counting the
  // corner's index, so it covers indices 25 to 52 and the line resumes at 53.
  EXPECT_EQ(top.substr(25, 28), " Numeric Format Information ");
  EXPECT_EQ(static_cast<std::uint8_t>(top[24]), 196);
  EXPECT_EQ(static_cast<std::uint8_t>(top[53]), 196);
  EXPECT_EQ(vc.CharAt(12, 1), 179);
  EXPECT_EQ(vc.CharAt(12, 80), 179);
  EXPECT_EQ(vc.CharAt(12, 2), ' ');
  EXPECT_EQ(vc.CharAt(22, 1), 192);
  EXPECT_EQ(vc.CharAt(22, 40), 196);
  EXPECT_EQ(vc.CharAt(22, 80), 217);

  VirtualConsole other;
  UseConsole(other);
  DrawBox(kSingleBox, "x", 6, 3, 5, 9);  // row1 = row2 + 1
  DrawBox(kDoubleBox, "", 5, 3, 9, 4);   // two columns wide
  EXPECT_EQ(other.CellWrites(), 0);
}

TEST_F(ScreenTest, DoubleBoxCornersSwappedAndATitleThatDoesNotFit) {
  // The corners come bottom right first and are put in order, giving rows 4 to 8 and columns 4 to
  // 10.
  DrawBox(kDoubleBox, "12345", 8, 10, 4, 4);  // 5 inner columns: the title fits
  // A style of -7 is drawn with double lines. The six-character title is dropped whole, not cut.
  DrawBox(-7, "123456", 10, 20, 12, 26);      // 5 inner columns: left out
  EXPECT_EQ(vc.ScreenText(), std::string(3, '\n') +
                                 "   ╔12345╗\n"
                                 "   ║     ║\n"
                                 "   ║     ║\n"
                                 "   ║     ║\n"
                                 "   ╚═════╝\n"
                                 "\n"
                                 "                   ╔═════╗\n"
                                 "                   ║     ║\n"
                                 "                   ╚═════╝\n" +
                                 std::string(13, '\n'));
}

TEST_F(ScreenTest, LinesOfEveryKind) {
  // A horizontal line uses only the first row, so 7 has no effect; the columns may come in either
  // order and cover 6 to 9.
  DrawLine(kSingleHorizontal, 2, 9, 7, 6);
  DrawLine(kDoubleHorizontal, 3, 6, 3, 6);
  // A vertical line likewise uses only the first column, so 30 has no effect, and its rows run
  // from 5 to 8.
  DrawLine(kSingleVertical, 8, 2, 5, 30);
  DrawLine(kDoubleVertical, 5, 4, 6, 4);
  DrawLine(-3, 1, 1, 1, 10);  // not a line kind: nothing
  EXPECT_EQ(vc.Span(2, 5, 10), " \xC4\xC4\xC4\xC4 ");
  EXPECT_EQ(vc.CharAt(3, 6), 205);
  for (int row = 5; row <= 8; ++row) EXPECT_EQ(vc.CharAt(row, 2), 179) << row;
  EXPECT_EQ(vc.CharAt(9, 2), ' ');
  EXPECT_EQ(vc.CharAt(5, 4), 186);
  EXPECT_EQ(vc.CharAt(6, 4), 186);
  EXPECT_EQ(vc.CharAt(1, 1), ' ');
  // The exact total shows that no line wrote outside the cells checked above.
  EXPECT_EQ(vc.CellWrites(), 4 + 1 + 4 + 2);
}

TEST_F(ScreenTest, ShowMessageWaitCentresWaitsAndLeavesTheRowGreyOnBlack) {
  const std::string text(67, 'm');
  SetColors(14, 1);
  vc.PushKey('q');
  ShowMessageWait(text.c_str());
  EXPECT_EQ(vc.RowBytes(MessageRow), std::string(80, ' '));
  // The whole row is checked, so message colours left beside the former text would be noticed too.
  for (int column = 1; column <= 80; ++column) {
    ASSERT_EQ(vc.AttributeAt(MessageRow, column), 0x07) << column;
  }
  EXPECT_EQ(CurrentAttribute(), 0x1E);
  EXPECT_TRUE(vc.ScriptEmpty());
}

// A console that records the message row at the moment a key is read.
class PeekingConsole : public VirtualConsole {
 public:
  // The row has to be copied before the key is returned, because ShowMessageWait blanks it
  // afterwards.
  std::uint8_t ReadKeyByte() override {
    seen = RowBytes(MessageRow);
    seenAttribute = AttributeAt(MessageRow, 1);
    return VirtualConsole::ReadKeyByte();
  }
  std::string seen;
  std::uint8_t seenAttribute = 0;
};

TEST_F(ScreenTest, ShowMessageWaitShowsTheTextInMessageColoursWhileWaiting) {
  PeekingConsole pc;
  UseConsole(pc);
  // Set after UseConsole, since installing a console resets shared state. It gives 4 * 16 + 15 =
  // 0x4F.
  MessageColors = {15, 4};
  pc.PushKey(kKeyF1);
  ShowMessageWait(std::string(20, 'a').c_str());
  // (80 - 20) / 2 = 30 is the 1-based starting column, hence 29 blanks before the text and 31
  // after.
  EXPECT_EQ(pc.seen, std::string(29, ' ') + std::string(20, 'a') + std::string(31, ' '));
  EXPECT_EQ(pc.seenAttribute, 0x4F);
}

TEST_F(ScreenTest, ShowMessageStaysInHelpColoursAndReturnsAtOnce) {
  SetColors(3, 2);
  ShowMessage("Writing");
  EXPECT_EQ(vc.Span(MessageRow, 35, 43), " Writing ");  // (80 - 7) / 2 = 36
  EXPECT_EQ(vc.AttributeAt(MessageRow, 1), 0x70);
  EXPECT_EQ(vc.AttributeAt(MessageRow, 80), 0x70);
  EXPECT_EQ(GetCursor(), (ScreenPosition{MessageRow, 1}));
  EXPECT_EQ(CurrentAttribute(), 0x23);
}

TEST_F(ScreenTest, ToneAndDelayArithmetic) {
  Tone(1200, 0.1);
  Tone(440, 0.25);
  Delay(1.0);
  Delay(0.0);
  // The waits match 18.2 ticks per second, cut to a whole number, plus one: 0.1 s is 1.82, so 1 +
  // 1 = 2, and 1.0 s gives 18 + 1 = 19. Even a delay of 0 waits one tick. The tone value falls as
  // the pitch rises.
  EXPECT_EQ(vc.Log(), (std::vector<std::string>{"tone 991", "wait 2", "quiet", "tone 2704",
                                                "wait 5", "quiet", "wait 19", "wait 1"}));
}

TEST_F(ScreenTest, KeysAndExtendedKeys) {
  // Extended keys come back as one code with a zero low byte, while 0xE9 must stay a plain
  // positive code and not be sign-extended.
  vc.PushKeys({'a', kKeyF1, kKeyEnter, 0xE9, kKeyCtrlRight, kKeyEsc});
  EXPECT_EQ(GetKey(), 'a');
  EXPECT_EQ(GetKey(), 0x3B00);
  EXPECT_EQ(GetKey(), 13);
  EXPECT_EQ(GetKey(), 0xE9);
  EXPECT_EQ(GetKey(), 0x7400);
  EXPECT_EQ(GetKey(), 27);
  // Reading past the script throws, so code that asks for too many keys fails its test instead of
  // hanging.
  EXPECT_THROW(GetKey(), ScriptExhausted);
}

TEST_F(ScreenTest, MouseClicksBecomeKeysAndTheLeftOneLeavesAPendingClick) {
  // The 8 is the cell size in pixels, followed by the keys that the left, middle and right buttons
  // stand for.
  ASSERT_EQ(MouseInit(8, kKeyEnter, kKeyLeft, kKeyRight), 3);
  EXPECT_EQ(vc.Log(), (std::vector<std::string>{"pointer 0 0"}));
  EXPECT_EQ(vc.PointerLevel(), 1);

  vc.PushRelease(kLeftButton, 100, 50);
  vc.PushRelease(kMiddleButton, 3, 3);
  vc.PushRelease(kRightButton, 3, 3);
  // A release stays with the console until GetKey polls it, so nothing is pending yet.
  EXPECT_FALSE(ClickPending());
  EXPECT_EQ(GetKey(), kKeyEnter);
  ASSERT_TRUE(ClickPending());
  // 50 / 8 + 1 = 7 is the row and 100 / 8 + 1 = 13 the column.
  EXPECT_EQ(PendingClick(), (ScreenPosition{7, 13}));
  EXPECT_EQ(GetKey(), kKeyLeft);
  EXPECT_EQ(GetKey(), kKeyRight);
  EXPECT_TRUE(ClickPending());  // only a consumer clears it
  ClearPendingClick();
  EXPECT_FALSE(ClickPending());

  // Output keeps the pointer balanced: hidden while writing, shown after.
  PutStringAt("abc", 1, 1);
  ClearScreen();
  EXPECT_EQ(vc.PointerLevel(), 1);
  MouseMoveTo(3, 5);
  // The pointer log has x first: (5 - 1) * 8 = 32, then (3 - 1) * 8 = 16.
  EXPECT_EQ(vc.Log().back(), "pointer 32 16");

  MouseShutdown();
  EXPECT_EQ(MouseButtons(), 0);
  EXPECT_EQ(vc.PointerLevel(), 0);
  vc.PushRelease(kLeftButton, 8, 8);
  vc.PushKey('k');
  EXPECT_EQ(GetKey(), 'k');  // without a mouse the release is never read
}

// Releases of several buttons seen in one pass of GetKey: the left one wins
// and the others are dropped.
class SimultaneousReleases : public VirtualConsole {
 public:
  ButtonReleases TakeButtonReleases(int button) override {
    if (!served) return {};
    // The x position differs per button, so the reported click shows whose release was used: x =
    // 16 and y = 8 give row 2, column 3.
    const ButtonReleases r{1, 16 * (button + 1), 8};
    // Polling the middle button ends the releases, so a later pass finds none and reaches the key.
    if (button == kMiddleButton) served = false;
    return r;
  }
  bool served = true;
};

TEST_F(ScreenTest, OneReleasePerPassIsReportedTheOthersAreDropped) {
  SimultaneousReleases sr;
  UseConsole(sr);
  MouseInit(8, 13, 0x4B00, 0x4D00);
  sr.PushKey('z');
  EXPECT_EQ(GetKey(), 13);
  EXPECT_EQ(PendingClick(), (ScreenPosition{2, 3}));
  // Getting 'z' next proves that the other releases were not queued for later calls.
  EXPECT_EQ(GetKey(), 'z');
}

TEST_F(ScreenTest, NoMouseDriverSwitchesTheMouseOff) {
  VirtualConsole noMouse(0);
  UseConsole(noMouse);
  EXPECT_EQ(MouseInit(8, 13, 0x4B00, 0x4D00), 0);
  MouseShow();
  // With no buttons reported, showing and moving the pointer must do nothing, so neither the level
  // nor the log changes.
  MouseMoveTo(4, 4);
  EXPECT_EQ(noMouse.PointerLevel(), 0);
  EXPECT_TRUE(noMouse.Log().empty());
}

TEST_F(ScreenTest, UseConsoleRestoresTheStartUpState) {
  MouseInit(8, 13, 0x4B00, 0x4D00);
  vc.PushRelease(kLeftButton, 0, 0);
  // GetKey has to consume the release first: that is what makes a click pending and gives the
  // final ClickPending check something to prove.
  GetKey();
  SetColors(1, 2);
  HelpColors = {4, 4};
  VirtualConsole fresh;
  UseConsole(fresh);
  EXPECT_EQ(CurrentAttribute(), 0x07);
  EXPECT_EQ(HelpColors.foreground, 0);
  EXPECT_EQ(HelpColors.background, 7);
  EXPECT_EQ(LabelHighlight, 15);
  EXPECT_EQ(MouseButtons(), 0);
  EXPECT_FALSE(ClickPending());
}

}  // namespace
}  // namespace kpx::textui
