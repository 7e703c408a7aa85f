// Fields edited as text through EditField: the line editor's keys, the
// text-to-number rules, and stored bytes kept while no key has changed the text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dos/textui/edit_field.h"
#include "dos/textui/edit_number.h"
#include "dos/textui/form_table.h"
#include "dos/textui/tests/edit_storage.h"
#include "dos/textui/tests/edit_test_support.h"

namespace kpx::textui {
namespace {

using namespace std::string_literals;

// Runs scripted keys through EditField and compares the bytes left in the field's storage. A table
// of TextCase entries carries most of the rules: TextField turns an entry into a descriptor bound
// to a GuardedStorage, the keys are queued, and the returned key, the stored bytes, the guards and
// the tones are checked. Two more tests look at the screen as each key is read and at the limits
// on width and buffer. The last one calls the text-to-number functions directly, without a
// console.
struct TextCase {
  const char* name = "";
  std::int16_t type = 0;
  const char* format = "";
  // The length of this string is the size of the field's storage, so NULs and the bytes behind
  // them must be written out, with the s suffix to keep them. The expected string needs the same
  // length.
  std::string stored = {};
  std::vector<KeyCode> keys = {};  // the last one ends the field
  std::string expected = {};
  // The table fills members by position, so a case that sets a later one must spell out those
  // before it: "0, 1" at the end means no tones and case mode 1.
  int rejectTones = 0;
  std::int16_t caseMode = 0;
  const char* allowed = "";
  std::int16_t textSize = 0;
};

// The descriptor takes over only pointers and numbers from the case. With string literals behind
// the pointers, the case may be a temporary, but the value storage must outlive the descriptor.
// The screen test relies on the positions given here.
FieldDescriptor TextField(const TextCase& c, void* value) {
  return Descriptor(c.type, 5, 2, "Value", 5, 30)
      .Value(value)
      .Format(c.format)
      .CaseMode(c.caseMode)
      .Allowed(c.allowed)
      .TextSize(c.textSize);
}

constexpr KeyCode E = kKeyEnter;

// Many cases turn on the shown text being shorter than the stored value. With "%-3d" the number
// -32768 shows as "-32": Enter alone keeps -32768, while deleting the minus stores 32. Likewise
// 0.015 shows as "0.01" and stays 0.015 until a key changes the text; typing 0.01 then stores
// 0.01. Integers keep their low 16 bits, so 40000 becomes 40000 - 65536 = -25536. Text is stored
// up to its NUL and the bytes behind stay: "ABCDEFGHIJ" shows nine characters, and deleting the
// first leaves "BCDEFGHI", a NUL and the old J.
const TextCase kTextCases[] = {
    // INTEGER: the first key replaces, a moved cursor inserts.
    {"integer first key replaces", INTEGER, "%-8d", Int16Bytes(25), {'7', E}, Int16Bytes(7)},
    {"integer after Right inserts",
     INTEGER,
     "%-8d",
     Int16Bytes(25),
     {kKeyRight, '7', E},
     Int16Bytes(257)},
    {"integer 40000 wraps",
     INTEGER,
     "%-8d",
     Int16Bytes(25),
     {'4', '0', '0', '0', '0', E},
     Int16Bytes(40000 - 65536)},
    {"integer 65535 wraps",
     INTEGER,
     "%-8d",
     Int16Bytes(25),
     {'6', '5', '5', '3', '5', E},
     Int16Bytes(-1)},
    {"integer 32768 wraps",
     INTEGER,
     "%-8d",
     Int16Bytes(25),
     {'3', '2', '7', '6', '8', E},
     Int16Bytes(-32768)},
    {"integer plus minus five", INTEGER, "%-8d", Int16Bytes(25), {'+', '-', '5', E}, Int16Bytes(0)},
    {"integer negative", INTEGER, "%-8d", Int16Bytes(25), {'-', '1', '2', E}, Int16Bytes(-12)},
    {"integer refuses a letter",
     INTEGER,
     "%-8d",
     Int16Bytes(25),
     {'a', kKeyDown},
     Int16Bytes(25),
     1},
    {"integer cut to a narrow field is kept",
     INTEGER,
     "%-3d",
     Int16Bytes(-32768),
     {E},
     Int16Bytes(-32768)},
    {"integer cut and then changed",
     INTEGER,
     "%-3d",
     Int16Bytes(-32768),
     {kKeyHome, kKeyDelete, E},
     Int16Bytes(32)},
    // DECIMAL: rounded or cut edit texts keep the stored double.
    {"decimal rounded text kept", DECIMAL, "%-8.2f", DoubleBytes(0.011), {E}, DoubleBytes(0.011)},
    {"decimal cut text kept",
     DECIMAL,
     "%-8.2f",
     DoubleBytes(1234567.25),
     {kKeyPgDn},
     DoubleBytes(1234567.25)},
    {"decimal cut text changed",
     DECIMAL,
     "%-8.2f",
     DoubleBytes(1234567.25),
     {kKeyRight, kKeyBackspace, E},
     DoubleBytes(1234567.0)},
    {"decimal retyped as shown",
     DECIMAL,
     "%-8.2f",
     DoubleBytes(0.015),
     {'0', '.', '0', '1', E},
     DoubleBytes(0.01)},
    {"decimal keys that change nothing",
     DECIMAL,
     "%-8.2f",
     DoubleBytes(0.015),
     {kKeyInsert, kKeyLeft, kKeyRight, kKeyDelete, kKeyCtrlRight, kKeyHome, kKeyBackspace, E},
     DoubleBytes(0.015)},
    {"decimal typed", DECIMAL, "%-8.2f", DoubleBytes(0.011), {'1', '.', '5', E}, DoubleBytes(1.5)},
    {"decimal second point ends the number",
     DECIMAL,
     "%-8.2f",
     DoubleBytes(3),
     {'1', '.', '2', '.', '3', E},
     DoubleBytes(1.2)},
    {"decimal negative fraction",
     DECIMAL,
     "%-8.2f",
     DoubleBytes(3),
     {'-', '.', '5', E},
     DoubleBytes(-0.5)},
    {"decimal lone point", DECIMAL, "%-8.2f", DoubleBytes(3), {'.', E}, DoubleBytes(0)},
    {"decimal lone minus", DECIMAL, "%-8.2f", DoubleBytes(3), {'-', E}, DoubleBytes(0)},
    // CHARACTER.
    {"character typed space stores 0", CHARACTER, "%c", "A", {' ', E}, "\0"s},
    {"character left as it was", CHARACTER, "%c", "A", {kKeyUp}, "A"},
    {"character stored space kept", CHARACTER, "%c", " ", {E}, " "},
    {"character folded to upper case", CHARACTER, "%c", "A", {'b', E}, "B", 0, 1},
    {"character outside the allowed set", CHARACTER, "%c", "X", {'a', E}, "X", 1, 0, "XYZ"},
    // ALPHANUM: case modes, the allowed set, insert and overtype, deleting.
    {"alphanum upper case mode",
     ALPHANUM,
     "%-9s",
     "xyz\0\0\0\0\0\0\0"s,
     {'a', 'b', 'c', E},
     "ABC\0\0\0\0\0\0\0"s,
     0,
     1},
    {"alphanum lower case mode",
     ALPHANUM,
     "%-9s",
     "xyz\0\0\0\0\0\0\0"s,
     {'A', 'b', 'C', E},
     "abc\0\0\0\0\0\0\0"s,
     0,
     2},
    {"alphanum digit set refuses a letter",
     ALPHANUM,
     "%-9s",
     "12\0\0\0\0\0\0\0\0"s,
     {kKeyRight, 'x', '3', E},
     "123\0\0\0\0\0\0\0"s,
     1,
     0,
     "0123456789"},
    {"alphanum insert drops the last character",
     ALPHANUM,
     "%-9s",
     "ABCDEFGHI\0"s,
     {kKeyHome, kKeyRight, 'x', E},
     "AxBCDEFGH\0"s},
    {"alphanum overtype replaces",
     ALPHANUM,
     "%-9s",
     "ABCDEFGHI\0"s,
     {kKeyInsert, kKeyHome, 'x', E},
     "xBCDEFGHI\0"s},
    {"alphanum Ctrl+Right on the fourth character",
     ALPHANUM,
     "%-9s",
     "ABCDEFG\0XY"s,
     {kKeyHome, kKeyRight, kKeyRight, kKeyRight, kKeyCtrlRight, E},
     "ABC\0EFG\0XY"s},
    {"alphanum Backspace at the end",
     ALPHANUM,
     "%-9s",
     "ABC\0WXYZ\0\0"s,
     {kKeyBackspace, E},
     "AB\0\0WXYZ\0\0"s},
    {"alphanum Delete at the start",
     ALPHANUM,
     "%-9s",
     "ABC\0WXYZ\0\0"s,
     {kKeyHome, kKeyDelete, E},
     "BC\0\0WXYZ\0\0"s},
    {"alphanum typed trailing spaces dropped",
     ALPHANUM,
     "%-9s",
     "ABC\0WXYZ\0\0"s,
     {kKeyRight, ' ', ' ', kKeyBackspace, kKeyLeft, kKeyBackspace, E},
     "AB\0\0WXYZ\0\0"s},
    {"alphanum typing past a full narrow field",
     ALPHANUM,
     "%-3s",
     "...\0"s,
     {'a', 'b', 'c', 'd', E},
     "abd\0"s},
    {"alphanum cursor past a full field ignores keys",
     ALPHANUM,
     "%-3s",
     "abc\0"s,
     {kKeyRight, 'x', E},
     "abc\0"s},
    {"alphanum tab accepted without a set", ALPHANUM, "%-3s", "abc\0"s, {'\t', E}, "\t\0c\0"s},
    {"alphanum stored trailing spaces kept",
     ALPHANUM,
     "%-9s",
     "AB  \0\0\0\0\0\0"s,
     {kKeyLeft, kKeyRight, E},
     "AB  \0\0\0\0\0\0"s},
    // A 10-byte code without a NUL in a 9-wide field.
    {"alphanum full code kept", ALPHANUM, "%-9s", "ABCDEFGHIJ", {E}, "ABCDEFGHIJ", 0, 0, "", 10},
    {"alphanum full code changed",
     ALPHANUM,
     "%-9s",
     "ABCDEFGHIJ",
     {kKeyHome, kKeyDelete, E},
     "BCDEFGHI\0J"s,
     0,
     0,
     "",
     10},
    // Once a key has changed the text, what was typed is stored, even when
    // it reads as the text first shown.
    {"alphanum changed back to itself",
     ALPHANUM,
     "%-9s",
     "ABCDEFGHIJ",
     {kKeyRight, kKeyBackspace, 'I', E},
     "ABCDEFGHI\0"s,
     0,
     0,
     "",
     10},
};

class EditTextTest : public EditorTest {};

TEST_F(EditTextTest, KeysAndStoredBytes) {
  for (const TextCase& c : kTextCases) {
    SCOPED_TRACE(c.name);
    GuardedStorage storage(c.stored);
    const FieldDescriptor field = TextField(c, storage.value());
    // All cases share one console, so without this the tones of earlier cases would be counted
    // again.
    console.ClearLog();
    console.PushKeys(c.keys);
    EXPECT_EQ(EditField(field, kKeyEnter, 1, 1), c.keys.back());
    // A key left over would be read by the next case and make that one fail instead.
    EXPECT_TRUE(console.ScriptEmpty());
    EXPECT_EQ(storage.Contents(), c.expected);
    EXPECT_TRUE(storage.GuardsIntact());
    EXPECT_EQ(Tones(kRejectTone), c.rejectTones);
  }
}

TEST_F(EditTextTest, EditingShowsReverseBarHighlightAndCursorShapes) {
  GuardedStorage storage(Int16Bytes(25));
  const FieldDescriptor field = TextField({.type = INTEGER, .format = "%-8d"}, storage.value());
  // A snapshot is taken before each key is read, so three keys give three: the field as first
  // shown, after Insert, and after the 7. The two bytes of an extended key count as one.
  console.PushKeys({kKeyInsert, '7', kKeyEnter});
  ASSERT_EQ(EditField(field, kKeyEnter, 2, 4), kKeyEnter);

  const auto& shots = console.Snapshots();
  ASSERT_EQ(shots.size(), 3u);
  const Snapshot& first = shots[0];
  EXPECT_EQ(first.Span(5, 2, 6), "Value");
  EXPECT_EQ(first.At(5, 2).attribute, 0x0F);  // bright label
  EXPECT_EQ(first.Span(5, 30, 37), "25      ");
  // The format "%-8d" makes the field 8 cells wide, so the bar covers columns 30 to 37 and column
  // 38 is normal again.
  for (int c = 30; c <= 37; ++c) EXPECT_EQ(first.At(5, c).attribute, 0x70);
  EXPECT_EQ(first.At(5, 38).attribute, 0x07);
  // Editing starts behind the text: column 30 plus the two characters of "25".
  EXPECT_EQ(first.cursor, (ScreenPosition{5, 32}));
  EXPECT_EQ(first.cursorFirstLine, 6);
  EXPECT_EQ(first.Span(MessageRow, 2, 14), "Integer value");
  EXPECT_EQ(first.Span(MessageRow, 55, 63), "F1 = Help");
  EXPECT_EQ(first.Span(MessageRow, 67, 79), "Page  2 of  4");
  EXPECT_EQ(first.At(MessageRow, 1).attribute, 0x70);
  EXPECT_EQ(shots[1].cursorFirstLine, 0);  // overtype: a block

  // The field was left in overtype mode, yet the cursor has its insert shape again afterwards.
  EXPECT_EQ(console.CursorFirstLine(), 6);
  EXPECT_EQ(console.Span(5, 2, 6), "Value");
  EXPECT_EQ(console.AttributeAt(5, 2), 0x07);
  // Insert came first, so the 7 no longer replaces the whole value as it would as the first key;
  // it lands behind "25".
  EXPECT_EQ(console.Span(5, 30, 37), "257     ");  // overtype past the end appends
  EXPECT_EQ(console.AttributeAt(5, 30), 0x07);
  // The help bar stays, empty but for its key hint.
  EXPECT_EQ(MessageLine(), std::string(54, ' ') + "F1 = Help" + std::string(17, ' '));
  EXPECT_EQ(console.AttributeAt(MessageRow, 1), 0x70);
}

TEST_F(EditTextTest, WidthAndBufferBoundsHold) {
  // A field as wide as the display allows, filled and pushed past its end.
  std::string full(81, 'q');
  GuardedStorage storage(full + '\0');
  const FieldDescriptor field = TextField({.type = ALPHANUM, .format = "%-200s"}, storage.value());
  std::vector<KeyCode> keys(100, 'z');
  // Home and Insert must come before the letters, so that these overtype from the first cell. The
  // format asks for 200 characters but the field holds 81: that many z's replace every q, and the
  // other 19 must not reach the NUL or the guards.
  keys.insert(keys.begin(), {kKeyHome, kKeyInsert});
  keys.push_back(kKeyEnter);
  console.PushKeys(keys);
  EXPECT_EQ(EditField(field, kKeyEnter, 1, 1), kKeyEnter);
  EXPECT_EQ(storage.Contents(), std::string(81, 'z') + '\0');
  EXPECT_TRUE(storage.GuardsIntact());

  // EditText on its own: the width is cut to the buffer it is given.
  char small[4] = "abc";
  console.PushKeys({kKeyRight, kKeyRight, 'x', 'y', kKeyEnter});
  // A width of 50 is asked for, but the 4 bytes leave room for 3 characters and the NUL. The
  // cursor stands behind the full text, so x and y change nothing.
  EXPECT_EQ(EditText(small, 50, 3, 78, "", ExitKeys, 0), kKeyEnter);
  EXPECT_STREQ(small, "abc");
}

TEST(TextToNumber, IntegerAndDecimalRules) {
  // Leading blanks and tabs are skipped, one sign is taken, and the first character that is no
  // digit ends the number.
  EXPECT_EQ(IntegerFromText(" \t-17x5"), -17);
  EXPECT_EQ(IntegerFromText("+"), 0);
  EXPECT_EQ(IntegerFromText(""), 0);
  EXPECT_EQ(IntegerFromText("4294967297"), 1);  // 2^32 + 1 in 32 bits
  EXPECT_EQ(DecimalFromText("  12.5.7"), 12.5);
  EXPECT_EQ(DecimalFromText("5."), 5.0);
  EXPECT_EQ(DecimalFromText("+.25"), 0.25);
  EXPECT_EQ(DecimalFromText("1e5"), 1.0);  // no exponents
  // Words that strtod would accept count as text without digits and give 0.
  EXPECT_EQ(DecimalFromText("inf"), 0.0);
  EXPECT_EQ(DecimalFromText(""), 0.0);
  // Rounded to the nearest double however many digits are typed: exactly
  // halfway between 1 and the next double goes to the even one, a hair more
  // goes up.
  EXPECT_EQ(DecimalFromText("-0.015"), -0.015);
  // These digits are exactly 1 + 2^-53, and the next line differs only in the last of 53 decimals.
  // A conversion that looked at just the first 17 digits could not tell the two apart.
  EXPECT_EQ(DecimalFromText("1.00000000000000011102230246251565404236316680908203125"), 1.0);
  EXPECT_EQ(DecimalFromText("1.00000000000000011102230246251565404236316680908203126"),
            1.0000000000000002);
}

}  // namespace
}  // namespace kpx::textui
