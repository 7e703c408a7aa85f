// The main window's side of the two process pages: resetting them at every
// Open, the load steps that set the counters and the Add and Delete items
// by their position, the store steps, and the six Add and Delete commands.
// The menu items are the only guard of the commands: each command acts on
// one column chosen by the number of processes and adjusts at most two
// items, which keeps the menu rule (Add enabled below the kind's maximum,
// Delete above its minimum).
#include <algorithm>

#include "mainForm.h"

namespace tunekpx {
namespace {

// Positions under the Add and Delete menus.
constexpr int kCutItem = 0;
constexpr int kScribeItem = 1;
constexpr int kPointItem = 3;

// The columns of each kind on its page.
constexpr int kLastCutColumn = 3;
constexpr int kFirstScribeColumn = 4;
constexpr int kLastScribeColumn = 5;
constexpr int kLastPointColumn = 5;

}  // namespace

void TTuneKpxForm::ResetProcessTabs() {
  for (int column = 2; column <= kProcessColumns; ++column) CutScribe->HideCutScribeColumn(column);
  PointProcesses->DeactivatePointColumn1();
  for (int column = 2; column <= kProcessColumns; ++column) PointProcesses->HidePointColumn(column);
}

// Columns beyond the last of a kind are filled again from that column's own
// fields, so the loops stop at the kind's last column.
void TTuneKpxForm::LoadCutScribeTab() {
  lastCut_.Load(kpx::GetInt16(record_, kpx::Field::LastCutProcess));
  lastScribe_.Load(kpx::GetInt16(record_, kpx::Field::LastScribeProcess));
  const int cuts = lastCut_.processes();
  const int scribes = lastScribe_.processes();
  if (scribes == 0) SetMenuItemEnabled(AddMenuItem, kScribeItem, true);
  SetMenuItemEnabled(DeleteMenuItem, kCutItem, cuts > 1);
  SetMenuItemEnabled(DeleteMenuItem, kScribeItem, scribes > 0);

  for (int column = 1; column <= std::min(cuts, kLastCutColumn); ++column) {
    CutScribe->FillColumn(column, record_);
    if (column == 1)
      CutScribe->ActivateCutColumn1();
    else
      CutScribe->ShowCutScribeColumn(column);
    SetMenuItemEnabled(AddMenuItem, kCutItem, column < kLastCutColumn);
  }
  for (int column = kFirstScribeColumn;
       column <= std::min(kFirstScribeColumn - 1 + scribes, kLastScribeColumn); ++column) {
    CutScribe->FillColumn(column, record_);
    CutScribe->ShowCutScribeColumn(column);
    SetMenuItemEnabled(AddMenuItem, kScribeItem, column < kLastScribeColumn);
  }
}

void TTuneKpxForm::LoadPointProcessTab() {
  lastPoint_.Load(kpx::GetInt16(record_, kpx::Field::LastPointProcess));
  const int points = lastPoint_.processes();
  if (points == 0) SetMenuItemEnabled(AddMenuItem, kPointItem, true);
  SetMenuItemEnabled(DeleteMenuItem, kPointItem, points > 0);

  for (int column = 1; column <= std::min(points, kLastPointColumn); ++column) {
    PointProcesses->FillColumn(column, record_);
    if (column == 1)
      PointProcesses->ActivatePointColumn1();
    else
      PointProcesses->ShowPointColumn(column);
    SetMenuItemEnabled(AddMenuItem, kPointItem, column < kLastPointColumn);
  }
}

void TTuneKpxForm::StoreCutScribeTab() {
  kpx::SetInt16(record_, kpx::Field::LastCutProcess, lastCut_.RecordValue());
  kpx::SetInt16(record_, kpx::Field::LastScribeProcess, lastScribe_.RecordValue());
  CutScribe->Store(record_);
}

void TTuneKpxForm::StorePointProcessTab() {
  kpx::SetInt16(record_, kpx::Field::LastPointProcess, lastPoint_.RecordValue());
  PointProcesses->Store(record_);
}

// ---- Add and Delete ----

// Each command acts on the column of the process it adds or removes; a
// number beyond the kind's columns (a count above its limit) acts on the
// kind's last column.  Point column 1 is activated and deactivated instead
// of shown and hidden.
struct TTuneKpxForm::ProcessKind {
  ProcessCount TTuneKpxForm::*count;
  int menuItem;  // position under Add and Delete
  int firstColumn;
  int columns;
  int fewestProcesses;
  bool pointPage;
};

const TTuneKpxForm::ProcessKind TTuneKpxForm::kCutKind{&TTuneKpxForm::lastCut_, kCutItem, 1,
                                                       kLastCutColumn,          1,        false};
const TTuneKpxForm::ProcessKind TTuneKpxForm::kScribeKind{
    &TTuneKpxForm::lastScribe_,
    kScribeItem,
    kFirstScribeColumn,
    kLastScribeColumn - kFirstScribeColumn + 1,
    0,
    false};
const TTuneKpxForm::ProcessKind TTuneKpxForm::kPointKind{
    &TTuneKpxForm::lastPoint_, kPointItem, 1, kLastPointColumn, 0, true};

void TTuneKpxForm::AddProcess(const ProcessKind& kind) {
  ProcessCount& count = this->*kind.count;
  count.Add();
  const int processes = count.processes();
  const int column = kind.firstColumn + std::min(processes, kind.columns) - 1;
  if (!kind.pointPage)
    CutScribe->ShowCutScribeColumn(column);
  else if (column == 1)
    PointProcesses->ActivatePointColumn1();
  else
    PointProcesses->ShowPointColumn(column);
  if (processes >= kind.columns) SetMenuItemEnabled(AddMenuItem, kind.menuItem, false);
  SetMenuItemEnabled(DeleteMenuItem, kind.menuItem, true);
}

void TTuneKpxForm::DeleteProcess(const ProcessKind& kind) {
  ProcessCount& count = this->*kind.count;
  const int processes = count.processes();
  const int column = kind.firstColumn + std::min(processes, kind.columns) - 1;
  if (!kind.pointPage)
    CutScribe->HideCutScribeColumn(column);
  else if (column == 1)
    PointProcesses->DeactivatePointColumn1();
  else
    PointProcesses->HidePointColumn(column);
  if (processes == kind.fewestProcesses + 1)
    SetMenuItemEnabled(DeleteMenuItem, kind.menuItem, false);
  if (processes == kind.columns) SetMenuItemEnabled(AddMenuItem, kind.menuItem, true);
  count.Remove();
}

void TTuneKpxForm::AddCutClick() {
  AddProcess(kCutKind);
}
void TTuneKpxForm::AddMarkClick() {
  AddProcess(kScribeKind);
}
void TTuneKpxForm::AddPointProcessClick() {
  AddProcess(kPointKind);
}
void TTuneKpxForm::DelCutProcessClick() {
  DeleteProcess(kCutKind);
}
void TTuneKpxForm::DelMarkProcessClick() {
  DeleteProcess(kScribeKind);
}
void TTuneKpxForm::DelPointProcessClick() {
  DeleteProcess(kPointKind);
}

}  // namespace tunekpx
