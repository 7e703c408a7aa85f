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

void TTuneKpxForm::AddCutClick() {
  lastCut_.Add();
  const int cuts = lastCut_.processes();
  CutScribe->ShowCutScribeColumn(cuts == 2 ? 2 : 3);
  if (cuts == 3) SetMenuItemEnabled(AddMenuItem, kCutItem, false);
  SetMenuItemEnabled(DeleteMenuItem, kCutItem, true);
}

void TTuneKpxForm::AddMarkClick() {
  lastScribe_.Add();
  const int scribes = lastScribe_.processes();
  CutScribe->ShowCutScribeColumn(scribes == 1 ? 4 : 5);
  if (scribes == 2) SetMenuItemEnabled(AddMenuItem, kScribeItem, false);
  SetMenuItemEnabled(DeleteMenuItem, kScribeItem, true);
}

void TTuneKpxForm::AddPointProcessClick() {
  lastPoint_.Add();
  const int points = lastPoint_.processes();
  if (points == 1)
    PointProcesses->ActivatePointColumn1();
  else
    PointProcesses->ShowPointColumn(std::clamp(points, 2, kLastPointColumn));
  if (points >= 5) SetMenuItemEnabled(AddMenuItem, kPointItem, false);
  SetMenuItemEnabled(DeleteMenuItem, kPointItem, true);
}

void TTuneKpxForm::DelCutProcessClick() {
  const int cuts = lastCut_.processes();
  CutScribe->HideCutScribeColumn(cuts == 2 ? 2 : 3);
  if (cuts == 2) SetMenuItemEnabled(DeleteMenuItem, kCutItem, false);
  if (cuts == 3) SetMenuItemEnabled(AddMenuItem, kCutItem, true);
  lastCut_.Remove();
}

void TTuneKpxForm::DelMarkProcessClick() {
  const int scribes = lastScribe_.processes();
  CutScribe->HideCutScribeColumn(scribes == 1 ? 4 : 5);
  if (scribes == 1) SetMenuItemEnabled(DeleteMenuItem, kScribeItem, false);
  if (scribes == 2) SetMenuItemEnabled(AddMenuItem, kScribeItem, true);
  lastScribe_.Remove();
}

void TTuneKpxForm::DelPointProcessClick() {
  const int points = lastPoint_.processes();
  if (points == 1)
    PointProcesses->DeactivatePointColumn1();
  else
    PointProcesses->HidePointColumn(std::clamp(points, 2, kLastPointColumn));
  if (points == 1) SetMenuItemEnabled(DeleteMenuItem, kPointItem, false);
  if (points == 5) SetMenuItemEnabled(AddMenuItem, kPointItem, true);
  lastPoint_.Remove();
}

}  // namespace tunekpx
