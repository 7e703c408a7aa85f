// The record form against the layout it must have: every page's entries,
// the record offset behind every value (written out here as plain numbers,
// independent of the record library), and the order the form editor walks;
// and the field table's shownBy against the fields the form reaches.
#include "dos/record_form.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "dos/program_forms.h"
#include "dos/program_state.h"
#include "dos/textui/edit_form.h"
#include "record/field_table.h"

namespace kpx::terminal {
namespace {

using textui::FieldDescriptor;

std::pair<int, int> Pos(int row, int column) {
  return {row, column};
}

// Splits the flat table into pages. NEWPAGE opens a page and is kept as its index 0; ENDFORM stops
// the walk and is not kept. The table must begin with NEWPAGE, because pages.back() needs a page
// to exist. The pointers refer to the table's own entries.
std::vector<std::vector<const FieldDescriptor*>> Pages() {
  std::vector<std::vector<const FieldDescriptor*>> pages;
  for (const FieldDescriptor& d : RecordForm) {
    if (d.type == textui::ENDFORM) break;
    if (d.type == textui::NEWPAGE) pages.emplace_back();
    pages.back().push_back(&d);
  }
  return pages;
}

// Turns a form entry's pointer into a byte position in the record. The pointer must lie inside
// RecordBuffer, since subtracting pointers into unrelated storage is undefined.
long OffsetOf(const void* value) {
  return static_cast<const std::uint8_t*>(value) - RecordBuffer.bytes.data();
}

TEST(RecordForm, HasFourFramedPagesAndEndsTheTable) {
  auto pages = Pages();
  ASSERT_EQ(pages.size(), 4u);
  // Each count includes NEWPAGE, the frame and the four buttons, so the first page's 24 leaves 18
  // entries in between and the second's 95 leaves 89.
  const std::size_t sizes[] = {24, 95, 74, 23};
  const char* titles[] = {" Numeric Format Information ", " Cutting/Marking Process Codes ",
                          " Momentary Process Codes ", " Miscellaneous Settings "};
  for (std::size_t p = 0; p < 4; ++p) {
    const auto& page = pages[p];
    ASSERT_EQ(page.size(), sizes[p]) << "page " << p + 1;
    EXPECT_EQ(page[0]->type, textui::NEWPAGE);
    EXPECT_EQ(Pos(page[0]->valueRow, page[0]->valueCol), Pos(22, 80));
    EXPECT_EQ(page[1]->type, textui::BOX);
    EXPECT_STREQ(page[1]->label, titles[p]);
    const std::tuple<int, int, const char*> buttons[] = {{textui::ENDBUTTON, 10, " End "},
                                                         {textui::ESCBUTTON, 25, " Esc "},
                                                         {textui::PGUPBUTTON, 40, " PgUp "},
                                                         {textui::PGDNBUTTON, 55, " PgDn "}};
    for (int b = 0; b < 4; ++b) {
      const FieldDescriptor& d = *page[page.size() - 4 + b];
      EXPECT_EQ(d.type, std::get<0>(buttons[b]));
      EXPECT_EQ(d.labelRow, 21);
      EXPECT_EQ(d.labelCol, std::get<1>(buttons[b]));
      EXPECT_STREQ(d.label, std::get<2>(buttons[b]));
    }
  }
  EXPECT_EQ(RecordForm.back().type, textui::ENDFORM);
  // 24 + 95 + 74 + 23 is 216, and the closing ENDFORM makes 217. Pages() stops at the first
  // ENDFORM, so this total is what shows that no entries follow it.
  EXPECT_EQ(RecordForm.size(), 217u);
}

// An offset of -1 demands a null value pointer. A null format leaves the entry's format unchecked,
// except on a RADIOROW, whose format must be blank whatever the row says.
struct ValueRow {
  int type;
  int labelRow, labelCol;
  const char* label;
  int valueRow, valueCol;
  long offset;  // -1: no record field
  const char* format;
};

// Compares by position, not by label, so the expected rows must stand in table order. The i + 2
// below skips NEWPAGE and the frame, and the + 6 counts those two and the four buttons: 18 rows
// need a page of 24. A wrong size ends only this helper; the calling test carries on.
void ExpectValues(const std::vector<const FieldDescriptor*>& page,
                  const std::vector<ValueRow>& expected) {
  ASSERT_EQ(page.size(), expected.size() + 6);
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const FieldDescriptor& d = *page[i + 2];
    const ValueRow& e = expected[i];
    SCOPED_TRACE(e.label);
    EXPECT_EQ(d.type, e.type);
    EXPECT_EQ(Pos(d.labelRow, d.labelCol), Pos(e.labelRow, e.labelCol));
    EXPECT_STREQ(d.label, e.label);
    EXPECT_EQ(Pos(d.valueRow, d.valueCol), Pos(e.valueRow, e.valueCol));
    if (e.offset >= 0) {
      EXPECT_EQ(OffsetOf(d.value), e.offset);
    } else {
      EXPECT_EQ(d.value, nullptr);
    }
    if (d.type == textui::RADIOROW) {
      EXPECT_EQ(d.choiceCount, 2);
      EXPECT_STREQ(d.format, "");
    } else if (e.format) {
      EXPECT_STREQ(d.format, e.format);
    }
  }
}

// The offsets do not rise steadily down the page: the screen puts both normal precisions before
// the extra ones, while the record keeps both inch values first. The decimal formats therefore
// read 66, 82, 74, 90 and the shifts 98, 102, 100, 104.
TEST(RecordForm, NumericFormatPage) {
  const std::vector<ValueRow> expected = {
      {textui::DISPLAY, 2, 5, "Controller", 2, 40, -1, nullptr},
      {textui::DECIMAL, 4, 5, "Rapid threshold distance (in.)", 4, 40, 3056, "%-8.2f"},
      {textui::DISPLAY, 4, 52, "(0.0 defaults to 6.00)", 5, 40, -1, ""},
      {textui::DECIMAL, 5, 5, "Minimun arc radius (in.)", 5, 40, 3112, "%-8.2f"},
      {textui::DISPLAY, 5, 52, "(0.0 defaults to 0.01)", 5, 40, -1, ""},
      {textui::DECIMAL, 6, 5, "Minumum arc distance (in.)", 6, 40, 3120, "%-8.2f"},
      {textui::DISPLAY, 6, 52, "(0.0 defaults to 0.011)", 6, 40, -1, ""},
      {textui::RADIOROW, 8, 5, "Use implied decimals", 8, 40, 64, nullptr},
      {textui::DISPLAY, 10, 5, "Decimal formats", 10, 40, -1, ""},
      {textui::DECIMAL, 11, 5, "  Normal precision / Inch", 11, 40, 66, "%-8.1f"},
      {textui::DECIMAL, 12, 5, "  Normal precision / Metric", 12, 40, 82, "%-8.1f"},
      {textui::DECIMAL, 13, 5, "  Extra precision / Inch", 13, 40, 74, "%-8.1f"},
      {textui::DECIMAL, 14, 5, "  Extra precision / Metric", 14, 40, 90, "%-8.1f"},
      {textui::DISPLAY, 16, 5, "Decimal Shifts Values", 16, 40, -1, ""},
      {textui::INTEGER, 17, 5, "  Normal precision / Inch", 17, 40, 98, "%-8d"},
      {textui::INTEGER, 18, 5, "  Normal precision / Metric", 18, 40, 102, "%-8d"},
      {textui::INTEGER, 19, 5, "  Extra precision / Inch", 19, 40, 100, "%-8d"},
      {textui::INTEGER, 20, 5, "  Extra precision / Metric", 20, 40, 104, "%-8d"},
  };
  auto pages = Pages();
  ExpectValues(pages[0], expected);
  // Compared by address, not by text: the entry must point at the CurrentName buffer itself, not
  // at a copy of the name.
  EXPECT_EQ(pages[0][2]->format, static_cast<const char*>(CurrentName));
  EXPECT_EQ(pages[0][9]->choices, NoYesChoices);
}

// Here an entry's index equals its screen row, as the entries fill rows 2 to 18 from index 2 on.
// The checks after ExpectValues count on that.
TEST(RecordForm, MiscellaneousSettingsPage) {
  const std::vector<ValueRow> expected = {
      {textui::ALPHANUM, 2, 5, "Start of File", 2, 50, 20, "%-9s"},
      {textui::ALPHANUM, 3, 5, "End of File", 3, 50, 30, "%-9s"},
      {textui::ALPHANUM, 4, 5, "Start of CNC data", 4, 50, 40, "%-9s"},
      {textui::ALPHANUM, 5, 5, "Abs. zero init. format", 5, 50, 3092, "%-19s"},
      {textui::ALPHANUM, 6, 5, "Start of program", 6, 50, 954, "%-9s"},
      {textui::ALPHANUM, 7, 5, "End of program", 7, 50, 964, "%-9s"},
      {textui::RADIOROW, 8, 5, "X & Y values always reqd on arcs", 8, 50, 3090, nullptr},
      {textui::RADIOROW, 9, 5, "Use plus (+) on X & Y values", 9, 50, 3068, nullptr},
      {textui::RADIOROW, 10, 5, "Use plus (+) on I & J values", 10, 50, 3032, nullptr},
      {textui::RADIOROW, 11, 5, "Use unsigned I & J values", 11, 50, 3026, nullptr},
      {textui::RADIOROW, 12, 5, "Use quadrant only arcs", 12, 50, 3064, nullptr},
      {textui::RADIOROW, 13, 5, "Use ESSI input & output format", 13, 50, 3066, nullptr},
      {textui::RADIOROW, 14, 5, "Use incremental only output", 14, 50, 3070, nullptr},
      {textui::RADIOROW, 15, 5, "Use absolute only output", 15, 50, 3072, nullptr},
      {textui::RADIOROW, 16, 5, "Use I & J arc mode", 16, 50, 3074, nullptr},
      {textui::RADIOROW, 17, 5, "Arc mode for Absolute pgms.", 17, 50, 3028, nullptr},
      {textui::RADIOROW, 18, 5, "Arc mode for Incremental pgms.", 18, 50, 3030, nullptr},
  };
  auto pages = Pages();
  ExpectValues(pages[3], expected);
  for (int i = 8; i <= 16; ++i) EXPECT_EQ(pages[3][i]->choices, NoYesChoices) << i;
  EXPECT_EQ(pages[3][17]->choices, AbsIncrChoices);
  EXPECT_EQ(pages[3][18]->choices, AbsIncrChoices);
  // The text size is one more than the width in the format, 10 for "%-9s" and 20 for "%-19s",
  // leaving room for the terminating zero.
  EXPECT_EQ(pages[3][2]->textSize, 10);
  EXPECT_EQ(pages[3][5]->textSize, 20);
}

using Grid = std::map<std::pair<int, int>, long>;  // (row, column) -> offset

// The code grids as the screen shows them; 0 marks a cell without an entry.
Grid GridOf(const std::vector<int>& rows, const std::vector<std::vector<long>>& offsets) {
  const int columns[] = {22, 33, 44, 55, 66};
  Grid grid;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    for (int c = 0; c < 5; ++c) {
      // A skipped cell gets no key, so a form entry that turns up there makes the maps differ.
      // Rows 9 to 11 of the cutting page use this for columns 55 and 66.
      if (offsets[r][c] != 0) grid[{rows[r], columns[c]}] = offsets[r][c];
    }
  }
  return grid;
}

// Sorts the entries into three maps and a list of the walk order, then compares each map whole, so
// missing and extra cells both fail. NEWPAGE, BOX and the buttons match no branch and are passed
// over. Two entries on one cell would merge in a map; the page sizes in the first test cover that.
void ExpectGridPage(const std::vector<const FieldDescriptor*>& page, const Grid& heads,
                    const Grid& cells, const std::map<int, std::string>& rowLabels) {
  Grid shownHeads, shownCells;
  std::map<int, std::string> shownLabels;
  std::vector<std::pair<int, int>> walk;
  for (const FieldDescriptor* d : page) {
    if (d->type == textui::DISPLAY && d->valueRow == 2) {
      EXPECT_STREQ(d->label, "");
      EXPECT_EQ(d->textSize, 10);
      // A head's label is blank; its format pointer leads straight to the name in the record, so
      // the offset comes from format, not from value.
      shownHeads[{d->valueRow, d->valueCol}] =
          reinterpret_cast<const std::uint8_t*>(d->format) - RecordBuffer.bytes.data();
    } else if (d->type == textui::DISPLAY) {
      EXPECT_EQ(Pos(d->labelCol, d->valueCol), Pos(3, 3));
      EXPECT_STREQ(d->format, "");
      shownLabels[d->labelRow] = d->label;
      // Column 0 marks a row label in the walk; the expected cells start at column 22.
      walk.emplace_back(d->labelRow, 0);
    } else if (d->type == textui::ALPHANUM) {
      shownCells[{d->valueRow, d->valueCol}] = OffsetOf(d->value);
      EXPECT_STREQ(d->format, "%-9s");
      EXPECT_EQ(d->textSize, 10);
      // Rows 18 and 19 have no DISPLAY entry for their label. Every cell in them carries it
      // instead, placed at column 3.
      std::string label = d->valueRow == 18   ? "Before Process"
                          : d->valueRow == 19 ? "After Process"
                                              : "";
      EXPECT_EQ(d->label, label) << d->valueRow << "," << d->valueCol;
      if (!label.empty()) {
        EXPECT_EQ(Pos(d->labelRow, d->labelCol), Pos(d->valueRow, 3));
      }
      walk.emplace_back(d->valueRow, d->valueCol);
    }
  }
  EXPECT_EQ(shownHeads, heads);
  EXPECT_EQ(shownCells, cells);
  EXPECT_EQ(shownLabels, rowLabels);
  // Column by column, top to bottom, each row label just before its first cell.
  for (std::size_t i = 1; i < walk.size(); ++i) {
    auto [row, column] = walk[i];
    auto [previousRow, previousColumn] = walk[i - 1];
    if (column == 0) {
      EXPECT_EQ(walk[i + 1], Pos(row, 22));
    } else if (previousColumn != 0) {
      // Down a column the row rises, as from (6, 22) to (7, 22); at its foot the column rises
      // instead, from (19, 22) to (3, 33). A cell straight after a label is left out, because the
      // 0 before it is a marker and not a position.
      EXPECT_TRUE(previousColumn < column || (previousColumn == column && previousRow < row))
          << row << "," << column;
    }
  }
}

// From row 12 down the record holds ten 10-byte codes a row, five for this page and five for the
// momentary one: 1984 to 2024 here, 2034 to 2074 there, then 2084 here again, so each row lies 100
// further on. Above that, columns 22 to 44 take 1394 to 1654, and columns 55 and 66 have a block
// of their own from 1664 to 1774.
TEST(RecordForm, CuttingMarkingProcessCodesPage) {
  Grid heads = GridOf({2}, {{786, 796, 806, 816, 826}});
  Grid cells = GridOf({3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19},
                      {{1394, 1404, 1414, 1664, 1674},
                       {1424, 1434, 1444, 1684, 1694},
                       {1454, 1464, 1474, 1704, 1714},
                       {1484, 1494, 1504, 1724, 1734},
                       {1514, 1524, 1534, 1744, 1754},
                       {1544, 1554, 1564, 1764, 1774},
                       {1574, 1584, 1594, 0, 0},
                       {1604, 1614, 1624, 0, 0},
                       {1634, 1644, 1654, 0, 0},
                       {1984, 1994, 2004, 2014, 2024},
                       {2084, 2094, 2104, 2114, 2124},
                       {2184, 2194, 2204, 2214, 2224},
                       {2284, 2294, 2304, 2314, 2324},
                       {2384, 2394, 2404, 2414, 2424},
                       {2484, 2494, 2504, 2514, 2524},
                       {2584, 2594, 2604, 2614, 2624},
                       {2684, 2694, 2704, 2714, 2724}});
  ExpectGridPage(
      Pages()[1], heads, cells,
      {{3, "On Seq."}, {6, "Off Seq."}, {9, "Off/Up Seq."}, {12, "Offset On"}, {15, "Offset Off"}});
}

// Rows 7 to 11 have no cells. From row 12 down each code lies 50 bytes after the one in the same
// place on the cutting page.
TEST(RecordForm, MomentaryProcessCodesPage) {
  Grid heads = GridOf({2}, {{836, 846, 856, 866, 876}});
  Grid cells =
      GridOf({3, 4, 5, 6, 12, 13, 14, 15, 16, 17, 18, 19}, {{1784, 1794, 1804, 1814, 1824},
                                                            {1834, 1844, 1854, 1864, 1874},
                                                            {1884, 1894, 1904, 1914, 1924},
                                                            {1934, 1944, 1954, 1964, 1974},
                                                            {2034, 2044, 2054, 2064, 2074},
                                                            {2134, 2144, 2154, 2164, 2174},
                                                            {2234, 2244, 2254, 2264, 2274},
                                                            {2334, 2344, 2354, 2364, 2374},
                                                            {2434, 2444, 2454, 2464, 2474},
                                                            {2534, 2544, 2554, 2564, 2574},
                                                            {2634, 2644, 2654, 2664, 2674},
                                                            {2734, 2744, 2754, 2764, 2774}});
  ExpectGridPage(Pages()[2], heads, cells,
                 {{3, "Activate Seq."}, {12, "Offset On"}, {15, "Offset Off"}});
}

// A field is shown when an entry edits its bytes or shows them (the column
// heads show the process names); the table marks exactly those fields for
// the terminal editor.
TEST(RecordForm, ReachesExactlyTheFieldsMarkedForTheTerminalEditor) {
  const std::uint8_t* first = RecordBuffer.bytes.data();
  const std::uint8_t* end = first + kRecordSize;
  std::set<std::string_view> reached;
  auto note = [&](const void* pointer) {
    const auto* byte = static_cast<const std::uint8_t*>(pointer);
    // std::less orders any two pointers, while a bare < on unrelated storage has no specified
    // result. Null values and formats kept outside the record drop out here, before the
    // subtraction.
    if (std::less<>{}(byte, first) || !std::less<>{}(byte, end)) return;
    const auto offset = static_cast<std::size_t>(byte - first);
    for (const FieldInfo& f : kFields)
      if (offset >= f.offset && offset < f.offset + f.width) reached.insert(f.name);
  };
  for (const FieldDescriptor& d : RecordForm) {
    note(d.value);
    // The format counts too, because the column heads reach the record only through it.
    note(d.format);
  }
  for (const FieldInfo& f : kFields) {
    const bool marked = (f.shownBy & kShownByDos) != 0;
    // Checked both ways: a new entry needs the kShownByDos bit on its field, and removing a
    // field's last entry needs the bit cleared. Other bits in shownBy play no part.
    EXPECT_EQ(reached.contains(f.name), marked)
        << f.name
        << (marked ? " is marked for the terminal editor"
                   : " is not marked for the terminal editor");
  }
}

TEST(ProgramForms, MenuTitleAndNameFields) {
  const char* menu[] = {"Read", "Read a KPX File",         "Change", "Change controller values",
                        "Save", "Save the current values", "Quit",   "Quit and return to DOS",
                        ""};
  for (int i = 0; i < 9; ++i) EXPECT_STREQ(MainMenu[i], menu[i]);
  EXPECT_EQ(TitleForm[1].type, textui::BOX);
  EXPECT_STREQ(TitleForm[1].label, " KPX File ");
  EXPECT_EQ(TitleForm[2].type, textui::HLINE);
  EXPECT_EQ(Pos(TitleForm[2].labelRow, TitleForm[2].valueCol), Pos(24, 80));
  EXPECT_EQ(TitleForm[3].type, textui::ENDFORM);
  EXPECT_EQ(FilePickField.type, textui::CHOICETEXT);
  // A pointer comparison: the pick field and the save field must share the one WorkingName buffer,
  // so both work on the same name.
  EXPECT_EQ(FilePickField.value, WorkingName);
  EXPECT_EQ(SaveAsField.type, textui::ALPHANUM);
  EXPECT_EQ(SaveAsField.value, WorkingName);
  // A name the pick list offers fits the save field whole.
  EXPECT_EQ(static_cast<std::size_t>(textui::EditWidth(SaveAsField)), kNameLength);
}

}  // namespace
}  // namespace kpx::terminal
