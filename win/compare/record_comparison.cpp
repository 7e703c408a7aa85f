#include "win/compare/record_comparison.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>
#include <QTabWidget>
#include <algorithm>
#include <set>

#include "record/shown_value.h"
#include "win/widgets/byte_text.h"
#include "win/widgets/radio_group.h"

namespace kpx::desktop {
namespace {

// Enough bytes of an unused stretch to see what differs.
constexpr std::size_t kShownUnusedBytes = 16;

// The item the group shows for the field's value; the value itself when the
// group has no such item.
QString ItemText(const QWidget& group, const kpx::ControllerRecord& record, kpx::Field field) {
  const auto buttons = group.findChildren<QRadioButton*>();
  const int item = kpx::ShownChoice(record, field);
  if (item >= buttons.size()) return QString::number(kpx::GetFlag(record, field));
  return buttons[item]->text().trimmed();
}

// The value as the window shows it: a text in quotes, a double with its
// box's places, an option as its group's item.
QString ShownValue(const kpx::ControllerRecord& record, const kpx::FieldDifference& d,
                   const QWidget* control) {
  switch (d.field->kind) {
    case kpx::FieldKind::Text:
    case kpx::FieldKind::TextArray:
      return u'"' + BytesToText(kpx::ReadFixedText(kpx::TextBytes(record, d.offset, d.width))) +
             u'"';
    case kpx::FieldKind::Double:
      return QString::fromStdString(kpx::ShownDouble(
          record, d.field->id, d.offset, QString(QLocale().decimalPoint()).toStdString()));
    case kpx::FieldKind::Int16:
      return QString::number(kpx::GetInt16(record, d.offset));
    case kpx::FieldKind::Flag16:
    case kpx::FieldKind::FlagByte:
      return control ? ItemText(*control, record, d.field->id)
                     : QString::number(kpx::GetFlag(record, d.field->id));
  }
  return QString();
}

QString UnusedBytes(const kpx::ControllerRecord& record, const kpx::UnusedDifference& d) {
  QStringList runs;
  std::size_t shown = 0;
  for (const kpx::UnusedStretch& run : d.runs) {
    if (shown == kShownUnusedBytes) {
      runs.push_back(QStringLiteral("..."));
      break;
    }
    const std::size_t count = std::min(run.size(), kShownUnusedBytes - shown);
    QString text = QString::number(run.first);
    if (run.size() > 1) text += u'-' + QString::number(run.last);
    text += QStringLiteral(": ") + QString::fromStdString(kpx::HexBytes(record, run.first, count));
    if (count < run.size()) text += QStringLiteral(" ...");
    runs.push_back(text);
    shown += count;
  }
  return runs.join(QStringLiteral("; "));
}

QString StretchText(const kpx::UnusedStretch& s) {
  return QStringLiteral("Unused bytes ") + QString::number(s.first) + u'-' +
         QString::number(s.last);
}

}  // namespace

kpx::Result<ComparedRecord, kpx::RecordFileResult> ReadComparedRecord(const QString& path) {
  ComparedRecord other{{}, path, QFileInfo(path).fileName(), {}};
  const kpx::RecordFileResult read = kpx::ReadRecordFile(
      LocalPath(path), other.record, kpx::ReadLength::AllowShort, kpx::OpenAccess::ReadOnly);
  if (!read.ok()) return kpx::Failure(read);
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

RecordComparison::RecordComparison(QWidget& window, QTabWidget& pages, ComparedRecord other,
                                   Against against)
    : mainWindow_(window),
      pages_(pages),
      other_(std::move(other)),
      against_(against),
      window_(new DifferencesWindow(&window)) {
  connect(window_, &DifferencesWindow::goTo, this, &RecordComparison::GoTo);
  connect(window_, &QDialog::finished, this, [this] {
    RemoveMarks();
    emit closed();
  });
  window_->PlaceBeside(window);
  window_->show();
  window_->raise();
  window_->activateWindow();
}

RecordComparison::~RecordComparison() {
  RemoveMarks();
  if (window_) {
    window_->blockSignals(true);
    delete window_.data();
  }
}

void RecordComparison::RemoveMarks() {
  for (auto& [control, mark] : marks_) delete mark.data();
  marks_.clear();
}

void RecordComparison::DocumentSaved(const kpx::ControllerRecord& saved, const QString& path) {
  if (against_ != Against::SavedFile) return;
  other_ = {saved, path, QFileInfo(path).fileName(), {}};
}

QWidget* RecordComparison::ControlAt(const PagePlace& place) const {
  QWidget* page = pages_.widget(static_cast<int>(place.page));
  return page ? page->findChild<QWidget*>(place.control) : nullptr;
}

std::vector<RecordComparison::Line> RecordComparison::Lines(
    const kpx::ControllerRecord& document, std::span<const kpx::Field> unconverted) const {
  std::vector<kpx::RecordDifference> found = kpx::CompareRecords(document, other_.record);
  std::set<kpx::Field> typed(unconverted.begin(), unconverted.end());
  // A box whose text does not convert differs whatever its field holds.
  for (kpx::Field f : typed) {
    const bool listed = std::any_of(found.begin(), found.end(), [&](const auto& d) {
      const auto* field = std::get_if<kpx::FieldDifference>(&d);
      return field && field->field->id == f;
    });
    if (!listed)
      found.push_back(kpx::FieldDifference{&kpx::Info(f), kpx::Offset(f), kpx::Width(f), {}});
  }
  auto offsetOf = [](const kpx::RecordDifference& d) {
    const auto* field = std::get_if<kpx::FieldDifference>(&d);
    return field ? field->offset : std::get<kpx::UnusedDifference>(d).stretch.first;
  };
  std::stable_sort(found.begin(), found.end(),
                   [&](const auto& a, const auto& b) { return offsetOf(a) < offsetOf(b); });

  std::vector<Line> lines;
  for (const kpx::RecordDifference& difference : found) {
    if (const auto* unused = std::get_if<kpx::UnusedDifference>(&difference)) {
      lines.push_back({{QString(), StretchText(unused->stretch), UnusedBytes(document, *unused),
                        UnusedBytes(other_.record, *unused)},
                       std::nullopt});
      continue;
    }
    const auto& d = std::get<kpx::FieldDifference>(difference);
    Line line{
        {QString(),
         QString::fromLatin1(d.field->name.data(), static_cast<qsizetype>(d.field->name.size())),
         QString(), QString()},
        PlaceOnPage(d)};
    const QWidget* control = line.place ? ControlAt(*line.place) : nullptr;
    if (line.place) {
      line.text.page = pages_.tabText(static_cast<int>(line.place->page)).trimmed();
      line.text.label = line.place->label;
      if (control && control->isHidden()) line.text.label += QStringLiteral(" (hidden column)");
    }
    const auto* box = qobject_cast<const QLineEdit*>(control);
    line.text.thisValue =
        typed.count(d.field->id) && box ? box->text() : ShownValue(document, d, control);
    line.text.otherValue = ShownValue(other_.record, d, control);
    const kpx::ShownPair shown =
        kpx::TellApart({line.text.thisValue.toStdString(), line.text.otherValue.toStdString()},
                       document, other_.record, d.offset, d.width);
    line.text.thisValue = QString::fromStdString(shown.a);
    line.text.otherValue = QString::fromStdString(shown.b);
    lines.push_back(std::move(line));
  }
  // Page by page in tab order, then what no page shows; each in layout order.
  auto pageOf = [](const Line& line) {
    return line.place ? static_cast<int>(line.place->page)
                      : static_cast<int>(PageIndex::MiscSettings) + 1;
  };
  std::stable_sort(lines.begin(), lines.end(),
                   [&](const Line& a, const Line& b) { return pageOf(a) < pageOf(b); });
  return lines;
}

void RecordComparison::Update(const kpx::ControllerRecord& document,
                              std::span<const kpx::Field> unconverted) {
  lines_ = Lines(document, unconverted);
  Mark(lines_);
  std::vector<DifferenceLine> texts;
  for (const Line& line : lines_) texts.push_back(line.text);
  const bool saved = against_ == Against::SavedFile;
  const QString heading = saved ? QStringLiteral(
                                      "This record, unsaved changes included, "
                                      "compared with its saved file ") +
                                      other_.path
                                : QStringLiteral("This record compared with ") + other_.path;
  window_->ShowLines(heading, saved ? other_.name + QStringLiteral(" (saved)") : other_.name,
                     other_.note, texts);
}

void RecordComparison::Mark(const std::vector<Line>& lines) {
  std::map<QWidget*, QString> wanted;
  for (const Line& line : lines)
    if (line.place)
      if (QWidget* control = ControlAt(*line.place))
        wanted[control] = other_.name + QStringLiteral(": ") + line.text.otherValue;
  for (auto it = marks_.begin(); it != marks_.end();) {
    if (wanted.count(it->first)) {
      ++it;
      continue;
    }
    delete it->second.data();
    it = marks_.erase(it);
  }
  for (const auto& [control, toolTip] : wanted) {
    QPointer<DifferenceMark>& mark = marks_[control];
    if (mark)
      mark->SetToolTip(toolTip);
    else
      mark = new DifferenceMark(*control, toolTip);
  }
}

// The page comes to the front; the focus goes into the box, or onto a
// group's selected item, when it can take it.
void RecordComparison::GoTo(int line) {
  if (line < 0 || line >= static_cast<int>(lines_.size()) || !lines_[line].place) return;
  const PagePlace& place = *lines_[line].place;
  pages_.setCurrentIndex(static_cast<int>(place.page));
  QWidget* control = ControlAt(place);
  if (!control || !control->isVisible() || !control->isEnabled()) return;
  QWidget* target = control;
  if (qobject_cast<RadioGroup*>(control))
    for (QRadioButton* button : control->findChildren<QRadioButton*>())
      if (button->isChecked()) target = button;
  mainWindow_.raise();
  mainWindow_.activateWindow();
  target->setFocus(Qt::OtherFocusReason);
}

}  // namespace kpx::desktop
