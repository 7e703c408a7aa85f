// TuneKPX started with a file: the window opens it as File > Open does with
// that path, and a file that cannot be read shows the box File > Open shows.
#include "win/command_line.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include "win/mainForm.h"
#include "win/tests/scripted_dialogs.h"

namespace kpx::desktop {
namespace {

// Runs the current directory in `directory` for one test.
class InDirectory {
 public:
  // The old directory is read in the initializer, before the body changes it. The current
  // directory belongs to the whole process, so unless the destructor put it back, later tests
  // would resolve relative paths in this folder.
  explicit InDirectory(const QString& directory) : previous_(QDir::currentPath()) {
    QDir::setCurrent(directory);
  }
  ~InDirectory() { QDir::setCurrent(previous_); }

 private:
  QString previous_;
};

QString RtdText(TTuneKpxForm& form) {
  return form.findChild<QLineEdit*>(QStringLiteral("RTDEdit"))->text();
}

TEST(StartedWithAFile, OpensItAsFileOpenDoes) {
  QTemporaryDir dir;
  ASSERT_TRUE(QFile::copy(QStringLiteral(KPX_SAMPLES_DIR "/SHOP.KPX"), dir.filePath("SHOP.KPX")));
  // Declared after dir and so destroyed before it: the process has left the folder by the time
  // QTemporaryDir removes it.
  InDirectory in(dir.path());

  ScriptedDialogs dialogs;
  TTuneKpxForm form(dialogs);
  ShowMainWindow(form, QStringLiteral("SHOP.KPX"));  // relative to the current directory
  const QString path = QDir(dir.path()).absoluteFilePath(QStringLiteral("SHOP.KPX"));
  // The wait runs the event loop, since the title need not have changed yet when ShowMainWindow
  // returns. The checks below rely on the file having been opened by then.
  QTRY_COMPARE(form.windowTitle(), "TuneKPX - " + path);
  EXPECT_EQ(form.FileName(), path);
  EXPECT_EQ(RtdText(form), "6.00");
  EXPECT_EQ(form.findChild<QLineEdit*>(QStringLiteral("ControllerEdit"))->text(), "Shop Table 2");
  EXPECT_TRUE(form.findChild<QWidget*>(QStringLiteral("NumericFormatTab"))->isEnabled());
  EXPECT_FALSE(form.Modified());
  EXPECT_EQ(form.TrackChanges(), 1);
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_TRUE(dialogs.fileRequests.empty());
}

TEST(StartedWithAFile, ShowsTheBoxFileOpenShowsWhenItCannotBeRead) {
  QTemporaryDir dir;
  QFile shortFile(dir.filePath("SHORT.KPX"));
  ASSERT_TRUE(shortFile.open(QIODevice::WriteOnly));
  // At 100 bytes the file exists but ends long before a whole record would, while MISSING.KPX is
  // not there at all.
  shortFile.write(QByteArray(100, 'x'));
  shortFile.close();

  for (const QString& path : {dir.filePath("MISSING.KPX"), dir.filePath("SHORT.KPX")}) {
    SCOPED_TRACE(path.toStdString());
    ScriptedDialogs byMenu;
    // File > Open is run first to give the expected box, so the test holds no wording of its own
    // and compares the two ways for each path.
    TTuneKpxForm opened(byMenu);
    opened.show();
    byMenu.fileAnswers.push_back(path);
    opened.OpenClick();
    ASSERT_EQ(byMenu.messages.size(), 1u);

    ScriptedDialogs byCommandLine;
    TTuneKpxForm started(byCommandLine);
    ShowMainWindow(started, path);
    QTRY_COMPARE(byCommandLine.messages.size(), 1u);
    const MessageRequest& expected = byMenu.messages.front();
    const MessageRequest& shown = byCommandLine.messages.front();
    EXPECT_EQ(shown.icon, expected.icon);
    EXPECT_EQ(shown.title, expected.title);
    EXPECT_EQ(shown.text, expected.text);
    EXPECT_EQ(shown.buttons, expected.buttons);
    // The window stays empty.
    EXPECT_EQ(started.windowTitle(), "TuneKPX - <untitled>");
    EXPECT_TRUE(started.FileName().isEmpty());
    EXPECT_FALSE(started.findChild<QWidget*>(QStringLiteral("NumericFormatTab"))->isEnabled());
    EXPECT_EQ(RtdText(started), "");
  }
}

}  // namespace
}  // namespace kpx::desktop
