#include "win/pages/process_page.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <string_view>

#include "record/process_grid.h"

namespace kpx::desktop {
namespace {

using kpx::GridRow;

// Where a page shows a grid row: the top of its first box, the prefix and
// suffix of its box names, and the caption and name of the label left of
// it (none for the name row).  A page without the row has no top.
struct RowPlace {
  int top = 0;
  std::string_view prefix, suffix;
  std::string_view caption, labelName;
};

struct GridRowPlaces {
  GridRow row;
  RowPlace cutScribe, point;
};

// Every row of the two grids, top to bottom, and where each page shows it.
// clang-format off
constexpr GridRowPlaces kRowPlaces[]{
  {GridRow::Name,          {8,   "Process", "",  "",               ""},          {8,   "PCProcess", "",     "",               ""}},
  {GridRow::OnSeq,         {40,  "EditR1C", "B", "On Seq.",        "OnSeq"},     {}},
  {GridRow::OffSeq,        {110, "EditR2C", "B", "Off Seq.",       "OffSeq"},    {}},
  {GridRow::OffUpSeq,      {180, "EditR3C", "B", "Off/Up Seq.",    "OffUpSeq"},  {}},
  {GridRow::ActivateSeq,   {},                                                   {40,  "PCEditR1C", "B",    "Activate Seq.",  "ActSeqStat"}},
  {GridRow::OffsetOn,      {250, "EditR4C", "B", "Offset On",      "OffsetOn"},  {130, "PCEditR2C", "B",    "Offset On",      "OffStat"}},
  {GridRow::OffsetOff,     {320, "EditR5C", "B", "Offset Off",     "OffsetOff"}, {200, "PCEditR3C", "B",    "Offset Off",     "OfOffStat"}},
  {GridRow::BeforeProcess, {390, "BPCol",   "",  "Before Process", "BefProc"},   {270, "BPCol",     "Edit", "Before Process", "BefProcStat"}},
  {GridRow::AfterProcess,  {410, "APCol",   "",  "After Process",  "AftProc"},   {290, "APCol",     "Edit", "After Process",  "AftProcStat"}},
};
// clang-format on

// The label of a row sits level with its first box's text.
constexpr int kLabelBelowBox = 2;

// The rows one page shows, top to bottom.
template <RowPlace GridRowPlaces::*Page>
constexpr auto RowsOn() {
  constexpr std::size_t count =
      std::ranges::count_if(kRowPlaces, [](const GridRowPlaces& r) { return (r.*Page).top != 0; });
  std::array<ProcessRowLayout, count> rows{};
  std::size_t i = 0;
  for (const GridRowPlaces& r : kRowPlaces) {
    const RowPlace& place = r.*Page;
    if (place.top == 0) continue;
    const StaticText label =
        place.caption.empty()
            ? StaticText{}
            : StaticText{place.caption, kRowLabelLeft, place.top + kLabelBelowBox, place.labelName};
    rows[i++] = {r.row, place.top, place.prefix, place.suffix, label};
  }
  return rows;
}

constexpr auto kCutScribeRows = RowsOn<&GridRowPlaces::cutScribe>();
constexpr auto kPointRows = RowsOn<&GridRowPlaces::point>();
constexpr std::array kCutScribeKinds{KindColumns{"cut", kpx::kMaxCuts},
                                     KindColumns{"scribe", kpx::kMaxScribes}};
constexpr std::array kPointKinds{KindColumns{"point", kpx::kMaxPoints}};

// A page's rows are its grid's, and its kinds fill its columns.
template <std::size_t Rows, std::size_t GridRows, std::size_t Kinds>
constexpr bool Fits(const std::array<ProcessRowLayout, Rows>& rows,
                    const std::array<GridRow, GridRows>& gridRows,
                    const std::array<KindColumns, Kinds>& kinds) {
  return std::equal(rows.begin(), rows.end(), gridRows.begin(), gridRows.end(),
                    [](const ProcessRowLayout& a, GridRow b) { return a.row == b; }) &&
         std::accumulate(kinds.begin(), kinds.end(), 0, [](int sum, const KindColumns& k) {
           return sum + k.columns;
         }) == kProcessColumns;
}
static_assert(Fits(kCutScribeRows, kpx::kCutScribeGridRows, kCutScribeKinds));
static_assert(Fits(kPointRows, kpx::kPointGridRows, kPointKinds));

// The process of each column: the kinds' processes, left to right.
std::array<ColumnProcess, kProcessColumns> ColumnProcesses(std::span<const KindColumns> kinds) {
  std::array<ColumnProcess, kProcessColumns> processes{};
  std::size_t column = 0;
  for (const KindColumns& k : kinds)
    for (int number = 1; number <= k.columns; ++number) processes[column++] = {k.kind, number};
  return processes;
}

}  // namespace

const ProcessPageLayout kCutScribePage{kCutScribeRows, kCutScribeKinds, kpx::kFirstCutSlot,
                                       FirstColumnRule::ActivatedByLoad};
const ProcessPageLayout kPointProcessPage{kPointRows, kPointKinds, kpx::kFirstPointSlot,
                                          FirstColumnRule::ActiveWhileProcesses};

ProcessPage::ProcessPage(QWidget& page, const ProcessPageLayout& layout)
    : ProcessColumns(page, layout.rows, layout.firstSlot, ColumnProcesses(layout.kinds)),
      firstColumn_(layout.firstColumn) {
  for (const ProcessBox& b : Column(1)) {
    if (firstColumn_ == FirstColumnRule::ActiveWhileProcesses) b.box->setEnabled(false);
    SetBoxBackground(*b.box, BoxBackground::ButtonFace);
  }
}

void ProcessPage::Reset(const FilledColumns& filled) {
  if (firstColumn_ == FirstColumnRule::ActiveWhileProcesses && !filled[0]) HideProcessColumn(1);
  for (int column = 2; column <= kProcessColumns; ++column)
    if (!filled[column - 1]) HideProcessColumn(column);
}

void ProcessPage::ShowProcessColumn(int column) {
  if (column == 1)
    Enable(1, BoxBackground::Base);
  else
    Show(column);
}

void ProcessPage::HideProcessColumn(int column) {
  MoveFocusOutOf(column);
  if (column == 1 && firstColumn_ == FirstColumnRule::ActiveWhileProcesses)
    DisableAndEmpty(1, BoxBackground::ButtonFace);
  else
    Hide(column);
}

}  // namespace kpx::desktop
