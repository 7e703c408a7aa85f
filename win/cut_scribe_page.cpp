/*
 * Describes the cut and scribe grid as a table of rows and hands it to the shared process columns,
 * whose Show, Hide and Enable do the work of the column methods. The static assertion holds the
 * table to the record's row order, so a row moved here alone fails to compile. Column 1 starts in
 * the button-face colour and is given white when it is activated.
 */
#include "win/cut_scribe_page.h"

#include <algorithm>
#include <array>

namespace tunekpx {
namespace {

using kpx::GridRow;

// clang-format off
constexpr std::array<ProcessRowLayout, 8> kRows{{
  {GridRow::Name,          8,   "Process", "",  {}},
  {GridRow::OnSeq,         40,  "EditR1C", "B", {"On Seq.",        kRowLabelLeft, 42,  "OnSeq"}},
  {GridRow::OffSeq,        110, "EditR2C", "B", {"Off Seq.",       kRowLabelLeft, 112, "OffSeq"}},
  {GridRow::OffUpSeq,      180, "EditR3C", "B", {"Off/Up Seq.",    kRowLabelLeft, 182, "OffUpSeq"}},
  {GridRow::OffsetOn,      250, "EditR4C", "B", {"Offset On",      kRowLabelLeft, 252, "OffsetOn"}},
  {GridRow::OffsetOff,     320, "EditR5C", "B", {"Offset Off",     kRowLabelLeft, 322, "OffsetOff"}},
  {GridRow::BeforeProcess, 390, "BPCol",   "",  {"Before Process", kRowLabelLeft, 392, "BefProc"}},
  {GridRow::AfterProcess,  410, "APCol",   "",  {"After Process",  kRowLabelLeft, 412, "AftProc"}},
}};
// clang-format on

static_assert(std::equal(kRows.begin(), kRows.end(), kpx::kCutScribeGridRows.begin(),
                         [](const ProcessRowLayout& a, GridRow b) { return a.row == b; }));

}  // namespace

// The span views a constant table, so it stays valid after the call.
std::span<const ProcessRowLayout> CutScribeLayout() {
  return kRows;
}

CutScribePage::CutScribePage(QWidget& page) : ProcessColumns(page, kRows, kpx::kFirstCutSlot) {
  // The base constructor has run by now, so the column's boxes can be coloured.
  for (const ProcessBox& b : Column(1)) SetBoxBackground(*b.box, BoxBackground::ButtonFace);
}

void CutScribePage::ActivateCutColumn1() {
  Enable(1, BoxBackground::White);
}

void CutScribePage::ShowCutScribeColumn(int column) {
  Show(column);
}

void CutScribePage::HideCutScribeColumn(int column) {
  Hide(column);
}

}  // namespace tunekpx
