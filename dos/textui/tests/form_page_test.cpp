// Form descriptors, value display and page drawing on the in-memory console.
#include "dos/textui/form_page.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "common/little_endian.h"
#include "dos/textui/screen.h"
#include "dos/textui/tests/edit_test_support.h"
#include "dos/textui/virtual_console.h"

namespace kpx::textui {
namespace {

// The tests build field descriptors over small local buffers, pass them to the form functions, and
// compare the resulting text, stored bytes or screen cells with fixed expectations. Field gives
// its descriptors one label and one value position, which is why the direct screen checks look
// around row 8, column 40. Shown returns what FormatValue puts in its buffer; check boxes and
// radio fields leave that text empty and write to the console instead. Numeric values live as
// little-endian bytes, so tests store them with the LE helpers before showing them. SampleForm
// joins the field kinds into one table for the DrawFormPage tests.
const char* const kNoYes[] = {"No", "Yes"};
const char* const kUnits[] = {"Inch", "Metric", "Both"};
// The percent signs make these entries parse as conversions if a choice were ever used as the
// format itself.
const char* const kFormatLike[] = {"%s%n%s", "100%"};

// A field of the given type with its label at (3, 2) and its value at (8, 40).
FieldDescriptor Field(std::int16_t type, void* value, const char* format = "",
                      const char* const* choices = nullptr, int count = 0) {
  return Descriptor(type, 3, 2, "Label", 8, 40).Value(value).Format(format).Choices(choices, count);
}

// The 'X' fill makes a missing NUL or an untouched buffer visible: an expected "" passes only if
// FormatValue really stored a NUL at out[0]. Bytes after the first NUL are not compared.
std::string Shown(const FieldDescriptor& field) {
  char out[kDisplayTextSize];
  std::memset(out, 'X', sizeof out);
  FormatValue(out, field);
  return out;
}

class FormPageTest : public ::testing::Test {
 protected:
  // UseConsole also resets colours and mouse state, so SetColors in one test does not carry over
  // into the next.
  void SetUp() override { UseConsole(vc); }
  VirtualConsole vc;
};

TEST_F(FormPageTest, EditWidthAndDecimalsComeFromTheFormat) {
  struct Case {
    std::int16_t type;
    const char* format;
    int width, decimals;
  };
  // The width is the number before the dot and the decimals the number after it, so "%12.4f" gives
  // 12 and 4; the '-' flag counts for neither. Without digits "%d" gives 0 but "%c" gives 1, a
  // width of 200 is cut to 81, and a null format gives 0 for both.
  const Case cases[] = {
      {ALPHANUM, "%-9s", 9, 0},   {DECIMAL, "%-8.2f", 8, 2},   {INTEGER, "%-8d", 8, 0},
      {ALPHANUM, "%-19s", 19, 0}, {DECIMAL, "%-8.1f", 8, 1},   {DECIMAL, "%12.4f", 12, 4},
      {INTEGER, "%d", 0, 0},      {ALPHANUM, "%-200s", 81, 0}, {CHARACTER, "%c", 1, 0},
      {DECIMAL, nullptr, 0, 0},
  };
  for (const Case& c : cases) {
    const FieldDescriptor f = Field(c.type, nullptr, c.format);
    EXPECT_EQ(EditWidth(f), c.width) << (c.format ? c.format : "null");
    EXPECT_EQ(Decimals(f), c.decimals) << (c.format ? c.format : "null");
  }
}

TEST_F(FormPageTest, FormatValueOfTheTextTypes) {
  // Byte arrays stand in for native numbers because a descriptor's storage is read as
  // little-endian bytes.
  std::array<std::uint8_t, 2> index{};
  std::array<std::uint8_t, 8> number{};
  std::uint8_t character = 'Q';
  char text[10] = "abc";
  char chosen[8] = "Metric";
  char empty[10] = "";
  // 0xE9 is 233 unsigned and 233 - 256 = -23 signed, so the "%d" check below tells the two
  // readings apart.
  std::uint8_t negative = 0xE9;

  StoreDoubleLE(number.data(), 6);
  EXPECT_EQ(Shown(Field(DECIMAL, number.data(), "%-8.2f")), "6.00    ");
  // -0.125 is exact in binary and lies halfway between two results; the tie goes to the even
  // digit, giving -0.12 and not -0.13. Three blanks then fill the width of 8.
  StoreDoubleLE(number.data(), -0.125);
  EXPECT_EQ(Shown(Field(DECIMAL, number.data(), "%-8.2f")), "-0.12   ");
  StoreInt16LE(index.data(), -321);
  EXPECT_EQ(Shown(Field(INTEGER, index.data(), "%-8d")), "-321    ");
  EXPECT_EQ(Shown(Field(ALPHANUM, text, "%-9s")), "abc      ");
  EXPECT_EQ(Shown(Field(ALPHANUM, empty, "%-9s")), "         ");
  EXPECT_EQ(Shown(Field(CHARACTER, &character, "%c")), "Q");
  EXPECT_EQ(Shown(Field(CHARACTER, &negative, "%d")), "-23");  // a signed character

  StoreInt16LE(index.data(), 2);
  EXPECT_EQ(Shown(Field(CHOICE, index.data(), "", kUnits, 3)), "Both");
  // The index is still 2, yet an empty choice list gives "None", whereas an index outside a list
  // that has entries gives an empty text.
  EXPECT_EQ(Shown(Field(CHOICE, index.data(), "", kUnits, 0)), "None");
  EXPECT_EQ(Shown(Field(CHOICE, index.data(), "", kNoYes, 2)), "");  // index outside
  EXPECT_EQ(Shown(Field(CHOICETEXT, chosen, "", kUnits, 3)), "Metric");
  EXPECT_EQ(Shown(Field(CHOICETEXT, chosen, "", kUnits, 0)), "None");

  // A DISPLAY field takes its text from the format pointer and needs no value storage.
  FieldDescriptor display = Field(DISPLAY, nullptr, "Cut 1");
  EXPECT_EQ(Shown(display), "Cut 1");
  // Even a valid "%s" yields nothing for these two types, so the null value is no obstacle.
  EXPECT_EQ(Shown(Field(BLANK, nullptr, "%s")), "");
  EXPECT_EQ(Shown(Field(TEXT, nullptr, "%s")), "");
}

TEST_F(FormPageTest, TextsThatLookLikeFormatsAreShownAsTheyStand) {
  std::array<std::uint8_t, 2> index{};
  char stored[8] = "%s%n";
  // The index bytes are zero, which selects the first entry.
  EXPECT_EQ(Shown(Field(CHOICE, index.data(), "", kFormatLike, 2)), "%s%n%s");
  EXPECT_EQ(Shown(Field(CHOICETEXT, stored, "", kFormatLike, 2)), "%s%n");
  EXPECT_EQ(Shown(Field(DISPLAY, nullptr, "50% %d %s")), "50% %d %s");
  char text[10] = "%d%n";
  // Only the descriptor's format is interpreted. The stored text is its argument, so its four
  // characters are copied and padded to 9.
  EXPECT_EQ(Shown(Field(ALPHANUM, text, "%-9s")), "%d%n     ");
}

TEST_F(FormPageTest, AFormatThatDoesNotFitItsTypeShowsNothing) {
  std::array<std::uint8_t, 8> number{};
  char text[10] = "abc";
  // An INTEGER format needs exactly one plain integer conversion. The entries break that in turn
  // with a wrong type, two conversions, a '*' that takes an extra argument, a length modifier, a
  // conversion that writes back, one cut short, and no conversion at all.
  const char* const formats[] = {"%s", "%d %d", "%*d", "%ld", "%n", "%-8", "plain"};
  for (const char* format : formats) {
    EXPECT_EQ(Shown(Field(INTEGER, number.data(), format)), "") << format;
  }
  EXPECT_EQ(Shown(Field(DECIMAL, number.data(), "%d")), "");
  EXPECT_EQ(Shown(Field(ALPHANUM, text, "%d")), "");
  // Literal text and "%%" around a single matching conversion are allowed: "abc" is padded to 4
  // and "|100%" follows.
  EXPECT_EQ(Shown(Field(ALPHANUM, text, "%-4s|100%%")), "abc |100%");
  // A field without storage has nothing to show.
  EXPECT_EQ(Shown(Field(INTEGER, nullptr, "%d")), "");
  EXPECT_EQ(Shown(Field(CHECKBOX, nullptr)), "");
  // This covers the check box too: without storage it must not even write the blank that a stored
  // 0 produces.
  EXPECT_EQ(vc.CellWrites(), 0);
}

TEST_F(FormPageTest, FixedTextsWithoutANulAreReadOnlyWithinTheirBuffer) {
  // Buffers framed by guard bytes that must never show.
  char alpha[12];
  std::memset(alpha, '#', sizeof alpha);
  // The letters fill bytes 1 to 10, leaving '#' at 0 and 11. Reading one byte too many would
  // append a '#' to the result.
  std::memcpy(alpha + 1, "ABCDEFGHIJ", 10);  // 10 bytes, no NUL: width 9 + 1
  EXPECT_EQ(Shown(Field(ALPHANUM, alpha + 1, "%-9s")), "ABCDEFGHIJ");

  char name[12];
  std::memset(name, '#', sizeof name);
  std::memcpy(name + 1, "PROCESS 01", 10);
  FieldDescriptor display = Field(DISPLAY, nullptr, name + 1);
  // A DISPLAY text has no width in its format to bound the read, so textSize has to give the
  // length when there is no NUL.
  display.textSize = 10;
  EXPECT_EQ(Shown(display), "PROCESS 01");

  char choice[8];
  std::memset(choice, '#', sizeof choice);
  std::memcpy(choice + 1, "Metric", 6);  // as long as the longest choice, no NUL
  // Without a textSize the limit comes from the choices: "Metric" has 6 characters, plus 1 makes
  // 7, so one guard byte is read here.
  EXPECT_EQ(Shown(Field(CHOICETEXT, choice + 1, "", kUnits, 3)), "Metric#");  // 7 = longest + 1
  FieldDescriptor sized = Field(CHOICETEXT, choice + 1, "", kUnits, 3);
  // An explicit textSize replaces the limit derived from the choices.
  sized.textSize = 6;
  EXPECT_EQ(Shown(sized), "Metric");

  const std::string huge(300, 'h');
  EXPECT_EQ(Shown(Field(DISPLAY, nullptr, huge.c_str())), std::string(81, 'h'));
  std::array<std::uint8_t, 8> number{};
  // With two decimals 1e300 prints 301 digits, a dot and 2 more, 304 characters in all, so the
  // result has to be cut to 81.
  StoreDoubleLE(number.data(), 1e300);
  EXPECT_EQ(Shown(Field(DECIMAL, number.data(), "%-8.2f")).size(), 81u);
}

TEST_F(FormPageTest, StoredValuesAreLittleEndianAtAnyAlignment) {
  // Byte 0 is a spacer, bytes 1 and 2 hold the integer and bytes 3 to 10 the double. The odd
  // offsets rule out plain pointer casts in the code that reads them.
  std::array<std::uint8_t, 11> bytes{};
  const FieldDescriptor whole = Field(INTEGER, bytes.data() + 1, "%d");
  StoreInt16(whole, -2);
  EXPECT_EQ(bytes[1], 0xFE);
  EXPECT_EQ(bytes[2], 0xFF);
  EXPECT_EQ(StoredInt16(whole), -2);
  const FieldDescriptor real = Field(DECIMAL, bytes.data() + 3, "%f");
  StoreDouble(real, 1.0);
  // 1.0 is 0x3FF0000000000000, so its two top bytes land at the highest addresses, 10 and 9.
  EXPECT_EQ(bytes[10], 0x3F);
  EXPECT_EQ(bytes[9], 0xF0);
  EXPECT_EQ(StoredDouble(real), 1.0);

  char buffer[6] = {'a', 'b', 'c', 'd', 'e', 'f'};
  // Width 4 allows 4 + 1 = 5 bytes, one less than the buffer, so the final 'f' shows whether a
  // store went too far.
  FieldDescriptor text = Field(ALPHANUM, buffer, "%-4s");
  StoreText(text, "XY");
  // The explicit length of 6 is needed because the string holds a NUL, where a plain literal
  // comparison would stop.
  EXPECT_EQ(std::string(buffer, 6), std::string("XY\0def", 6));  // the bytes behind stay
  StoreText(text, "LONGER");
  EXPECT_EQ(std::string(buffer, 6), "LONGEf");  // cut at width + 1 bytes, no NUL
}

TEST_F(FormPageTest, CheckBoxAndRadioFieldsWriteTheScreenThemselves) {
  std::array<std::uint8_t, 2> value{};
  // Background 1 times 16 plus foreground 3 gives the attribute 0x13 checked below.
  SetColors(3, 1);
  StoreInt16LE(value.data(), 5);
  EXPECT_EQ(Shown(Field(CHECKBOX, value.data())), "");
  EXPECT_EQ(vc.CharAt(8, 40), kCheckMark);
  EXPECT_EQ(vc.AttributeAt(8, 40), 0x13);
  StoreInt16LE(value.data(), 0);
  // An unchecked box has to write a blank, otherwise the mark from the previous draw would stay on
  // the screen.
  Shown(Field(CHECKBOX, value.data()));
  EXPECT_EQ(vc.CharAt(8, 40), ' ');

  const FieldDescriptor row = Field(RADIOROW, value.data(), "", kNoYes, 2);
  EXPECT_EQ(Shown(row), "");
  // An option is "( ) ", its text and two blanks. "No" takes 8 columns, 40 to 47, so the second
  // bracket stands at 48 and its mark at 49.
  EXPECT_EQ(vc.Span(8, 40, 56), "(\x0F) No  ( ) Yes  ");
  EXPECT_EQ(vc.CharAt(8, 41), kRadioMark);
  EXPECT_EQ(RadioMarkColumn(row, 0), 41);
  EXPECT_EQ(RadioMarkColumn(row, 1), 49);
  StoreInt16LE(value.data(), 1);
  Shown(row);
  EXPECT_EQ(vc.CharAt(8, 41), ' ');
  EXPECT_EQ(vc.CharAt(8, 49), kRadioMark);
  // A value that matches no option clears both marks rather than keeping the last one.
  StoreInt16LE(value.data(), 2);
  Shown(row);
  EXPECT_EQ(vc.Span(8, 40, 56), "( ) No  ( ) Yes  ");
  EXPECT_EQ(vc.AttributeAt(8, 56), 0x13);

  StoreInt16LE(value.data(), 1);
  Shown(Field(RADIOCOLUMN, value.data(), "", kUnits, 3));
  EXPECT_EQ(vc.Span(8, 40, 49), "( ) Inch  ");
  EXPECT_EQ(vc.Span(9, 40, 51), "(\x0F) Metric  ");
  EXPECT_EQ(vc.Span(10, 40, 49), "( ) Both  ");

  // A blank console keeps the options drawn above from hiding a stray write. Both calls, with
  // counts 0 and -1, must put "None" in the first row only.
  VirtualConsole fresh;
  UseConsole(fresh);
  Shown(Field(RADIOROW, value.data(), "", kNoYes, 0));
  Shown(Field(RADIOCOLUMN, value.data(), "", kNoYes, -1));
  EXPECT_EQ(fresh.Span(8, 40, 44), "None ");
  EXPECT_EQ(fresh.CharAt(9, 40), ' ');
}

// A two-page form with every kind of entry.
struct SampleForm {
  std::array<std::uint8_t, 8> threshold{};
  std::array<std::uint8_t, 2> count{};
  std::array<std::uint8_t, 2> arcs{};
  std::array<std::uint8_t, 2> absolute{};
  std::array<std::uint8_t, 2> units{};
  std::array<std::uint8_t, 2> kerf{};
  char code[10] = "M07";
  char letter = 'G';
  char unitName[8] = "Metric";
  // Ten letters fill the ten bytes with no room for a NUL, so the DISPLAY entry has to pass
  // TextSize.
  char processName[10] = {'P', 'L', 'A', 'S', 'M', 'A', ' ', 'O', 'N', 'E'};
  // The entries point into this object's own members. A copied SampleForm would still refer to the
  // original's storage, so the tests use it in place.
  std::array<FieldDescriptor, 21> table;

  SampleForm() {
    StoreDoubleLE(threshold.data(), 0.25);
    StoreInt16LE(count.data(), 42);
    StoreInt16LE(arcs.data(), 1);
    StoreInt16LE(units.data(), 1);
    StoreInt16LE(kerf.data(), 1);
    // A NEWPAGE entry starts a page and gives its window; the entries after it belong to that page
    // until the next NEWPAGE or ENDFORM. The second page is left empty on purpose to test a page
    // with only a window. The array size of 21 has to follow when entries are added.
    table = {
        Descriptor(NEWPAGE, 1, 1, "", 22, 80),
        Descriptor(BOX, 1, 1, " Sample Page ", 22, 80),
        Descriptor(DOUBLEBOX, 3, 50, "Arcs", 8, 78),
        Descriptor(HLINE, 10, 2, "", 10, 79),
        Descriptor(DOUBLEVLINE, 11, 45, "", 14, 45),
        Descriptor(CENTERTEXT, 2, 2, "Centred", 2, 79),
        Descriptor(RIGHTTEXT, 21, 2, "right end", 21, 79),
        Descriptor(DECIMAL, 4, 3, "Threshold (in.)", 4, 30)
            .Value(threshold.data())
            .Format("%-8.2f"),
        Descriptor(INTEGER, 5, 3, "Count", 5, 30).Value(count.data()).Format("%-8d"),
        Descriptor(ALPHANUM, 6, 3, "Code", 6, 30).Value(code).Format("%-9s"),
        Descriptor(CHARACTER, 7, 3, "Letter", 7, 30).Value(&letter).Format("%c"),
        Descriptor(RADIOROW, 4, 52, "Mode", 5, 52).Value(arcs.data()).Choices(kNoYes, 2),
        Descriptor(CHECKBOX, 7, 52, "Kerf", 7, 60).Value(kerf.data()),
        Descriptor(RADIOCOLUMN, 11, 3, "Units", 11, 20).Value(units.data()).Choices(kUnits, 3),
        Descriptor(CHOICE, 15, 3, "Choice", 15, 30).Value(units.data()).Choices(kUnits, 3),
        Descriptor(CHOICETEXT, 16, 3, "Name", 16, 30).Value(unitName).Choices(kUnits, 3),
        Descriptor(DISPLAY, 17, 3, "Process", 17, 30)
            .Format(processName)
            .TextSize(sizeof processName),
        Descriptor(BLANK, 18, 3, "never shown", 18, 30),
        Descriptor(ENDBUTTON, 20, 3, " End ", 0, 0),
        Descriptor(NEWPAGE, 1, 1, "", 22, 80),
        Descriptor(ENDFORM, 0, 0, "", 0, 0),
    };
  }
};

// A file that cannot be opened yields an empty string, so the comparison with a drawn page fails
// instead of passing unnoticed.
std::string ReadGolden(const char* name) {
  std::ifstream in(std::string(KPX_SOURCE_DIR) + "/dos/textui/tests/golden/" + name);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST_F(FormPageTest, DrawFormPageDrawsDecorationsThenValues) {
  SampleForm form;
  // These give 1 * 16 + 7 = 0x17 for labels and 1 * 16 + 14 = 0x1E for values; the reversed button
  // is 7 * 16 + 1 = 0x71.
  NormalColors = {7, 1};
  FieldColors = {14, 1};
  ClearScreen();
  for (int column = 1; column <= 80; ++column) PutCharAt('~', 23, column);  // outside the page
  DrawFormPage(form.table.data(), 1);
  EXPECT_EQ(vc.ScreenText(), ReadGolden("form_page.txt"));

  EXPECT_EQ(vc.AttributeAt(4, 3), 0x17);    // label
  EXPECT_EQ(vc.AttributeAt(4, 30), 0x1E);   // value
  // The radio row starts at column 52 with its bracket, so the mark is one column further on.
  EXPECT_EQ(vc.AttributeAt(5, 53), 0x1E);   // radio mark
  EXPECT_EQ(vc.AttributeAt(20, 3), 0x71);   // the button in reverse
  EXPECT_EQ(vc.AttributeAt(20, 10), 0x17);  // and nothing after it
  EXPECT_EQ(vc.AttributeAt(1, 1), 0x17);
  EXPECT_EQ(CurrentAttribute(), 0x1E);  // FieldColors stay current
  EXPECT_EQ(vc.RowBytes(23), std::string(80, '~'));
}

TEST_F(FormPageTest, APageThatDoesNotExistDrawsNothing) {
  SampleForm form;
  // The table has two pages counted from 1, so 3 and 0 lie just outside at either end.
  DrawFormPage(form.table.data(), 3);
  DrawFormPage(form.table.data(), 0);
  EXPECT_EQ(vc.CellWrites(), 0);

  DrawFormPage(form.table.data(), 2);  // the empty second page: its window only
  // Exactly 1760 writes means that the window was cleared once and nothing from page 1 was drawn.
  EXPECT_EQ(vc.CellWrites(), 22 * 80);
}

}  // namespace
}  // namespace kpx::textui
