// The main window of TuneKPX: the one record in memory, the current file,
// the modified state, the File commands with their prompts and failure
// boxes, the shared change handlers of every page and Ctrl+Enter in the
// code boxes.  Every control has its name as its object name; the window
// keeps only the controls it reaches after it is built.
#pragma once

#include <QMainWindow>
#include <QString>
#include <QTabWidget>
#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <set>

#include "record/kpx_dcl.h"
#include "record/record_save.h"
#include "win/compare/record_comparison.h"
#include "win/menu_commands.h"
#include "win/operator_dialogs.h"
#include "win/pages/misc_settings_page.h"
#include "win/pages/numeric_format_page.h"
#include "win/pages/process_count.h"
#include "win/pages/process_page.h"
#include "win/widgets/limited_edit.h"

class QDialog;
class QPrinter;

namespace kpx::desktop {

class TTuneKpxForm : public QMainWindow, private ComparedDocument {
  Q_OBJECT
 public:
  // Every dialog and message box goes through `dialogs`, which must outlive the window.
  explicit TTuneKpxForm(OperatorDialogs& dialogs, QWidget* parent = nullptr);
  ~TTuneKpxForm() override;

  // The About box that Help > About shows.  Without one the window builds
  // its own when it is first asked for, as building it costs a sixth of
  // start-up.
  void SetAboutForm(QDialog* aboutForm) { aboutForm_ = aboutForm; }

  // Document state.
  const QString& FileName() const { return fileName_; }
  bool Modified() const { return modified_; }
  bool TrackChanges() const { return trackChanges_; }
  const kpx::ControllerRecord& Record() const { return record_; }

  // File > Open and File > Save As, as their menu items give them.
  void OpenClick();
  void SaveAsClick();
  // What Open does once the dialog has given the path: the failure box when
  // the file cannot be read, else the file loaded.
  void OpenFile(const QString& path);
  // The comparison shown, if any.
  RecordComparison* Comparison() const { return comparison_.get(); }

  // The process counters: processes of each kind minus one.
  int LastCut() const { return lastCut_.last(); }
  int LastScribe() const { return lastScribe_.last(); }
  int LastPoint() const { return lastPoint_.last(); }

  // The shared change handler of every edit box.
  void EditR1C1B1Change();

  // Gives a code box the Ctrl+Enter command that appends a line feed.
  void AttachInsertLineFeed(LimitedEdit* box);

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The menus and the tool bar, described in mainForm.cpp: one QAction per
  // command, shared by its menu item and its tool-bar button.
  struct Commands;

  // The other commands of the File and Help menus.
  void FileSaveClick();
  // Compare With... and Compare With Saved: the document as it stands
  // against another file or its own file on disk, in the Differences window.
  void CompareWithClick();
  void CompareWithSavedClick();
  void FilePrintClick();
  void ExitMenuItemClick();
  void AboutTuneKPX1Click();

  // The Add and Delete commands.
  void AddCutClick();
  void AddMarkClick();
  void AddPointProcessClick();
  void DelCutProcessClick();
  void DelMarkProcessClick();
  void DelPointProcessClick();

  // The shared change handler of every radio group.
  void RadGroupImpDecClick();

  void BuildMenus();
  // Keeps a command where the commands that enable it find it.
  void Hold(Availability availability, QAction* item);
  QAction* Item(ProcessItem item) const { return processItems_[static_cast<std::size_t>(item)]; }
  void BuildClientArea();
  void ConnectChangeHandlers();

  void FormShow();
  bool FormCloseQuery();
  bool InsertLineFeed(LimitedEdit* box, int key, Qt::KeyboardModifiers modifiers);

  // The unsaved-changes prompt; false when the command must stop (Cancel,
  // or a save after "Yes" that failed).
  bool QueryUnsavedChanges();
  bool SaveDocument();
  bool SaveDocumentAs();
  // The box for a save that found the lock held or failed; true when saved,
  // and then `saved` is what the next Save compares the file with.
  bool ReportSaveResult(const kpx::SaveResult& saved, const QString& path);
  // Shows the box for a failed file access; true when the access succeeded.
  bool ReportFileResult(const kpx::RecordFileResult& result, const QString& path);
  void MarkSaved();

  // Reads `path` and shows the Differences window; the failure box when the
  // file cannot be read.
  void CompareWithFile(const QString& path, RecordComparison::Against against);
  // The record as a save would write it, without a box for a value that
  // does not convert: those fields are listed in `unconverted`.
  kpx::ControllerRecord DocumentAsItStands(std::vector<kpx::Field>& unconverted) const;
  void UpdateComparison();
  void EndComparison();
  // What the comparison takes across and asks (ComparedDocument).
  void TakeBytes(std::size_t offset, std::span<const std::uint8_t> bytes) override;
  void TakeProcessCount(kpx::Field count, std::int16_t stored) override;
  void Taken() override;
  bool Edited(const QWidget& control) const override { return edited_.count(&control) > 0; }
  bool ProcessesEdited(kpx::Field count) const override { return editedCounts_.count(count) > 0; }

  void RunLoadOrder();
  // False (after the error box) when a value does not convert.
  bool RunStoreOrder();

  void ResetProcessTabs();
  void LoadNumericFormatTab();
  void LoadCutScribeTab();
  void LoadMiscSettingsTab();
  void LoadPointProcessTab();
  void EnableAfterLoad();
  kpx::Result<void, QString> StoreNumericFormatTab();
  // Each into `record`: the window's own, or a scratch copy to compare.
  void StoreCutScribeTab(kpx::ControllerRecord& record) const;
  void StorePointProcessTab(kpx::ControllerRecord& record) const;
  void StoreMiscSettingsTab(kpx::ControllerRecord& record) const;

  // One kind of process as the Add and Delete commands see it.
  struct ProcessKind;
  static const ProcessKind kCutKind, kScribeKind, kPointKind;
  void LoadProcesses(const ProcessKind& kind);
  void AddProcess(const ProcessKind& kind);
  void DeleteProcess(const ProcessKind& kind);

  QTabWidget* PageControl = nullptr;
  QWidget* NumericFormatTab = nullptr;
  // The commands enabled once a file is loaded, and Save, enabled by a change.
  CommandGroup withRecord_;
  CommandGroup whileModified_;
  // The Add and Delete items, by ProcessItem.
  std::array<QAction*, kProcessItems> processItems_{};

  std::optional<NumericFormatPage> NumericFormat;
  std::optional<ProcessPage> CutScribe;
  std::optional<ProcessPage> PointProcesses;
  std::optional<MiscSettingsPage> MiscSettings;

  OperatorDialogs& dialogs_;
  QDialog* aboutForm_ = nullptr;
  // The printer with the settings last chosen in the print dialog, made at
  // the first print: setting one up costs as much as building the window.
  std::unique_ptr<QPrinter> printer_;
  kpx::ControllerRecord record_;
  QString fileName_;
  // What fileName_ held when it was opened or last saved: what a Save
  // compares the file with before it writes over it.
  kpx::RecordFileImage diskImage_;
  bool diskImageSaved_ = false;
  bool modified_ = false;
  bool trackChanges_ = false;
  ProcessCount lastCut_{0, kpx::kMaxCuts - 1};
  ProcessCount lastScribe_{-1, kpx::kMaxScribes - 1};
  ProcessCount lastPoint_{-1, kpx::kMaxPoints - 1};
  std::unique_ptr<RecordComparison> comparison_;
  QMenu* fileMenu_ = nullptr;
  std::optional<QRect> differencesPlace_;
  // The controls, and the kinds of process, changed since the load or save.
  std::set<const QObject*> edited_;
  std::set<kpx::Field> editedCounts_;
};

// Shows the window and, once the message loop runs, opens `file` as File >
// Open does with a chosen path (absolute, as the dialog gives it), failure
// box included; the window then stays empty.
void ShowMainWindow(TTuneKpxForm& form, const std::optional<QString>& file);

}  // namespace kpx::desktop
