// The main window as laid out: caption, size, font, tool bar, menus, pages
// and every control of the Numeric Format page found by its name.
#include <QApplication>
#include <QFileDialog>
#include <QFontInfo>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

#include "win/about.h"
#include "win/pages/page_colours.h"
#include "win/pages/page_layout.h"
#include "win/qt_operator_dialogs.h"
#include "win/tests/window_fixture.h"
#include "win/widgets/page_label.h"
#include "win/widgets/sunken_box.h"

namespace kpx::desktop {
namespace {

using MainWindowLayout = WindowTest;

// Checks the window as it is first built, with no record loaded: caption, fixed size, font, place
// on the screen and the three bands that fill it.
TEST_F(MainWindowLayout, WindowCaptionSizeAndFont) {
  EXPECT_EQ(form_->windowTitle(), "TuneKPX - <untitled>");
  EXPECT_EQ(form_->centralWidget()->size(), QSize(654, 499));
  EXPECT_EQ(form_->minimumSize(), form_->maximumSize());  // not resizable
  EXPECT_FALSE(form_->windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(form_->windowFlags() & Qt::WindowMinimizeButtonHint);
  // QFont::pixelSize() gives -1 for a font set in points, so this also holds the form to a font
  // sized in pixels, which keeps the fixed layout independent of the screen's resolution.
  EXPECT_EQ(form_->font().pixelSize(), 11);
  // QFontInfo names the family that was really matched, where font().family() would only repeat
  // the one asked for. The check therefore needs that font on the machine that runs the test.
  EXPECT_EQ(QFontInfo(form_->font()).family(), "Liberation Sans");

  // The window is centred with its frame, within the area left free by panels. The tolerance is on
  // |dx| + |dy|, so an offset of 2 and 2 passes and one of 3 and 2 fails.
  const QPoint centre = form_->screen()->availableGeometry().center();
  EXPECT_LE((form_->frameGeometry().center() - centre).manhattanLength(), 4);

  // The bands stack without a gap: 0 + 2 = 2, 2 + 29 = 31 and 31 + 468 = 499, the height of the
  // central widget above. Changing one height means moving each band below it and resizing the
  // window.
  EXPECT_EQ(Find("Bevel1")->geometry(), QRect(0, 0, 654, 2));
  EXPECT_EQ(Find("ToolBar")->geometry(), QRect(0, 2, 654, 29));
  EXPECT_EQ(Find("PageControl")->geometry(), QRect(0, 31, 654, 468));
}

// The rows stand in left-to-right order and give the state with nothing loaded, when opening is
// possible but saving and printing are not.
TEST_F(MainWindowLayout, ToolBarButtonsWithHintsAndTwoLooks) {
  struct Button {
    const char* name;
    const char* hint;
    bool enabled;
  };
  const Button buttons[] = {
      {"OpenButton", "Open KPX file", true},
      {"FileSaveBtn", "Save KPX file", false},
      {"PrintBtn", "Print", false},
  };
  // Starts below zero so that a first button at x = 0 still counts as further right. Each later
  // button must start strictly to the right of the one before it.
  int left = -1;
  for (const Button& b : buttons) {
    auto* button = Find<QToolButton>(b.name);
    EXPECT_EQ(button->toolTip(), b.hint);
    EXPECT_EQ(button->isEnabled(), b.enabled) << b.name;
    EXPECT_GT(button->x(), left) << b.name;  // left to right
    left = button->x();
    const QIcon icon = button->icon();
    // Both looks are compared as images because QImage compares by content. An icon that gave the
    // same picture for both modes would leave the operator no sign that the button is disabled.
    EXPECT_NE(icon.pixmap(16, QIcon::Normal).toImage(), icon.pixmap(16, QIcon::Disabled).toImage());
  }
}

// Walks the table beside the real menus, matching each row to the action at the same position.
// Rows of one menu must stay together and in menu order, and the enabled flags are those of a
// window with no record open.
TEST_F(MainWindowLayout, MenusWithCaptionsPositionsSeparatorsAndShortcuts) {
  struct Item {
    const char* menu;
    const char* name;
    const char* caption;  // "-" is a separator
    bool enabled;
    // An empty sequence stands for no shortcut and is compared as well, so giving such an item a
    // shortcut fails the test.
    QKeySequence shortcut;
  };
  const Item items[] = {
      {"FileMenuItem", "Open", "&Open...", true, QKeySequence("Ctrl+O")},
      {"FileMenuItem", "N1", "-", true, {}},
      {"FileMenuItem", "FileSave", "&Save", false, QKeySequence("Ctrl+S")},
      {"FileMenuItem", "SaveAs", "Save &As...", false, QKeySequence("Ctrl+Shift+S")},
      {"FileMenuItem", "N6", "-", true, {}},
      {"FileMenuItem", "CompareWith", "Compare &With...", false, {}},
      {"FileMenuItem", "CompareWithSaved", "Compare With Sa&ved", false, {}},
      {"FileMenuItem", "N2", "-", true, {}},
      {"FileMenuItem", "FilePrint", "&Print", false, QKeySequence("Ctrl+P")},
      {"FileMenuItem", "N3", "-", true, {}},
      {"FileMenuItem", "ExitMenuItem", "E&xit", true, QKeySequence("Ctrl+Q")},
      {"AddMenuItem", "AddCut", "&Cut Process", false, {}},
      {"AddMenuItem", "AddMark", "&Scribe Process", false, {}},
      {"AddMenuItem", "N4", "-", true, {}},
      {"AddMenuItem", "AddPointProcess", "&Point Process", false, {}},
      {"DeleteMenuItem", "DelCutProcess", "&Cut Process", false, {}},
      {"DeleteMenuItem", "DelMarkProcess", "&Scribe Process", false, {}},
      {"DeleteMenuItem", "N5", "-", true, {}},
      {"DeleteMenuItem", "DelPointProcess", "&Point Process", false, {}},
      {"HelpMenuItem", "AboutTuneKPX1", "&About TuneKPX...", true, {}},
  };
  // The ampersand is part of the text and marks the access key, so moving it to another letter
  // fails here too.
  QStringList bar;
  for (QAction* a : form_->menuBar()->actions()) bar << a->text();
  EXPECT_EQ(bar, QStringList({"&File", "&Add", "&Delete", "&Help"}));

  QString menuName;
  int position = 0;
  for (const Item& item : items) {
    // A new menu name restarts the count. The row for AddCut, for example, is compared with action
    // 0 of AddMenuItem, and N4, two rows on, with action 2.
    if (menuName != item.menu) {
      menuName = item.menu;
      position = 0;
    }
    auto* menu = Find<QMenu>(item.menu);
    // Stops the test before the next line would index past the end of a menu that has fewer
    // actions than the table has rows.
    ASSERT_LT(position, menu->actions().size());
    QAction* action = menu->actions()[position++];
    EXPECT_EQ(action->objectName(), item.name);
    // A separator has only its name and kind checked. The loop moves on before the caption,
    // enabled state and shortcut, so the values in those columns of its row are not read.
    if (QString(item.caption) == "-") {
      EXPECT_TRUE(action->isSeparator()) << item.name;
      continue;
    }
    EXPECT_EQ(action->text(), item.caption);
    EXPECT_EQ(action->isEnabled(), item.enabled) << item.name;
    EXPECT_EQ(action->shortcut(), item.shortcut) << item.name;
  }
}

// Before a load the pages can be looked at but not used: each is disabled and its text colour is
// grey, with the first page in front.
TEST_F(MainWindowLayout, FourPagesInOrderStartDisabledAndGrey) {
  auto* pages = Find<QTabWidget>("PageControl");
  const char* names[] = {"NumericFormatTab", "CutMarkTab", "CodesTab", "MiscSetTab"};
  // Captions are compared exactly, so the blank that opens the third one is part of the expected
  // text.
  const char* captions[] = {"Numeric Format", "Cutting/Scribing", " Point Process Codes",
                            "Misc. Settings"};
  // An assertion, because widget(i) gives a null pointer for a missing page and the loop below
  // uses it at once.
  ASSERT_EQ(pages->count(), 4);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(pages->widget(i)->objectName(), names[i]);
    EXPECT_EQ(pages->tabText(i), captions[i]);
    EXPECT_FALSE(pages->widget(i)->isEnabled());
    // QWidget::palette() takes the widget's present state as its current colour group, so on these
    // disabled pages the colour read is the one for disabled text.
    EXPECT_EQ(pages->widget(i)->palette().color(QPalette::WindowText), QColor(128, 128, 128));
  }
  EXPECT_EQ(pages->currentIndex(), 0);
}

// A press that follows a click within the double-click interval and
// distance reaches the tab bar as a double click alone (QTest::mouseDClick
// on a widget sends just that event).
TEST_F(MainWindowLayout, EveryClickOnATabBringsItsPageForward) {
  auto* pages = Find<QTabWidget>("PageControl");
  QTabBar* tabs = pages->tabBar();
  // These two points lie 2 pixels inside a tab's left and right edges. right(1) and left(2) are
  // thus only a few pixels apart where the tabs adjoin, yet they fall on different tabs.
  const auto left = [&](int tab) { return tabs->tabRect(tab).topLeft() + QPoint(2, 8); };
  const auto right = [&](int tab) { return tabs->tabRect(tab).topRight() + QPoint(-2, 8); };
  const auto centre = [&](int tab) { return tabs->tabRect(tab).center(); };
  struct Case {
    const char* what;
    QPoint first;
    int shownBetween;  // the page the program brings forward between the clicks; -1: none
    QPoint second;
    int expected;
  };
  const Case cases[] = {
      {"the same tab again after the program showed another page", centre(3), 0, centre(3), 3},
      {"the tab beside the one first hit by a near miss", right(1), -1, left(2), 2},
      {"a double click on a tab", centre(2), -1, centre(2), 2},
  };
  for (const Case& c : cases) {
    // Puts the first page in front again, so that no case passes on the page the case before it
    // left showing.
    pages->setCurrentIndex(0);
    QTest::mouseClick(tabs, Qt::LeftButton, {}, c.first);
    if (c.shownBetween >= 0) pages->setCurrentIndex(c.shownBetween);
    // In the first row page 3 is shown, the program goes back to page 0, and this event alone must
    // bring page 3 forward again. In the second row page 1 is showing and the event falls just
    // inside tab 2, so staying on page 1 would fail.
    QTest::mouseDClick(tabs, Qt::LeftButton, {}, c.second);
    EXPECT_EQ(pages->currentIndex(), c.expected) << c.what;
  }
}

TEST_F(MainWindowLayout, NumericFormatControlsByNameAtTheirPlaces) {
  struct Control {
    const char* name;
    QRect geometry;
    int maxLength;  // 0 for a radio group
  };
  // Positions are relative to the page. The eight boxes of each lower column are 24 pixels apart,
  // from 224 to 224 + 7 * 24 = 392, and both columns share the same rows.
  const Control controls[] = {
      {"ControllerEdit", {248, 16, 145, 21}, 19},
      {"RTDEdit", {312, 56, 73, 21}, 5},
      {"MAREdit", {312, 80, 73, 21}, 5},
      {"MADEdit", {312, 104, 73, 21}, 5},
      {"RadGroupImpDec", {184, 144, 97, 41}, 0},
      {"NormPrecEdit", {200, 224, 73, 21}, 5},
      {"NormPrecMetEdit", {200, 248, 73, 21}, 5},
      {"XPreIEdit", {200, 272, 73, 21}, 5},
      {"XPrecMetEdit", {200, 296, 73, 21}, 5},
      {"FeedIEdit", {200, 320, 73, 21}, 5},
      {"FeedMetEdit", {200, 344, 73, 21}, 5},
      {"XPrecFeedIEdit", {200, 368, 73, 21}, 5},
      {"XPrecFeedMetEdit", {200, 392, 73, 21}, 5},
      {"RadGroupFRImpDec", {504, 144, 97, 41}, 0},
      {"NormPreEdit", {512, 224, 73, 21}, 5},
      {"NormPreMetEdit", {512, 248, 73, 21}, 5},
      {"XPreInchEdit", {512, 272, 73, 21}, 5},
      {"XtraPrecMetEdit", {512, 296, 73, 21}, 5},
      {"FeedIShiftEdit", {512, 320, 73, 21}, 5},
      {"FeedMetShiftEdit", {512, 344, 73, 21}, 5},
      {"XPrecFeedIShiftEdit", {512, 368, 73, 21}, 5},
      {"XPrecFeedMetShiftEdit", {512, 392, 73, 21}, 5},
  };
  QWidget* page = Find("NumericFormatTab");
  for (const Control& c : controls) {
    QWidget* w = Find(c.name);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->parentWidget(), page) << c.name;
    EXPECT_EQ(w->geometry(), c.geometry) << c.name;
    // A limit of 0 is the mark that selects this branch. It also guards the cast below, which is
    // valid only for a LimitedEdit, so a box must not be entered in the table with 0.
    if (c.maxLength == 0) {
      auto buttons = w->findChildren<QRadioButton*>();
      ASSERT_EQ(buttons.size(), 2);
      EXPECT_EQ(buttons[0]->text(), "No");
      EXPECT_EQ(buttons[1]->text(), "Yes");
      EXPECT_TRUE(buttons[0]->isChecked());
    } else {
      EXPECT_EQ(static_cast<LimitedEdit*>(w)->typingLimit(), c.maxLength) << c.name;
    }
  }
  // Only the Tab bit of the policy is tested: the Tab key must pass this box by, whatever a click
  // on it does.
  EXPECT_FALSE(Box("ControllerEdit")->focusPolicy() & Qt::TabFocus);

  struct Label {
    const char* text;
    QPoint at;
  };
  // The label of a box sits 2 pixels below the top of that box, as 226 against 224. Some captions
  // occur in both columns, so a text alone does not identify a label.
  const Label labels[] = {
      {"Controller:", {176, 18}},
      {"Rapid Threshold Distance (in.):", {144, 58}},
      {"(0.0 defaults to 6.00)", {392, 58}},
      {"Minimum Arc Radius (in.):", {144, 82}},
      {"(0.0 defaults to 0.01)", {392, 82}},
      {"Minimum Arc Distance (in.):", {144, 106}},
      {"(0.0 defaults to 0.01)", {392, 106}},
      {"Use Implied Decimals:", {56, 168}},
      {"Feedrate Implied Decimals:", {368, 168}},
      {"Decimal Formats:", {56, 200}},
      {"Decimal Shifts Values:", {368, 200}},
      {"Normal Precision / Inch:", {56, 226}},
      {"Normal Precision / Inch:", {368, 226}},
      {"Extra Prec. Feedrate / Metric:", {56, 394}},
      {"Extra Prec. Feedrate / Metric:", {368, 394}},
  };
  for (const Label& l : labels) {
    // Text, position and height must all match on one and the same label; a right text in one
    // place and a right position in another do not add up to a match.
    bool found = false;
    for (QLabel* label : page->findChildren<QLabel*>())
      found |= label->text() == l.text && label->pos() == l.at && label->height() == 17;
    EXPECT_TRUE(found) << l.text;
  }
}

// The labels are sized from one measurement of their text; that must be
// the size each label asks for itself, or a caption would be clipped or a
// heading's background would miss the frame line it covers.
TEST_F(MainWindowLayout, EveryPageLabelIsAsWideAsItsText) {
  int labels = 0;
  for (QWidget* page :
       {Find("NumericFormatTab"), Find("CutMarkTab"), Find("CodesTab"), Find("MiscSetTab")})
    for (QLabel* label : page->findChildren<QLabel*>()) {
      ++labels;
      EXPECT_EQ(label->width(), label->sizeHint().width()) << label->text().toStdString();
      // Two heights are allowed, the fixed 17 or the one the label asks for, while the width has
      // to be exact.
      EXPECT_TRUE(label->height() == 17 || label->height() == label->sizeHint().height())
          << label->text().toStdString();
    }
  // Pages without labels would pass the loop with nothing compared, so at least one must have been
  // seen.
  EXPECT_GT(labels, 0);
}

// The pages' labels paint their text themselves; it must be what a plain
// label paints, grey before a load and in the text colour after it.
TEST_F(MainWindowLayout, TheLabelsLookAsPlainLabels) {
  int labels = 0;
  for (QWidget* page :
       {Find("NumericFormatTab"), Find("CutMarkTab"), Find("CodesTab"), Find("MiscSetTab")})
    for (bool loaded : {false, true}) {
      // The state is set by hand, without a file. The grey pass comes first because the colouring
      // in the second pass would otherwise already be in place when the grey text is compared.
      page->setEnabled(loaded);
      if (loaded) ColourPageText(*page);
      for (PageLabel* label : page->findChildren<PageLabel*>()) {
        ++labels;
        // As a child of the same page it inherits the page's font and disabled state, and the same
        // geometry gives an image of the same size. It is destroyed at the end of each turn,
        // before the next label is compared.
        QLabel plain(label->text(), page);
        plain.setGeometry(label->geometry());
        plain.setAutoFillBackground(label->autoFillBackground());
        EXPECT_EQ(label->grab().toImage(), plain.grab().toImage())
            << label->text().toStdString() << (loaded ? " loaded" : " grey");
      }
    }
  // Each label is counted twice, once grey and once loaded, so more than 100 comparisons take at
  // least 51 labels.
  EXPECT_GT(labels, 100);
}

// The Numeric Format frames paint their own outline; it must be the one Qt
// paints for a sunken box, on a page in use and on a disabled one.
TEST_F(MainWindowLayout, TheFramesLookAsQtDrawsASunkenBox) {
  QWidget* page = Find("NumericFormatTab");
  const QList<SunkenBox*> frames = page->findChildren<SunkenBox*>();
  // The exact count keeps the loops from passing on an empty list, and it has to be changed
  // together with the page when a frame is added or removed.
  ASSERT_EQ(frames.size(), 3);
  for (bool enabled : {false, true}) {
    page->setEnabled(enabled);
    for (SunkenBox* frame : frames) {
      // The reference frame lives for one turn only and shares the page's palette and enabled
      // state, so the two images can differ only in how the outline is painted.
      QFrame qt(page);
      qt.setFrameStyle(QFrame::Box | QFrame::Sunken);
      qt.setGeometry(frame->geometry());
      EXPECT_EQ(frame->grab().toImage(), qt.grab().toImage())
          << frame->width() << "x" << frame->height() << (enabled ? " enabled" : " disabled");
    }
  }
}

// Follows the form from the menu to the modal call and then closes it with its button. The form is
// handed over by pointer and stays owned by the test.
TEST_F(MainWindowLayout, TheAboutBoxIsShownModallyFromTheHelpMenu) {
  TAboutForm about(form_.get());
  form_->SetAboutForm(&about);
  EXPECT_FALSE(about.isVisible());
  Find<QAction>("AboutTuneKPX1")->trigger();
  ASSERT_EQ(dialogs_.modalForms.size(), 1u);
  EXPECT_EQ(dialogs_.modalForms[0], &about);
  EXPECT_EQ(about.windowTitle(), "About");
  // Triggering the menu item only recorded the form in dialogs_, so the test shows it here.
  // Without this the last check would hold for a form that had never been visible.
  about.show();
  QTest::mouseClick(about.OKButton, Qt::LeftButton);
  EXPECT_FALSE(about.isVisible());
}

// The real open dialog: its filter finds both spellings of the extension.
TEST(FileDialogFilter, FindsUpperAndLowerCaseExtensions) {
  // A caption that already ends in a pattern keeps it and gains no second one, while the caption
  // in the next line has none and gets the pattern from behind the bar.
  EXPECT_EQ(QtNameFilter(u"KPX files (*.kpx)|*.KPX"), "KPX files (*.kpx)");
  EXPECT_EQ(QtNameFilter(u"Records|*.rec"), "Records (*.rec)");

  QTemporaryDir dir;
  for (const char* name : {"A.KPX", "b.kpx", "c.txt"}) {
    QFile file(dir.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  QFileDialog dialog;
  // The list view looked up below is a widget of Qt's own dialog, and a native dialog would not
  // contain it.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  PrepareFileDialog(dialog, {FileDialogKind::Open, "KPX files (*.kpx)|*.KPX", "KPX",
                             kHideReadOnly | kEnableSizing, dir.path()});
  EXPECT_EQ(dialog.directory().absolutePath(), QDir(dir.path()).absolutePath());
  EXPECT_EQ(dialog.defaultSuffix(), "KPX");
  auto* list = dialog.findChild<QListView*>(QStringLiteral("listView"));
  ASSERT_NE(list, nullptr);
  QStringList shown;
  // The dialog's file model fills in the background, so the list is read again until two names
  // show, for at most 100 * 20 ms = 2 seconds. It is cleared on each turn because every reading
  // starts from the first row.
  for (int attempt = 0; attempt < 100 && shown.size() < 2; ++attempt) {
    QTest::qWait(20);
    shown.clear();
    for (int row = 0; row < list->model()->rowCount(list->rootIndex()); ++row)
      shown << list->model()->index(row, 0, list->rootIndex()).data().toString();
  }
  // Sorting removes any dependence on the order of the view. The comparison is by character code,
  // which puts the capital A before the small b.
  shown.sort();
  EXPECT_EQ(shown, QStringList({"A.KPX", "b.kpx"}));
}

}  // namespace
}  // namespace kpx::desktop
