/*
 * Keeps the Differences window in step with the open record and carries out what the operator asks
 * for in it. Update compares the document with the other record, rebuilds listed_ (sorted by key),
 * and has the window's model make texts just for rows whose Signature changed; then it sets marks
 * on the pages' controls and opens the window the first time. A key, the offset where a difference
 * starts, ties together listed_, the model's rows, places_ and marks_. When one place changed,
 * UpdateOnePlace does the work, otherwise UpdateEveryPlace. Values taken go through host_.document
 * to the record and then into the page's control.
 */
#include "win/compare/record_comparison.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>
#include <QShortcut>
#include <QTabWidget>
#include <QTreeView>
#include <algorithm>

#include "record/shown_value.h"
#include "win/compare/difference_texts.h"
#include "win/compare/window_placement.h"
#include "win/widgets/byte_text.h"
#include "win/widgets/limited_edit.h"
#include "win/widgets/radio_group.h"

namespace kpx::desktop {
namespace {

// Reading order: the page, then top to bottom and left to right on it;
// what no page shows comes last, in record order.
constexpr long long kPageStep = 10'000'000;
// Sorts after all pages as long as page indices stay below 9. The key is added to it, so a place
// at offset 500 without a page gets 90,000,500.
constexpr long long kNoPage = 9 * kPageStep;

// A count comes first on its page, as the columns it shows do.
struct CountRow {
  kpx::Field field;
  PageIndex page;
  const char* label;
  int order;
};
// These fields have no control of their own in the comparison, so their page, label and order are
// given here. The order stays below 1000, the least value a control's position adds in PlaceOf,
// which keeps counts first on their page.
constexpr CountRow kCountRows[]{
    {kpx::Field::LastCutProcess, PageIndex::CutScribe, "Cut processes", 0},
    {kpx::Field::LastScribeProcess, PageIndex::CutScribe, "Scribe processes", 1},
    {kpx::Field::LastPointProcess, PageIndex::PointProcesses, "Point processes", 0},
};

// Null for a field that is not a process count; callers use that as the test for one.
const CountRow* CountRowOf(kpx::Field field) {
  for (const CountRow& c : kCountRows)
    if (c.field == field) return &c;
  return nullptr;
}

// The offset of the field or element, or of the first byte of an unused stretch. Sorted searches
// in listed_ and EveryPlace rely on this same value, so it must not depend on what the records
// hold.
std::size_t KeyOf(const kpx::RecordDifference& d) {
  if (const auto* field = std::get_if<kpx::FieldDifference>(&d)) return field->offset;
  return std::get<kpx::UnusedDifference>(d).stretch.first;
}

// Only the place is taken from `d`, the bytes from `record`, so one difference serves to read
// either record. The span points into the record, which must outlive it.
std::span<const std::uint8_t> BytesOf(const kpx::ControllerRecord& record,
                                      const kpx::RecordDifference& d) {
  if (const auto* field = std::get_if<kpx::FieldDifference>(&d))
    return {record.bytes.data() + field->offset, field->width};
  const kpx::UnusedStretch& s = std::get<kpx::UnusedDifference>(d).stretch;
  return {record.bytes.data() + s.first, s.size()};
}

// A process name as a label carries it: its control characters escaped,
// without the quotes of a value.
QString NameInLabel(const QString& name) {
  const QString quoted = QuotedText(name);
  // QuotedText puts a quote at both ends even of an empty text, so there are at least two
  // characters to take off.
  return quoted.mid(1, quoted.size() - 2);
}

}  // namespace

kpx::Result<ComparedRecord, kpx::RecordFileResult> ReadComparedRecord(const QString& path) {
  ComparedRecord other{{}, path, QFileInfo(path).fileName(), {}};
  const kpx::RecordFileResult read = kpx::ReadRecordFile(
      LocalPath(path), other.record, kpx::ReadLength::AllowShort, kpx::OpenAccess::ReadOnly);
  if (!read.ok()) return kpx::Failure(read);
  // A file that is too short is told by the bytes read, one that is too long by its size on disk.
  // A file of exactly kRecordSize bytes gets no note.
  const qint64 size = QFileInfo(path).size();
  const QString record = QString::number(kpx::kRecordSize);
  if (read.bytesRead < kpx::kRecordSize)
    other.note = other.name + QStringLiteral(" holds ") + QString::number(read.bytesRead) +
                 QStringLiteral(" bytes, not ") + record + QStringLiteral(": the ") +
                 QString::number(kpx::kRecordSize - read.bytesRead) +
                 QStringLiteral(" it lacks are compared as zero bytes.");
  else if (size > static_cast<qint64>(kpx::kRecordSize))
    other.note = other.name + QStringLiteral(" holds ") + QString::number(size) +
                 QStringLiteral(" bytes, not ") + record + QStringLiteral(": only its first ") +
                 record + QStringLiteral(" are compared.");
  return other;
}

// Makes the window and the F6 shortcut, but shows nothing yet: the window first opens from Update,
// once there are rows to size it by.
RecordComparison::RecordComparison(ComparisonHost host, ComparedRecord other, Against against)
    : host_(host),
      other_(std::move(other)),
      against_(against),
      window_(new DifferencesWindow(host.window.font())),
      toList_(new QShortcut(QKeySequence(Qt::Key_F6), &host.window)) {
  connect(window_, &DifferencesWindow::goTo, this, &RecordComparison::GoTo);
  connect(window_, &DifferencesWindow::takeOther, this,
          [this] { TakeOther(window_->SelectedRows()); });
  connect(window_, &DifferencesWindow::backToPages, this, &RecordComparison::BackToPages);
  // The signal closed goes out last, so its receiver finds the place stored and the marks gone.
  connect(window_, &QDialog::finished, this, [this] {
    RememberPlace();
    RemoveMarks();
    emit closed();
  });
  connect(toList_, &QShortcut::activated, this, [this] {
    window_->raise();
    window_->activateWindow();
    window_->List().setFocus(Qt::ShortcutFocusReason);
  });
  if (host_.fileMenu) window_->LendFileMenu(*host_.fileMenu, host_.window);
  const bool saved = against_ == Against::SavedFile;
  window_->SetTakeCaption(
      saved ? QStringLiteral("&Use Saved Value") : QStringLiteral("&Use Other Value"),
      saved ? QStringLiteral("Reverts the selected rows to their values in the saved file")
            : QStringLiteral("Puts the values of the selected rows in ") + other_.name +
                  QStringLiteral(" into this record"));
  // The empty head for Change is what keeps that column hidden when the other record is not the
  // saved file.
  window_->Rows().SetHeads({QStringLiteral("Page"), QStringLiteral("Field"),
                            QStringLiteral("This record"),
                            saved ? other_.name + QStringLiteral(" (saved)") : other_.name,
                            saved ? QStringLiteral("Change") : QString()});
}

RecordComparison::~RecordComparison() {
  RemoveMarks();
  delete toList_;
  // The place is read while the window still exists. Its signals are blocked before it is deleted,
  // so that nothing it does on its way out, such as finishing, calls back into this half-destroyed
  // object.
  if (window_) {
    RememberPlace();
    window_->blockSignals(true);
    delete window_.data();
  }
}

// A mark may already have gone with its control; its pointer is then null and the delete does
// nothing.
void RecordComparison::RemoveMarks() {
  for (auto& [key, mark] : marks_) delete mark.data();
  marks_.clear();
}

void RecordComparison::RememberPlace() {
  // Position and size both include the frame, and Open takes the frame off again. A window that
  // was never opened has no place worth keeping.
  if (opened_ && window_)
    host_.windowPlace = QRect(window_->pos(), window_->frameGeometry().size());
}

void RecordComparison::DocumentSaved(const kpx::ControllerRecord& saved, const QString& path) {
  // A comparison with another file is not touched by a save.
  if (against_ != Against::SavedFile) return;
  other_ = {saved, path, QFileInfo(path).fileName(), {}};
  // Every row was made against the old file.
  everyPlace_ = true;
  listed_.clear();
  // Signature does not cover the other record, so a row kept from before could match its signature
  // and still show a value of the old file. Emptying the list makes the next Update build each row
  // anew. No row is wanted, so the empty maker is never called.
  window_->Rows().Update({}, {});
  RemoveMarks();
}

// Looks a place up once and keeps it, so the controls are searched by name the first time only.
// ListedFor stores the address of the result, so places_ must not move its elements when it grows.
const RecordComparison::Place& RecordComparison::PlaceOf(const kpx::RecordDifference& difference) {
  const std::size_t key = KeyOf(difference);
  if (const auto it = places_.find(key); it != places_.end()) return it->second;
  Place place;
  // The order for whatever gets no better one below, including a field whose page is known but
  // whose control is not found.
  place.readingOrder = kNoPage + static_cast<long long>(key);
  if (const auto* d = std::get_if<kpx::FieldDifference>(&difference)) {
    if (const CountRow* count = CountRowOf(d->field->id)) {
      place.count = count->field;
      place.readingOrder = static_cast<long long>(count->page) * kPageStep + count->order;
    } else if ((place.page = PlaceOnPage(*d))) {
      QWidget* page = host_.pages.widget(static_cast<int>(place.page->page));
      place.control = page ? page->findChild<QWidget*>(place.page->control) : nullptr;
      if (!place.page->nameBox.isEmpty() && page)
        place.nameBox = page->findChild<QLineEdit*>(place.page->nameBox);
      if (place.control) {
        // The position is taken relative to the page, not to the control's own parent, so controls
        // in different groups compare rightly.
        const QPoint at = place.control->mapTo(page, QPoint());
        // A control at x 40, y 120 on page 2 gets 20,000,000 + 121,000 + 40 = 20,121,040. Since y
        // counts a thousand times as much as x, rows come before columns as long as x stays below
        // 1000. The 1 added to y leaves the values under 1000 to the counts.
        place.readingOrder =
            static_cast<long long>(place.page->page) * kPageStep + (at.y() + 1) * 1000LL + at.x();
      }
    }
  }
  return places_.emplace(key, std::move(place)).first->second;
}

// Everything a row's texts are made from, beside the other record, which
// does not change while the comparison lasts, hashed (FNV-1a): two texts
// made from the same bytes, box texts and states are the same texts.
std::uint64_t RecordComparison::Signature(const kpx::ControllerRecord& document,
                                          const Listed& listed) const {
  std::uint64_t hash = 14695981039346656037ull;
  const auto add = [&hash](const void* data, std::size_t size) {
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    for (std::size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
  };
  const auto addText = [&add](const QString& text) {
    const qsizetype size = text.size();
    // The length goes in before the characters, so that "ab" then "c" does not feed the hash the
    // same bytes as "a" then "bc".
    add(&size, sizeof size);
    add(text.utf16(), static_cast<std::size_t>(size) * sizeof(char16_t));
  };
  const std::span<const std::uint8_t> bytes = BytesOf(document, listed.difference);
  add(bytes.data(), bytes.size());
  const Place& place = *listed.place;
  if (place.control) {
    // Whether the control is hidden shows in the label, as "(hidden column)".
    const char hidden = place.control->isHidden() ? 'h' : 's';
    add(&hidden, 1);
    // The typed text counts only where MakeRow would show it instead of the stored value. The two
    // must use the same test, or a row would keep an old text.
    if (ShowsTyped(listed))
      if (const auto* box = qobject_cast<const QLineEdit*>(place.control)) addText(box->text());
  }
  // The process name is part of the label, so a new name has to remake the rows that carry it.
  if (place.nameBox) addText(place.nameBox->text());
  if (against_ == Against::SavedFile) {
    const char edited = ChangeText(listed).isEmpty() ? '-' : '+';
    add(&edited, 1);
  }
  return hash;
}

// A binary search, so listed_ must be sorted by key. The pointer holds until listed_ next changes.
const RecordComparison::Listed* RecordComparison::ListedAt(std::size_t key) const {
  const auto at =
      std::lower_bound(listed_.begin(), listed_.end(), key,
                       [](const Listed& l, std::size_t k) { return KeyOf(l.difference) < k; });
  return at != listed_.end() && KeyOf(at->difference) == key ? &*at : nullptr;
}

// A number box the operator typed in shows this record's value as typed.
bool RecordComparison::ShowsTyped(const Listed& listed) const {
  const auto* box = qobject_cast<const QLineEdit*>(listed.place->control);
  const auto* d = std::get_if<kpx::FieldDifference>(&listed.difference);
  if (!box || !d) return false;
  // An integer box shows its typed text only while that does not convert; a double box also does
  // once it is modified, because the stored value may read differently from what was typed.
  return listed.typed || (d->field->kind == kpx::FieldKind::Double && box->isModified());
}

// Empty means nobody edited the value. MakeRow turns that into "Save", Signature hashes it, and
// ShowHeading counts by it, so the three agree.
QString RecordComparison::ChangeText(const Listed& listed) const {
  const Place& place = *listed.place;
  const bool edited = listed.typed || (place.control && host_.document.Edited(*place.control)) ||
                      (place.count && host_.document.ProcessesEdited(*place.count));
  return edited ? QStringLiteral("Edited") : QString();
}

DifferenceRow RecordComparison::MakeRow(const kpx::ControllerRecord& document,
                                        const Listed& listed) const {
  DifferenceRow row;
  const Place& place = *listed.place;
  row.readingOrder = place.readingOrder;
  auto& texts = row.texts;
  const QString noPage = QStringLiteral("(no page)");
  if (const auto* unused = std::get_if<kpx::UnusedDifference>(&listed.difference)) {
    texts = {noPage, StretchLabel(unused->stretch), UnusedBytesText(document, *unused),
             UnusedBytesText(other_.record, *unused), QString()};
  } else {
    const auto& d = std::get<kpx::FieldDifference>(listed.difference);
    QStringList choices;
    if (place.count) {
      // Cannot be null: place.count is set only from a row of this table.
      const CountRow& count = *CountRowOf(*place.count);
      texts[kPageColumn] = host_.pages.tabText(static_cast<int>(count.page)).trimmed();
      texts[kFieldColumn] = QString::fromLatin1(count.label);
      texts[kThisColumn] = ProcessCountText(document, *place.count);
      texts[kOtherColumn] = ProcessCountText(other_.record, *place.count);
    } else {
      if (place.page) {
        texts[kPageColumn] = host_.pages.tabText(static_cast<int>(place.page->page)).trimmed();
        QString label = place.page->label;
        if (!place.page->process.isEmpty()) {
          // An empty name box, or none, leaves the process's own label from the page.
          const QString name = place.nameBox ? place.nameBox->text() : QString();
          label +=
              QStringLiteral(", ") + (name.isEmpty() ? place.page->process : NameInLabel(name));
        }
        if (place.control && place.control->isHidden()) label += QStringLiteral(" (hidden column)");
        texts[kFieldColumn] = label;
      } else {
        texts[kPageColumn] = noPage;
        texts[kFieldColumn] = PlainLabel(d);
      }
      // ValueText picks from these by the index ShownChoice returns, so the buttons must come in
      // the order of the group's items. For any other control the list stays empty, and a flag
      // shows as its number.
      if (qobject_cast<const RadioGroup*>(place.control))
        for (const QRadioButton* b : place.control->findChildren<QRadioButton*>())
          choices << b->text().trimmed();
      const auto* box = qobject_cast<const QLineEdit*>(place.control);
      texts[kThisColumn] =
          ShowsTyped(listed) && box ? box->text() : ValueText(document, d, choices);
      texts[kOtherColumn] = ValueText(other_.record, d, choices);
    }
    // Works on the two texts as a pair, so both must be made before this and stored back after it.
    // Unused stretches do not pass through here.
    const kpx::ShownPair shown =
        kpx::TellApart({texts[kThisColumn].toStdString(), texts[kOtherColumn].toStdString()},
                       document, other_.record, d.offset, d.width);
    texts[kThisColumn] = QString::fromStdString(shown.a);
    texts[kOtherColumn] = QString::fromStdString(shown.b);
  }
  if (against_ == Against::SavedFile) {
    const QString change = ChangeText(listed);
    texts[kChangeColumn] = change.isEmpty() ? QStringLiteral("Save") : change;
  }
  return row;
}

RecordComparison::Listed RecordComparison::ListedFor(kpx::RecordDifference difference,
                                                     std::span<const kpx::Field> unconverted) {
  const auto* field = std::get_if<kpx::FieldDifference>(&difference);
  const bool typed = field && std::find(unconverted.begin(), unconverted.end(), field->field->id) !=
                                  unconverted.end();
  // `field` points into `difference`, so it is used before the move and not after. The place is
  // then looked up from the moved copy, which holds the contents now.
  Listed listed{std::move(difference), nullptr, typed};
  listed.place = &PlaceOf(listed.difference);
  return listed;
}

void RecordComparison::Update(const kpx::ControllerRecord& document,
                              std::span<const kpx::Field> unconverted) {
  // When a box starts or stops holding a text that does not convert, its row may come or go
  // without any byte changing, which UpdateOnePlace cannot see.
  const bool sameTyping =
      lastUnconverted_.size() == unconverted.size() &&
      std::equal(unconverted.begin(), unconverted.end(), lastUnconverted_.begin());
  std::vector<MadeRow> made;
  // UpdateOnePlace answers false before it has changed anything, so falling back to the full pass
  // starts from a consistent state.
  const bool onePlace = !everyPlace_ && sameTyping && UpdateOnePlace(document, unconverted, made);
  if (!onePlace) {
    made = UpdateEveryPlace(document, unconverted);
    // The one-place update removes its own row's mark, so this is needed only after a full pass.
    RemoveMarksOfGoneRows();
  }
  everyPlace_ = false;
  // The copy is what the next call compares bytes with, so it has to be taken on both ways
  // through.
  lastDocument_ = document;
  lastUnconverted_.assign(unconverted.begin(), unconverted.end());
  // The rows must be in the model by now, since the marks take their tool tips from them.
  Mark(made);
  ShowHeading();
  // The first time, Open fits the columns to all rows; after that they only grow for the rows just
  // made.
  if (!opened_)
    Open();
  else
    window_->WidenFor(made);
}

std::vector<MadeRow> RecordComparison::UpdateEveryPlace(const kpx::ControllerRecord& document,
                                                        std::span<const kpx::Field> unconverted) {
  std::vector<kpx::RecordDifference> found = DifferencesByPlace(document, other_.record);
  // A box whose text does not convert differs whatever its field holds.
  for (kpx::Field f : unconverted) {
    const bool listed = std::any_of(found.begin(), found.end(), [&](const auto& d) {
      const auto* field = std::get_if<kpx::FieldDifference>(&d);
      return field && field->field->id == f;
    });
    // Gives the field a difference though its bytes are equal, so that it still gets a row.
    if (!listed)
      found.push_back(kpx::FieldDifference{&kpx::Info(f), kpx::Offset(f), kpx::Width(f), {}});
  }
  // The additions above stand at the end whatever their offset, and the model and the searches in
  // listed_ need key order. Usually nothing was added, and the check avoids the sort.
  const auto byKey = [](const auto& a, const auto& b) { return KeyOf(a) < KeyOf(b); };
  if (!std::is_sorted(found.begin(), found.end(), byKey))
    std::stable_sort(found.begin(), found.end(), byKey);

  // wanted[i] and listed_[i] are the same difference. The maker passed to the model uses that
  // index, so listed_ has to be complete before the model is updated.
  listed_.clear();
  listed_.reserve(found.size());
  std::vector<WantedRow> wanted;
  wanted.reserve(found.size());
  for (kpx::RecordDifference& difference : found) {
    Listed listed = ListedFor(std::move(difference), unconverted);
    wanted.push_back({KeyOf(listed.difference), Signature(document, listed)});
    listed_.push_back(std::move(listed));
  }
  return window_->Rows().Update(wanted,
                                [&](std::size_t i) { return MakeRow(document, listed_[i]); });
}

// A keystroke changes the bytes of one place.  Where that is all that
// changed (the same boxes hold unconverted texts, no count of processes,
// which shows and hides columns, and no process name, which other rows
// carry in their labels), only that place's row is looked at again.
bool RecordComparison::UpdateOnePlace(const kpx::ControllerRecord& document,
                                      std::span<const kpx::Field> unconverted,
                                      std::vector<MadeRow>& made) {
  const auto& now = document.bytes;
  const auto& before = lastDocument_.bytes;
  const auto first = std::mismatch(now.begin(), now.end(), before.begin()).first;
  if (first == now.end()) return false;  // a text typed that stores as before
  // The first and last changed bytes, found from both ends. In a record of 100 bytes with 40 and
  // 41 changed, the search from the back stops after 58 equal bytes, and 100 - 1 - 58 gives 41.
  const auto last = std::mismatch(now.rbegin(), now.rend(), before.rbegin()).first;
  const std::size_t lo = static_cast<std::size_t>(first - now.begin());
  const std::size_t hi = kpx::kRecordSize - 1 - static_cast<std::size_t>(last - now.rbegin());
  const std::vector<kpx::RecordDifference>& places = EveryPlace();
  // Finds the first place that starts after the change; the one before it is the candidate. With
  // places at 0, 20 and 60 and a change at 40, the search gives 60 and the candidate starts at 20.
  // EveryPlace must be in key order for this.
  const auto place = std::upper_bound(
      places.begin(), places.end(), lo,
      [](std::size_t offset, const kpx::RecordDifference& p) { return offset < KeyOf(p); });
  if (place == places.begin()) return false;
  const kpx::RecordDifference& at = *(place - 1);
  const std::size_t key = KeyOf(at);
  // The change runs past the end of the candidate, so more than this one place, or bytes outside
  // it, changed.
  if (hi >= key + BytesOf(document, at).size()) return false;
  if (const auto* field = std::get_if<kpx::FieldDifference>(&at))
    if (CountRowOf(field->field->id) || field->field->id == kpx::Field::ProcessName) return false;

  const auto slot =
      std::lower_bound(listed_.begin(), listed_.end(), key,
                       [](const Listed& l, std::size_t k) { return KeyOf(l.difference) < k; });
  const bool listedBefore = slot != listed_.end() && KeyOf(slot->difference) == key;
  std::optional<kpx::RecordDifference> difference = PlaceDifference(document, other_.record, at);
  const auto* field = std::get_if<kpx::FieldDifference>(&at);
  // The bytes agree again, but the box holds a text that does not convert, so the row stays.
  if (!difference && field &&
      std::find(unconverted.begin(), unconverted.end(), field->field->id) != unconverted.end())
    difference = at;
  // The place no longer differs. Its entry in listed_, its row and its mark go together, since the
  // marks are not swept after this kind of update.
  if (!difference) {
    if (listedBefore) listed_.erase(slot);
    window_->Rows().Remove(key);
    if (const auto mark = marks_.find(key); mark != marks_.end()) {
      delete mark->second.data();
      marks_.erase(mark);
    }
    return true;
  }
  Listed listed = ListedFor(std::move(*difference), unconverted);
  const WantedRow wanted{key, Signature(document, listed)};
  // `listed` is moved from here, so the maker below uses the stored entry. Inserting at the lower
  // bound keeps listed_ sorted.
  const Listed& kept =
      listedBefore ? (*slot = std::move(listed)) : *listed_.insert(slot, std::move(listed));
  if (auto row = window_->Rows().Put(wanted, [&] { return MakeRow(document, kept); }))
    made.push_back(*row);
  return true;
}

void RecordComparison::ShowHeading() {
  const std::size_t rows = listed_.size();
  QString heading;
  QString count = DifferenceCountText(rows);
  if (against_ == Against::SavedFile) {
    const std::size_t edited = static_cast<std::size_t>(
        std::count_if(listed_.begin(), listed_.end(),
                      [this](const Listed& l) { return !ChangeText(l).isEmpty(); }));
    heading =
        QStringLiteral("This record, unsaved changes included, compared with its saved file ") +
        other_.path +
        QStringLiteral(
            ". Change says \"Edited\" for a value changed since the load "
            "or the last save, and \"Save\" for one nobody changed that "
            "Save would write differently.");
    // The full stop is cut off before the split is added: 3 rows with 1 edited read "3
    // differences: 1 edited, 2 by Save."
    if (rows > 0)
      count = count.chopped(1) + QStringLiteral(": ") + QString::number(edited) +
              QStringLiteral(" edited, ") + QString::number(rows - edited) +
              QStringLiteral(" by Save.");
  } else {
    heading = QStringLiteral("This record compared with ") + other_.path;
  }
  window_->SetHeading(heading, count, other_.note);
}

void RecordComparison::RemoveMarksOfGoneRows() {
  for (auto it = marks_.begin(); it != marks_.end();) {
    // erase gives the next entry, so the loop steps on by itself only when the mark stays.
    if (ListedAt(it->first)) {
      ++it;
      continue;
    }
    delete it->second.data();
    it = marks_.erase(it);
  }
}

void RecordComparison::Mark(const std::vector<MadeRow>& made) {
  const DifferenceRows& rows = window_->Rows();
  for (const MadeRow& m : made) {
    // at() would throw for an unknown key, but each row made went through PlaceOf first. Counts
    // and unused stretches have no control and get no mark.
    QWidget* control = places_.at(m.key).control;
    const int row = rows.RowOfKey(m.key);
    if (!control || row < 0) continue;
    const QString toolTip = other_.name + QStringLiteral(": ") + rows.Row(row).texts[kOtherColumn];
    // Adds a null pointer for a key without a mark, and one whose mark went with its control is
    // null too; either way a new mark is made.
    QPointer<DifferenceMark>& mark = marks_[m.key];
    if (mark)
      mark->SetToolTip(toolTip);
    else
      mark = new DifferenceMark(*control, toolTip);
  }
}

// Beside or below the main window where the screen has room, else where it
// covers least of the pages; where the last window was, once there was one.
void RecordComparison::Open() {
  opened_ = true;
  window_->FitColumns();
  QWidget& main = host_.window;
  // The window has no frame of its own to measure before it is shown, so the main window's serves.
  // Places are reckoned with the frame, while resize takes a size without it.
  const QSize frame = main.frameGeometry().size() - main.size();
  const QScreen* screen = main.screen();
  const QRect free = screen ? screen->availableGeometry() : QRect(QPoint(), main.size());
  QRect place;
  if (host_.windowPlace) {
    place = *host_.windowPlace;
    // The size is cut to the screen first; with a window wider than the screen, the upper limit in
    // the clamp below would fall under the lower one. On a screen from 0 to 1919, a window 800
    // wide may start at 1919 - 800 + 1 = 1120 at most.
    place.setSize(place.size().boundedTo(free.size()));
    place.moveLeft(std::clamp(place.left(), free.left(), free.right() - place.width() + 1));
    place.moveTop(std::clamp(place.top(), free.top(), free.bottom() - place.height() + 1));
  } else {
    const QRect pages(host_.pages.mapToGlobal(QPoint()), host_.pages.size());
    place =
        PlaceDifferencesWindow({free, main.frameGeometry(), pages, window_->WantedSize() + frame,
                                window_->SmallestSize() + frame, window_->CurrentRowHeight()});
  }
  window_->resize(place.size() - frame);
  window_->move(place.topLeft());
  window_->show();
  window_->raise();
  window_->activateWindow();
  window_->List().setFocus(Qt::OtherFocusReason);
  // Ignored when the records are the same and there is no row.
  window_->SetCurrentRow(0);
}

// The page comes to the front; the focus goes into the box, or onto a
// group's selected item, when it can take it.
void RecordComparison::GoTo(int row) {
  if (row < 0 || row >= window_->Rows().Count()) return;
  const Place& place = places_.at(window_->Rows().Row(row).key);
  // An unused stretch, or a field without a page, has nowhere to go.
  if (!place.page && !place.count) return;
  const PageIndex page = place.page ? place.page->page : CountRowOf(*place.count)->page;
  host_.pages.setCurrentIndex(static_cast<int>(page));
  QWidget* control = place.control;
  host_.window.raise();
  host_.window.activateWindow();
  // Asked after the page has come to the front, since a control on a page behind is not visible. A
  // count has no control, and a hidden column's box is not visible: in both cases the page is
  // shown and no focus is set.
  if (!control || !control->isVisible() || !control->isEnabled()) return;
  QWidget* target = control;
  // The focus goes to the checked button; with none checked it goes to the group itself.
  if (qobject_cast<RadioGroup*>(control))
    for (QRadioButton* button : control->findChildren<QRadioButton*>())
      if (button->isChecked()) target = button;
  target->setFocus(Qt::OtherFocusReason);
}

void RecordComparison::BackToPages() {
  host_.window.raise();
  host_.window.activateWindow();
  // Qt remembers which child of the main window last had the focus, so the operator returns to the
  // box left behind.
  if (QWidget* last = host_.window.focusWidget()) last->setFocus(Qt::ShortcutFocusReason);
}

void RecordComparison::TakeOther(const std::vector<int>& rows) {
  // Copies of the entries, not pointers into listed_, so the loop below does not depend on listed_
  // staying as it is while values are taken.
  std::vector<Listed> chosen;
  for (int row : rows)
    if (row >= 0 && row < window_->Rows().Count())
      if (const Listed* listed = ListedAt(window_->Rows().Row(row).key)) chosen.push_back(*listed);
  if (chosen.empty()) return;
  // Read before anything is taken, because rows that become equal leave the list.
  const int current = window_->List().currentIndex().row();
  // Process counts go first and the rest keep the list's order: a box, a count and another box are
  // taken as count, box, box.
  std::stable_partition(chosen.begin(), chosen.end(),
                        [](const Listed& l) { return l.place->count.has_value(); });
  for (const Listed& listed : chosen) TakeOne(listed);
  // Told once, after the last value, and not for each row.
  host_.document.Taken();
  // The same row number is made current, which is the next row once the taken ones are gone. If 4
  // rows are left and row 4 was current, row 3 becomes so; an empty list gives -1, which is
  // ignored.
  window_->SetCurrentRow(std::min(current, window_->Rows().Count() - 1));
  // Back in the list, for the next row or the File shortcuts.
  window_->List().setFocus(Qt::OtherFocusReason);
}

// The bytes first, then the control shows them as a load would: its change
// is the operator's, and a double box left unedited keeps the bytes taken.
void RecordComparison::TakeOne(const Listed& listed) {
  const std::span<const std::uint8_t> bytes = BytesOf(other_.record, listed.difference);
  const Place& place = *listed.place;
  if (place.count) {
    // A count is handed over as a number through its own call, and the steps below for bytes and
    // controls do not apply to it.
    host_.document.TakeProcessCount(*place.count, kpx::GetInt16(other_.record, *place.count));
    return;
  }
  host_.document.TakeBytes(KeyOf(listed.difference), bytes);
  const auto* d = std::get_if<kpx::FieldDifference>(&listed.difference);
  // An unused stretch has no control to refresh, so its bytes are all there is to take.
  if (!d) return;
  if (auto* box = qobject_cast<LimitedEdit*>(place.control))
    box->SetTextFromStart(BoxText(other_.record, *d));
  else if (auto* group = qobject_cast<RadioGroup*>(place.control))
    group->setItemIndex(kpx::ShownChoice(other_.record, d->field->id));
}

}  // namespace kpx::desktop
