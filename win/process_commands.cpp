// The main window's side of the two process pages: resetting them at every
// Open, the load steps that set the counters and the Add and Delete items
// they hold, the store steps, and the six Add and Delete commands.
// The menu items are the only guard of the commands: each command acts on
// one column chosen by the number of processes and adjusts at most two
// items, which keeps the menu rule (Add enabled below the kind's most
// processes, Delete above its fewest).
#include "win/mainForm.h"

namespace kpx::desktop {

// A kind of process: its counter and count field, its menu items, its page
// and its columns there.
struct TTuneKpxForm::ProcessKind {
  ProcessCount TTuneKpxForm::*count;
  kpx::Field countField;
  ProcessItem addItem;
  ProcessItem deleteItem;
  std::optional<ProcessPage> TTuneKpxForm::*page;
  int firstColumn;
  int columns;
  int fewestProcesses;

  int ColumnOf(int processes) const { return firstColumn + processes - 1; }

  // How many of its columns the load fills with a record's processes of
  // this kind (see LoadProcesses), the window's counter left alone.
  int FilledColumns(const TTuneKpxForm& form, const kpx::ControllerRecord& record) const {
    ProcessCount loaded = form.*count;
    loaded.Load(kpx::GetInt16(record, countField));
    return loaded.processes();
  }
};

const TTuneKpxForm::ProcessKind TTuneKpxForm::kCutKind{
    .count = &TTuneKpxForm::lastCut_,
    .countField = kpx::Field::LastCutProcess,
    .addItem = ProcessItem::AddCut,
    .deleteItem = ProcessItem::DelCutProcess,
    .page = &TTuneKpxForm::CutScribe,
    .firstColumn = 1,
    .columns = kpx::kMaxCuts,
    .fewestProcesses = 1,
};
const TTuneKpxForm::ProcessKind TTuneKpxForm::kScribeKind{
    .count = &TTuneKpxForm::lastScribe_,
    .countField = kpx::Field::LastScribeProcess,
    .addItem = ProcessItem::AddMark,
    .deleteItem = ProcessItem::DelMarkProcess,
    .page = &TTuneKpxForm::CutScribe,
    .firstColumn = kpx::kMaxCuts + 1,
    .columns = kpx::kMaxScribes,
    .fewestProcesses = 0,
};
const TTuneKpxForm::ProcessKind TTuneKpxForm::kPointKind{
    .count = &TTuneKpxForm::lastPoint_,
    .countField = kpx::Field::LastPointProcess,
    .addItem = ProcessItem::AddPointProcess,
    .deleteItem = ProcessItem::DelPointProcess,
    .page = &TTuneKpxForm::PointProcesses,
    .firstColumn = 1,
    .columns = kpx::kMaxPoints,
    .fewestProcesses = 0,
};

// Each page is told which columns the load will fill from this record, and
// takes away only the others.
void TTuneKpxForm::ResetProcessTabs() {
  auto filledOn = [this](std::optional<ProcessPage> TTuneKpxForm::*page) {
    ProcessPage::FilledColumns filled{};
    for (const ProcessKind* kind : {&kCutKind, &kScribeKind, &kPointKind}) {
      if (kind->page != page) continue;
      const int columns = kind->FilledColumns(*this, record_);
      for (int column = kind->firstColumn; column < kind->firstColumn + columns; ++column)
        filled[column - 1] = true;
    }
    return filled;
  };
  CutScribe->Reset(filledOn(&TTuneKpxForm::CutScribe));
  PointProcesses->Reset(filledOn(&TTuneKpxForm::PointProcesses));
}

void TTuneKpxForm::LoadProcesses(const ProcessKind& kind) {
  const int filled = kind.FilledColumns(*this, record_);
  ProcessCount& count = this->*kind.count;
  count.Load(kpx::GetInt16(record_, kind.countField));
  const int processes = count.processes();
  if (processes == 0) Item(kind.addItem)->setEnabled(true);
  Item(kind.deleteItem)->setEnabled(processes > kind.fewestProcesses);
  ProcessPage& page = *(this->*kind.page);
  const int lastColumn = kind.firstColumn + kind.columns - 1;
  for (int column = kind.firstColumn; column < kind.firstColumn + filled; ++column) {
    page.FillColumn(column, record_);
    page.ShowProcessColumn(column);
    Item(kind.addItem)->setEnabled(column < lastColumn);
  }
}

void TTuneKpxForm::LoadCutScribeTab() {
  LoadProcesses(kCutKind);
  LoadProcesses(kScribeKind);
}

void TTuneKpxForm::LoadPointProcessTab() {
  LoadProcesses(kPointKind);
}

void TTuneKpxForm::StoreCutScribeTab(kpx::ControllerRecord& record) const {
  kpx::SetInt16(record, kpx::Field::LastCutProcess, lastCut_.RecordValue());
  kpx::SetInt16(record, kpx::Field::LastScribeProcess, lastScribe_.RecordValue());
  CutScribe->Store(record);
}

void TTuneKpxForm::StorePointProcessTab(kpx::ControllerRecord& record) const {
  kpx::SetInt16(record, kpx::Field::LastPointProcess, lastPoint_.RecordValue());
  PointProcesses->Store(record);
}

// ---- Add and Delete ----

// The counter steps first; the column is the new process's.
void TTuneKpxForm::AddProcess(const ProcessKind& kind) {
  editedCounts_.insert(kind.countField);
  ProcessCount& count = this->*kind.count;
  count.Add();
  const int processes = count.processes();
  (this->*kind.page)->ShowProcessColumn(kind.ColumnOf(processes));
  if (processes >= kind.columns) Item(kind.addItem)->setEnabled(false);
  Item(kind.deleteItem)->setEnabled(true);
  UpdateComparison();
}

// The column is the last process's; the counter steps last.
void TTuneKpxForm::DeleteProcess(const ProcessKind& kind) {
  editedCounts_.insert(kind.countField);
  ProcessCount& count = this->*kind.count;
  const int processes = count.processes();
  (this->*kind.page)->HideProcessColumn(kind.ColumnOf(processes));
  if (processes == kind.fewestProcesses + 1) Item(kind.deleteItem)->setEnabled(false);
  if (processes == kind.columns) Item(kind.addItem)->setEnabled(true);
  count.Remove();
  UpdateComparison();
}

// As Add and Delete step it, then with the record's own value, as a load
// leaves a count outside the kind's range.
void TTuneKpxForm::TakeProcessCount(kpx::Field countField, std::int16_t stored) {
  for (const ProcessKind* kind : {&kCutKind, &kScribeKind, &kPointKind}) {
    if (kind->countField != countField) continue;
    ProcessCount& count = this->*kind->count;
    ProcessCount target = count;
    target.Load(stored);
    while (count.processes() < target.processes()) AddProcess(*kind);
    while (count.processes() > target.processes()) DeleteProcess(*kind);
    count.Load(stored);
    editedCounts_.insert(countField);
  }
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

}  // namespace kpx::desktop
