#include "win/pages/process_columns.h"

#include <QApplication>
#include <QPalette>
#include <QPoint>
#include <QTabBar>
#include <QTabWidget>
#include <QWidget>
#include <algorithm>

#include "win/widgets/accessible_names.h"
#include "win/widgets/byte_text.h"

namespace kpx::desktop {
namespace {

// Setting a box to the text it holds changes nothing and signals nothing,
// but still costs the box its whole text update.
void Empty(LimitedEdit& box) {
  if (!box.text().isEmpty()) box.setText(QString());
}

bool NamedOrFramingCode(kpx::GridRow row) {
  return row == kpx::GridRow::Name || row == kpx::GridRow::BeforeProcess ||
         row == kpx::GridRow::AfterProcess;
}

}  // namespace

QString ProcessBoxName(const ProcessRowLayout& row, int column, int box) {
  QString name = Caption(row.prefix) + QString::number(column) + Caption(row.suffix);
  if (kpx::BoxesIn(row.row) > 1) name += QString::number(box);
  return name;
}

// A box whose inherited background already is the colour keeps the palette
// it inherits, which spares it a palette of its own to resolve and keep.
// Only the enabled look is compared: only point column 1 is ever disabled,
// and it always gets the button face.
void SetBoxBackground(QWidget& box, BoxBackground background) {
  QPalette p = box.palette();
  const QColor colour = background == BoxBackground::Base
                            ? QApplication::palette().color(QPalette::Active, QPalette::Base)
                            : p.color(QPalette::Active, QPalette::Button);
  if (p.color(QPalette::Active, QPalette::Base) == colour &&
      p.color(QPalette::Inactive, QPalette::Base) == colour)
    return;
  // One turning back to the box background it would inherit (point column 1, or the
  // first cut column at the first Open) drops its own palette: that spares
  // it a change of its own now and a resolve of its own at every page
  // palette change.
  if (background == BoxBackground::Base && box.parentWidget()) {
    const QPalette inherited = box.parentWidget()->palette();
    if (inherited.color(QPalette::Active, QPalette::Base) == colour &&
        inherited.color(QPalette::Inactive, QPalette::Base) == colour) {
      box.setPalette(QPalette());
      return;
    }
  }
  p.setColor(QPalette::Base, colour);
  box.setPalette(p);
}

ProcessColumns::ProcessColumns(QWidget& page, std::span<const ProcessRowLayout> rows,
                               kpx::ProcessSlot firstSlot,
                               std::span<const ColumnProcess, kProcessColumns> processes) {
  QWidget* previous = nullptr;
  for (int column = 1; column <= kProcessColumns; ++column) {
    std::vector<ProcessBox>& boxes = columns_[column - 1];
    for (const ProcessRowLayout& row : rows) {
      for (int box = 1; box <= kpx::BoxesIn(row.row); ++box) {
        const auto offset = kpx::GridBoxOffset(row.row, box - 1, firstSlot + column - 1);
        if (!offset) continue;
        auto* edit = new LimitedEdit(kpx::kCodeTypingLimit, Characters::Bytes, &page);
        edit->setObjectName(ProcessBoxName(row, column, box));
        const ColumnProcess& process = processes[column - 1];
        NameForAssistiveTools(
            *edit, ProcessBoxAccessibleName(row.label.text.empty() ? "Name" : row.label.text,
                                            kpx::BoxesIn(row.row) > 1 ? box : 0, process.kind,
                                            process.number));
        edit->setGeometry(ColumnLeft(column), row.top + kProcessBoxStep * (box - 1),
                          kProcessBoxWidth, kEditHeight);
        if (column > 1) edit->setVisible(false);
        SetBoxBackground(*edit, BoxBackground::Base);
        if (previous) QWidget::setTabOrder(previous, edit);
        previous = edit;
        boxes.push_back({edit, *offset, row.row});
      }
    }
  }
  std::vector<StaticText> labels;
  for (const ProcessRowLayout& row : rows)
    if (!row.label.text.empty()) labels.push_back(row.label);
  AddStaticTexts(page, labels);
}

std::span<ProcessBox const> ProcessColumns::Column(int column) const {
  return columns_[column - 1];
}

void ProcessColumns::FillColumn(int column, const kpx::ControllerRecord& record) {
  for (const ProcessBox& b : Column(column))
    b.box->SetTextFromStart(BytesToText(kpx::GetCode(record, b.offset)));
}

void ProcessColumns::Show(int column) {
  for (const ProcessBox& b : Column(column)) b.box->setVisible(true);
}

void ProcessColumns::Hide(int column) {
  for (const ProcessBox& b : Column(column)) b.box->setVisible(false);
  for (const ProcessBox& b : Column(column)) Empty(*b.box);
}

void ProcessColumns::Enable(int column, BoxBackground background) {
  for (const ProcessBox& b : Column(column)) {
    b.box->setEnabled(true);
    SetBoxBackground(*b.box, background);
  }
}

void ProcessColumns::DisableAndEmpty(int column, BoxBackground background) {
  for (const ProcessBox& b : Column(column)) b.box->setEnabled(false);
  for (const ProcessBox& b : Column(column)) SetBoxBackground(*b.box, background);
  for (const ProcessBox& b : Column(column)) Empty(*b.box);
}

void ProcessColumns::MoveFocusOutOf(int column) {
  const QWidget* focus = QApplication::focusWidget();
  const auto boxes = Column(column);
  const auto focused = std::find_if(boxes.begin(), boxes.end(),
                                    [focus](const ProcessBox& b) { return b.box == focus; });
  if (focused == boxes.end()) return;
  QWidget& page = *focused->box->parentWidget();
  const QPoint from = focused->box->geometry().center();
  LimitedEdit* nearest = nullptr;
  int nearestDistance = 0;
  for (int other = 1; other <= kProcessColumns; ++other) {
    if (other == column) continue;
    for (const ProcessBox& b : Column(other)) {
      if (!b.box->isEnabled() || !b.box->isVisibleTo(&page)) continue;
      const QPoint d = b.box->geometry().center() - from;
      const int distance = d.x() * d.x() + d.y() * d.y();
      if (!nearest || distance < nearestDistance) {
        nearest = b.box;
        nearestDistance = distance;
      }
    }
  }
  if (nearest) {
    nearest->setFocus(Qt::OtherFocusReason);
    return;
  }
  for (QWidget* w = page.parentWidget(); w; w = w->parentWidget())
    if (auto* pages = qobject_cast<QTabWidget*>(w)) return pages->tabBar()->setFocus();
}

void ProcessColumns::Store(kpx::ControllerRecord& record) const {
  auto store = [&](const ProcessBox& b) {
    // The boxes refuse characters without a byte, so the text always
    // converts; were it ever not to, the element keeps its bytes.
    if (const std::optional<std::string> bytes = TextToBytes(b.box->text()))
      kpx::SetCode(record, b.offset, *bytes);
  };
  for (const auto& column : columns_)
    for (const ProcessBox& b : column)
      if (NamedOrFramingCode(b.row)) store(b);
  for (const auto& column : columns_)
    for (const ProcessBox& b : column)
      if (!NamedOrFramingCode(b.row)) store(b);
}

std::vector<LimitedEdit*> ProcessColumns::EditBoxes() const {
  std::vector<LimitedEdit*> boxes;
  for (const auto& column : columns_)
    for (const ProcessBox& b : column) boxes.push_back(b.box);
  return boxes;
}

std::vector<LimitedEdit*> ProcessColumns::CodeBoxes() const {
  std::vector<LimitedEdit*> boxes;
  for (const auto& column : columns_)
    for (const ProcessBox& b : column)
      if (b.row != kpx::GridRow::Name) boxes.push_back(b.box);
  return boxes;
}

}  // namespace kpx::desktop
