/*
 * Builds the main window from constant tables and runs the life of one controller record: open,
 * edit, compare, print, save. A load fills the pages from record_ with change tracking off.
 * Operator edits then stay in the boxes and set modified_ until a save first stores the pages back
 * into record_ and then writes the file. A running comparison works on a copy made from record_
 * and the pages, and is refreshed after each tracked change. The menus must be built before the
 * client area, whose tool buttons look up the menu actions by name, and the pages before their
 * change handlers are connected.
 */
#include "win/mainForm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QLayout>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QTabBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <array>
#include <cerrno>
#include <cstddef>
#include <span>
#include <string_view>

#include "win/about.h"
#include "win/messages.h"
#include "win/page_keys.h"
#include "win/pages/page_colours.h"
#include "win/pages/page_layout.h"
#include "win/widgets/accessible_names.h"
#include "win/widgets/byte_text.h"
#include "win/widgets/layout_style.h"
#include "win/widgets/quiet_enabling.h"
#include "win/widgets/radio_group.h"
#include "win/widgets/tab_clicks.h"
#include "win/widgets/toolbar_icons.h"
#include "win/widgets/window_font.h"
#include "win/window_printing.h"

namespace kpx::desktop {
namespace {

using Form = TTuneKpxForm;
using Handler = void (Form::*)();

// The client area is fixed and stacked from the top: the bevel at 0, the tool bar at 2, the pages
// at 2 + 29 = 31, which leaves them 499 - 31 = 468 pixels.
constexpr int kClientWidth = 654;
constexpr int kClientHeight = 499;
constexpr int kBevelHeight = 2;
constexpr int kToolBarHeight = 29;

// A caption of "-" is a separator.
struct MenuItemSpec {
  // Becomes the action's object name, by which BuildClientArea finds the command of a tool button,
  // so it must stay unique among the actions.
  std::string_view name;
  std::string_view caption;
  Availability availability;
  // Null for a separator, for which BuildMenus then connects nothing.
  Handler handler;
  const char* shortcut;  // nullptr for none
  // Set for the Add and Delete commands: the slot in processItems_ where BuildMenus keeps the
  // action, so that Item() can reach it.
  std::optional<ProcessItem> processItem{};
};

// The items are a view, not a copy, so the arrays behind them must have static storage, as those
// in Commands do.
struct MenuSpec {
  std::string_view name;
  std::string_view caption;
  std::span<const MenuItemSpec> items;
};

// The standard desktop shortcuts of the File commands come on top of the
// accelerators (named here, as not every platform theme binds them all).
constexpr const char* kNoKey = nullptr;
constexpr Availability kAlways = Availability::Always;
// Starts disabled and is switched on as a group by EnableAfterLoad, once a file has loaded.
constexpr Availability kWithRecord = Availability::WithRecord;
// Follows modified_: a tracked change or a value taken from a comparison switches it on, a load or
// a save switches it off.
constexpr Availability kWhileModified = Availability::WhileModified;
// Starts disabled and belongs to neither command group, so each such item needs a ProcessItem to
// be reached one by one.
constexpr Availability kByCount = Availability::ByProcessCount;

struct ToolButtonSpec {
  std::string_view name;
  std::string_view accessibleName;  // what a screen reader says for the picture
  std::string_view hint;
  ToolIcon icon;
  // Must match the name of an item in kMenus: the lookup result is used without a null check.
  std::string_view command;  // the name of the menu item it gives
};

}  // namespace

// Inside the class, as the handlers are the window's own.
struct TTuneKpxForm::Commands {
  // clang-format off
static constexpr MenuItemSpec kFileItems[]{
  {"Open", "&Open...", kAlways, &Form::OpenClick, "Ctrl+O"},
  {"N1", "-", kAlways, nullptr, kNoKey},
  {"FileSave", "&Save", kWhileModified, &Form::FileSaveClick, "Ctrl+S"},
  {"SaveAs", "Save &As...", kWithRecord, &Form::SaveAsClick, "Ctrl+Shift+S"},
  {"N6", "-", kAlways, nullptr, kNoKey},
  {"CompareWith", "Compare &With...", kWithRecord, &Form::CompareWithClick, kNoKey},
  {"CompareWithSaved", "Compare With Sa&ved", kWithRecord, &Form::CompareWithSavedClick, kNoKey},
  {"N2", "-", kAlways, nullptr, kNoKey},
  {"FilePrint", "&Print", kWithRecord, &Form::FilePrintClick, "Ctrl+P"},
  {"N3", "-", kAlways, nullptr, kNoKey},
  {"ExitMenuItem", "E&xit", kAlways, &Form::ExitMenuItemClick, "Ctrl+Q"},
};
static constexpr MenuItemSpec kAddItems[]{
  {"AddCut", "&Cut Process", kByCount, &Form::AddCutClick, kNoKey, ProcessItem::AddCut},
  {"AddMark", "&Scribe Process", kByCount, &Form::AddMarkClick, kNoKey, ProcessItem::AddMark},
  {"N4", "-", kAlways, nullptr, kNoKey},
  {"AddPointProcess", "&Point Process", kByCount, &Form::AddPointProcessClick, kNoKey, ProcessItem::AddPointProcess},
};
static constexpr MenuItemSpec kDeleteItems[]{
  {"DelCutProcess", "&Cut Process", kByCount, &Form::DelCutProcessClick, kNoKey, ProcessItem::DelCutProcess},
  {"DelMarkProcess", "&Scribe Process", kByCount, &Form::DelMarkProcessClick, kNoKey, ProcessItem::DelMarkProcess},
  {"N5", "-", kAlways, nullptr, kNoKey},
  {"DelPointProcess", "&Point Process", kByCount, &Form::DelPointProcessClick, kNoKey, ProcessItem::DelPointProcess},
};
static constexpr MenuItemSpec kHelpItems[]{
  {"AboutTuneKPX1", "&About TuneKPX...", kAlways, &Form::AboutTuneKPX1Click, kNoKey},
};
  // clang-format on

  static constexpr std::array<MenuSpec, 4> kMenus{{
      {"FileMenuItem", "&File", kFileItems},
      {"AddMenuItem", "&Add", kAddItems},
      {"DeleteMenuItem", "&Delete", kDeleteItems},
      {"HelpMenuItem", "&Help", kHelpItems},
  }};

  // Each button gives the command of its menu item.
  static constexpr std::array<ToolButtonSpec, 3> kToolButtons{{
      {"OpenButton", "Open", "Open KPX file", ToolIcon::Open, "Open"},
      {"FileSaveBtn", "Save", "Save KPX file", ToolIcon::Save, "FileSave"},
      {"PrintBtn", "Print", "Print", ToolIcon::Print, "FilePrint"},
  }};
};

namespace {

struct TabSpec {
  std::string_view name;
  std::string_view caption;
};

// The order here is the tab order, the order of the print jobs and the order in which
// BuildClientArea hands the pages to their page objects.
constexpr std::array<TabSpec, 4> kTabs{{
    {"NumericFormatTab", "Numeric Format"},
    {"CutMarkTab", "Cutting/Scribing"},
    {"CodesTab", " Point Process Codes"},
    {"MiscSetTab", "Misc. Settings"},
}};

// Both file dialogs.
const QString kKpxFilter = QStringLiteral("KPX files (*.kpx)|*.KPX");
const QString kKpxExtension = QStringLiteral("KPX");

// Where the file dialogs start: the folder of the open record, or the
// working folder while none is open or its folder is gone.
QString StartFolder(const QString& fileName) {
  // For "/data/a.kpx" this is "/data". An empty name is tested separately below, as it names no
  // folder of its own.
  const QDir folder = QFileInfo(fileName).absoluteDir();
  return !fileName.isEmpty() && folder.exists() ? folder.path() : QDir::currentPath();
}

}  // namespace

// The hints are listed one by one under CustomizeWindowHint so that there is no maximize button,
// in keeping with the fixed size set below.
TTuneKpxForm::TTuneKpxForm(OperatorDialogs& dialogs, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                              Qt::WindowCloseButtonHint),
      dialogs_(dialogs) {
  setObjectName(QStringLiteral("TuneKpxForm"));
  setWindowTitle(QStringLiteral("TuneKPX - <untitled>"));
  setFont(WindowFont());
  QPalette background = palette();
  background.setColor(QPalette::Window, background.color(QPalette::Button));
  setPalette(background);

  // The order matters: BuildClientArea searches for actions that BuildMenus makes, and
  // ConnectChangeHandlers uses the page objects that BuildClientArea creates.
  BuildMenus();
  BuildClientArea();
  ConnectChangeHandlers();

  // Ties the window to its layout's size hint, so the fixed client area plus the menu bar decides
  // the size and the operator cannot drag it. The size has to be settled before the window is
  // centred.
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  adjustSize();
  CentreOnScreen(*this);
}

// Defined here because the header only forward-declares QPrinter, and the unique_ptr member needs
// the complete type to delete it.
TTuneKpxForm::~TTuneKpxForm() = default;

void TTuneKpxForm::BuildMenus() {
  for (const MenuSpec& m : Commands::kMenus) {
    QMenu* menu = menuBar()->addMenu(Caption(m.caption));
    menu->setObjectName(Caption(m.name));
    if (m.name == "FileMenuItem") fileMenu_ = menu;
    for (const MenuItemSpec& i : m.items) {
      QAction* item = i.caption == "-" ? menu->addSeparator() : menu->addAction(Caption(i.caption));
      item->setObjectName(Caption(i.name));
      // Everything that depends on a record, a change or a process count starts disabled, as no
      // file is open yet.
      item->setEnabled(i.availability == Availability::Always);
      if (i.shortcut) item->setShortcut(QKeySequence(QString::fromLatin1(i.shortcut)));
      if (i.handler) connect(item, &QAction::triggered, this, i.handler);
      if (i.processItem) processItems_[static_cast<std::size_t>(*i.processItem)] = item;
      Hold(i.availability, item);
    }
  }
}

void TTuneKpxForm::BuildClientArea() {
  auto* client = new QWidget(this);
  client->setFixedSize(kClientWidth, kClientHeight);
  setCentralWidget(client);

  auto* bevel = new QFrame(client);
  bevel->setObjectName(QStringLiteral("Bevel1"));
  bevel->setFrameStyle(QFrame::HLine | QFrame::Sunken);
  bevel->setGeometry(0, 0, kClientWidth, kBevelHeight);

  auto* toolBar = new QToolBar(client);
  toolBar->setObjectName(QStringLiteral("ToolBar"));
  toolBar->setGeometry(0, kBevelHeight, kClientWidth, kToolBarHeight);
  toolBar->setIconSize(QSize(16, 16));
  toolBar->setMovable(false);
  for (const ToolButtonSpec& b : Commands::kToolButtons) {
    // The button gives its menu item's command, and takes its hint and
    // enabled state from it.
    auto* command = findChild<QAction*>(Caption(b.command));
    command->setToolTip(Caption(b.hint));
    auto* button = new QToolButton(toolBar);
    button->setObjectName(Caption(b.name));
    button->setDefaultAction(command);
    // The picture is the button's own, as a menu widens for any item's icon,
    // shown or not; the button takes the command's at every change.
    const QIcon icon = ToolBarIcon(b.icon);
    button->setIcon(icon);
    connect(command, &QAction::changed, button, [button, icon] { button->setIcon(icon); });
    NameForAssistiveTools(*button, Caption(b.accessibleName));
    button->setAutoRaise(true);
    toolBar->addWidget(button);
  }

  // Nothing lays out the children of the client widget, so each position is computed: the pages
  // begin where the tool bar ends.
  const int pageTop = kBevelHeight + kToolBarHeight;
  PageControl = new QTabWidget(client);
  PageControl->setObjectName(QStringLiteral("PageControl"));
  PageControl->setGeometry(0, pageTop, kClientWidth, kClientHeight - pageTop);
  PageControl->setUsesScrollButtons(false);
  SelectTabOnEveryClick(*PageControl->tabBar());
  std::array<QWidget*, kTabs.size()> pages;
  for (std::size_t i = 0; i < kTabs.size(); ++i) {
    pages[i] = new QWidget;
    pages[i]->setObjectName(Caption(kTabs[i].name));
    // Pages stay disabled until EnableAfterLoad, so nothing can be typed before there is a record
    // to hold it.
    pages[i]->setEnabled(false);
    PageControl->addTab(pages[i], Caption(kTabs[i].caption));
    // The caption's leading space is for the eye only.
    const QString name = Caption(kTabs[i].caption).trimmed();
    PageControl->tabBar()->setAccessibleTabName(static_cast<int>(i), name);
    NameForAssistiveTools(*pages[i], name);
  }
  for (QWidget* page : pages) GreyPageText(*page);
  // The names bind by position, so a change to the order of kTabs must be made here too, or
  // controls are built on the wrong tab.
  const auto [numericFormat, cutMark, codes, miscSet] = pages;
  NumericFormatTab = numericFormat;
  NumericFormat.emplace(numericFormat);
  CutScribe.emplace(*cutMark, kCutScribePage);
  PointProcesses.emplace(*codes, kPointProcessPage);
  MiscSettings.emplace(*miscSet);
  for (QWidget* page : pages) QuietenEnabling(*page);
  UseLayoutStyle(*PageControl);
  AddPageKeys(*this, *PageControl);
}

// Files the action under the group that later enables it. The other two availabilities fall
// through: an Always item needs no switching, and a ByProcessCount item is reached through
// processItems_.
void TTuneKpxForm::Hold(Availability availability, QAction* item) {
  if (availability == Availability::WithRecord) withRecord_.Hold(item);
  if (availability == Availability::WhileModified) whileModified_.Hold(item);
}

void TTuneKpxForm::ConnectChangeHandlers() {
  // textChanged also fires when code sets a text, which lets the line feed added by InsertLineFeed
  // count as an edit. The price is that loading fires it too, so EditR1C1B1Change has to check
  // trackChanges_.
  for (const auto& boxes : {NumericFormat->EditBoxes(), CutScribe->EditBoxes(),
                            PointProcesses->EditBoxes(), MiscSettings->EditBoxes()})
    for (LimitedEdit* box : boxes)
      connect(box, &QLineEdit::textChanged, this, &TTuneKpxForm::EditR1C1B1Change);
  // Ctrl+Enter works in the code boxes of the two process pages and in every edit box that Misc.
  // Settings lists.
  for (const auto& boxes :
       {CutScribe->CodeBoxes(), PointProcesses->CodeBoxes(), MiscSettings->EditBoxes()})
    for (LimitedEdit* box : boxes) AttachInsertLineFeed(box);
  for (const auto& groups : {NumericFormat->RadioGroups(), MiscSettings->RadioGroups()})
    for (RadioGroup* group : groups)
      connect(group, &RadioGroup::itemIndexChanged, this, &TTuneKpxForm::RadGroupImpDecClick);
}

void TTuneKpxForm::AttachInsertLineFeed(LimitedEdit* box) {
  // Key presses for the box now pass through this window's eventFilter before the box sees them.
  box->installEventFilter(this);
}

// ---- Window events ----

void TTuneKpxForm::showEvent(QShowEvent* event) {
  // A spontaneous show comes from the window system, for example when a minimized window is
  // restored. Running FormShow then would discard the modified state of an open document.
  if (!event->spontaneous()) FormShow();
  QMainWindow::showEvent(event);
}

void TTuneKpxForm::closeEvent(QCloseEvent* event) {
  // Refusing the event keeps the window open, which is how Cancel or a failed save stops the
  // close.
  event->setAccepted(FormCloseQuery());
}

bool TTuneKpxForm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    if (auto* box = qobject_cast<LimitedEdit*>(watched)) {
      const auto* key = static_cast<QKeyEvent*>(event);
      // True means that the key is used up and the box never gets it. Other keys go on to the
      // default handling.
      if (InsertLineFeed(box, key->key(), key->modifiers())) return true;
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

void TTuneKpxForm::FormShow() {
  // Tracking stays off until OpenFile has filled the pages, so changes made while there is no
  // document do not count.
  trackChanges_ = false;
  modified_ = false;
  PageControl->setCurrentWidget(NumericFormatTab);
}

bool TTuneKpxForm::FormCloseQuery() {
  return !modified_ || QueryUnsavedChanges();
}

// Both Enter keys count, as they give the same key on the desktop the
// program comes from.  The key is used up; the box does nothing else with it.
bool TTuneKpxForm::InsertLineFeed(LimitedEdit* box, int key, Qt::KeyboardModifiers modifiers) {
  if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
  // Enter on the keypad may arrive with KeypadModifier beside Control, so that bit is masked out
  // first. Ctrl+Shift+Enter still differs from plain Control and is left to the box.
  if ((modifiers & ~Qt::KeypadModifier) != Qt::ControlModifier) return false;
  const QString text = box->text();
  // The limit is checked here because setText clears the box's modified flag, and the typing
  // validator accepts any text in an unmodified box. With a limit of 8, a text of 7 grows to 8,
  // while a text of 8 stays as it is and the key is still used up.
  if (text.size() >= box->typingLimit()) return true;
  // Read before setText, which moves the cursor to the end. With the caret at 2 in a two-character
  // text, the text becomes three characters long and the caret 3.
  const int caret = box->cursorPosition();
  box->setText(text + u'\n');
  box->setCursorPosition(caret + 1);
  return true;
}

// ---- Change handlers ----

void TTuneKpxForm::EditR1C1B1Change() {
  // Loading sets the boxes through the same signals. Without this test every opened file would
  // count as modified at once.
  if (!trackChanges_) return;
  // sender() is the control whose signal is being handled, and null when no signal led here. The
  // set is what Edited() answers the comparison from.
  if (const QObject* control = sender()) edited_.insert(control);
  modified_ = true;
  whileModified_.SetEnabled(true);
  UpdateComparison();
}

void TTuneKpxForm::RadGroupImpDecClick() {
  // A direct call, so sender() still gives the radio group and the group lands in edited_ like any
  // box.
  EditR1C1B1Change();
}

// ---- Commands ----

void TTuneKpxForm::OpenClick() {
  // Asked before the file dialog, so Cancel, or a save that fails, leaves the current document
  // open.
  if (!QueryUnsavedChanges()) return;
  const std::optional<QString> path =
      dialogs_.ChooseFile({FileDialogKind::Open, kKpxFilter, kKpxExtension,
                           kHideReadOnly | kEnableSizing, StartFolder(fileName_)});
  if (path) OpenFile(*path);
}

void TTuneKpxForm::OpenFile(const QString& path) {
  // Read into a scratch record, so a short or unreadable file leaves the
  // document exactly as it was.
  kpx::ControllerRecord scratch;
  const kpx::RecordFileResult read = kpx::ReadRecordFile(
      LocalPath(path), scratch, kpx::ReadLength::RequireWhole, kpx::OpenAccess::ReadWrite);
  if (!ReportFileResult(read, path)) return;
  // The comparison describes the document about to be replaced, so it ends before record_ changes,
  // but only once the new file has been read.
  EndComparison();
  record_ = scratch;
  fileName_ = path;
  // The next Save compares the file on disk with this image to notice a change made by another
  // program.
  diskImage_ = kpx::ImageOfRead(scratch, read);
  diskImageSaved_ = false;
  setWindowTitle(QStringLiteral("TuneKPX - ") + fileName_);
  modified_ = false;
  edited_.clear();
  editedCounts_.clear();

  // Filling the pages fires the change handlers. Tracking is off for the whole load and comes back
  // on only after the last page is filled.
  trackChanges_ = false;
  PageControl->setCurrentWidget(NumericFormatTab);
  RunLoadOrder();
  trackChanges_ = true;
}

void TTuneKpxForm::FileSaveClick() {
  SaveDocument();
}

void TTuneKpxForm::SaveAsClick() {
  SaveDocumentAs();
}

void TTuneKpxForm::CompareWithClick() {
  const std::optional<QString> path =
      dialogs_.ChooseFile({FileDialogKind::Compare, kKpxFilter, kKpxExtension,
                           kHideReadOnly | kEnableSizing, StartFolder(fileName_)});
  if (path) CompareWithFile(*path, RecordComparison::Against::OtherFile);
}

void TTuneKpxForm::CompareWithSavedClick() {
  // Reads the file again, so the comparison is with what is on disk now, which may differ from
  // what was opened.
  CompareWithFile(fileName_, RecordComparison::Against::SavedFile);
}

void TTuneKpxForm::CompareWithFile(const QString& path, RecordComparison::Against against) {
  // A failed read returns before anything else is touched, so a comparison already shown stays up.
  auto other = ReadComparedRecord(path);
  if (!other) {
    ReportFileResult(other.error(), path);
    return;
  }
  // Ends the old comparison first; the assignment below would otherwise build the new one while
  // the old one still existed.
  EndComparison();
  comparison_ = std::make_unique<RecordComparison>(
      ComparisonHost{*this, *PageControl, *this, fileMenu_, differencesPlace_},
      std::move(other).value(), against);
  // The window is gone only after its close has been handled.
  connect(comparison_.get(), &RecordComparison::closed, this, &TTuneKpxForm::EndComparison,
          Qt::QueuedConnection);
  UpdateComparison();
}

// Works on a copy, so record_ keeps its bytes. Unlike RunStoreOrder it does not stop at a number
// that fails to convert: it notes the field and goes on to the other pages, so a half-typed value
// does not interrupt the comparison.
kpx::ControllerRecord TTuneKpxForm::DocumentAsItStands(std::vector<kpx::Field>& unconverted) const {
  kpx::ControllerRecord document = record_;
  unconverted = NumericFormat->StoreWhatConverts(document, QLocale().decimalPoint());
  StoreCutScribeTab(document);
  StorePointProcessTab(document);
  StoreMiscSettingsTab(document);
  return document;
}

void TTuneKpxForm::UpdateComparison() {
  if (!comparison_) return;
  std::vector<kpx::Field> unconverted;
  const kpx::ControllerRecord document = DocumentAsItStands(unconverted);
  comparison_->Update(document, unconverted);
}

void TTuneKpxForm::EndComparison() {
  // Does nothing when no comparison is running, so callers need not check.
  comparison_.reset();
}

// There is no range check: offset plus the number of bytes must lie within the record. This
// changes record_ alone; marking the document modified and refreshing the comparison are left to
// Taken.
void TTuneKpxForm::TakeBytes(std::size_t offset, std::span<const std::uint8_t> bytes) {
  std::copy(bytes.begin(), bytes.end(),
            record_.bytes.begin() + static_cast<std::ptrdiff_t>(offset));
}

void TTuneKpxForm::Taken() {
  // Not subject to trackChanges_, unlike an edit in a box, and it adds no control to edited_.
  modified_ = true;
  whileModified_.SetEnabled(true);
  UpdateComparison();
}

// Four jobs of one page each, in tab order, each a picture of the client
// area with that page in front.  A failure ends the loop on the page where
// it happened; the cursor is given back in every case, so no hourglass
// outlives the command.  A print to files asks once, before any job, about
// the files it would replace, and says at the end where the pages went.
void TTuneKpxForm::FilePrintClick() {
  if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  if (!dialogs_.ChoosePrinter(*printer_)) return;
  // Empty when the print does not go to files, in which case both the question about replacing and
  // the closing message are skipped.
  const QStringList files = JobFiles(*printer_, PageControl->count());
  QStringList existing;
  for (const QString& file : files)
    if (const QFileInfo info(file); info.exists() && !info.isDir()) existing.push_back(file);
  if (!existing.isEmpty() &&
      dialogs_.ShowMessage(ReplacePrintFilesPrompt(existing)) != MessageAnswer::Yes)
    return;
  // Printing turns the tabs, so the operator's own page is noted here and put in front again after
  // the last job.
  const int remembered = PageControl->currentIndex();
  setCursor(Qt::WaitCursor);
  for (int page = 0; page < PageControl->count(); ++page) {
    // The picture is taken of the central widget, so the page must be in front before PrintPicture
    // runs. Jobs count from 1: page 0 is job 1.
    PageControl->setCurrentIndex(page);
    if (const auto job = PrintPicture(*printer_, *centralWidget(), page + 1); !job) {
      unsetCursor();
      dialogs_.ShowMessage(DefaultErrorBox(job.error()));
      return;
    }
  }
  PageControl->setCurrentIndex(remembered);
  unsetCursor();
  if (!files.isEmpty()) dialogs_.ShowMessage(PrintedToFilesBox(files));
}

void TTuneKpxForm::ExitMenuItemClick() {
  if (!QueryUnsavedChanges()) return;
  // close() leads to closeEvent, which would ask about the same changes a second time after the
  // operator had answered No.
  modified_ = false;
  close();
}

void TTuneKpxForm::AboutTuneKPX1Click() {
  // Made at most once and then reused. With the window as its parent, it is deleted along with the
  // window.
  if (!aboutForm_) aboutForm_ = new TAboutForm(this);
  dialogs_.ShowModal(*aboutForm_);
}

bool TTuneKpxForm::QueryUnsavedChanges() {
  if (!modified_) return true;
  // True means that the calling command may go on. After Yes that depends on the save succeeding;
  // No goes on without saving, and any other answer stops the command.
  switch (dialogs_.ShowMessage(UnsavedChangesPrompt(fileName_))) {
    case MessageAnswer::Yes:
      return SaveDocument();
    case MessageAnswer::No:
      return true;
    default:
      return false;
  }
}

// Save writes over the file only as it was opened or last saved; another
// program's change since is written over only when the operator says so.
bool TTuneKpxForm::SaveDocument() {
  // The edits live in the boxes until now; without this step the file would get the values from
  // the last load or store.
  if (!RunStoreOrder()) return false;
  const std::string path = LocalPath(fileName_);
  kpx::SaveResult saved = kpx::SaveRecordFile(path, record_, kpx::WriteMode::InPlace, &diskImage_);
  // A file that is gone cannot be written in place: that is the failure
  // to open it, with nothing to ask.
  if (saved.status == kpx::SaveStatus::ChangedOnDisk && !saved.image.exists)
    return ReportFileResult({kpx::RecordFileStatus::CannotOpen, ENOENT}, fileName_);
  if (saved.status == kpx::SaveStatus::ChangedOnDisk) {
    switch (dialogs_.ShowMessage(ChangedOnDiskQuestion(fileName_, diskImageSaved_))) {
      case MessageAnswer::SaveAnyway:
        // With no image to compare against, the write goes ahead whatever the file now holds. The
        // operator has just agreed to that.
        saved = kpx::SaveRecordFile(path, record_, kpx::WriteMode::InPlace, nullptr);
        break;
      case MessageAnswer::ShowChanges:
        // Nothing has been written, so the result is false and an Open or Exit that asked for this
        // save stops too. diskImage_ is left alone, so the next Save checks against the same
        // image.
        CompareWithSavedClick();
        return false;
      default:
        return false;
    }
  }
  if (!ReportSaveResult(saved, fileName_)) return false;
  MarkSaved();
  return true;
}

// Takes over the new disk image only after a successful write. A failed save leaves the old image
// in place for the next comparison. SaveDocument settles ChangedOnDisk before it calls this.
bool TTuneKpxForm::ReportSaveResult(const kpx::SaveResult& saved, const QString& path) {
  if (saved.status == kpx::SaveStatus::Locked) {
    dialogs_.ShowMessage(SavedByAnotherProgramBox(path));
    return false;
  }
  if (!ReportFileResult(saved.file, path)) return false;
  diskImage_ = saved.image;
  diskImageSaved_ = true;
  return true;
}

bool TTuneKpxForm::SaveDocumentAs() {
  const std::optional<QString> path = dialogs_.ChooseFile(
      {FileDialogKind::Save, kKpxFilter, kKpxExtension,
       kOverwritePrompt | kHideReadOnly | kEnableSizing, StartFolder(fileName_)});
  // The path is chosen before the pages are stored, so Cancel leaves record_ untouched.
  if (!path) return false;
  if (!RunStoreOrder()) return false;
  // The dialog has asked before replacing another file; that is the one
  // question here.
  if (!ReportSaveResult(
          kpx::SaveRecordFile(LocalPath(*path), record_, kpx::WriteMode::Replace, nullptr), *path))
    return false;
  // The document takes its new name only after the write has succeeded; on a failure it keeps its
  // old name and stays modified. The name must be set before MarkSaved, which passes it to the
  // comparison.
  fileName_ = *path;
  setWindowTitle(QStringLiteral("TuneKPX - ") + fileName_);
  MarkSaved();
  return true;
}

bool TTuneKpxForm::ReportFileResult(const kpx::RecordFileResult& result, const QString& path) {
  if (result.ok()) return true;
  dialogs_.ShowMessage(result.status == kpx::RecordFileStatus::CannotOpen
                           ? CannotOpenBox(path)
                           : DefaultErrorBox(RecordFileErrorText(result)));
  return false;
}

void TTuneKpxForm::MarkSaved() {
  // Clears all the marks of change together: the flag, the edited controls and process counts, and
  // the Save command. Leaving one out would make the comparison or the menu disagree with
  // Modified().
  modified_ = false;
  edited_.clear();
  editedCounts_.clear();
  whileModified_.SetEnabled(false);
  if (comparison_) comparison_->DocumentSaved(record_, fileName_);
  UpdateComparison();
}

// ---- Load and store orders ----

void TTuneKpxForm::RunLoadOrder() {
  // The caller must have trackChanges_ off throughout. EnableAfterLoad comes last, so the pages
  // open for editing only when they are filled.
  ResetProcessTabs();
  LoadNumericFormatTab();
  LoadCutScribeTab();
  LoadMiscSettingsTab();
  LoadPointProcessTab();
  EnableAfterLoad();
}

bool TTuneKpxForm::RunStoreOrder() {
  // The only store that can fail goes first, so a number that does not convert returns before the
  // other three pages have written to record_.
  if (const auto numbers = StoreNumericFormatTab(); !numbers) {
    dialogs_.ShowMessage(DefaultErrorBox(numbers.error()));
    return false;
  }
  StoreCutScribeTab(record_);
  StorePointProcessTab(record_);
  StoreMiscSettingsTab(record_);
  return true;
}

void TTuneKpxForm::LoadNumericFormatTab() {
  // Load, Store and StoreWhatConverts all take the decimal point from the default locale, so a
  // number is read back with the same sign it was shown with.
  NumericFormat->Load(record_, QLocale().decimalPoint());
}

kpx::Result<void, QString> TTuneKpxForm::StoreNumericFormatTab() {
  return NumericFormat->Store(record_, QLocale().decimalPoint());
}

void TTuneKpxForm::LoadMiscSettingsTab() {
  MiscSettings->Load(record_);
}

void TTuneKpxForm::StoreMiscSettingsTab(kpx::ControllerRecord& record) const {
  MiscSettings->Store(record);
}

void TTuneKpxForm::EnableAfterLoad() {
  for (int i = 0; i < PageControl->count(); ++i) PageControl->widget(i)->setEnabled(true);
  withRecord_.SetEnabled(true);
  // A file just loaded has nothing to save, even if the document it replaced was modified.
  whileModified_.SetEnabled(false);
  for (int i = 0; i < PageControl->count(); ++i) ColourPageText(*PageControl->widget(i));
}

void ShowMainWindow(TTuneKpxForm& form, const std::optional<QString>& file) {
  form.show();
  if (!file) return;
  // Queued, so the window is up (and painted) before a failure box shows.
  const QString path = QFileInfo(*file).absoluteFilePath();
  // The path is copied into the lambda because the call runs after this function has returned.
  // With the form as context, the call is dropped if the form is destroyed first.
  QTimer::singleShot(0, &form, [&form, path] { form.OpenFile(path); });
}

}  // namespace kpx::desktop
