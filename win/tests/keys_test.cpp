// The keys and the focus as the operator meets them: Ctrl+PageDown and
// Ctrl+PageUp turn the pages from wherever the focus is, the file dialogs
// start in the open record's folder, and deleting the process column that
// holds the focus hands it to the nearest box of the same page.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <vector>

#include "win/tests/process_fixture.h"
#include "win/widgets/radio_group.h"

namespace kpx::desktop {
namespace {

class Keys : public ProcessPagesTest {
 protected:
  QTabWidget* Pages() { return Find<QTabWidget>("PageControl"); }
  // The key as the operator presses it, wherever the focus is.
  void Press(Qt::Key key) {
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : form_.get(), key, Qt::ControlModifier);
  }
};

TEST_F(Keys, CtrlPageDownAndUpTurnThePagesFromAnywhereInTheWindow) {
  struct Start {
    const char* where;
    bool loaded;       // a file open
    const char* name;  // the control, or its group; nullptr for the tabs
  };
  const Start starts[]{
      {"the tool bar, nothing loaded", false, "OpenButton"},
      {"the tabs, nothing loaded", false, nullptr},
      {"the tool bar", true, "PrintBtn"},
      {"the tabs", true, nullptr},
      {"a box", true, "RTDEdit"},
      {"an option", true, "RadGroupImpDec"},
  };
  const QString record = Place("PAGES.KPX", TaggedRecord('P', 0, -1, -1));
  for (const Start& s : starts) {
    SCOPED_TRACE(s.where);
    if (s.loaded && form_->FileName().isEmpty()) Open(record);
    Pages()->setCurrentIndex(0);
    QWidget* start = s.name ? Find(s.name) : Pages()->tabBar();
    if (auto* group = qobject_cast<RadioGroup*>(start))
      start = group->findChildren<QRadioButton*>().value(0);
    ASSERT_NE(start, nullptr);
    start->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), start);
    // On past the last page to the first and back past the first to the last.
    const std::pair<Qt::Key, int> steps[]{{Qt::Key_PageDown, 1}, {Qt::Key_PageDown, 2},
                                          {Qt::Key_PageUp, 1},   {Qt::Key_PageUp, 0},
                                          {Qt::Key_PageUp, 3},   {Qt::Key_PageDown, 0}};
    for (const auto& [key, page] : steps) {
      Press(key);
      EXPECT_EQ(Pages()->currentIndex(), page);
    }
  }
}

TEST_F(Keys, FileDialogsStartInTheFolderOfTheOpenRecord) {
  const QString first = Place("FIRST.KPX", TaggedRecord('F', 0, -1, -1));
  QTemporaryDir elsewhere;
  const QString moved = elsewhere.filePath("MOVED.KPX");
  auto folderOfNext = [&](const char* command) {
    dialogs_.fileAnswers.push_back(QString());  // cancelled
    Find<QAction>(command)->trigger();
    return QDir(dialogs_.fileRequests.back().folder).absolutePath();
  };
  const char* const open = "Open";
  const char* const commands[]{open, "SaveAs", "CompareWith"};
  EXPECT_EQ(folderOfNext(open), QDir::currentPath()) << "nothing open";
  Open(first);
  for (const char* command : commands)
    EXPECT_EQ(folderOfNext(command), QDir(dir_.path()).absolutePath());
  SaveAs(moved);
  ASSERT_EQ(form_->FileName(), moved);
  for (const char* command : commands)
    EXPECT_EQ(folderOfNext(command), QDir(elsewhere.path()).absolutePath()) << "after Save As";
  ASSERT_TRUE(elsewhere.remove());
  EXPECT_EQ(folderOfNext(open), QDir::currentPath()) << "the record's folder is gone";
}

TEST_F(Keys, DeletingTheFocusedColumnMovesTheFocusToTheNearestBoxOfItsPage) {
  struct Case {
    int lastCut, lastScribe, lastPoint;  // as loaded
    const char* page;
    const char* focused;
    const char* command;
    const char* focusAfter;  // nullptr: the page control's tabs
  };
  const Case cases[]{
      {2, 1, 0, "CutMarkTab", "EditR2C5B2", "DelMarkProcess", "EditR2C4B2"},
      {2, 0, 0, "CutMarkTab", "EditR3C3B3", "DelCutProcess", "EditR3C2B3"},
      {2, 0, 0, "CutMarkTab", "APCol4", "DelMarkProcess", "APCol3"},
      {0, 0, 0, "CutMarkTab", "Process4", "DelMarkProcess", "Process1"},
      {2, 0, 0, "CutMarkTab", "EditR1C1B1", "DelCutProcess", "EditR1C1B1"},  // not in the column
      {0, -1, 1, "CodesTab", "PCEditR1C2B4", "DelPointProcess", "PCEditR1C1B4"},
      {0, -1, 0, "CodesTab", "PCEditR2C1B2", "DelPointProcess", nullptr},
  };
  int file = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.focused);
    Open(Place(qPrintable(QString("F%1.KPX").arg(file++)),
               TaggedRecord('F', c.lastCut, c.lastScribe, c.lastPoint)));
    Pages()->setCurrentWidget(Find(c.page));
    Box(c.focused)->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), Box(c.focused));
    Find<QAction>(c.command)->trigger();
    QWidget* expected = c.focusAfter ? Box(c.focusAfter) : static_cast<QWidget*>(Pages()->tabBar());
    EXPECT_EQ(QApplication::focusWidget(), expected)
        << "focus on "
        << qPrintable(QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                                  : QStringLiteral("nothing"));
  }
}

}  // namespace
}  // namespace kpx::desktop
