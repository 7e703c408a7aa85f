// Nothing lost between writers: Save over a file another program changed
// since it was opened (or last saved) asks first, and each answer leaves the
// bytes it promises; and a number box changed through the accessibility
// interface is saved as one the operator typed into.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QAccessible>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <functional>

#include "win/compare/differences_window.h"
#include "win/tests/window_fixture.h"

namespace kpx::desktop {
namespace {

using kpx::Field;

void WriteBytes(const QString& path, const Bytes& bytes) {
  std::ofstream out(path.toStdString(), std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

kpx::ControllerRecord RecordOf(const Bytes& bytes) {
  kpx::ControllerRecord r;
  std::copy_n(bytes.begin(), kpx::kRecordSize, r.bytes.begin());
  return r;
}

Bytes BytesOf(const kpx::ControllerRecord& r) {
  return Bytes(r.bytes.begin(), r.bytes.end());
}

class ChangedOnDisk : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    path_ = dir_.filePath("SHOP.KPX");
    WriteBytes(path_, ReadBytes(QStringLiteral(KPX_SAMPLES_DIR "/SHOP.KPX")));
    kpx::ControllerRecord other = RecordOf(ReadBytes(path_));
    kpx::SetText(other, Field::EndOfFile, "M02");
    theirs_ = BytesOf(other);
  }
  // Opens the file and changes the document: RapidThreshold 7.
  void OpenAndEdit() {
    Open(path_);
    Retype("RTDEdit", "7");
  }
  double SavedRapidThreshold() const {
    return kpx::GetDouble(RecordOf(ReadBytes(path_)), Field::RapidThreshold);
  }
  QString path_;
  Bytes theirs_;
  QTemporaryDir dir_;
};

TEST_F(ChangedOnDisk, SaveAsksAndEachAnswerLeavesTheFileAsItSays) {
  const struct {
    MessageAnswer answer;
    bool written;
    bool compared;
  } answers[] = {
      {MessageAnswer::Cancel, false, false},
      {MessageAnswer::SaveAnyway, true, false},
      {MessageAnswer::ShowChanges, false, true},
  };
  for (const auto& a : answers) {
    SCOPED_TRACE(static_cast<int>(a.answer));
    WriteBytes(path_, ReadBytes(QStringLiteral(KPX_SAMPLES_DIR "/SHOP.KPX")));
    // The edits the last answer kept are dropped at the open.
    if (form_->Modified()) dialogs_.messageAnswers.push_back(MessageAnswer::No);
    OpenAndEdit();
    WriteBytes(path_, theirs_);
    dialogs_.messages.clear();
    dialogs_.messageAnswers.push_back(a.answer);
    Save();
    ASSERT_EQ(dialogs_.messages.size(), 1u);
    const MessageRequest& asked = dialogs_.messages.front();
    EXPECT_EQ(asked.text, path_ +
                              " has changed on disk since it was opened.\rDo you want to "
                              "save it anyway?");
    EXPECT_EQ(asked.buttons, MessageButtons::SaveAnywayCancelShowChanges);
    EXPECT_EQ(asked.icon, MessageIcon::Warning);
    if (a.written) {
      EXPECT_EQ(SavedRapidThreshold(), 7.0);
      EXPECT_FALSE(form_->Modified());
    } else {
      EXPECT_EQ(ReadBytes(path_), theirs_);
      EXPECT_TRUE(form_->Modified()) << "the document is as it was";
      EXPECT_EQ(Box("RTDEdit")->text(), "7");
    }
    ASSERT_EQ(form_->Comparison() != nullptr, a.compared);
    if (a.compared) {
      // The document against the file as it is now: the two changes.
      const QString report = form_->Comparison()->Window().ReportText();
      EXPECT_TRUE(report.contains("Rapid")) << report.toStdString();
      EXPECT_TRUE(report.contains("\"M02\"")) << report.toStdString();
      form_->Comparison()->Window().close();
    }
  }
}

TEST_F(ChangedOnDisk, SinceItWasLastSavedAndNoQuestionWithoutAChange) {
  OpenAndEdit();
  // A touch is no change.
  std::filesystem::last_write_time(path_.toStdString(),
                                   std::filesystem::file_time_type::clock::now());
  Save();
  EXPECT_TRUE(dialogs_.messages.empty());
  EXPECT_EQ(SavedRapidThreshold(), 7.0);

  Retype("RTDEdit", "8");
  kpx::ControllerRecord other = RecordOf(ReadBytes(path_));
  kpx::SetText(other, Field::EndOfFile, "M02");
  WriteBytes(path_, BytesOf(other));
  dialogs_.messageAnswers.push_back(MessageAnswer::Cancel);
  Save();
  ASSERT_EQ(dialogs_.messages.size(), 1u);
  EXPECT_TRUE(dialogs_.messages.front().text.startsWith(
      path_ + " has changed on disk since it was last saved."));
  EXPECT_EQ(ReadBytes(path_), BytesOf(other));

  // Open reads the file as it is, asking nothing; Save As over another
  // file has the dialog's own question only.
  dialogs_.messageAnswers.push_back(MessageAnswer::No);  // the unsaved-changes prompt
  Open(path_);
  const QString copy = dir_.filePath("COPY.KPX");
  WriteBytes(copy, theirs_);
  dialogs_.messages.clear();
  Retype("RTDEdit", "9");
  SaveAs(copy);
  EXPECT_TRUE(dialogs_.messages.empty());
  EXPECT_EQ(kpx::GetDouble(RecordOf(ReadBytes(copy)), Field::RapidThreshold), 9.0);
}

TEST_F(ChangedOnDisk, ASaveLockHeldByAnotherProgramWritesNothing) {
  OpenAndEdit();
  const int other = ::open(dir_.path().toLocal8Bit().constData(), O_RDONLY | O_DIRECTORY);
  ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
  Save();
  ::close(other);
  ASSERT_EQ(dialogs_.messages.size(), 1u);
  EXPECT_TRUE(dialogs_.messages.front().text.contains("Another program is saving"));
  EXPECT_EQ(ReadBytes(path_), ReadBytes(QStringLiteral(KPX_SAMPLES_DIR "/SHOP.KPX")));
  EXPECT_TRUE(form_->Modified());
}

// Text set through the accessibility interface, as a screen reader's or an
// automation tool's "set text" does, is an edit: Save stores it.  A box
// nobody changed keeps its bytes, also after one was changed and the file
// opened again.
TEST_F(ChangedOnDisk, ABoxChangedThroughTheAccessibilityInterfaceIsSaved) {
  QAccessible::setActive(true);
  kpx::ControllerRecord r = RecordOf(ReadBytes(path_));
  kpx::SetDouble(r, Field::RapidThreshold, 6.25);  // shown as 6.30
  kpx::SetDouble(r, Field::MinArcRadius, 0.015);   // shown as 0.02
  const struct {
    const char* how;
    std::function<void(QAccessibleInterface&)> change;
    double stored;
  } changes[] = {
      {"set text", [](QAccessibleInterface& a) { a.setText(QAccessible::Value, "7.25"); }, 7.25},
      {"replace text",
       [](QAccessibleInterface& a) { a.editableTextInterface()->replaceText(0, 4, "8.5"); }, 8.5},
      {"insert text",
       [](QAccessibleInterface& a) { a.editableTextInterface()->insertText(0, "1"); }, 16.3},
      {"delete text", [](QAccessibleInterface& a) { a.editableTextInterface()->deleteText(3, 4); },
       6.3},
  };
  for (const auto& c : changes) {
    SCOPED_TRACE(c.how);
    WriteBytes(path_, BytesOf(r));
    Open(path_);
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(Box("RTDEdit"));
    ASSERT_NE(face, nullptr);
    ASSERT_NE(face->editableTextInterface(), nullptr);
    c.change(*face);
    EXPECT_TRUE(form_->Modified());
    Save();
    const kpx::ControllerRecord saved = RecordOf(ReadBytes(path_));
    EXPECT_EQ(kpx::GetDouble(saved, Field::RapidThreshold), c.stored);
    EXPECT_EQ(kpx::GetDouble(saved, Field::MinArcRadius), 0.015) << "a box nobody changed";
    // Opened again, the box is unchanged until someone changes it.
    Open(path_);
    Retype("NormPreEdit", "1");
    Save();
    EXPECT_EQ(kpx::GetDouble(RecordOf(ReadBytes(path_)), Field::RapidThreshold), c.stored);
  }
}

}  // namespace
}  // namespace kpx::desktop
