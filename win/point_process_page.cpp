/*
 * Describes the six rows of the point process grid as a table and adds the enabling and disabling
 * of column 1 to the column steps of ProcessColumns.
 */
#include "win/point_process_page.h"

#include <algorithm>
#include <array>

namespace tunekpx {
namespace {

using kpx::GridRow;

// clang-format off
constexpr std::array<ProcessRowLayout, 6> kRows{{
  {GridRow::Name,          8,   "PCProcess", "",     {}},
  {GridRow::ActivateSeq,   40,  "PCEditR1C", "B",    {"Activate Seq.",  kRowLabelLeft, 42,  "ActSeqStat"}},
  {GridRow::OffsetOn,      130, "PCEditR2C", "B",    {"Offset On",      kRowLabelLeft, 132, "OffStat"}},
  {GridRow::OffsetOff,     200, "PCEditR3C", "B",    {"Offset Off",     kRowLabelLeft, 202, "OfOffStat"}},
  {GridRow::BeforeProcess, 270, "BPCol",     "Edit", {"Before Process", kRowLabelLeft, 272, "BefProcStat"}},
  {GridRow::AfterProcess,  290, "APCol",     "Edit", {"After Process",  kRowLabelLeft, 292, "AftProcStat"}},
}};
// clang-format on

static_assert(std::equal(kRows.begin(), kRows.end(), kpx::kPointGridRows.begin(),
                         [](const ProcessRowLayout& a, GridRow b) { return a.row == b; }));

}  // namespace

// Box 3 of ActivateSeq in column 2 is named PCEditR1C2B3 and sits at top 80, two steps of 20 below
// the row's 40.
std::span<const ProcessRowLayout> PointProcessLayout() {
  return kRows;
}

PointProcessPage::PointProcessPage(QWidget& page)
    : ProcessColumns(page, kRows, kpx::kFirstPointSlot) {
  // Relies on the base having built the boxes already; columns 2 to 5 keep the state it gave them.
  for (const ProcessBox& b : Column(1)) {
    b.box->setEnabled(false);
    SetBoxBackground(*b.box, BoxBackground::ButtonFace);
  }
}

void PointProcessPage::ActivatePointColumn1() {
  Enable(1, BoxBackground::White);
}

void PointProcessPage::DeactivatePointColumn1() {
  // Also clears the texts, so ActivatePointColumn1 alone does not bring them back.
  DisableAndEmpty(1, BoxBackground::ButtonFace);
}

void PointProcessPage::ShowPointColumn(int column) {
  Show(column);
}

void PointProcessPage::HidePointColumn(int column) {
  // Hiding empties the boxes as well, so showing the column again does not restore its codes.
  Hide(column);
}

}  // namespace tunekpx
