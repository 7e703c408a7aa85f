#include "win/compare/differences_window.h"

#include <QClipboard>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace kpx::desktop {
namespace {

enum Column { kPage, kLabel, kThis, kOther, kColumns };

}  // namespace

QString DifferenceCountText(std::size_t count) {
  if (count == 0) return QStringLiteral("The records are the same.");
  if (count == 1) return QStringLiteral("1 difference.");
  return QString::number(count) + QStringLiteral(" differences.");
}

DifferencesWindow::DifferencesWindow(QWidget* parent)
    : QDialog(parent),
      heading_(new QLabel(this)),
      count_(new QLabel(this)),
      note_(new QLabel(this)),
      list_(new QTreeWidget(this)) {
  setObjectName(QStringLiteral("DifferencesWindow"));
  setWindowTitle(QStringLiteral("Differences"));
  setModal(false);
  setSizeGripEnabled(true);

  heading_->setObjectName(QStringLiteral("ComparedWith"));
  heading_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  heading_->setWordWrap(true);  // a long path must not widen the window
  count_->setObjectName(QStringLiteral("DifferenceCount"));
  note_->setObjectName(QStringLiteral("SizeNote"));
  note_->setWordWrap(true);
  note_->setVisible(false);

  list_->setObjectName(QStringLiteral("DifferenceList"));
  list_->setAccessibleName(QStringLiteral("Differences"));
  list_->setColumnCount(kColumns);
  list_->setRootIsDecorated(false);
  list_->setUniformRowHeights(true);
  list_->setAllColumnsShowFocus(true);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  list_->header()->setStretchLastSection(true);
  // Enter and a double-click activate a line (and a single click where the
  // desktop's style activates on one).
  connect(list_, &QTreeWidget::activated, this,
          [this](const QModelIndex& index) { emit goTo(index.row()); });

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  // Enter in the list goes to a box; no button takes it as well.
  QPushButton* close = buttons->button(QDialogButtonBox::Close);
  close->setAutoDefault(false);
  close->setText(QStringLiteral("&Close"));
  close->setAccessibleName(QStringLiteral("Close"));
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  QPushButton* copy = buttons->addButton(QStringLiteral("Co&py"), QDialogButtonBox::ActionRole);
  copy->setObjectName(QStringLiteral("CopyButton"));
  copy->setAccessibleName(QStringLiteral("Copy"));
  copy->setAutoDefault(false);
  const auto toClipboard = [this] { QGuiApplication::clipboard()->setText(ReportText()); };
  connect(copy, &QPushButton::clicked, this, toClipboard);
  new QShortcut(QKeySequence::Copy, list_, toClipboard, Qt::WidgetShortcut);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(heading_);
  layout->addWidget(count_);
  layout->addWidget(note_);
  layout->addWidget(list_, 1);
  layout->addWidget(buttons);
  resize(600, 300);
}

QString DifferencesWindow::ReportText() const {
  QStringList lines{heading_->text(), count_->text()};
  if (!note_->text().isEmpty()) lines << note_->text();
  QStringList heads;
  for (int c = 0; c < kColumns; ++c) heads << list_->headerItem()->text(c);
  lines << heads.join(u'\t');
  for (int i = 0; i < list_->topLevelItemCount(); ++i) {
    QStringList cells;
    for (int c = 0; c < kColumns; ++c) cells << list_->topLevelItem(i)->text(c);
    lines << cells.join(u'\t');
  }
  return lines.join(u'\n') + u'\n';
}

void DifferencesWindow::PlaceBeside(const QWidget& window) {
  const QScreen* screen = window.screen();
  if (!screen) return;
  const QRect free = screen->availableGeometry();
  const QRect beside = window.frameGeometry();
  // The frame a window manager adds is not known before the first show.
  const QSize size = frameGeometry().size().expandedTo(this->size());
  const QPoint candidates[] = {
      {beside.right() + 1, beside.top()},
      {beside.left() - size.width(), beside.top()},
      {beside.left(), beside.bottom() + 1},
  };
  for (const QPoint& at : candidates)
    if (free.contains(QRect(at, size))) {
      move(at);
      return;
    }
  move(free.bottomRight() - QPoint(size.width(), size.height()) + QPoint(1, 1));
}

void DifferencesWindow::ShowLines(const QString& heading, const QString& otherColumn,
                                  const QString& note, const std::vector<DifferenceLine>& lines) {
  heading_->setText(heading);
  count_->setText(DifferenceCountText(lines.size()));
  note_->setText(note);
  note_->setVisible(!note.isEmpty());
  list_->setHeaderLabels({QStringLiteral("Page"), QStringLiteral("Field"),
                          QStringLiteral("This record"), otherColumn});

  const int current = list_->currentIndex().row();
  list_->clear();
  QList<QTreeWidgetItem*> items;
  for (const DifferenceLine& line : lines)
    items.push_back(new QTreeWidgetItem(
        QStringList{line.page.isEmpty() ? QStringLiteral("(no page)") : line.page, line.label,
                    line.thisValue, line.otherValue}));
  list_->addTopLevelItems(items);
  if (!items.isEmpty())
    list_->setCurrentItem(items[std::clamp(current, 0, static_cast<int>(items.size()) - 1)]);
}

}  // namespace kpx::desktop
