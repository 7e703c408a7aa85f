#include "win/mainForm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QFile>
#include <QKeyEvent>
#include <QLayout>
#include <QLocale>
#include <QMenuBar>
#include <QPrinter>
#include <array>
#include <string_view>

#include "win/messages.h"
#include "win/page_parts.h"
#include "win/radio_group.h"
#include "win/toolbar_icons.h"
#include "win/window_font.h"
#include "win/window_printing.h"

namespace tunekpx {
namespace {

using Form = TTuneKpxForm;
using Handler = void (Form::*)();

constexpr int kClientWidth = 654;
constexpr int kClientHeight = 499;
constexpr int kBevelHeight = 2;
constexpr int kToolBarHeight = 29;

struct MenuSpec {
  QMenu* Form::*menu;
  std::string_view name;
  std::string_view caption;
};

// A caption of "-" is a separator.
struct MenuItemSpec {
  QMenu* Form::*menu;
  QAction* Form::*item;
  std::string_view name;
  std::string_view caption;
  bool enabledAtStart;
  Handler handler;
  const char* shortcut;  // nullptr for none
};

constexpr std::array<MenuSpec, 4> kMenus{{
    {&Form::FileMenuItem, "FileMenuItem", "&File"},
    {&Form::AddMenuItem, "AddMenuItem", "&Add"},
    {&Form::DeleteMenuItem, "DeleteMenuItem", "&Delete"},
    {&Form::HelpMenuItem, "HelpMenuItem", "&Help"},
}};

// The standard desktop shortcuts of the File commands come on top of the
// accelerators (named here, as not every platform theme binds them all).
constexpr const char* kNoKey = nullptr;
// clang-format off
constexpr std::array<MenuItemSpec, 17> kMenuItems{{
  {&Form::FileMenuItem, &Form::Open, "Open", "&Open...", true, &Form::OpenClick, "Ctrl+O"},
  {&Form::FileMenuItem, &Form::N1, "N1", "-", true, nullptr, kNoKey},
  {&Form::FileMenuItem, &Form::FileSave, "FileSave", "&Save", false, &Form::FileSaveClick, "Ctrl+S"},
  {&Form::FileMenuItem, &Form::SaveAs, "SaveAs", "Save &As...", false, &Form::SaveAsClick, "Ctrl+Shift+S"},
  {&Form::FileMenuItem, &Form::N2, "N2", "-", true, nullptr, kNoKey},
  {&Form::FileMenuItem, &Form::FilePrint, "FilePrint", "&Print", false, &Form::FilePrintClick, "Ctrl+P"},
  {&Form::FileMenuItem, &Form::N3, "N3", "-", true, nullptr, kNoKey},
  {&Form::FileMenuItem, &Form::ExitMenuItem, "ExitMenuItem", "E&xit", true, &Form::ExitMenuItemClick, "Ctrl+Q"},
  {&Form::AddMenuItem, &Form::AddCut, "AddCut", "&Cut Process", false, &Form::AddCutClick, kNoKey},
  {&Form::AddMenuItem, &Form::AddMark, "AddMark", "&Scribe Process", false, &Form::AddMarkClick, kNoKey},
  {&Form::AddMenuItem, &Form::N4, "N4", "-", true, nullptr, kNoKey},
  {&Form::AddMenuItem, &Form::AddPointProcess, "AddPointProcess", "&Point Process", false, &Form::AddPointProcessClick, kNoKey},
  {&Form::DeleteMenuItem, &Form::DelCutProcess, "DelCutProcess", "&Cut Process", false, &Form::DelCutProcessClick, kNoKey},
  {&Form::DeleteMenuItem, &Form::DelMarkProcess, "DelMarkProcess", "&Scribe Process", false, &Form::DelMarkProcessClick, kNoKey},
  {&Form::DeleteMenuItem, &Form::N5, "N5", "-", true, nullptr, kNoKey},
  {&Form::DeleteMenuItem, &Form::DelPointProcess, "DelPointProcess", "&Point Process", false, &Form::DelPointProcessClick, kNoKey},
  {&Form::HelpMenuItem, &Form::AboutTuneKPX1, "AboutTuneKPX1", "&About TuneKPX...", true, &Form::AboutTuneKPX1Click, kNoKey},
}};
// clang-format on

struct ToolButtonSpec {
  QToolButton* Form::*button;
  std::string_view name;
  std::string_view hint;
  ToolIcon icon;
  bool enabledAtStart;
  Handler handler;
};

constexpr std::array<ToolButtonSpec, 3> kToolButtons{{
    {&Form::OpenButton, "OpenButton", "Open KPX file", ToolIcon::Open, true, &Form::OpenClick},
    {&Form::FileSaveBtn, "FileSaveBtn", "Save KPX file", ToolIcon::Save, false,
     &Form::FileSaveClick},
    {&Form::PrintBtn, "PrintBtn", "Print", ToolIcon::Print, false, &Form::FilePrintClick},
}};

struct TabSpec {
  QWidget* Form::*page;
  std::string_view name;
  std::string_view caption;
};

constexpr std::array<TabSpec, 4> kTabs{{
    {&Form::NumericFormatTab, "NumericFormatTab", "Numeric Format"},
    {&Form::CutMarkTab, "CutMarkTab", "Cutting/Scribing"},
    {&Form::CodesTab, "CodesTab", " Point Process Codes"},
    {&Form::MiscSetTab, "MiscSetTab", "Misc. Settings"},
}};

// The File menu's items by position.
constexpr int kSaveItem = 2;
constexpr int kSaveAsItem = 3;
constexpr int kPrintItem = 5;

// Both file dialogs.
const QString kKpxFilter = QStringLiteral("KPX files (*.kpx)|*.KPX");
const QString kKpxExtension = QStringLiteral("KPX");

std::string LocalPath(const QString& path) {
  return QFile::encodeName(path).toStdString();
}

}  // namespace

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

  BuildMenus();
  BuildClientArea();
  ConnectChangeHandlers();

  layout()->setSizeConstraint(QLayout::SetFixedSize);
  adjustSize();
  CentreOnScreen(*this);
}

TTuneKpxForm::~TTuneKpxForm() = default;

void TTuneKpxForm::BuildMenus() {
  for (const MenuSpec& m : kMenus) {
    this->*m.menu = menuBar()->addMenu(Caption(m.caption));
    (this->*m.menu)->setObjectName(Caption(m.name));
  }
  for (const MenuItemSpec& i : kMenuItems) {
    QAction* item = i.caption == "-" ? (this->*i.menu)->addSeparator()
                                     : (this->*i.menu)->addAction(Caption(i.caption));
    item->setObjectName(Caption(i.name));
    item->setEnabled(i.enabledAtStart);
    if (i.shortcut) item->setShortcut(QKeySequence(QString::fromLatin1(i.shortcut)));
    if (i.handler) connect(item, &QAction::triggered, this, i.handler);
    this->*i.item = item;
  }
}

void TTuneKpxForm::BuildClientArea() {
  auto* client = new QWidget(this);
  client->setFixedSize(kClientWidth, kClientHeight);
  setCentralWidget(client);

  Bevel1 = new QFrame(client);
  Bevel1->setObjectName(QStringLiteral("Bevel1"));
  Bevel1->setFrameStyle(QFrame::HLine | QFrame::Sunken);
  Bevel1->setGeometry(0, 0, kClientWidth, kBevelHeight);

  ToolBar = new QToolBar(client);
  ToolBar->setObjectName(QStringLiteral("ToolBar"));
  ToolBar->setGeometry(0, kBevelHeight, kClientWidth, kToolBarHeight);
  ToolBar->setIconSize(QSize(16, 16));
  ToolBar->setMovable(false);
  for (const ToolButtonSpec& b : kToolButtons) {
    auto* button = new QToolButton(ToolBar);
    button->setObjectName(Caption(b.name));
    button->setIcon(ToolBarIcon(b.icon));
    button->setToolTip(Caption(b.hint));
    button->setAutoRaise(true);
    button->setEnabled(b.enabledAtStart);
    connect(button, &QToolButton::clicked, this, b.handler);
    ToolBar->addWidget(button);
    this->*b.button = button;
  }

  const int pageTop = kBevelHeight + kToolBarHeight;
  PageControl = new QTabWidget(client);
  PageControl->setObjectName(QStringLiteral("PageControl"));
  PageControl->setGeometry(0, pageTop, kClientWidth, kClientHeight - pageTop);
  PageControl->setUsesScrollButtons(false);
  for (const TabSpec& t : kTabs) {
    auto* page = new QWidget;
    page->setObjectName(Caption(t.name));
    page->setEnabled(false);
    PageControl->addTab(page, Caption(t.caption));
    this->*t.page = page;
  }
  for (int i = 0; i < PageControl->count(); ++i) GreyPageText(*PageControl->widget(i));
  NumericFormat.emplace(NumericFormatTab);
  CutScribe.emplace(*CutMarkTab);
  PointProcesses.emplace(*CodesTab);
  MiscSettings.emplace(*MiscSetTab);
}

void TTuneKpxForm::ConnectChangeHandlers() {
  for (const auto& boxes : {NumericFormat->EditBoxes(), CutScribe->EditBoxes(),
                            PointProcesses->EditBoxes(), MiscSettings->EditBoxes()})
    for (LimitedEdit* box : boxes)
      connect(box, &QLineEdit::textChanged, this, &TTuneKpxForm::EditR1C1B1Change);
  for (const auto& boxes :
       {CutScribe->CodeBoxes(), PointProcesses->CodeBoxes(), MiscSettings->EditBoxes()})
    for (LimitedEdit* box : boxes) AttachInsertLineFeed(box);
  for (const auto& groups : {NumericFormat->RadioGroups(), MiscSettings->RadioGroups()})
    for (RadioGroup* group : groups)
      connect(group, &RadioGroup::itemIndexChanged, this, &TTuneKpxForm::RadGroupImpDecClick);
}

void TTuneKpxForm::AttachInsertLineFeed(LimitedEdit* box) {
  box->installEventFilter(this);
}

// ---- Window events ----

void TTuneKpxForm::showEvent(QShowEvent* event) {
  if (!event->spontaneous()) FormShow();
  QMainWindow::showEvent(event);
}

void TTuneKpxForm::closeEvent(QCloseEvent* event) {
  event->setAccepted(FormCloseQuery());
}

bool TTuneKpxForm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    if (auto* box = qobject_cast<LimitedEdit*>(watched)) {
      const auto* key = static_cast<QKeyEvent*>(event);
      if (InsertLineFeed(box, key->key(), key->modifiers())) return true;
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

void TTuneKpxForm::FormShow() {
  trackChanges_ = 0;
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
  if ((modifiers & ~Qt::KeypadModifier) != Qt::ControlModifier) return false;
  const QString text = box->text();
  if (text.size() >= box->typingLimit()) return true;
  const int caret = box->cursorPosition();
  box->setText(text + u'\n');
  box->setCursorPosition(caret + 1);
  return true;
}

// ---- Change handlers ----

void TTuneKpxForm::EditR1C1B1Change() {
  if (trackChanges_ == 0) return;
  modified_ = true;
  FileSaveBtn->setEnabled(true);
  SetMenuItemEnabled(FileMenuItem, kSaveItem, true);
}

void TTuneKpxForm::RadGroupImpDecClick() {
  EditR1C1B1Change();
}

// ---- Commands ----

void TTuneKpxForm::OpenClick() {
  if (!QueryUnsavedChanges()) return;
  const std::optional<QString> path = dialogs_.ChooseFile(
      {FileDialogKind::Open, kKpxFilter, kKpxExtension, kHideReadOnly | kEnableSizing});
  if (path) OpenFile(*path);
}

void TTuneKpxForm::OpenFile(const QString& path) {
  // Read into a scratch record, so a short or unreadable file leaves the
  // document exactly as it was.
  kpx::ControllerRecord scratch;
  if (!ReportFileResult(kpx::ReadRecordFile(LocalPath(path), scratch, kpx::ReadLength::RequireWhole,
                                            kpx::OpenAccess::ReadWrite),
                        path))
    return;
  record_ = scratch;
  fileName_ = path;
  setWindowTitle(QStringLiteral("TuneKPX - ") + fileName_);
  modified_ = false;

  trackChanges_ = 0;
  PageControl->setCurrentWidget(NumericFormatTab);
  RunLoadOrder();
  trackChanges_ = 1;
}

void TTuneKpxForm::FileSaveClick() {
  SaveDocument();
}

void TTuneKpxForm::SaveAsClick() {
  SaveDocumentAs();
}

// Four jobs of one page each, in tab order, each a picture of the client
// area with that page in front.  A failure ends the loop on the page where
// it happened; the cursor is given back in every case, so no hourglass
// outlives the command.
void TTuneKpxForm::FilePrintClick() {
  if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  if (!dialogs_.ChoosePrinter(*printer_)) return;
  const int remembered = PageControl->currentIndex();
  setCursor(Qt::WaitCursor);
  for (int page = 0; page < PageControl->count(); ++page) {
    PageControl->setCurrentIndex(page);
    if (const PrintResult job = PrintPicture(*printer_, *centralWidget(), page + 1); job.failed()) {
      unsetCursor();
      dialogs_.ShowMessage(DefaultErrorBox(job.failure()));
      return;
    }
  }
  PageControl->setCurrentIndex(remembered);
  unsetCursor();
}

void TTuneKpxForm::ExitMenuItemClick() {
  if (!QueryUnsavedChanges()) return;
  modified_ = false;
  close();
}

void TTuneKpxForm::AboutTuneKPX1Click() {
  if (aboutForm_) dialogs_.ShowModal(*aboutForm_);
}

bool TTuneKpxForm::QueryUnsavedChanges() {
  if (!modified_) return true;
  switch (dialogs_.ShowMessage(UnsavedChangesPrompt(fileName_))) {
    case MessageAnswer::Yes:
      return SaveDocument();
    case MessageAnswer::No:
      return true;
    default:
      return false;
  }
}

bool TTuneKpxForm::SaveDocument() {
  if (!RunStoreOrder()) return false;
  if (!ReportFileResult(
          kpx::WriteRecordFile(LocalPath(fileName_), record_, kpx::WriteMode::InPlace), fileName_))
    return false;
  MarkSaved();
  return true;
}

bool TTuneKpxForm::SaveDocumentAs() {
  const std::optional<QString> path =
      dialogs_.ChooseFile({FileDialogKind::Save, kKpxFilter, kKpxExtension,
                           kOverwritePrompt | kHideReadOnly | kEnableSizing});
  if (!path) return false;
  if (!RunStoreOrder()) return false;
  if (!ReportFileResult(kpx::WriteRecordFile(LocalPath(*path), record_, kpx::WriteMode::Replace),
                        *path))
    return false;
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
  modified_ = false;
  FileSaveBtn->setEnabled(false);
  SetMenuItemEnabled(FileMenuItem, kSaveItem, false);
}

// ---- Load and store orders ----

void TTuneKpxForm::RunLoadOrder() {
  ResetProcessTabs();
  LoadNumericFormatTab();
  LoadCutScribeTab();
  LoadMiscSettingsTab();
  LoadPointProcessTab();
  EnableAfterLoad();
}

bool TTuneKpxForm::RunStoreOrder() {
  if (const StoreResult numbers = StoreNumericFormatTab(); numbers.failed()) {
    dialogs_.ShowMessage(DefaultErrorBox(numbers.conversionError()));
    return false;
  }
  StoreCutScribeTab();
  StorePointProcessTab();
  StoreMiscSettingsTab();
  return true;
}

void TTuneKpxForm::LoadNumericFormatTab() {
  NumericFormat->Load(record_, QLocale().decimalPoint());
}

StoreResult TTuneKpxForm::StoreNumericFormatTab() {
  return NumericFormat->Store(record_, QLocale().decimalPoint());
}

void TTuneKpxForm::LoadMiscSettingsTab() {
  MiscSettings->Load(record_);
}

void TTuneKpxForm::StoreMiscSettingsTab() {
  MiscSettings->Store(record_);
}

void TTuneKpxForm::EnableAfterLoad() {
  for (int i = 0; i < PageControl->count(); ++i) PageControl->widget(i)->setEnabled(true);
  SetMenuItemEnabled(FileMenuItem, kSaveAsItem, true);
  SetMenuItemEnabled(FileMenuItem, kPrintItem, true);
  SetMenuItemEnabled(FileMenuItem, kSaveItem, false);
  FileSaveBtn->setEnabled(false);
  PrintBtn->setEnabled(true);
  const QColor windowText = QApplication::palette().color(QPalette::Active, QPalette::WindowText);
  for (int i = 0; i < PageControl->count(); ++i)
    ColourPageText(*PageControl->widget(i), windowText);
}

void TTuneKpxForm::SetMenuItemEnabled(QMenu* menu, int position, bool enabled) {
  menu->actions().at(position)->setEnabled(enabled);
}

}  // namespace tunekpx
