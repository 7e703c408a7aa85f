// The document lifecycle driven through the real window: the state table,
// the unsaved-changes prompt, every failure path with its text, the load and
// store orders, byte round trips of the sample records and the three mends
// (no mixed document after a failed read, no dropped edits after a failed
// save, untouched doubles keep their stored bytes).

#include <QFile>
#include <QLocale>
#include <QToolButton>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "tests/support/scoped_file_size_limit.h"
#include "win/tests/window_fixture.h"
#include "win/widgets/byte_text.h"

namespace kpx::desktop {
namespace {

using kpx::Field;

// The stream is local, so its destructor flushes and closes the file before the caller goes on to
// open it in the window. Binary mode keeps a 0x0A byte in a record from being translated, and
// trunc drops whatever a file of the same name held before.
void WriteBytes(const QString& path, const Bytes& bytes) {
  std::ofstream out(path.toStdString(), std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

// Reads the sample from the samples directory afresh at each call. The tests save only over
// copies, so this is the reference a saved file is compared with.
Bytes Sample(const char* name) {
  return ReadBytes(QStringLiteral(KPX_SAMPLES_DIR "/") + name);
}

// Needs at least kRecordSize bytes, as copy_n reads that many without a check. Bytes behind them,
// such as the tail of a longer file, are dropped.
kpx::ControllerRecord RecordOf(const Bytes& bytes) {
  kpx::ControllerRecord r;
  std::copy_n(bytes.begin(), kpx::kRecordSize, r.bytes.begin());
  return r;
}

// Turns a record changed in a test back into file contents for Place, or into the bytes a saved
// file should equal. The result is exactly one record long.
Bytes BytesOf(const kpx::ControllerRecord& r) {
  return Bytes(r.bytes.begin(), r.bytes.end());
}

// The document states and what the window offers in each.
enum class State { Empty, Unchanged, Modified };
// One row per State, read by ExpectState. The empty and unchanged rows differ in pages, saveAs and
// print, the unchanged and modified rows in modified and save; trackChanges is 1 as soon as a file
// is loaded.
struct StateRow {
  State state;
  const char* name;
  int trackChanges;
  bool modified;
  bool pages;   // the four tab pages can be used
  bool save;    // File > Save and its button
  bool saveAs;  // File > Save As
  bool print;   // File > Print and its button
};
// clang-format off
constexpr StateRow kStates[]{
  {State::Empty,     "empty",             0, false, false, false, false, false},
  {State::Unchanged, "loaded, unchanged", 1, false, true,  false, true,  true},
  {State::Modified,  "loaded, modified",  1, true,  true,  true,  true,  true},
};
// clang-format on
static_assert(
    [] {
      // Evaluated at compile time: each row must stand at the index its State converts to, because
      // ExpectState uses the cast state as the subscript. Reordering the enum without the table
      // stops the build instead of checking the wrong row.
      for (std::size_t i = 0; i < std::size(kStates); ++i)
        if (static_cast<std::size_t>(kStates[i].state) != i) return false;
      return true;
    }(),
    "kStates is indexed by State");

// Fixture for the tests below. Copy and Place put a file into dir_, Open, Retype and Save drive
// the window in form_, and dialogs_ hands out the answers queued in advance and records each
// request. An answer therefore has to be pushed before the call that raises the box.
class Document : public WindowTest {
 protected:
  // Gives the test its own copy of a sample to save over, under the sample's name unless another
  // one is passed. The path returned is the one the window should show as its file name and in its
  // title.
  QString Copy(const char* sample, const char* as = nullptr) {
    const QString path = dir_.filePath(as ? as : sample);
    WriteBytes(path, Sample(sample));
    return path;
  }
  // Like Copy, but for contents the test built itself: a changed record, a file cut short, an
  // empty one or one with extra bytes.
  QString Place(const char* name, const Bytes& bytes) {
    const QString path = dir_.filePath(name);
    WriteBytes(path, bytes);
    return path;
  }

  // Checks every column of the state's row against the window.
  void ExpectState(State state) {
    // Relies on the order checked by the static_assert above. The trace adds the row's name to
    // each failure, and the checks are EXPECTs, so one call reports every column that differs.
    const StateRow& row = kStates[static_cast<int>(state)];
    SCOPED_TRACE(row.name);
    EXPECT_EQ(form_->TrackChanges(), row.trackChanges);
    EXPECT_EQ(form_->Modified(), row.modified);
    for (QWidget* page :
         {Find("NumericFormatTab"), Find("CutMarkTab"), Find("CodesTab"), Find("MiscSetTab")})
      EXPECT_EQ(page->isEnabled(), row.pages) << page->objectName().toStdString();
    EXPECT_EQ(Find<QAction>("FileSave")->isEnabled(), row.save);
    EXPECT_EQ(Find<QToolButton>("FileSaveBtn")->isEnabled(), row.save);
    EXPECT_EQ(Find<QAction>("SaveAs")->isEnabled(), row.saveAs);
    EXPECT_EQ(Find<QAction>("FilePrint")->isEnabled(), row.print);
    EXPECT_EQ(Find<QToolButton>("PrintBtn")->isEnabled(), row.print);
  }

  // The last message box, as the operator saw it.
  MessageRequest LastMessage() {
    // Calling back() on an empty vector is undefined, so a missing box is reported here and an
    // empty request returned. ADD_FAILURE is used because the ASSERT macros only work in functions
    // returning void.
    if (dialogs_.messages.empty()) {
      ADD_FAILURE() << "no message box";
      return {};
    }
    return dialogs_.messages.back();
  }

  // The test framework builds a new fixture for each test, so every test starts with an empty
  // directory, which is removed with its files when the fixture goes.
  QTemporaryDir dir_;
};

TEST_F(Document, StateTableFromEmptyToLoadedModifiedAndSaved) {
  // Empty: nothing can be changed or saved.
  ExpectState(State::Empty);
  // The pages are disabled without a document, so neither the keys nor the click may arrive: the
  // box stays empty and the group stays on item 0.
  QTest::keyClicks(Box("RTDEdit"), "12");
  ClickItem("RadGroupImpDec", 1);
  EXPECT_EQ(Box("RTDEdit")->text(), "");
  EXPECT_TRUE(Find("RadGroupImpDec")->findChildren<QRadioButton*>()[0]->isChecked());
  ExpectState(State::Empty);

  // Loaded and unchanged, although the load set every control.
  const QString path = Copy("SHOP.KPX");
  Open(path);
  ExpectState(State::Unchanged);
  EXPECT_EQ(form_->FileName(), path);
  EXPECT_EQ(form_->windowTitle(), "TuneKPX - " + path);
  // Being enabled is not enough: the page's text colour must also be the application's normal one
  // once a document is loaded.
  EXPECT_EQ(Find("NumericFormatTab")->palette().color(QPalette::WindowText),
            QApplication::palette().color(QPalette::WindowText));
  EXPECT_EQ(Box("RTDEdit")->text(), "6.00");

  // Typing marks the document modified; saving clears it.
  Retype("MAREdit", "0.02");
  ExpectState(State::Modified);
  Save();
  ExpectState(State::Unchanged);
  EXPECT_EQ(kpx::GetDouble(RecordOf(ReadBytes(path)), Field::MinArcRadius), 0.02);

  // A radio click marks it too, and going back to "No" leaves it modified.
  ClickItem("RadGroupImpDec", 1);
  ExpectState(State::Modified);
  // This save stores item 1. The three clicks then leave it, return to it and leave it again, and
  // passing through the stored item must not end in an unchanged document.
  Save();
  ClickItem("RadGroupImpDec", 0);
  ClickItem("RadGroupImpDec", 1);
  ClickItem("RadGroupImpDec", 0);
  ExpectState(State::Modified);
  // Both saves above succeeded, and a successful save shows no box.
  EXPECT_TRUE(dialogs_.messages.empty());
}

TEST_F(Document, FileDialogsGetTheFilterExtensionAndOptions) {
  const QString path = Copy("SHOP.KPX");
  Open(path);
  SaveAs(dir_.filePath("NEW.KPX"));
  // An ASSERT, because the two subscripts below would run past the end if a dialog had not been
  // asked for.
  ASSERT_EQ(dialogs_.fileRequests.size(), 2u);
  const FileDialogRequest& open = dialogs_.fileRequests[0];
  EXPECT_EQ(open.kind, FileDialogKind::Open);
  EXPECT_EQ(open.filter, "KPX files (*.kpx)|*.KPX");
  EXPECT_EQ(open.defaultExtension, "KPX");
  EXPECT_EQ(open.options, kHideReadOnly | kEnableSizing);
  const FileDialogRequest& save = dialogs_.fileRequests[1];
  EXPECT_EQ(save.kind, FileDialogKind::Save);
  EXPECT_EQ(save.filter, "KPX files (*.kpx)|*.KPX");
  EXPECT_EQ(save.defaultExtension, "KPX");
  // Save As differs from Open by kOverwritePrompt alone; filter, extension and the other two
  // options are the same.
  EXPECT_EQ(save.options, kOverwritePrompt | kHideReadOnly | kEnableSizing);
}

TEST_F(Document, LoadSetsTheControlsInTheFixedOrder) {
  kpx::ControllerRecord r = RecordOf(Sample("SHOP.KPX"));
  // A line edit given the text it already holds sends no textChanged, and a control without a
  // signal would be missing from the list. The values set here move the controls away from what
  // they show before the load; RadGroupImpDec, for one, stands on item 0 while there is no
  // document.
  kpx::SetInt16(r, Field::ImpliedDecimals, 1);
  kpx::SetInt16(r, Field::FeedImpliedDecimals, 1);
  kpx::SetInt16(r, Field::FeedShiftMetric, 9);
  const QString path = Place("ORDER.KPX", BytesOf(r));

  QStringList order;
  for (const NumericControl& c : NumericFormatLayout()) {
    // Only the pointer is passed, not a length, so the names in the layout must end in a NUL.
    QObject* control = Find<QObject>(c.name.data());
    const QString name = control->objectName();
    // Whatever is not a line edit is cast to RadioGroup unchecked, so a new kind of control in the
    // layout needs a branch of its own. The name is captured by value because it ends with the
    // loop pass, the list by reference because all handlers share it.
    if (auto* box = qobject_cast<QLineEdit*>(control))
      QObject::connect(box, &QLineEdit::textChanged, [&order, name] { order << name; });
    else
      QObject::connect(static_cast<RadioGroup*>(control), &RadioGroup::itemIndexChanged,
                       [&order, name] { order << name; });
  }
  Open(path);
  // Each of the 22 controls must signal exactly once. The order is not the Tab order:
  // RadGroupFRImpDec is set sixth here, right after RadGroupImpDec, but is the seventeenth stop
  // when tabbing.
  EXPECT_EQ(order, QStringList({"ControllerEdit",
                                "RTDEdit",
                                "MAREdit",
                                "MADEdit",
                                "RadGroupImpDec",
                                "RadGroupFRImpDec",
                                "NormPrecEdit",
                                "NormPrecMetEdit",
                                "XPreIEdit",
                                "XPrecMetEdit",
                                "FeedIEdit",
                                "FeedMetEdit",
                                "XPrecFeedIEdit",
                                "XPrecFeedMetEdit",
                                "NormPreEdit",
                                "NormPreMetEdit",
                                "XPreInchEdit",
                                "XtraPrecMetEdit",
                                "FeedIShiftEdit",
                                "FeedMetShiftEdit",
                                "XPrecFeedIShiftEdit",
                                "XPrecFeedMetShiftEdit"}));
  // The 22 change signals of the load must not count as edits.
  EXPECT_FALSE(form_->Modified());
}

TEST_F(Document, TabWalksThePageInItsOrderAndSkipsTheControllerName) {
  Open(Copy("SHOP.KPX"));
  Box("RTDEdit")->setFocus();
  QStringList walk;
  // As many steps as there are names expected, so every Tab has to reach a new control. If a radio
  // group took two stops, the list would come out one name short.
  for (int i = 0; i < 21; ++i) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    // In a radio group the focus is on a button, not on the group, so the parent's name is
    // recorded. This needs the buttons to be direct children of the group.
    QWidget* control = qobject_cast<QRadioButton*>(focus) ? focus->parentWidget() : focus;
    if (walk.isEmpty() || walk.back() != control->objectName()) walk << control->objectName();
    QTest::keyClick(focus, Qt::Key_Tab);
  }
  walk = walk.mid(0, 21);
  EXPECT_EQ(walk, QStringList({"RTDEdit",
                               "MAREdit",
                               "MADEdit",
                               "RadGroupImpDec",
                               "NormPrecEdit",
                               "NormPrecMetEdit",
                               "XPreIEdit",
                               "XPrecMetEdit",
                               "FeedIEdit",
                               "FeedMetEdit",
                               "NormPreEdit",
                               "NormPreMetEdit",
                               "XPreInchEdit",
                               "XtraPrecMetEdit",
                               "FeedIShiftEdit",
                               "FeedMetShiftEdit",
                               "RadGroupFRImpDec",
                               "XPrecFeedIEdit",
                               "XPrecFeedMetEdit",
                               "XPrecFeedIShiftEdit",
                               "XPrecFeedMetShiftEdit"}));
}

// Tab lands on the selected item of a radio group, whichever it is, so Tab
// then Space changes nothing; the group is one stop, and an arrow key moves
// the selection and the stop with it.
TEST_F(Document, TabLandsOnTheSelectedItemOfARadioGroup) {
  // A radio group with the boxes that come directly before and after it in the Tab order.
  struct Stop {
    const char* before;
    const char* group;
    const char* after;
  };
  // SHOP.KPX: no implied decimals, implied feed-rate decimals.
  const Stop stops[] = {
      {"MADEdit", "RadGroupImpDec", "NormPrecEdit"},
      {"FeedMetShiftEdit", "RadGroupFRImpDec", "XPrecFeedIEdit"},
  };
  Open(Copy("SHOP.KPX"));
  for (const Stop& s : stops) {
    SCOPED_TRACE(s.group);
    auto* group = Find<RadioGroup>(s.group);
    const auto buttons = group->findChildren<QRadioButton*>();
    const int selected = group->itemIndex();
    // Read anew for each group, since the arrow key at the end of the first pass leaves the
    // document modified. Space is then checked against false in the first pass and true in the
    // second.
    const bool modified = form_->Modified();

    Box(s.before)->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // Using the item index as subscript needs findChildren to return the buttons in item order.
    EXPECT_EQ(QApplication::focusWidget(), buttons[selected]);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(group->itemIndex(), selected);
    EXPECT_EQ(form_->Modified(), modified);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), Box(s.after));
    // Going backwards from the box after the group must land on the selected item too, not on the
    // last one.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), buttons[selected]);

    // With two items, 1 - selected is the other one. The first group starts on 0, so Right moves
    // to 1; the second starts on 1, so Left moves to 0.
    const int other = 1 - selected;
    QTest::keyClick(QApplication::focusWidget(), other ? Qt::Key_Right : Qt::Key_Left);
    EXPECT_EQ(group->itemIndex(), other);
    EXPECT_TRUE(form_->Modified());
    Box(s.before)->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), buttons[other]);
  }
}

TEST_F(Document, ExitAndClosingAskNothingWithoutChanges) {
  Find<QAction>("ExitMenuItem")->trigger();
  EXPECT_FALSE(form_->isVisible());
  EXPECT_TRUE(dialogs_.messages.empty());

  // Exit only hid the window, so the same form is shown again and used for the second half.
  Show();
  Open(Copy("SHOP.KPX"));
  EXPECT_TRUE(form_->close());
  EXPECT_TRUE(dialogs_.messages.empty());
}

TEST_F(Document, UnsavedChangesPromptOnOpen) {
  const QString path = Copy("SHOP.KPX");
  const QString other = Copy("ODD.KPX");
  Open(path);
  Retype("RTDEdit", "7.5");

  // Cancel: no dialog, the document and its modified state untouched.
  dialogs_.messageAnswers.push_back(MessageAnswer::Cancel);
  // Called directly instead of through Open, which would also queue a file name; after Cancel no
  // file dialog may appear to use it.
  form_->OpenClick();
  const MessageRequest prompt = LastMessage();
  EXPECT_EQ(prompt.icon, MessageIcon::Warning);
  EXPECT_EQ(prompt.title, "Warning");
  // The break inside the text is a carriage return, not a line feed, and the comparison is exact.
  EXPECT_EQ(prompt.text, "Do you want to save the changes you\rmade to " + path + "?");
  EXPECT_EQ(prompt.buttons, MessageButtons::YesNoCancel);
  EXPECT_TRUE(dialogs_.fileRequests.size() == 1u);  // only the first Open's
  EXPECT_TRUE(form_->Modified());
  EXPECT_EQ(Box("RTDEdit")->text(), "7.5");

  // No, then the dialog cancelled: still nothing lost.
  dialogs_.messageAnswers.push_back(MessageAnswer::No);
  // An empty string is the answer of a file dialog that was cancelled.
  dialogs_.fileAnswers.push_back(QString());
  form_->OpenClick();
  EXPECT_EQ(dialogs_.fileRequests.size(), 2u);
  EXPECT_TRUE(form_->Modified());
  // Answering No must not write: the 7.5 is still only in the box, and the file holds the sample's
  // bytes.
  EXPECT_EQ(ReadBytes(path), Sample("SHOP.KPX"));

  // Yes: saved first, then the other file opens.
  dialogs_.messageAnswers.push_back(MessageAnswer::Yes);
  Open(other);
  // The 7.5 must be in the first file, not in the other one, so the save has to run before the
  // file name changes.
  EXPECT_EQ(kpx::GetDouble(RecordOf(ReadBytes(path)), Field::RapidThreshold), 7.5);
  EXPECT_EQ(form_->FileName(), other);
  EXPECT_FALSE(form_->Modified());
}

TEST_F(Document, UnsavedChangesPromptOnExitAndClose) {
  const QString path = Copy("SHOP.KPX");
  Open(path);
  Retype("NormPreEdit", "7");

  dialogs_.messageAnswers.push_back(MessageAnswer::Cancel);
  EXPECT_FALSE(form_->close());
  EXPECT_TRUE(form_->isVisible());
  // Exit has to go through the same prompt as closing the window, hence one queued answer for each
  // and two messages in all.
  dialogs_.messageAnswers.push_back(MessageAnswer::Cancel);
  Find<QAction>("ExitMenuItem")->trigger();
  EXPECT_TRUE(form_->isVisible());
  EXPECT_EQ(dialogs_.messages.size(), 2u);

  dialogs_.messageAnswers.push_back(MessageAnswer::Yes);
  Find<QAction>("ExitMenuItem")->trigger();
  EXPECT_FALSE(form_->isVisible());
  EXPECT_EQ(dialogs_.messages.size(), 3u);  // closing after Exit asks nothing more
  EXPECT_EQ(kpx::GetInt16(RecordOf(ReadBytes(path)), Field::NormalShiftInch), 7);

  Show();
  Retype("NormPreEdit", "8");
  dialogs_.messageAnswers.push_back(MessageAnswer::No);
  EXPECT_TRUE(form_->close());
  // The 7 comes from the Yes above; the 8 typed after it was given up with No and never reached
  // the file.
  EXPECT_EQ(kpx::GetInt16(RecordOf(ReadBytes(path)), Field::NormalShiftInch), 7);
}

TEST_F(Document, CancellingADialogChangesNothing) {
  const QString path = Copy("SHOP.KPX");
  Open(path);
  Retype("MADEdit", "1");
  // The empty name cancels Save As, which asks nothing about unsaved changes. The Open after it
  // does ask, so it needs an answer for the prompt as well as one for the dialog.
  SaveAs(QString());
  dialogs_.fileAnswers.push_back(QString());
  dialogs_.messageAnswers.push_back(MessageAnswer::No);
  form_->OpenClick();
  ExpectState(State::Modified);
  EXPECT_EQ(form_->FileName(), path);
  EXPECT_EQ(ReadBytes(path), Sample("SHOP.KPX"));
}

TEST_F(Document, OpenFailuresShowTheirTextAndLeaveTheDocumentAsItWas) {
  const QString path = Copy("SHOP.KPX");
  Open(path);
  Retype("ControllerEdit", "Edited");
  // Must be a copy. A reference to the form's record would be compared with itself below and could
  // not show a change.
  const kpx::ControllerRecord before = form_->Record();

  struct Failure {
    QString path;
    MessageRequest box;
  };
  Bytes shortFile = Sample("ODD.KPX");
  // 100 bytes are less than one record, so the file opens but the read runs out. That gives the
  // Stop box titled TuneKPX, while a missing file or a directory fails at opening and gives the
  // Error box.
  shortFile.resize(100);
  const Failure failures[] = {
      {dir_.filePath("MISSING.KPX"),
       {MessageIcon::Error, "Error", dir_.filePath("MISSING.KPX") + " could not be opened",
        MessageButtons::Ok}},
      {dir_.path(),
       {MessageIcon::Error, "Error", dir_.path() + " could not be opened", MessageButtons::Ok}},
      {Place("SHORT.KPX", shortFile),
       {MessageIcon::Stop, "TuneKPX", "Read beyond end of file.", MessageButtons::Ok}},
      {Place("EMPTY.KPX", {}),
       {MessageIcon::Stop, "TuneKPX", "Read beyond end of file.", MessageButtons::Ok}},
  };
  for (const Failure& f : failures) {
    // Needed in each pass, because a failed open leaves the document modified and the next one
    // prompts again.
    dialogs_.messageAnswers.push_back(MessageAnswer::No);  // discard the edit, go on
    Open(f.path);
    const MessageRequest box = LastMessage();
    EXPECT_EQ(box.icon, f.box.icon) << f.path.toStdString();
    EXPECT_EQ(box.title, f.box.title);
    EXPECT_EQ(box.text, f.box.text);
    EXPECT_EQ(box.buttons, MessageButtons::Ok);
    // Nothing of the failed file reached the document.
    EXPECT_EQ(form_->FileName(), path);
    EXPECT_EQ(form_->windowTitle(), "TuneKPX - " + path);
    ExpectState(State::Modified);
    EXPECT_EQ(form_->Record(), before);
    EXPECT_EQ(Box("ControllerEdit")->text(), "Edited");
    EXPECT_EQ(Box("RTDEdit")->text(), "6.00");
  }
  // The next save still writes the first file, with the edit.
  Save();
  EXPECT_EQ(kpx::GetText(RecordOf(ReadBytes(path)), Field::ControllerName), "Edited");
  // The save must go to the first file; the last paths tried stay as they were, here the 100
  // bytes.
  EXPECT_EQ(ReadBytes(dir_.filePath("SHORT.KPX")), shortFile);
}

TEST_F(Document, SaveToADeletedFileFailsAndSaveAsCreatesIt) {
  const QString path = Copy("SHOP.KPX");
  Open(path);
  Retype("RTDEdit", "5");
  QFile::remove(path);
  Save();
  EXPECT_EQ(LastMessage().text, path + " could not be opened");
  EXPECT_EQ(LastMessage().title, "Error");
  ExpectState(State::Modified);
  // Save writes only to a file that exists and must not bring a deleted one back; only Save As
  // creates it.
  EXPECT_FALSE(QFile::exists(path));

  SaveAs(path);
  EXPECT_EQ(ReadBytes(path).size(), kpx::kRecordSize);
  ExpectState(State::Unchanged);
}

// A write the system refuses part way: the run-time error box shows the
// system's text and the document stays modified.
TEST_F(Document, AFailedWriteShowsTheSystemTextAndKeepsTheEdits) {
  const QString path = Copy("SHOP.KPX");
  Open(path);
  Retype("RTDEdit", "5");
  {
    // A file-size limit below one record makes the write fail part way.
    ScopedFileSizeLimit limit(1000);
    // If the limit cannot be set the test ends here, as the save would succeed and prove nothing.
    // The inner block lifts the limit again before the results are read.
    ASSERT_TRUE(limit.set());
    Save();
  }
  EXPECT_EQ(LastMessage().title, "TuneKPX");
  EXPECT_EQ(LastMessage().text, "File too large.");
  // The file must hold the whole old record, not the first 1000 bytes of the new one.
  EXPECT_EQ(ReadBytes(path), Sample("SHOP.KPX"));
  ExpectState(State::Modified);
}

TEST_F(Document, SaveAsMovesTheDocumentAndLaterSavesGoThere) {
  const QString path = Copy("SHOP.KPX");
  const QString moved = dir_.filePath("MOVED.KPX");
  Open(path);
  SaveAs(moved);
  EXPECT_EQ(form_->FileName(), moved);
  EXPECT_EQ(form_->windowTitle(), "TuneKPX - " + moved);
  // Save As on an unchanged document writes the same bytes again. After it the old path is out of
  // use, so the later edit may appear in the moved file only.
  EXPECT_EQ(ReadBytes(moved), Sample("SHOP.KPX"));
  Retype("FeedIShiftEdit", "3");
  Save();
  EXPECT_EQ(kpx::GetInt16(RecordOf(ReadBytes(moved)), Field::FeedShiftInch), 3);
  EXPECT_EQ(ReadBytes(path), Sample("SHOP.KPX"));
}

TEST_F(Document, SaveKeepsTheTailOfALongerFileAndSaveAsWritesTheRecordOnly) {
  Bytes longer = Sample("SHOP.KPX");
  longer.insert(longer.end(), {'T', 'A', 'I', 'L'});
  const QString path = Place("LONG.KPX", longer);
  Open(path);
  Retype("NormPreMetEdit", "4");
  Save();
  Bytes saved = ReadBytes(path);
  // The tails are compared through iterators counted back from both ends, which only matches them
  // up if the sizes agree.
  ASSERT_EQ(saved.size(), longer.size());
  EXPECT_TRUE(std::equal(longer.end() - 4, longer.end(), saved.end() - 4));
  SaveAs(dir_.filePath("WHOLE.KPX"));
  // The expected contents are the saved file without its last four bytes: the edited record, but
  // not the tail, which belonged to the old file.
  EXPECT_EQ(ReadBytes(dir_.filePath("WHOLE.KPX")), Bytes(saved.begin(), saved.end() - 4));
}

TEST_F(Document, AConversionErrorEndsTheSaveHalfWayAndWritesNothing) {
  const QString path = Copy("SHOP.KPX");
  Open(path);
  // The store runs in the order of the load. The name, MADEdit and RadGroupFRImpDec come before
  // NormPrecEdit, which holds the bad text; NormPrecMetEdit and NormPreEdit come after it.
  Retype("ControllerEdit", "New name");
  Retype("MADEdit", "0.5");
  ClickItem("RadGroupFRImpDec", 0);
  Retype("NormPrecEdit", "abc");
  Retype("NormPrecMetEdit", "9.9");
  Retype("NormPreEdit", "77");
  Save();

  const MessageRequest box = LastMessage();
  EXPECT_EQ(box.icon, MessageIcon::Stop);
  EXPECT_EQ(box.title, "TuneKPX");
  EXPECT_EQ(box.text, "'abc' is not a valid floating point value.");
  EXPECT_EQ(ReadBytes(path), Sample("SHOP.KPX"));
  ExpectState(State::Modified);
  EXPECT_EQ(form_->windowTitle(), "TuneKPX - " + path);
  // The fields before the failing box are stored, the ones after it are not.
  const kpx::ControllerRecord& r = form_->Record();
  EXPECT_EQ(kpx::GetText(r, Field::ControllerName), "New name");
  EXPECT_EQ(kpx::GetDouble(r, Field::MinArcDistance), 0.5);
  EXPECT_EQ(kpx::GetInt16(r, Field::FeedImpliedDecimals), 0);
  // Still the sample's 4.2 and 4, not the 9.9 and 77 typed, since the store stopped at 'abc'.
  EXPECT_EQ(kpx::GetDouble(r, Field::NormalPrecisionMetric), 4.2);
  EXPECT_EQ(kpx::GetInt16(r, Field::NormalShiftInch), 4);

  struct BadText {
    const char* box;
    QString text;
    QString message;
  };
  // Covers an empty box of either kind, a number beyond the range of a double (1e999) and a
  // fraction where an integer is needed.
  const BadText bad[] = {
      {"RTDEdit", "", "'' is not a valid floating point value."},
      {"XPrecFeedMetEdit", "1e999", "'1e999' is not a valid floating point value."},
      {"NormPreEdit", "1.5", "'1.5' is not a valid integer value."},
      {"XPrecFeedMetShiftEdit", "", "'' is not a valid integer value."},
  };
  // Takes the 'abc' away, as it would otherwise stop each save below before the box under test is
  // reached. For the same reason each pass puts the good text back at its end.
  Retype("NormPrecEdit", "2.4");
  for (const BadText& b : bad) {
    const QString good = Box(b.box)->text();
    Retype(b.box, b.text);
    SaveAs(dir_.filePath("NEVER.KPX"));
    EXPECT_EQ(LastMessage().text, b.message);
    // The conversion has to fail before the new file is created, and the document must keep its
    // old name.
    EXPECT_FALSE(QFile::exists(dir_.filePath("NEVER.KPX")));
    EXPECT_EQ(form_->FileName(), path);
    Retype(b.box, good);
  }
}

TEST_F(Document, ShiftsStoreTheLowSixteenBitsOfWhatWasTyped) {
  const QString path = Copy("SHOP.KPX");
  Open(path);
  // -3 is 0xFFFD in sixteen bits, stored low byte first as FD FF. $1F and 0x10 are hexadecimal, 31
  // and 16, and the leading blank is accepted. 40000 does not fit a signed 16-bit field and comes
  // back as 40000 - 65536 = -25536.
  Retype("NormPreEdit", "-3");
  Retype("NormPreMetEdit", "$1F");
  Retype("XPreInchEdit", "40000");
  Retype("XtraPrecMetEdit", " 0x10");
  Save();
  const Bytes saved = ReadBytes(path);
  const std::size_t shift = kpx::Offset(Field::NormalShiftInch);
  EXPECT_EQ(saved[shift], 0xFD);
  EXPECT_EQ(saved[shift + 1], 0xFF);
  Open(path);
  EXPECT_EQ(Box("NormPreEdit")->text(), "-3");
  EXPECT_EQ(Box("NormPreMetEdit")->text(), "31");
  EXPECT_EQ(Box("XPreInchEdit")->text(), "-25536");
  EXPECT_EQ(Box("XtraPrecMetEdit")->text(), "16");
}

TEST_F(Document, SampleRecordsComeBackByteForByte) {
  // SHOP.KPX is all plain values: an unchanged save writes it back exactly.
  const QString shop = Copy("SHOP.KPX");
  Open(shop);
  // Save is disabled while nothing has changed, so the shift is typed to 5 and back to its stored
  // 4. The document counts as modified, yet the record is the same.
  Retype("NormPreEdit", "5");
  Retype("NormPreEdit", "4");
  Save();
  EXPECT_EQ(ReadBytes(shop), Sample("SHOP.KPX"));

  // ODD.KPX: unused stretches with patterns, a 20-byte name with no NUL,
  // rounded doubles, -32768; only the flags holding neither 0 nor 1 come
  // back as 0 (the one-byte flag's neighbour untouched).
  const QString odd = Copy("ODD.KPX");
  Open(odd);
  // All 20 bytes must show, one more than can be typed into the box.
  EXPECT_EQ(Box("ControllerEdit")->text(), "20-byte name, no NUL");
  EXPECT_EQ(Box("RTDEdit")->text(), "6.30");
  EXPECT_EQ(Box("MAREdit")->text(), "0.01");
  EXPECT_EQ(Box("NormPrecMetEdit")->text(), "1.2E2");
  EXPECT_EQ(Box("XPreIEdit")->text(), "0.0");
  EXPECT_EQ(Box("XPrecFeedMetShiftEdit")->text(), "-32768");
  EXPECT_TRUE(Find("RadGroupImpDec")->findChildren<QRadioButton*>()[0]->isChecked());
  Retype("FeedMetShiftEdit", "0");  // marks modified without a change of value
  Save();
  const Bytes original = Sample("ODD.KPX");
  const Bytes saved = ReadBytes(odd);
  ASSERT_EQ(saved.size(), original.size());
  std::vector<std::size_t> changed;
  for (std::size_t i = 0; i < saved.size(); ++i)
    if (saved[i] != original[i]) changed.push_back(i);
  using kpx::Offset;
  // The list is in offset order, as the loop found it. A flag that comes back as 0 appears only
  // with the bytes that were not 0 before: both for UnsignedIJ, just the second for PlusOnXY.
  EXPECT_EQ(changed,
            std::vector<std::size_t>({Offset(Field::ImpliedDecimals), Offset(Field::UnsignedIJ),
                                      Offset(Field::UnsignedIJ) + 1, Offset(Field::PlusOnXY) + 1,
                                      Offset(Field::KerfCompIncludesValue)}));
  EXPECT_EQ(kpx::GetInt16(RecordOf(saved), Field::ImpliedDecimals), 0);
}

TEST_F(Document, ControllerNameIsBytesAndTypingStopsAtNineteen) {
  kpx::ControllerRecord r = RecordOf(Sample("SHOP.KPX"));
  // Control codes, a line feed, 0x7F and bytes above it, which are not valid UTF-8. Each must pass
  // through the box as one character and come back as the same byte.
  const std::string odd = "\x01\nA\x7F\x80\xE9\xFF z";
  kpx::SetText(r, Field::ControllerName, odd);
  const QString path = Place("BYTES.KPX", BytesOf(r));
  Open(path);
  EXPECT_EQ(TextToBytes(Box("ControllerEdit")->text()), odd);
  // Types the value already stored, so Save is enabled and the whole file can still be compared
  // with the record.
  Retype("RTDEdit", "6");
  Save();
  EXPECT_EQ(ReadBytes(path), BytesOf(r));

  Retype("ControllerEdit", "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
  EXPECT_EQ(Box("ControllerEdit")->text(), "ABCDEFGHIJKLMNOPQRS");
  Save();
  const Bytes saved = ReadBytes(path);
  const std::size_t name = kpx::Offset(Field::ControllerName);
  EXPECT_EQ(std::string(saved.begin() + name, saved.begin() + name + 19), "ABCDEFGHIJKLMNOPQRS");
  // Of 26 letters the box takes 19, which leaves the last of the field's 20 bytes for the NUL.
  EXPECT_EQ(saved[name + 19], 0);
}

// Every text too wide for its box shows its start after a load, the same
// file opened again included (a box given the text it holds already puts
// its caret at the end all the same), so the pictures printed show it too.
TEST_F(Document, TextsLongerThanTheirBoxShowFromTheirFirstCharacter) {
  kpx::ControllerRecord r = RecordOf(Sample("SHOP.KPX"));
  for (const kpx::FieldInfo& f : kpx::kFields)
    if (f.kind == kpx::FieldKind::Text || f.kind == kpx::FieldKind::TextArray)
      std::fill_n(r.bytes.begin() + f.offset, f.width, 'W');
  kpx::SetDouble(r, Field::RapidThreshold, -1.5e-300);
  kpx::SetInt16(r, Field::LastCutProcess, 2);
  kpx::SetInt16(r, Field::LastScribeProcess, 1);
  kpx::SetInt16(r, Field::LastPointProcess, 4);
  const QString path = Place("WIDE.KPX", BytesOf(r));
  // In the second pass each box is given the text it already holds, with the caret moved to the
  // end by the first pass. No answer is queued for a prompt, as moving the caret is not an edit.
  for (int open = 1; open <= 2; ++open) {
    SCOPED_TRACE(open);
    Open(path);
    int wide = 0;
    for (QLineEdit* box : form_->findChildren<QLineEdit*>()) {
      const bool tooWide = box->fontMetrics().horizontalAdvance(box->text()) > box->width();
      wide += tooWide;
      if (tooWide) {
        EXPECT_EQ(box->cursorPosition(), 0) << box->objectName().toStdString();
      }
      box->end(false);  // the operator looked at the end of each
    }
    // 164 boxes. Without the count the test would also pass if no text were too wide and no caret
    // had been checked.
    EXPECT_EQ(wide, 14 + 84 + 65 + 1);  // every code text, the name
  }
  EXPECT_FALSE(form_->Modified());
}

// Opening the file shown again leaves every box as a first load does,
// whatever the operator did to it: its text, nothing to undo or redo, nothing
// selected, not modified, the caret at the start.
TEST_F(Document, OpeningTheFileShownAgainLeavesEveryBoxAsAFirstLoad) {
  const QString path = Copy("SHOP.KPX");
  Open(path);
  // A box and what the operator does to it. The lambdas capture nothing, so they convert to a
  // plain function pointer.
  struct Case {
    const char* box;
    void (*touch)(QLineEdit&);
  };
  const Case cases[]{
      {"RTDEdit", [](QLineEdit& b) { QTest::keyClicks(&b, "7"); }},
      {"MAREdit",
       [](QLineEdit& b) {
         QTest::keyClicks(&b, "9");
         b.undo();  // the text as loaded, not modified, with a redo
       }},
      {"NormPrecEdit",
       [](QLineEdit& b) {
         QTest::keyClicks(&b, "9");
         QTest::keyClick(&b, Qt::Key_Backspace);  // the text as loaded, modified
       }},
      {"MADEdit", [](QLineEdit& b) { b.selectAll(); }},
      {"EditR1C1B1", [](QLineEdit& b) { b.end(false); }},
      {"EditR1C1B2", [](QLineEdit&) {}},
  };
  std::vector<QString> loaded;
  for (const Case& c : cases) {
    QLineEdit* box = Box(c.box);
    // Taken before the box is touched. With the caret at 0 the typed digit goes in front, so
    // RTDEdit turns from 6.00 into 76.00.
    loaded.push_back(box->text());
    box->setFocus();
    box->setCursorPosition(0);
    c.touch(*box);
  }
  // The digits typed above modified the document, so opening prompts first; No discards them.
  dialogs_.messageAnswers.push_back(MessageAnswer::No);
  Open(path);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].box);
    QLineEdit* box = Box(cases[i].box);
    EXPECT_EQ(box->text(), loaded[i]);
    EXPECT_FALSE(box->isUndoAvailable());
    EXPECT_FALSE(box->isRedoAvailable());
    EXPECT_FALSE(box->hasSelectedText());
    EXPECT_FALSE(box->isModified());
    EXPECT_EQ(box->cursorPosition(), 0);
  }
  EXPECT_FALSE(form_->Modified());
}

TEST_F(Document, UntouchedDoublesKeepTheirStoredBytes) {
  kpx::ControllerRecord r = RecordOf(Sample("SHOP.KPX"));
  // 6.25 shows as 6.30, so converting the text of an untouched box would change the file. The two
  // arc fields get the same 0.015 so that one can be left alone and keep it while the other is
  // edited and takes the typed 0.01.
  kpx::SetDouble(r, Field::RapidThreshold, 6.25);
  kpx::SetDouble(r, Field::MinArcRadius, 0.015);
  kpx::SetDouble(r, Field::MinArcDistance, 0.015);
  kpx::SetDouble(r, Field::FeedPrecisionInch, 150.0);
  const QString path = Place("ROUND.KPX", BytesOf(r));
  Open(path);
  EXPECT_EQ(Box("RTDEdit")->text(), "6.30");
  Retype("MADEdit", "0.01");     // edited: the typed text counts
  Retype("FeedIEdit", "1.5E2");  // edited back to its own display
  Save();
  kpx::ControllerRecord saved = RecordOf(ReadBytes(path));
  EXPECT_EQ(kpx::GetDouble(saved, Field::RapidThreshold), 6.25);
  EXPECT_EQ(kpx::GetDouble(saved, Field::MinArcRadius), 0.015);
  EXPECT_EQ(kpx::GetDouble(saved, Field::MinArcDistance), 0.01);
  EXPECT_EQ(kpx::GetDouble(saved, Field::FeedPrecisionInch), 150.0);

  // After another open the boxes are untouched again.
  Open(path);
  Retype("NormPreEdit", "1");
  Save();
  saved = RecordOf(ReadBytes(path));
  EXPECT_EQ(kpx::GetDouble(saved, Field::RapidThreshold), 6.25);
  // The same text the box shows already, but typed: now it counts and 6.3 replaces the 6.25 that
  // the save before had kept.
  Retype("RTDEdit", "6.30");
  Save();
  EXPECT_EQ(kpx::GetDouble(RecordOf(ReadBytes(path)), Field::RapidThreshold), 6.3);
}

TEST_F(Document, AFailedSaveAfterYesStopsThePromptingCommand) {
  const QString path = Copy("SHOP.KPX");
  Open(path);
  Retype("RTDEdit", "x");

  // A conversion error: neither the open dialog nor closing goes on.
  dialogs_.messageAnswers.push_back(MessageAnswer::Yes);
  form_->OpenClick();
  EXPECT_EQ(LastMessage().text, "'x' is not a valid floating point value.");
  // Still only the request of the first Open, so the failed save ended the command before its file
  // dialog.
  EXPECT_EQ(dialogs_.fileRequests.size(), 1u);
  dialogs_.messageAnswers.push_back(MessageAnswer::Yes);
  Find<QAction>("ExitMenuItem")->trigger();
  EXPECT_TRUE(form_->isVisible());
  EXPECT_TRUE(form_->Modified());

  // " could not be opened" stops them as well.
  Retype("RTDEdit", "5");
  QFile::remove(path);
  dialogs_.messageAnswers.push_back(MessageAnswer::Yes);
  EXPECT_FALSE(form_->close());
  EXPECT_EQ(LastMessage().text, path + " could not be opened");
  dialogs_.messageAnswers.push_back(MessageAnswer::Yes);
  form_->OpenClick();
  EXPECT_EQ(dialogs_.fileRequests.size(), 1u);
  dialogs_.messageAnswers.push_back(MessageAnswer::Yes);
  Find<QAction>("ExitMenuItem")->trigger();
  EXPECT_TRUE(form_->isVisible());
  EXPECT_EQ(Box("RTDEdit")->text(), "5");
  EXPECT_TRUE(form_->Modified());
}

class CommaLocale : public Document {
 protected:
  void SetUp() override {
    // Set before the base class's SetUp, so that the German locale is in force for everything done
    // there.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    Document::SetUp();
  }
  // The default locale belongs to the whole process, so it has to be put back, or later tests
  // expecting texts such as 6.00 would see 6,00.
  void TearDown() override { QLocale::setDefault(QLocale::c()); }
};

TEST_F(CommaLocale, NumbersShowAndParseWithTheRegionalSeparator) {
  const QString path = Copy("SHOP.KPX");
  Open(path);
  EXPECT_EQ(Box("RTDEdit")->text(), "6,00");
  EXPECT_EQ(Box("NormPrecEdit")->text(), "2,4");
  // The decimal point is refused, not read as a comma. The failed save leaves the document
  // modified, so the corrected text can be saved directly.
  Retype("RTDEdit", "6.00");
  Save();
  EXPECT_EQ(LastMessage().text, "'6.00' is not a valid floating point value.");
  Retype("RTDEdit", "6,5");
  Save();
  EXPECT_EQ(kpx::GetDouble(RecordOf(ReadBytes(path)), Field::RapidThreshold), 6.5);
}

TEST_F(Document, CtrlEnterAppendsALineFeedInACodeBox) {
  Open(Copy("SHOP.KPX"));
  // A box limited to 9 characters, made by the test and wired by hand to the form's change handler
  // and line feed command. The page is its parent and deletes it.
  auto* code = new LimitedEdit(9, Characters::Bytes, Find("CutMarkTab"));
  code->setObjectName(QStringLiteral("EditR1C1B1"));
  QObject::connect(code, &QLineEdit::textChanged, form_.get(), &TTuneKpxForm::EditR1C1B1Change);
  form_->AttachInsertLineFeed(code);
  // The page must be in front for the box on it to take the focus.
  Find<QTabWidget>("PageControl")->setCurrentWidget(Find("CutMarkTab"));
  code->setFocus();

  QTest::keyClicks(code, "ABC");
  // Clears the modified state, so the check below can tell that neither Ctrl+Shift+Enter nor plain
  // Enter changed anything.
  Save();
  QTest::keyClick(code, Qt::Key_Home);
  QTest::keyClick(code, Qt::Key_Return, Qt::ControlModifier | Qt::ShiftModifier);
  QTest::keyClick(code, Qt::Key_Return);
  EXPECT_EQ(code->text(), "ABC");
  EXPECT_FALSE(form_->Modified());
  QTest::keyClick(code, Qt::Key_Return, Qt::ControlModifier);
  // The line feed goes to the end of the text although the caret stood at 0; the caret only moves
  // on by one, to 1.
  EXPECT_EQ(code->text(), "ABC\n");
  EXPECT_EQ(code->cursorPosition(), 1);
  EXPECT_TRUE(form_->Modified());
  QTest::keyClick(code, Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier);
  EXPECT_EQ(code->text(), "ABC\n\n");

  // The box is full at 9 characters, so the command must add nothing and cut nothing off.
  code->setText(QStringLiteral("123456789"));
  QTest::keyClick(code, Qt::Key_Return, Qt::ControlModifier);
  EXPECT_EQ(code->text(), "123456789");

  // The Numeric Format boxes do not have the command.
  Find<QTabWidget>("PageControl")->setCurrentWidget(Find("NumericFormatTab"));
  Retype("NormPreEdit", "1");
  QTest::keyClick(Box("NormPreEdit"), Qt::Key_Return, Qt::ControlModifier);
  EXPECT_EQ(Box("NormPreEdit")->text(), "1");
}

}  // namespace
}  // namespace kpx::desktop
