// The Cutting/Scribing and Point Process Codes pages through the real
// window: every box by its name at the place the column and row formulas
// give, the load table for counts in and out of range, the Add and Delete
// commands with their menu rule and modified state, the colours of active
// and disabled columns, the byte rules of the code texts, and the mend for
// counts below their kind's minimum.
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <algorithm>
#include <cstring>

#include "win/tests/process_fixture.h"

namespace kpx::desktop {
namespace {

using kpx::Field;

// ---- Layout, by the formulas: column j at x = 112 + 104 (j - 1), box k of a
// row at y0 + 20 (k - 1), every box 81 x 21.

struct RowSpec {
  // A box's name is prefix, column number, suffix and, in rows of several boxes, the box number:
  // "EditR1C", 3, "B", 1 gives EditR1C3B1. The one-box row "BPCol" with suffix "Edit" gives
  // BPCol2Edit in column 2.
  const char* prefix;
  const char* suffix;
  // Top of the row's first box on the page; further boxes follow 20 below each other. The value 8
  // also marks the row of process names, see ExpectedBoxes.
  int y0;
  int boxes;
  // False drops the row from columns 4 and 5 of the cut page, which hold the scribe processes. The
  // point page ignores it.
  bool scribeHasIt;  // the cut page only
};
const RowSpec kCutRows[] = {
    {"Process", "", 8, 1, true},     {"EditR1C", "B", 40, 3, true},  {"EditR2C", "B", 110, 3, true},
    {"EditR3C", "B", 180, 3, false}, {"EditR4C", "B", 250, 3, true}, {"EditR5C", "B", 320, 3, true},
    {"BPCol", "", 390, 1, true},     {"APCol", "", 410, 1, true},
};
// BPCol and APCol take the suffix "Edit" here, which keeps them apart from the cut page's BPCol1
// and APCol1 when a box is looked up by name from the whole form.
const RowSpec kPointRows[] = {
    {"PCProcess", "", 8, 1, true},    {"PCEditR1C", "B", 40, 4, true},
    {"PCEditR2C", "B", 130, 3, true}, {"PCEditR3C", "B", 200, 3, true},
    {"BPCol", "Edit", 270, 1, true},  {"APCol", "Edit", 290, 1, true},
};

// One box as the window must have it, worked out from the row tables alone, so a mistake in the
// page's own layout can't hide in the expectation.
struct ExpectedBox {
  QString name;
  QRect geometry;
  // Name boxes take no line feed on Ctrl+Enter, so the key test has to tell them from the code
  // boxes.
  bool isName;
};

// Column by column, top to bottom: the tab order too.
std::vector<ExpectedBox> ExpectedBoxes(std::span<const RowSpec> rows, Page page) {
  std::vector<ExpectedBox> boxes;
  for (int j = 1; j <= 5; ++j)
    for (const RowSpec& r : rows) {
      // Columns 4 and 5 leave a gap where the row would be; the rows below keep their y0.
      if (page == Page::CutScribe && j >= 4 && !r.scribeHasIt) continue;
      for (int k = 1; k <= r.boxes; ++k) {
        QString name = QString("%1%2%3").arg(r.prefix).arg(j).arg(r.suffix);
        if (r.boxes > 1) name += QString::number(k);
        // For example, box 2 of "EditR1C" in column 3 lies at x = 112 + 208 = 320 and y = 40 + 20
        // = 60. Boxes are 21 high at a step of 20, so neighbours in a row share one pixel line.
        boxes.push_back({name, QRect(112 + 104 * (j - 1), r.y0 + 20 * (k - 1), 81, 21), r.y0 == 8});
      }
    }
  return boxes;
}

struct LabelSpec {
  const char* name;
  const char* caption;
  // Two pixels below the y0 of the row it labels: "On Seq." at 42 for the row at 40. The left edge
  // is 24 for every label.
  int top;
};
const LabelSpec kCutLabels[] = {
    {"OnSeq", "On Seq.", 42},          {"OffSeq", "Off Seq.", 112},
    {"OffUpSeq", "Off/Up Seq.", 182},  {"OffsetOn", "Offset On", 252},
    {"OffsetOff", "Offset Off", 322},  {"BefProc", "Before Process", 392},
    {"AftProc", "After Process", 412},
};
const LabelSpec kPointLabels[] = {
    {"ActSeqStat", "Activate Seq.", 42},   {"OffStat", "Offset On", 132},
    {"OfOffStat", "Offset Off", 202},      {"BefProcStat", "Before Process", 272},
    {"AftProcStat", "After Process", 292},
};

using ProcessPages = ProcessPagesTest;

// Checks each page against the row tables in both directions: equal totals rule out extra boxes,
// and the lookups by name rule out missing ones.
TEST_F(ProcessPages, EveryBoxByNameAtItsPlaceWithItsLimitInTabOrder) {
  const struct {
    QWidget* page;
    std::vector<ExpectedBox> boxes;
    std::span<const LabelSpec> labels;
  } pages[] = {
      {Find("CutMarkTab"), ExpectedBoxes(kCutRows, Page::CutScribe), kCutLabels},
      {Find("CodesTab"), ExpectedBoxes(kPointRows, Page::Point), kPointLabels},
  };
  // Cut columns have 18 boxes and scribe columns 15, so 3 * 18 + 2 * 15 = 84. Point columns have
  // 13, so 5 * 13 = 65. This guards the tables themselves, since a lost row would otherwise just
  // shrink the test.
  ASSERT_EQ(pages[0].boxes.size(), 84u);
  ASSERT_EQ(pages[1].boxes.size(), 65u);
  for (const auto& p : pages) {
    EXPECT_EQ(p.page->findChildren<LimitedEdit*>().size(), p.boxes.size());
    for (const ExpectedBox& e : p.boxes) {
      auto* box = p.page->findChild<LimitedEdit*>(e.name);
      ASSERT_NE(box, nullptr) << e.name.toStdString();
      EXPECT_EQ(box->geometry(), e.geometry) << e.name.toStdString();
      // A code field is ten bytes long, so nine typed characters leave room for the NUL.
      EXPECT_EQ(box->typingLimit(), 9) << e.name.toStdString();
    }
    // Tab order: the focus chain meets the page's boxes in this order.
    QStringList chain;
    QWidget* w = p.page->findChild<LimitedEdit*>(p.boxes.front().name);
    for (std::size_t i = 0; i < p.boxes.size(); ++i, w = w->nextInFocusChain()) {
      // The focus chain is a ring through the whole window, so labels, tabs and the other page's
      // boxes are stepped over. The loop counts boxes and doesn't look for an end: a wrong order
      // shows up as a differing list.
      while (!qobject_cast<LimitedEdit*>(w) || w->parentWidget() != p.page)
        w = w->nextInFocusChain();
      chain << w->objectName();
    }
    QStringList expected;
    for (const ExpectedBox& e : p.boxes) expected << e.name;
    EXPECT_EQ(chain, expected);

    for (const LabelSpec& l : p.labels) {
      auto* label = p.page->findChild<QLabel*>(l.name);
      ASSERT_NE(label, nullptr) << l.name;
      EXPECT_EQ(label->text(), l.caption);
      EXPECT_EQ(label->pos(), QPoint(24, l.top)) << l.name;
    }
  }
}

TEST_F(ProcessPages, CtrlEnterOnCodeBoxesOnlyAndTheChangeHandlerOnEveryBox) {
  // The counts are the highest index of each kind, so 2, 1 and 4 mean three cuts, two scribes and
  // five points. That fills every column of both pages, and no box is hidden or disabled.
  const QString path = Place("ONE.KPX", TaggedRecord('A', 2, 1, 4));
  Open(path);
  for (const auto& [rows, page] : {std::pair{std::span<const RowSpec>(kCutRows), Page::CutScribe},
                                   {kPointRows, Page::Point}}) {
    for (const ExpectedBox& e : ExpectedBoxes(rows, page)) {
      auto* box = form_->findChild<LimitedEdit*>(e.name);
      // The document is unmodified at this point, so the flag can come only from this box's own
      // change handler.
      box->setText("AB");
      ASSERT_TRUE(form_->Modified()) << e.name.toStdString();
      QTest::keyClick(box, Qt::Key_Return, Qt::ControlModifier);
      EXPECT_EQ(box->text(), e.isName ? "AB" : "AB\n") << e.name.toStdString();
      // Saving clears the modified state for the next box. Without it, the first working handler
      // would cover for the later ones.
      Save();
      EXPECT_FALSE(form_->Modified());
    }
  }
}

// ---- Loading

struct Counts {
  int lastCut, lastScribe, lastPoint;
};

// Pairs the stored counts with the number of processes the pages show. The stored value is clamped
// to its kind's limits (cut 0 to 2, scribe -1 to 1, point -1 to 4) and one is added: 5, 3, 9 gives
// 3, 2, 5 and -3, -2, -7 gives 1, 0, 0.
struct LoadCase {
  int lastCut, lastScribe, lastPoint;  // as stored
  int cuts, scribes, points;           // processes shown
};
// Besides ordinary counts, the cases take in values just outside the limits and both ends of the
// 16-bit range, where adding one before clamping could overflow.
const LoadCase kLoadCases[] = {
    {0, -1, -1, 1, 0, 0},  {1, 0, 2, 2, 1, 3},    {2, 1, 4, 3, 2, 5},
    {0, 0, 0, 1, 1, 1},    {5, 3, 9, 3, 2, 5},    {32767, 32767, 32767, 3, 2, 5},
    {-1, -1, -1, 1, 0, 0}, {-3, -2, -7, 1, 0, 0}, {-32768, -32768, -32768, 1, 0, 0},
};

TEST_F(ProcessPages, LoadShowsFillsColoursAndSetsTheMenusByTheCounts) {
  const QColor white(Qt::white);
  const QColor buttonFace = QApplication::palette().color(QPalette::Button);
  int fileNumber = 0;
  for (const LoadCase& c : kLoadCases) {
    SCOPED_TRACE(testing::Message()
                 << "counts " << c.lastCut << " " << c.lastScribe << " " << c.lastPoint);
    const kpx::ControllerRecord record = TaggedRecord('L', c.lastCut, c.lastScribe, c.lastPoint);
    const QString path = Place(qPrintable(QString("L%1.KPX").arg(fileNumber++)), record);
    Open(path);
    EXPECT_FALSE(form_->Modified());

    // Compares a column's boxes with the record. Because each text is the tag of its own element,
    // a box tied to the wrong element fails even when some text is shown. An unfilled column must
    // be empty, hidden or not.
    auto expectColumn = [&](Page page, int column, bool filled, kpx::ProcessSlot slot) {
      SCOPED_TRACE(testing::Message()
                   << (page == Page::CutScribe ? "cut/scribe" : "point") << " column " << column);
      for (const ProcessBox& b : Column(page, column)) {
        const QString shown = b.box->text();
        EXPECT_EQ(shown.toStdString(), filled ? kpx::GetCode(record, b.offset) : "");
      }
      if (filled) {
        // The first box of a column must be the process name. This ties the column to its slot
        // independently of the offsets the other checks take from the boxes.
        EXPECT_EQ(Column(page, column)[0].offset, kpx::ProcessNameOffset(slot));
      }
    };
    for (int j = 1; j <= 5; ++j) {
      const bool cutColumn = j <= 3;
      // Columns 1 to 3 are cuts and 4 to 5 scribes, each group filled from its left. With one cut
      // and two scribes, columns 1, 4 and 5 show and 2 and 3 don't.
      const bool shown = cutColumn ? j <= c.cuts : j - 3 <= c.scribes;
      EXPECT_EQ(ColumnShown(Page::CutScribe, j), shown) << "cut/scribe column " << j;
      // Cut page column j is slot j - 1, and point column j is slot j + 4: slots 0 to 2 are cuts,
      // 3 and 4 scribes, 5 to 9 points.
      expectColumn(Page::CutScribe, j, shown, j - 1);
      EXPECT_TRUE(ColumnEnabled(Page::CutScribe, j));
      EXPECT_EQ(ColumnBackground(Page::CutScribe, j), white) << "cut/scribe column " << j;

      // Point column 1 stays visible without any point process and is disabled instead, so being
      // shown and being filled are separate questions here.
      const bool pointShown = j == 1 || j <= c.points;
      EXPECT_EQ(ColumnShown(Page::Point, j), pointShown) << "point column " << j;
      expectColumn(Page::Point, j, j <= c.points, j + 4);
    }
    EXPECT_EQ(ColumnEnabled(Page::Point, 1), c.points > 0);
    EXPECT_EQ(ColumnBackground(Page::Point, 1), c.points > 0 ? white : buttonFace);

    // The menu rule: Add is enabled while a column of the kind is free, Delete while the kind is
    // above its minimum. A cut can't go below one process; scribes and points can go down to none.
    EXPECT_EQ(Find<QAction>("AddCut")->isEnabled(), c.cuts < 3);
    EXPECT_EQ(Find<QAction>("DelCutProcess")->isEnabled(), c.cuts > 1);
    EXPECT_EQ(Find<QAction>("AddMark")->isEnabled(), c.scribes < 2);
    EXPECT_EQ(Find<QAction>("DelMarkProcess")->isEnabled(), c.scribes > 0);
    EXPECT_EQ(Find<QAction>("AddPointProcess")->isEnabled(), c.points < 5);
    EXPECT_EQ(Find<QAction>("DelPointProcess")->isEnabled(), c.points > 0);

    // Saved untouched: the counts as read, the shown processes' texts as
    // they were, an empty text (a NUL first) in every other process's texts.
    const QString saved = dir_.filePath("SAVED.KPX");
    SaveAs(saved);
    const kpx::ControllerRecord out = ReadRecord(saved);
    // The record keeps the count as read, so 32767 goes back as 32767 although the pages treated
    // it as the maximum.
    EXPECT_EQ(kpx::GetInt16(out, Field::LastCutProcess), c.lastCut);
    EXPECT_EQ(kpx::GetInt16(out, Field::LastScribeProcess), c.lastScribe);
    EXPECT_EQ(kpx::GetInt16(out, Field::LastPointProcess), c.lastPoint);
    for (kpx::ProcessSlot slot = 0; slot < kpx::kProcessSlots; ++slot) {
      // Whether the slot's process was shown, with the index within its kind compared to that
      // kind's number of processes.
      const bool kept = slot < 3   ? slot < c.cuts
                        : slot < 5 ? slot - 3 < c.scribes
                                   : slot - 5 < c.points;
      for (const GridElement& e : ElementsOfSlot(slot)) {
        if (kept) {
          EXPECT_EQ(kpx::GetCode(out, e.offset), kpx::GetCode(record, e.offset)) << e.offset;
        } else {
          EXPECT_EQ(*out.at(e.offset), 0) << e.offset;
          // Emptying writes just the leading NUL: a tag such as L1394 becomes NUL followed by 1394
          // and its old tail. The nine bytes behind the first must match the record that was
          // loaded.
          EXPECT_TRUE(
              std::equal(out.at(e.offset + 1), out.at(e.offset + 10), record.at(e.offset + 1)))
              << "the bytes behind the NUL of " << e.offset;
        }
      }
    }
  }
}

TEST_F(ProcessPages, ASecondOpenShowsAndSavesNoneOfTheFirstFilesTexts) {
  for (const Counts& second : {Counts{0, -1, -1}, Counts{-4, -2, -3}, Counts{1, 0, 1}}) {
    Open(Place("FIRST.KPX", TaggedRecord('A', 2, 1, 4)));
    Find<QTabWidget>("PageControl")->setCurrentWidget(Find("CutMarkTab"));
    // Makes the document modified, so the second Open goes through the unsaved-changes prompt,
    // which the fixture answers No.
    QTest::keyClicks(form_->findChild<LimitedEdit*>("EditR1C3B1"), "x");  // typed, then dropped
    ASSERT_TRUE(form_->Modified());
    const kpx::ControllerRecord record =
        TaggedRecord('B', second.lastCut, second.lastScribe, second.lastPoint);
    Open(Place("SECOND.KPX", record));
    // Tags of the first file start with A and those of the second with B. The search includes
    // hidden boxes, where a leftover text would go unseen by the operator but still reach the next
    // save.
    for (LimitedEdit* box : Find("CutMarkTab")->findChildren<LimitedEdit*>())
      EXPECT_FALSE(box->text().startsWith('A')) << box->objectName().toStdString();
    for (LimitedEdit* box : Find("CodesTab")->findChildren<LimitedEdit*>())
      EXPECT_FALSE(box->text().startsWith('A')) << box->objectName().toStdString();
    // Shows that the second file did load; empty boxes alone would also pass the checks above.
    EXPECT_EQ(form_->findChild<LimitedEdit*>("Process1")->text().toStdString(),
              Tag('B', kpx::ProcessNameOffset(0)));

    const QString saved = dir_.filePath("OUT.KPX");
    SaveAs(saved);
    const kpx::ControllerRecord out = ReadRecord(saved);
    for (kpx::ProcessSlot slot = 0; slot < kpx::kProcessSlots; ++slot)
      for (const GridElement& e : ElementsOfSlot(slot)) {
        const std::string text = kpx::GetCode(out, e.offset);
        EXPECT_TRUE(text.empty() || text == Tag('B', e.offset)) << e.offset << ": " << text;
      }
  }
}

// ---- Add and Delete

enum Command { AddCut, AddScribe, AddPoint, DelCut, DelScribe, DelPoint };

// Numbers of processes, one more than the highest index held in Counts and returned by LastCut,
// LastScribe and LastPoint.
struct Expect {
  int cuts, scribes, points;
};

TEST_F(ProcessPages, AddAndDeleteShowAndHideColumnsAndKeepTheMenuRule) {
  const struct {
    const char* what;
    Counts start;
    std::vector<Command> steps;
    Expect end;
  } cases[] = {
      {"two cuts added and deleted", {0, -1, -1}, {AddCut, AddCut}, {3, 0, 0}},
      {"back to one cut", {2, -1, -1}, {DelCut, DelCut}, {1, 0, 0}},
      {"the only scribe deleted", {0, 0, -1}, {DelScribe}, {1, 0, 0}},
      {"two scribes", {0, -1, -1}, {AddScribe, AddScribe}, {1, 2, 0}},
      {"the only point deleted", {0, -1, 0}, {DelPoint}, {1, 0, 0}},
      {"points up to five",
       {0, -1, -1},
       {AddPoint, AddPoint, AddPoint, AddPoint, AddPoint},
       {1, 0, 5}},
      {"the fifth point deleted", {0, -1, 4}, {DelPoint}, {1, 0, 4}},
      {"the second of two points deleted", {0, -1, 1}, {DelPoint}, {1, 0, 1}},
  };
  // Indexed by Command, so the order must follow that enum: the three Adds, then the three
  // Deletes, each as cut, scribe, point.
  QAction* items[] = {Find<QAction>("AddCut"),          Find<QAction>("AddMark"),
                      Find<QAction>("AddPointProcess"), Find<QAction>("DelCutProcess"),
                      Find<QAction>("DelMarkProcess"),  Find<QAction>("DelPointProcess")};
  int fileNumber = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Open(Place(qPrintable(QString("AD%1.KPX").arg(fileNumber++)),
               TaggedRecord('A', c.start.lastCut, c.start.lastScribe, c.start.lastPoint)));
    for (Command step : c.steps) {
      // Triggering a disabled QAction does nothing, so without this check a wrongly disabled item
      // would show up only as a wrong end state.
      ASSERT_TRUE(items[step]->isEnabled()) << "step " << step;
      items[step]->trigger();
    }
    EXPECT_EQ(form_->LastCut(), c.end.cuts - 1);
    EXPECT_EQ(form_->LastScribe(), c.end.scribes - 1);
    EXPECT_EQ(form_->LastPoint(), c.end.points - 1);
    for (int j = 1; j <= 5; ++j) {
      EXPECT_EQ(ColumnShown(Page::CutScribe, j), j <= 3 ? j <= c.end.cuts : j - 3 <= c.end.scribes)
          << "cut/scribe column " << j;
      EXPECT_EQ(ColumnShown(Page::Point, j), j == 1 || j <= c.end.points) << "point column " << j;
    }
    EXPECT_EQ(ColumnEnabled(Page::Point, 1), c.end.points > 0);
    EXPECT_EQ(Find<QAction>("AddCut")->isEnabled(), c.end.cuts < 3);
    EXPECT_EQ(Find<QAction>("DelCutProcess")->isEnabled(), c.end.cuts > 1);
    EXPECT_EQ(Find<QAction>("AddMark")->isEnabled(), c.end.scribes < 2);
    EXPECT_EQ(Find<QAction>("DelMarkProcess")->isEnabled(), c.end.scribes > 0);
    EXPECT_EQ(Find<QAction>("AddPointProcess")->isEnabled(), c.end.points < 5);
    EXPECT_EQ(Find<QAction>("DelPointProcess")->isEnabled(), c.end.points > 0);
  }
}

TEST_F(ProcessPages, TheMenusRunTheCommandsFromTheKeyboard) {
  Open(Place("KEYS.KPX", TaggedRecord('A', 0, -1, -1)));
  QTest::keyClick(form_.get(), Qt::Key_A, Qt::AltModifier);
  // An open menu is the active popup and takes the next key itself, which is why the letter goes
  // to the menu and not to the form.
  QWidget* menu = QApplication::activePopupWidget();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu, Find<QMenu>("AddMenuItem"));
  QTest::keyClick(menu, Qt::Key_C);
  EXPECT_EQ(form_->LastCut(), 1);
  QTest::keyClick(form_.get(), Qt::Key_D, Qt::AltModifier);
  menu = QApplication::activePopupWidget();
  ASSERT_NE(menu, nullptr);
  QTest::keyClick(menu, Qt::Key_C);
  EXPECT_EQ(form_->LastCut(), 0);
  EXPECT_FALSE(ColumnShown(Page::CutScribe, 2));
}

TEST_F(ProcessPages, DeletedTextsAreGoneAndOnlyEmptyingTextMarksTheDocumentModified) {
  // Two cuts, one scribe and one point, so each Delete has a process with text to remove.
  const kpx::ControllerRecord record = TaggedRecord('A', 1, 0, 0);
  const QString path = Place("MOD.KPX", record);
  Open(path);

  // Adding marks nothing; deleting the process just added (all empty) neither.
  Find<QAction>("AddCut")->trigger();
  // Takes away the third cut added a line earlier. The counter has stepped up and back but no text
  // was lost, so the document stays unmodified.
  Find<QAction>("DelCutProcess")->trigger();
  Find<QAction>("AddPointProcess")->trigger();
  Find<QAction>("DelPointProcess")->trigger();
  EXPECT_FALSE(form_->Modified());

  // Deleting processes that hold text does; adding them back shows empty boxes.
  for (QAction* del : {Find<QAction>("DelCutProcess"), Find<QAction>("DelMarkProcess"),
                       Find<QAction>("DelPointProcess")}) {
    // Opening again gives an unmodified document for each command; the changes of the previous
    // round are dropped at the prompt.
    Open(path);
    del->trigger();
    EXPECT_TRUE(form_->Modified()) << del->objectName().toStdString();
  }
  Open(path);
  for (QAction* del : {Find<QAction>("DelCutProcess"), Find<QAction>("DelMarkProcess"),
                       Find<QAction>("DelPointProcess")})
    del->trigger();
  Find<QAction>("AddCut")->trigger();
  Find<QAction>("AddMark")->trigger();
  Find<QAction>("AddPointProcess")->trigger();
  // The second cut sits in column 2 and the first scribe in column 4. Each was emptied on Delete,
  // so Add brings back no old text.
  for (int column : {2, 4}) EXPECT_TRUE(ColumnEmpty(Page::CutScribe, column)) << column;
  EXPECT_TRUE(ColumnEmpty(Page::Point, 1));
  EXPECT_TRUE(ColumnEnabled(Page::Point, 1));
  EXPECT_EQ(ColumnBackground(Page::Point, 1), QColor(Qt::white));

  // Saved without typing: the new counts and empty texts in every field of
  // the processes deleted and added again.
  Save();
  const kpx::ControllerRecord out = ReadRecord(path);
  // The counts end where they began, because each kind was stepped down once and up once. The
  // emptied texts are what differs in the file.
  EXPECT_EQ(kpx::GetInt16(out, Field::LastCutProcess), 1);
  EXPECT_EQ(kpx::GetInt16(out, Field::LastScribeProcess), 0);
  EXPECT_EQ(kpx::GetInt16(out, Field::LastPointProcess), 0);
  // Slots 1, 3 and 5 are the second cut, the first scribe and the first point. Slot 0 was left
  // alone and must keep its texts.
  for (kpx::ProcessSlot slot : {1, 3, 5})
    for (const GridElement& e : ElementsOfSlot(slot))
      EXPECT_EQ(kpx::GetCode(out, e.offset), "") << e.offset;
  for (const GridElement& e : ElementsOfSlot(0))
    EXPECT_EQ(kpx::GetCode(out, e.offset), kpx::GetCode(record, e.offset)) << e.offset;
}

// ---- Colours

TEST_F(ProcessPages, ADisabledColumnStillLooksDisabledAfterALoad) {
  const QColor buttonFace = QApplication::palette().color(QPalette::Button);
  // As laid out: cut column 1 button face, point column 1 disabled and button face.
  EXPECT_EQ(ColumnBackground(Page::CutScribe, 1), buttonFace);
  EXPECT_EQ(ColumnBackground(Page::Point, 1), buttonFace);
  EXPECT_FALSE(ColumnEnabled(Page::Point, 1));
  EXPECT_EQ(Find("CodesTab")->palette().color(QPalette::Active, QPalette::WindowText),
            QColor(128, 128, 128));

  Open(Place("NOPOINT.KPX", TaggedRecord('A', 0, -1, -1)));
  LimitedEdit* box = Column(Page::Point, 1)[0].box;
  ASSERT_FALSE(box->isEnabled());
  const QPalette p = box->palette();
  const QColor windowText = QApplication::palette().color(QPalette::Active, QPalette::WindowText);
  // The page's palette has the normal dark colour for active text, and a box can inherit from its
  // page. The checks that follow make sure the Disabled group keeps its own, paler colour.
  EXPECT_EQ(Find("CodesTab")->palette().color(QPalette::Active, QPalette::Text), windowText);
  EXPECT_EQ(p.color(QPalette::Disabled, QPalette::Text),
            QApplication::palette().color(QPalette::Disabled, QPalette::Text));
  EXPECT_NE(p.color(QPalette::Disabled, QPalette::Text), windowText);
  EXPECT_EQ(p.color(QPalette::Disabled, QPalette::Base), buttonFace);

  // The painted box: button face behind it, no dark text on it.
  Find<QTabWidget>("PageControl")->setCurrentWidget(Find("CodesTab"));
  // Set from code because a disabled box takes no typing and the load left it empty. Without text,
  // the darkness check below would have nothing to measure.
  box->setText("WWWW");
  const QImage shot = box->grab().toImage();
  // A point in the middle near the bottom edge, meant to hit the background below the letters.
  EXPECT_EQ(shot.pixelColor(shot.width() / 2, shot.height() - 4), buttonFace);
  int darkest = 255;
  for (int y = 0; y < shot.height(); ++y)
    for (int x = 0; x < shot.width(); ++x) darkest = std::min(darkest, qGray(shot.pixel(x, y)));
  // The margin leaves room for smoothed edges: with black window text (gray 0), the darkest pixel
  // must be lighter than 40.
  EXPECT_GT(darkest, qGray(windowText.rgb()) + 40) << "the disabled text is drawn dark";
}

// ---- Byte rules

TEST_F(ProcessPages, CodeBytesLineFeedsFullFieldsAndLeftoversBehindTheNul) {
  kpx::ControllerRecord record = TaggedRecord('A', 2, 1, 4);
  // Box indexes count from 0 and box names from 1: box 1 of slot 0 is EditR1C1B2, box 3 of slot 6
  // is PCEditR1C2B4, and box 2 of slot 4 is EditR5C5B3.
  const std::size_t lineFeed = kpx::GridBoxOffset(kpx::GridRow::OnSeq, 1, 0).value();
  const std::size_t full = kpx::GridBoxOffset(kpx::GridRow::ActivateSeq, 3, 6).value();
  const std::size_t leftover = kpx::GridBoxOffset(kpx::GridRow::OffsetOff, 2, 4).value();
  kpx::SetCode(record, lineFeed, "M7\nM8");
  // Ten characters fill the field to its last byte. Reading must stop at the field's end, and the
  // untouched text must be saved whole although typing is limited to nine.
  std::memcpy(record.at(full), "0123456789", 10);  // no NUL
  std::memcpy(record.at(leftover), "G41\0qrstuv", 10);
  const QString path = Place("BYTES.KPX", record);
  Open(path);

  auto* lf = form_->findChild<LimitedEdit*>("EditR1C1B2");
  auto* ten = form_->findChild<LimitedEdit*>("PCEditR1C2B4");
  auto* three = form_->findChild<LimitedEdit*>("EditR5C5B3");
  EXPECT_EQ(lf->text(), "M7\nM8");
  EXPECT_EQ(ten->text(), "0123456789");
  EXPECT_EQ(three->text(), "G41");

  three->setFocus();
  // The caret starts at the front of a loaded text, where Backspace would delete nothing.
  three->end(false);
  QTest::keyClick(three, Qt::Key_Backspace);
  lf->end(false);             // a loaded text shows from its start, the caret there too
  QTest::keyClicks(lf, "9");  // typed at the end: M7 LF M8 9
  Save();
  kpx::ControllerRecord expected = record;
  // G41 becomes G4 with its NUL written over the 1. The old NUL and the letters behind it stay,
  // which gives two NULs in a row.
  std::memcpy(expected.at(leftover), "G4\0\0qrstuv", 10);
  kpx::SetCode(expected, lineFeed, "M7\nM89");
  // Compares the whole record, so a byte changed anywhere outside the two edited fields fails too.
  EXPECT_EQ(ReadRecord(path), expected);
}

// ---- Mend: counts below the minimum

TEST_F(ProcessPages, ACountBelowItsMinimumIsWrittenBackUntilAddOrDeleteChangesIt) {
  const QString path = Place("LOW.KPX", TaggedRecord('A', -5, -9, -2));
  Open(path);
  EXPECT_EQ(form_->LastCut(), 0);
  EXPECT_EQ(form_->LastScribe(), -1);
  EXPECT_EQ(form_->LastPoint(), -1);
  auto* name = form_->findChild<LimitedEdit*>("Process1");
  name->end(false);
  // Typing marks the document modified without touching a counter, so the save shows what happens
  // to counts that were merely read.
  QTest::keyClicks(name, "z");
  Save();
  kpx::ControllerRecord out = ReadRecord(path);
  EXPECT_EQ(kpx::GetInt16(out, Field::LastCutProcess), -5);
  EXPECT_EQ(kpx::GetInt16(out, Field::LastScribeProcess), -9);
  EXPECT_EQ(kpx::GetInt16(out, Field::LastPointProcess), -2);
  EXPECT_EQ(kpx::GetCode(out, kpx::ProcessNameOffset(0)),
            Tag('A', kpx::ProcessNameOffset(0)) + "z");

  // Each kind stepped writes its counter; the others stay as read.
  Find<QAction>("AddCut")->trigger();
  // Add and Delete bring the cut counter back to 0, where it already stood, yet the file must now
  // hold 0 instead of -5: being stepped decides, not a change in value.
  Find<QAction>("DelCutProcess")->trigger();
  Find<QAction>("AddPointProcess")->trigger();
  // Adding and deleting empty columns doesn't mark the document modified; this keystroke does.
  QTest::keyClicks(form_->findChild<LimitedEdit*>("PCProcess1"), "p");
  Save();
  out = ReadRecord(path);
  EXPECT_EQ(kpx::GetInt16(out, Field::LastCutProcess), 0);
  EXPECT_EQ(kpx::GetInt16(out, Field::LastScribeProcess), -9);
  EXPECT_EQ(kpx::GetInt16(out, Field::LastPointProcess), 0);
  EXPECT_EQ(kpx::GetCode(out, kpx::ProcessNameOffset(5)), "p");
}

// ---- Mend: counts above the maximum

// A count above its kind's maximum counts as the maximum: all of the kind's
// columns shown and Add disabled, and every Delete takes one of them away,
// down to none, with Add enabled again.  The record's own count is written
// back until Add or Delete changes it.
TEST_F(ProcessPages, ACountAboveItsMaximumCountsAsTheMaximumUntilAddOrDeleteChangesIt) {
  // Above the maxima of 2, 1 and 4, so the window works with those while the record keeps 5, 3 and
  // 9.
  const QString path = Place("HIGH.KPX", TaggedRecord('A', 5, 3, 9));
  Open(path);
  EXPECT_EQ(form_->LastCut(), 2);
  EXPECT_EQ(form_->LastScribe(), 1);
  EXPECT_EQ(form_->LastPoint(), 4);
  auto* name = Find<LimitedEdit>("Process1");
  name->end(false);
  QTest::keyClicks(name, "z");
  Save();
  kpx::ControllerRecord out = ReadRecord(path);
  EXPECT_EQ(kpx::GetInt16(out, Field::LastCutProcess), 5);
  EXPECT_EQ(kpx::GetInt16(out, Field::LastScribeProcess), 3);
  EXPECT_EQ(kpx::GetInt16(out, Field::LastPointProcess), 9);

  EXPECT_FALSE(Find<QAction>("AddMark")->isEnabled());
  // Scribes are deleted from the right, column 5 before column 4. Were the stored 3 used as it is,
  // the first Delete would look for a process that has no column.
  for (int column : {5, 4}) {
    Find<QAction>("DelMarkProcess")->trigger();
    EXPECT_FALSE(ColumnShown(Page::CutScribe, column)) << column;
    EXPECT_TRUE(Find<QAction>("AddMark")->isEnabled());
  }
  EXPECT_EQ(form_->LastScribe(), -1);
  EXPECT_FALSE(Find<QAction>("DelMarkProcess")->isEnabled());

  EXPECT_FALSE(Find<QAction>("AddPointProcess")->isEnabled());
  for (int column : {5, 4, 3, 2}) {
    Find<QAction>("DelPointProcess")->trigger();
    EXPECT_FALSE(ColumnShown(Page::Point, column)) << column;
    EXPECT_TRUE(Find<QAction>("AddPointProcess")->isEnabled());
  }
  // The fifth Delete removes the last point process. Its column stays in view, so the checks ask
  // for disabled and empty boxes and not for hidden ones.
  Find<QAction>("DelPointProcess")->trigger();
  EXPECT_FALSE(ColumnEnabled(Page::Point, 1));
  EXPECT_TRUE(ColumnEmpty(Page::Point, 1));
  EXPECT_FALSE(Find<QAction>("DelPointProcess")->isEnabled());
  EXPECT_EQ(form_->LastPoint(), -1);

  Save();
  out = ReadRecord(path);
  // No Add or Delete touched the cuts, so their 5 survives a second save while the other two
  // counts are written as -1.
  EXPECT_EQ(kpx::GetInt16(out, Field::LastCutProcess), 5);
  EXPECT_EQ(kpx::GetInt16(out, Field::LastScribeProcess), -1);
  EXPECT_EQ(kpx::GetInt16(out, Field::LastPointProcess), -1);
}

}  // namespace
}  // namespace kpx::desktop
