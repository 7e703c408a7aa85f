/*
 * Turns compact page tables into the one flat array of descriptors that the form editor walks.
 * BuildRecordForm runs a FormBuilder through the four pages in order, framing each page, adding
 * its values or its process grid, and closing it with the buttons. The descriptors hold addresses
 * inside RecordBuffer and CurrentName, not copies, so one build serves each record read later. The
 * entry count is fixed in the header, and a table change that alters it must change that constant
 * too.
 */
#include "dos/record_form.h"

#include <cstdlib>
#include <optional>

#include "dos/program_state.h"
#include "record/kpx_dcl.h"
#include "record/process_grid.h"

namespace kpx::terminal {

// The order is tied to the stored data: swapping the two texts would show and store each flag as
// its opposite.
const char* const NoYesChoices[2] = {"No", "Yes"};
const char* const AbsIncrChoices[2] = {"Abs.", "Incr."};

namespace {

using textui::FieldDescriptor;
using textui::FieldType;

// Where an entry of pages 1 and 4 takes its value from.
enum class Source { Nothing, Record, CurrentName };

// One entry of pages 1 and 4, which Values turns into exactly one descriptor. A null `choices`
// means the entry has no choice list.
struct ValueEntry {
  FieldType type;
  std::int16_t labelRow, labelCol;
  const char* label;
  std::int16_t valueRow, valueCol;
  Source source;
  Field field;  // when source is Record
  const char* format;
  const char* const* choices;
};

// An empty text rather than null, so code that looks at the first character, as Grid does with
// cell labels, can read it.
constexpr const char* kNoText = "";

// clang-format off
constexpr ValueEntry kNumericFormatPage[] = {
  {textui::DISPLAY,   2, 5, "Controller",                     2, 40, Source::CurrentName, {}, nullptr, nullptr},
  {textui::DECIMAL,   4, 5, "Rapid threshold distance (in.)", 4, 40, Source::Record, Field::RapidThreshold, "%-8.2f", nullptr},
  {textui::DISPLAY,   4, 52, "(0.0 defaults to 6.00)",        5, 40, Source::Nothing, {}, kNoText, nullptr},
  {textui::DECIMAL,   5, 5, "Minimun arc radius (in.)",       5, 40, Source::Record, Field::MinArcRadius, "%-8.2f", nullptr},
  {textui::DISPLAY,   5, 52, "(0.0 defaults to 0.01)",        5, 40, Source::Nothing, {}, kNoText, nullptr},
  {textui::DECIMAL,   6, 5, "Minumum arc distance (in.)",     6, 40, Source::Record, Field::MinArcDistance, "%-8.2f", nullptr},
  {textui::DISPLAY,   6, 52, "(0.0 defaults to 0.011)",       6, 40, Source::Nothing, {}, kNoText, nullptr},
  {textui::RADIOROW,  8, 5, "Use implied decimals",           8, 40, Source::Record, Field::ImpliedDecimals, kNoText, NoYesChoices},
  {textui::DISPLAY,  10, 5, "Decimal formats",               10, 40, Source::Nothing, {}, kNoText, nullptr},
  {textui::DECIMAL,  11, 5, "  Normal precision / Inch",     11, 40, Source::Record, Field::NormalPrecisionInch, "%-8.1f", nullptr},
  {textui::DECIMAL,  12, 5, "  Normal precision / Metric",   12, 40, Source::Record, Field::NormalPrecisionMetric, "%-8.1f", nullptr},
  {textui::DECIMAL,  13, 5, "  Extra precision / Inch",      13, 40, Source::Record, Field::ExtraPrecisionInch, "%-8.1f", nullptr},
  {textui::DECIMAL,  14, 5, "  Extra precision / Metric",    14, 40, Source::Record, Field::ExtraPrecisionMetric, "%-8.1f", nullptr},
  {textui::DISPLAY,  16, 5, "Decimal Shifts Values",         16, 40, Source::Nothing, {}, kNoText, nullptr},
  {textui::INTEGER,  17, 5, "  Normal precision / Inch",     17, 40, Source::Record, Field::NormalShiftInch, "%-8d", nullptr},
  {textui::INTEGER,  18, 5, "  Normal precision / Metric",   18, 40, Source::Record, Field::NormalShiftMetric, "%-8d", nullptr},
  {textui::INTEGER,  19, 5, "  Extra precision / Inch",      19, 40, Source::Record, Field::ExtraShiftInch, "%-8d", nullptr},
  {textui::INTEGER,  20, 5, "  Extra precision / Metric",    20, 40, Source::Record, Field::ExtraShiftMetric, "%-8d", nullptr},
};

// Every entry takes its value from the record. A RADIOROW entry must name its choices here,
// because Values goes by that pointer and not by the type.
constexpr ValueEntry kMiscellaneousPage[] = {
  {textui::ALPHANUM,  2, 5, "Start of File",                    2, 50, Source::Record, Field::StartOfFile, "%-9s", nullptr},
  {textui::ALPHANUM,  3, 5, "End of File",                      3, 50, Source::Record, Field::EndOfFile, "%-9s", nullptr},
  {textui::ALPHANUM,  4, 5, "Start of CNC data",                4, 50, Source::Record, Field::StartOfCncData, "%-9s", nullptr},
  {textui::ALPHANUM,  5, 5, "Abs. zero init. format",           5, 50, Source::Record, Field::AbsZeroInit, "%-19s", nullptr},
  {textui::ALPHANUM,  6, 5, "Start of program",                 6, 50, Source::Record, Field::StartOfProgram, "%-9s", nullptr},
  {textui::ALPHANUM,  7, 5, "End of program",                   7, 50, Source::Record, Field::EndOfProgram, "%-9s", nullptr},
  {textui::RADIOROW,  8, 5, "X & Y values always reqd on arcs", 8, 50, Source::Record, Field::XYAlwaysOnArcs, kNoText, NoYesChoices},
  {textui::RADIOROW,  9, 5, "Use plus (+) on X & Y values",     9, 50, Source::Record, Field::PlusOnXY, kNoText, NoYesChoices},
  {textui::RADIOROW, 10, 5, "Use plus (+) on I & J values",    10, 50, Source::Record, Field::PlusOnIJ, kNoText, NoYesChoices},
  {textui::RADIOROW, 11, 5, "Use unsigned I & J values",       11, 50, Source::Record, Field::UnsignedIJ, kNoText, NoYesChoices},
  {textui::RADIOROW, 12, 5, "Use quadrant only arcs",          12, 50, Source::Record, Field::QuadrantArcsOnly, kNoText, NoYesChoices},
  {textui::RADIOROW, 13, 5, "Use ESSI input & output format",  13, 50, Source::Record, Field::EssiFormat, kNoText, NoYesChoices},
  {textui::RADIOROW, 14, 5, "Use incremental only output",     14, 50, Source::Record, Field::IncrementalOnly, kNoText, NoYesChoices},
  {textui::RADIOROW, 15, 5, "Use absolute only output",        15, 50, Source::Record, Field::AbsoluteOnly, kNoText, NoYesChoices},
  {textui::RADIOROW, 16, 5, "Use I & J arc mode",              16, 50, Source::Record, Field::IJArcMode, kNoText, NoYesChoices},
  {textui::RADIOROW, 17, 5, "Arc mode for Absolute pgms.",     17, 50, Source::Record, Field::ArcModeAbsolute, kNoText, AbsIncrChoices},
  {textui::RADIOROW, 18, 5, "Arc mode for Incremental pgms.",  18, 50, Source::Record, Field::ArcModeIncremental, kNoText, AbsIncrChoices},
};
// clang-format on

// One row of a process grid on screen: its first line (its boxes take the
// lines below, one each), what it shows, and the heading left of the first
// column or the label of its one box.
struct GridLine {
  // The boxes run downwards from here, so the next row must start below the last of them.
  std::int16_t row;
  GridRow gridRow;
  const char* heading;  // or null
  // Must not be null, since Grid reads its first character; kNoText means no label.
  const char* cellLabel;
};

// clang-format off
constexpr GridLine kProcessCodeRows[] = {
  { 3, GridRow::OnSeq,         "On Seq.",     kNoText},
  { 6, GridRow::OffSeq,        "Off Seq.",    kNoText},
  { 9, GridRow::OffUpSeq,      "Off/Up Seq.", kNoText},
  {12, GridRow::OffsetOn,      "Offset On",   kNoText},
  {15, GridRow::OffsetOff,     "Offset Off",  kNoText},
  {18, GridRow::BeforeProcess, nullptr,       "Before Process"},
  {19, GridRow::AfterProcess,  nullptr,       "After Process"},
};

constexpr GridLine kMomentaryCodeRows[] = {
  { 3, GridRow::ActivateSeq,   "Activate Seq.", kNoText},
  {12, GridRow::OffsetOn,      "Offset On",     kNoText},
  {15, GridRow::OffsetOff,     "Offset Off",    kNoText},
  {18, GridRow::BeforeProcess, nullptr,         "Before Process"},
  {19, GridRow::AfterProcess,  nullptr,         "After Process"},
};
// clang-format on

constexpr std::int16_t kGridColumns[5] = {22, 33, 44, 55, 66};
// Labels must end before the first value column, 22; "Before Process" takes columns 3 to 16.
constexpr std::int16_t kRowLabelColumn = 3;
constexpr std::int16_t kHeadRow = 2;
// Nine characters, left-aligned. The grid columns are 11 apart, so two blanks stay between
// neighbours: 22 to 30, then 33.
constexpr const char* kCodeFormat = "%-9s";

// Gives a view into the record, not a copy, so a column head follows the process name when another
// record is read.
const char* RecordText(std::size_t offset) {
  return reinterpret_cast<const char*>(RecordBuffer.at(offset));
}

// Appends descriptors to a fixed array and checks the count from both sides: Add aborts on one too
// many, Finish on one too few. Finish comes last, as it adds the closing entry.
class FormBuilder {
 public:
  void Add(const FieldDescriptor& d) {
    if (count_ == form_.size()) std::abort();  // the table is sized for the pages
    form_[count_++] = d;
  }

  void Frame(const char* title) {
    Add(textui::PlainDescriptor(textui::NEWPAGE, 1, 1, kNoText, 22, 80));
    Add(textui::PlainDescriptor(textui::BOX, 1, 1, title, 22, 80));
  }

  // Called after a page's fields, so the buttons come last in the visiting order. Row 21 lies just
  // below the lowest value in the page tables, row 20 on page 1.
  void Buttons() {
    Add(textui::PlainDescriptor(textui::ENDBUTTON, 21, 10, " End ", 1, 1));
    Add(textui::PlainDescriptor(textui::ESCBUTTON, 21, 25, " Esc ", 1, 1));
    Add(textui::PlainDescriptor(textui::PGUPBUTTON, 21, 40, " PgUp ", 1, 1));
    Add(textui::PlainDescriptor(textui::PGDNBUTTON, 21, 55, " PgDn ", 1, 1));
  }

  // Takes a half-open range and adds one descriptor for each entry in it, so a new table line
  // makes the form one entry longer.
  void Values(const ValueEntry* begin, const ValueEntry* end) {
    for (const ValueEntry* v = begin; v != end; ++v) {
      FieldDescriptor d = textui::PlainDescriptor(v->type, v->labelRow, v->labelCol, v->label,
                                                  v->valueRow, v->valueCol);
      d.format = v->format;
      if (v->source == Source::CurrentName) {
        // The name buffer itself stands in as the format and `value` is not set; the entry
        // therefore shows whatever name the buffer holds at the time.
        d.format = CurrentName;
        d.textSize = sizeof CurrentName;
      } else if (v->source == Source::Record) {
        d.value = RecordBuffer.at(Offset(v->field));
        // Only text fields need a size from the record layout; numbers and flags keep what
        // PlainDescriptor gave them.
        if (Info(v->field).kind == FieldKind::Text) {
          d.textSize = static_cast<std::int16_t>(Width(v->field));
        }
      }
      if (v->choices != nullptr) {
        d.choices = v->choices;
        // Both choice lists have two texts. A longer list would need its own count in ValueEntry.
        d.choiceCount = 2;
      }
      Add(d);
    }
  }

  // Column heads (the slots' process names), then column by column the
  // cells top to bottom, the row labels between the first column's cells.
  template <std::size_t N>
  void Grid(const GridLine (&rows)[N], ProcessSlot firstSlot) {
    for (int column = 0; column < 5; ++column) {
      FieldDescriptor head = textui::PlainDescriptor(
          textui::DISPLAY, kHeadRow, kGridColumns[column], kNoText, kHeadRow, kGridColumns[column]);
      // As with CurrentName, the text to show goes in as the format, which leaves the head without
      // a value to edit.
      head.format = RecordText(ProcessNameOffset(firstSlot + column));
      head.textSize = kCodeTextWidth;
      Add(head);
    }
    for (int column = 0; column < 5; ++column) {
      const std::int16_t valueCol = kGridColumns[column];
      for (const GridLine& row : rows) {
        // Headings are added during the first column only, each right before its row's first cell;
        // otherwise they would be repeated for all five columns.
        if (column == 0 && row.heading != nullptr) {
          Add(textui::PlainDescriptor(textui::DISPLAY, row.row, kRowLabelColumn, row.heading,
                                      row.row, kRowLabelColumn));
        }
        for (int box = 0; box < BoxesIn(row.gridRow); ++box) {
          const std::optional<std::size_t> offset =
              GridBoxOffset(row.gridRow, box, firstSlot + column);
          // A box without an offset has no place in the record for this slot. It adds no entry,
          // which is why the grid's size is not simply rows times boxes times columns.
          if (!offset) continue;
          const auto line = static_cast<std::int16_t>(row.row + box);
          const bool labelled = row.cellLabel[0] != '\0';
          // In a labelled row the label stays at column 3 whichever column the cell is in; an
          // unlabelled cell puts its empty label where its value is.
          FieldDescriptor cell =
              textui::PlainDescriptor(textui::ALPHANUM, line, labelled ? kRowLabelColumn : valueCol,
                                      row.cellLabel, line, valueCol);
          cell.value = RecordBuffer.at(*offset);
          cell.format = kCodeFormat;
          cell.textSize = kCodeTextWidth;
          Add(cell);
        }
      }
    }
  }

  std::array<FieldDescriptor, kRecordFormEntries> Finish() {
    Add(textui::PlainDescriptor(textui::ENDFORM, 1, 1, kNoText, 1, 1));
    // The pages and the end entry must make 24 + 95 + 74 + 23 + 1 = 217. With fewer, blank
    // descriptors would follow ENDFORM and back() would no longer return it.
    if (count_ != form_.size()) std::abort();
    return form_;
  }

 private:
  std::array<FieldDescriptor, kRecordFormEntries> form_{};
  std::size_t count_ = 0;
};

// The call order sets the page order. Pages 1 and 4 can be counted from their tables: 2 frame
// entries, 18 or 17 values and 4 buttons give 24 and 23.
std::array<FieldDescriptor, kRecordFormEntries> BuildRecordForm() {
  FormBuilder form;
  form.Frame(" Numeric Format Information ");
  form.Values(std::begin(kNumericFormatPage), std::end(kNumericFormatPage));
  form.Buttons();
  form.Frame(" Cutting/Marking Process Codes ");
  form.Grid(kProcessCodeRows, kFirstCutSlot);
  form.Buttons();
  form.Frame(" Momentary Process Codes ");
  form.Grid(kMomentaryCodeRows, kFirstPointSlot);
  form.Buttons();
  form.Frame(" Miscellaneous Settings ");
  form.Values(std::begin(kMiscellaneousPage), std::end(kMiscellaneousPage));
  form.Buttons();
  return form.Finish();
}

}  // namespace

// The first call builds the table and later calls return the same one, so pointers into it stay
// valid. Building this late also avoids relying on RecordBuffer, defined in another source file,
// being initialized before this one.
const RecordFormTable::Entries& RecordFormTable::entries() const {
  // Kept for the whole run; on the heap, so that the program's small
  // variables share a page or two rather than lie either side of it.
  static const Entries* const built = new Entries(BuildRecordForm());
  return *built;
}

// Has no data members of its own; its accessors all go through entries(), so defining it here does
// not build the form.
const RecordFormTable RecordForm;

}  // namespace kpx::terminal
