/*
 * Builds the window that lists the differences and reports what the operator asks for there. The
 * rows belong to a DifferenceRows model that the owner fills through Rows(); the window shows
 * them, measures them and copies them out as text, but changes no record. Requests leave as the
 * signals goTo, takeOther and backToPages. Changes to the model, the current row or the sideways
 * scroll range lead to ShowCurrentRowWhole, which keeps the line under the list in step. The owner
 * calls FitColumns once when the first rows are in, and WidenFor after later updates.
 */
#include "win/compare/differences_window.h"

#include <QAccessible>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>
#include <set>

namespace kpx::desktop {
namespace {

// Space a cell gives its text beside the text's own width.
constexpr int kCellMargin = 12;
// The most rows WantedSize makes room for.
constexpr int kWantedRows = 20;

}  // namespace

// ShowHeading in RecordComparison cuts off the last character to append more, so a text for one or
// more differences has to end in a single full stop.
QString DifferenceCountText(std::size_t count) {
  if (count == 0) return QStringLiteral("The records are the same.");
  if (count == 1) return QStringLiteral("1 difference.");
  return QString::number(count) + QStringLiteral(" differences.");
}

// There is no parent, so no other widget deletes this window: whoever makes it has to. The font is
// passed in for the same reason.
DifferencesWindow::DifferencesWindow(const QFont& font)
    : QDialog(nullptr),
      heading_(new QLabel(this)),
      count_(new QLabel(this)),
      note_(new QLabel(this)),
      list_(new QTreeView(this)),
      currentRow_(new QLabel(this)),
      rows_(new DifferenceRows(this)),
      take_(new QPushButton(this)) {
  setObjectName(QStringLiteral("DifferencesWindow"));
  setWindowTitle(QStringLiteral("Differences"));
  setFont(font);
  setModal(false);
  setSizeGripEnabled(true);
  // The program ends with its main window, whatever this one is doing.
  setAttribute(Qt::WA_QuitOnClose, false);

  heading_->setObjectName(QStringLiteral("ComparedWith"));
  heading_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  heading_->setWordWrap(true);  // a long path must not widen the window
  count_->setObjectName(QStringLiteral("DifferenceCount"));
  note_->setObjectName(QStringLiteral("SizeNote"));
  note_->setWordWrap(true);
  note_->setVisible(false);

  list_->setObjectName(QStringLiteral("DifferenceList"));
  list_->setAccessibleName(QStringLiteral("Differences"));
  list_->setModel(rows_);
  list_->setRootIsDecorated(false);
  // Lets the view take one row's height for all, instead of measuring each.
  list_->setUniformRowHeights(true);
  list_->setAllColumnsShowFocus(true);
  list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  list_->setSelectionBehavior(QAbstractItemView::SelectRows);
  list_->header()->setSectionResizeMode(QHeaderView::Interactive);
  list_->header()->setStretchLastSection(true);
  // The indicator is set before sorting is switched on, because setSortingEnabled sorts at once by
  // whatever the indicator shows. The pair matches the sort the model starts with.
  list_->header()->setSortIndicator(kPageColumn, Qt::AscendingOrder);
  list_->setSortingEnabled(true);
  list_->setColumnHidden(kChangeColumn, true);
  // The filter waits for the first time the list takes the focus.
  list_->installEventFilter(this);
  currentRow_->setObjectName(QStringLiteral("CurrentRow"));
  currentRow_->setAccessibleName(QStringLiteral("Current row"));
  currentRow_->setTextFormat(Qt::PlainText);  // values may hold '<' and '&'
  currentRow_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  currentRow_->setWordWrap(true);
  currentRow_->setVisible(false);
  // A column is out of sight exactly while the list scrolls sideways.
  connect(list_->horizontalScrollBar(), &QScrollBar::rangeChanged, this,
          &DifferencesWindow::ShowCurrentRowWhole);
  // setModel gives the view a new selection model, so this connection has to come after it; one
  // made earlier would listen to the old selection model.
  connect(list_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          &DifferencesWindow::ShowCurrentRowWhole);
  // The line repeats cell texts and column heads, so it has to be made again when either changes,
  // and also when rows move or go, since the current index may then stand for another row.
  connect(rows_, &QAbstractItemModel::dataChanged, this, &DifferencesWindow::ShowCurrentRowWhole);
  connect(rows_, &QAbstractItemModel::modelReset, this, &DifferencesWindow::ShowCurrentRowWhole);
  connect(rows_, &QAbstractItemModel::layoutChanged, this, &DifferencesWindow::ShowCurrentRowWhole);
  connect(rows_, &QAbstractItemModel::rowsRemoved, this, &DifferencesWindow::ShowCurrentRowWhole);
  connect(rows_, &QAbstractItemModel::headerDataChanged, this,
          &DifferencesWindow::ShowCurrentRowWhole);
  // Enter and a double-click activate a row (and a single click where the
  // desktop's style activates on one).
  connect(list_, &QTreeView::activated, this,
          [this](const QModelIndex& index) { emit goTo(index.row()); });

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  // Enter in the list goes to a box; no button takes it as well.
  QPushButton* close = buttons->button(QDialogButtonBox::Close);
  close->setAutoDefault(false);
  close->setText(QStringLiteral("&Close"));
  close->setAccessibleName(QStringLiteral("Close"));
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  take_->setObjectName(QStringLiteral("UseOtherValueButton"));
  take_->setAutoDefault(false);
  buttons->addButton(take_, QDialogButtonBox::ActionRole);
  connect(take_, &QPushButton::clicked, this, &DifferencesWindow::takeOther);
  // A caption to start with; the owner sets one that fits what is compared.
  SetTakeCaption(QStringLiteral("&Use Other Value"),
                 QStringLiteral("Puts the other record's values of the selected rows into this "
                                "record"));
  QPushButton* copy = buttons->addButton(QStringLiteral("Co&py"), QDialogButtonBox::ActionRole);
  copy->setObjectName(QStringLiteral("CopyButton"));
  copy->setAccessibleName(QStringLiteral("Copy"));
  copy->setAutoDefault(false);
  // The button and the Copy shortcut share this, so both give the same text.
  const auto toClipboard = [this] { QGuiApplication::clipboard()->setText(ReportText()); };
  connect(copy, &QPushButton::clicked, this, toClipboard);
  // Anywhere in the window: after Use Other Value the button has the focus.
  new QShortcut(QKeySequence::Copy, this, toClipboard);
  new QShortcut(QKeySequence(Qt::Key_F6), this, this, &DifferencesWindow::backToPages);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(heading_);
  layout->addWidget(count_);
  layout->addWidget(note_);
  layout->addWidget(list_, 1);
  layout->addWidget(currentRow_);
  layout->addWidget(buttons);
}

DifferencesWindow::~DifferencesWindow() {
  // The list still changes while QDialog's part of this window closes it,
  // when this part is gone already.
  list_->horizontalScrollBar()->disconnect(this);
  list_->selectionModel()->disconnect(this);
  rows_->disconnect(this);
}

// Each text is set only when it differs, so this can be called after every update without laying
// the window out again for nothing.
void DifferencesWindow::SetHeading(const QString& heading, const QString& count,
                                   const QString& note) {
  if (heading_->text() != heading) heading_->setText(heading);
  if (count_->text() != count) {
    count_->setText(count);
    // Read with the list's name when the list takes the focus.
    list_->setAccessibleDescription(count);
  }
  if (note_->text() != note) {
    note_->setText(note);
    note_->setVisible(!note.isEmpty());
  }
  // The column heads are set directly on the model, not through this window, so here the Change
  // column's visibility catches up with them.
  ShowChangeColumn();
}

void DifferencesWindow::SetTakeCaption(const QString& caption, const QString& description) {
  take_->setText(caption);
  // The marker for the Alt key is taken out of the spoken name: "&Use Saved Value" is read as "Use
  // Saved Value".
  take_->setAccessibleName(QString(caption).remove(u'&'));
  take_->setAccessibleDescription(description);
  take_->setToolTip(description);
}

void DifferencesWindow::ShowChangeColumn() {
  list_->setColumnHidden(kChangeColumn, !rows_->HasChangeColumn());
  ShowCurrentRowWhole();
}

void DifferencesWindow::ShowCurrentRowWhole() {
  const bool cut = list_->horizontalScrollBar()->maximum() > 0;
  const QModelIndex current = list_->currentIndex();
  // Row() indexes without a check, so the current index is compared with the row count first.
  const bool shown = cut && current.isValid() && current.row() < rows_->Count();
  if (shown) {
    const DifferenceRow& row = rows_->Row(current.row());
    QStringList lines{row.texts[kPageColumn] + QStringLiteral(", ") + row.texts[kFieldColumn]};
    // The columns from This on get a line each, led by their head; a hidden Change column gets
    // none.
    for (int c = kThisColumn; c < kDifferenceColumns; ++c)
      if (!list_->isColumnHidden(c))
        lines << rows_->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString() +
                     QStringLiteral(": ") + row.texts[static_cast<std::size_t>(c)];
    const QString text = lines.join(u'\n');
    if (currentRow_->text() != text) currentRow_->setText(text);
  } else if (!currentRow_->text().isEmpty()) {
    currentRow_->clear();
  }
  // isVisibleTo asks whether the label would show if the window did. isVisible would be false
  // while the window itself is still hidden, and the comparison would be wrong then. Nothing is
  // set when the state already fits, which spares a new layout.
  if (currentRow_->isVisibleTo(this) != shown) currentRow_->setVisible(shown);
}

QString DifferencesWindow::ReportText() const {
  QStringList lines{heading_->text(), count_->text()};
  if (!note_->text().isEmpty()) lines << note_->text();
  // Change is the last column, so its index, 4, is also the number of columns before it.
  const int columns = rows_->HasChangeColumn() ? kDifferenceColumns : kChangeColumn;
  QStringList heads;
  for (int c = 0; c < columns; ++c)
    heads << rows_->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
  lines << heads.join(u'\t');
  // All rows are written, in the order the model holds them, whatever is selected.
  for (int i = 0; i < rows_->Count(); ++i) {
    QStringList cells;
    for (int c = 0; c < columns; ++c) cells << rows_->Row(i).texts[static_cast<std::size_t>(c)];
    lines << cells.join(u'\t');
  }
  return lines.join(u'\n') + u'\n';
}

std::vector<int> DifferencesWindow::SelectedRows() const {
  // The selection model need not give the rows in list order; the set sorts them and drops
  // repeats. Row 5 selected before row 2 still gives 2, 5.
  std::set<int> rows;
  for (const QModelIndex& index : list_->selectionModel()->selectedRows()) rows.insert(index.row());
  if (rows.empty() && list_->currentIndex().isValid()) rows.insert(list_->currentIndex().row());
  return {rows.begin(), rows.end()};
}

void DifferencesWindow::SetCurrentRow(int row) {
  // Rows outside the list are ignored, so a caller may pass 0 or -1 for an empty list, as
  // RecordComparison does.
  if (row < 0 || row >= rows_->Count()) return;
  list_->selectionModel()->setCurrentIndex(
      rows_->index(row, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void DifferencesWindow::FitColumns() {
  for (int c = 0; c < kDifferenceColumns; ++c)
    if (!list_->isColumnHidden(c)) list_->resizeColumnToContents(c);
}

void DifferencesWindow::WidenFor(const std::vector<MadeRow>& made) {
  const QFontMetrics metrics(list_->font());
  QHeaderView* header = list_->header();
  for (const MadeRow& m : made) {
    const int row = rows_->RowOfKey(m.key);
    if (row < 0) continue;
    // Change, the last column, is left out: the header stretches its last section.
    for (int c = 0; c < kDifferenceColumns - 1; ++c) {
      // Bit c stands for column c. A value of 12 has bits 2 and 3 set, so just the This and Other
      // texts are measured.
      if (!(m.columns & (1u << c))) continue;
      const int wanted =
          metrics.horizontalAdvance(rows_->Row(row).texts[static_cast<std::size_t>(c)]) +
          kCellMargin;
      // Never narrows a section, so a width the operator has dragged wider stays.
      if (wanted > header->sectionSize(c)) header->resizeSection(c, wanted);
    }
  }
}

QSize DifferencesWindow::WantedSize() const {
  int width = list_->frameWidth() * 2 + list_->verticalScrollBar()->sizeHint().width();
  for (int c = 0; c < kDifferenceColumns; ++c)
    if (!list_->isColumnHidden(c)) width += list_->header()->sectionSize(c);
  // An empty list gets room for 3 rows, and one of 300 rows gets room for 20.
  const int rows = std::clamp(rows_->Count(), 3, kWantedRows);
  // With no rows there is no first row to measure, and the height from the font takes over.
  const int rowHeight = std::max(list_->sizeHintForRow(0), list_->fontMetrics().height() + 4);
  const int listHeight = list_->header()->sizeHint().height() + rows * rowHeight +
                         list_->frameWidth() * 2 +
                         list_->horizontalScrollBar()->sizeHint().height();
  // What the dialog needs beyond its list: its own size hint with the list's hint taken away. The
  // list's wanted size is then added back in its place.
  const QSize around = sizeHint() - list_->sizeHint();
  return QSize(std::max(width + around.width(), sizeHint().width()), listHeight + around.height());
}

// One line for page and field and one for each column shown from This on: 3 lines without the
// Change column, 4 with it. Texts that wrap take more than is counted here.
int DifferencesWindow::CurrentRowHeight() const {
  int lines = 1;  // the page and the field
  for (int c = kThisColumn; c < kDifferenceColumns; ++c) lines += list_->isColumnHidden(c) ? 0 : 1;
  return lines * currentRow_->fontMetrics().lineSpacing() + layout()->spacing();
}

// Room for the heads and 4 rows, and at least 320 wide.
QSize DifferencesWindow::SmallestSize() const {
  const QSize around = sizeHint() - list_->sizeHint();
  const int rowHeight = list_->fontMetrics().height() + 4;
  return QSize(std::max(320, minimumSizeHint().width()),
               around.height() + list_->header()->sizeHint().height() + 4 * rowHeight);
}

void DifferencesWindow::LendFileMenu(QMenu& menu, QWidget& mainWindow) {
  // These are the menu's own actions, not copies, so enabling or triggering one is the same in
  // both windows. Actions put into the menu after this call are not added here.
  addActions(menu.actions());
  auto* bar = mainWindow.findChild<QMenuBar*>();
  // The key comes from the letter marked in the title, so "&File" gives Alt+F. A title without a
  // mark gives an empty key, and then no shortcut is made.
  const QKeySequence key = QKeySequence::mnemonic(menu.title());
  if (!bar || key.isEmpty()) return;
  // The shortcut lives as long as this window and holds references to the menu and the main
  // window, so both must outlive it.
  new QShortcut(key, this, this, [bar, &menu, &mainWindow] {
    mainWindow.raise();
    mainWindow.activateWindow();
    bar->setActiveAction(menu.menuAction());
  });
}

void DifferencesWindow::AnnounceCurrentRow() {
  const QModelIndex current = list_->currentIndex();
  if (!current.isValid()) return;
  // A current row set again while the list has the focus is what a screen
  // reader hears as the row it is on.
  list_->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
  list_->selectionModel()->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
}

bool DifferencesWindow::eventFilter(QObject* watched, QEvent* event) {
  // Happens once in the window's life, as announced_ is not reset.
  if (watched == list_ && event->type() == QEvent::FocusIn && !announced_) {
    announced_ = true;
    // The filter runs before the list has handled the event, so the announcement waits for the
    // event loop, when the list has the focus. The event itself is passed on.
    QTimer::singleShot(0, this, &DifferencesWindow::AnnounceCurrentRow);
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace kpx::desktop
