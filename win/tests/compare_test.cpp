// Compare With... and Compare With Saved through the real window: the two
// File items, the marks on the boxes whose fields differ (on every page, in
// a hidden and in a disabled column), marks that follow typing and end with
// the Differences window, its lines and keys, bad files, and a comparison
// that changes nothing in the document.
#include <QAccessible>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeView>
#include <fstream>
#include <functional>

#include "win/compare/difference_mark.h"
#include "win/tests/window_fixture.h"

namespace kpx::desktop {
namespace {

using kpx::Field;
using Change = std::function<void(kpx::ControllerRecord&)>;
// Qt texts as plain strings, which a failure prints readably.
using Texts = std::vector<std::string>;

Texts TextsOf(const QStringList& list) {
  Texts texts;
  for (const QString& t : list) texts.push_back(t.toStdString());
  return texts;
}

// KPX_SAMPLES_DIR has to be a macro for a string literal, because it is joined to "/" by literal
// concatenation. The file is read again on each call, so a test may alter the bytes it gets.
Bytes Sample(const char* name) {
  return ReadBytes(QStringLiteral(KPX_SAMPLES_DIR "/") + name);
}

// Input longer than kRecordSize is cut there. Shorter input leaves the tail of the record as its
// construction left it.
kpx::ControllerRecord RecordOf(const Bytes& bytes) {
  kpx::ControllerRecord r;
  std::copy_n(bytes.begin(), std::min(bytes.size(), kpx::kRecordSize), r.bytes.begin());
  return r;
}

// Truncating matters because tests write the same file name more than once, and a shorter write
// would otherwise keep the old tail. The stream closes on return, so the file is complete before
// anything opens it.
void WriteBytes(const QString& path, const std::uint8_t* bytes, std::size_t count) {
  std::ofstream out(path.toStdString(), std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(count));
}

void WriteRecord(const QString& path, const kpx::ControllerRecord& r) {
  WriteBytes(path, r.bytes.data(), r.bytes.size());
}

// Drives a comparison through the real window and reads back what it shows. A test first calls
// OpenShop, then usually derives a second file from the opened one with Other and hands its path
// to CompareWith. Marked, CountLine and Lines then report the state of the form and of the
// Differences window at that moment, so they have to be called again after each edit.
class Compare : public WindowTest {
 protected:
  // SHOP.KPX as THIS.KPX, changed by `change`, opened.
  QString OpenShop(const Change& change = {}) {
    kpx::ControllerRecord r = RecordOf(Sample("SHOP.KPX"));
    // The default argument is an empty std::function, which would throw if it were called.
    if (change) change(r);
    const QString path = dir_.filePath("THIS.KPX");
    WriteRecord(path, r);
    Open(path);
    return path;
  }

  // The open file's bytes changed by `change`, as OTHER.KPX.
  QString Other(const Change& change) {
    // The base is the file on disk, not the form's record, so values typed but not saved are not
    // carried into the other file. Right after OpenShop, the two files differ by exactly what
    // `change` does.
    kpx::ControllerRecord r = RecordOf(ReadBytes(form_->FileName()));
    change(r);
    const QString path = dir_.filePath("OTHER.KPX");
    WriteRecord(path, r);
    return path;
  }

  void CompareWith(const QString& path) {
    // The answer has to be queued before the trigger, since the action runs to its end inside
    // trigger(). An answer still in the queue afterwards means that no dialog asked for one.
    dialogs_.fileAnswers.push_back(path);
    Find<QAction>("CompareWith")->trigger();
    EXPECT_TRUE(dialogs_.fileAnswers.empty()) << "the file dialog was not shown";
  }

  // The object names of the marked controls, sorted.
  Texts Marked() {
    // findChildren searches the whole form at any depth, so marks on pages that are not in front
    // and in hidden columns are found too. Each mark is a child of the control it marks, hence the
    // parent's name. Sorting makes the result independent of the order in which marks were
    // created.
    QStringList names;
    for (DifferenceMark* mark : form_->findChildren<DifferenceMark*>())
      names << mark->parentWidget()->objectName();
    names.sort();
    return TextsOf(names);
  }

  // Null when no comparison is open.
  QTreeView* List() {
    return form_->Comparison() ? &form_->Comparison()->Window().List() : nullptr;
  }
  // Needs an open comparison, as it follows Comparison() without a check.
  std::string CountLine() {
    return form_->Comparison()
        ->Window()
        .findChild<QLabel*>("DifferenceCount")
        ->text()
        .toStdString();
  }

  // Every line of the list as "page | label | this | other".
  Texts Lines() {
    // An empty result can mean either no differences or no comparison at all. A test that has to
    // tell them apart also looks at CountLine or Comparison().
    QTreeView* list = List();
    return list ? ListLines(*list) : Texts{};
  }

  QTemporaryDir dir_;
};

// Their places in the menu are checked with the other items'.
TEST_F(Compare, TheTwoItemsAreEnabledByALoadLikeSaveAs) {
  EXPECT_FALSE(Find<QAction>("CompareWith")->isEnabled());
  EXPECT_FALSE(Find<QAction>("CompareWithSaved")->isEnabled());
  OpenShop();
  EXPECT_TRUE(Find<QAction>("CompareWith")->isEnabled());
  EXPECT_TRUE(Find<QAction>("CompareWithSaved")->isEnabled());
  EXPECT_TRUE(Find<QAction>("SaveAs")->isEnabled());
  EXPECT_TRUE(Find<QAction>("FilePrint")->isEnabled());
  EXPECT_FALSE(Find<QAction>("FileSave")->isEnabled());

  // The dialog picks a KPX file as Open's does; cancelling it compares nothing.
  dialogs_.fileAnswers.push_back(QString());
  Find<QAction>("CompareWith")->trigger();
  // Opening the sample accounts for the first request and this comparison for the second. The
  // assertion stops the test before back() could be called on an empty list.
  ASSERT_EQ(dialogs_.fileRequests.size(), 2u);
  const FileDialogRequest& request = dialogs_.fileRequests.back();
  EXPECT_EQ(request.kind, FileDialogKind::Compare);
  EXPECT_EQ(request.filter, "KPX files (*.kpx)|*.KPX");
  EXPECT_EQ(request.defaultExtension, "KPX");
  EXPECT_EQ(request.options, kHideReadOnly | kEnableSizing);
  EXPECT_EQ(form_->Comparison(), nullptr);
}

// No point process, and no point texts a save would empty.
void NoPointProcess(kpx::ControllerRecord& r) {
  // The field holds the index of the last process, not a count, so one process is 0 and none is
  // -1.
  kpx::SetInt16(r, Field::LastPointProcess, -1);
  // Goes through each slot, row and box of the point grid and blanks its text. A combination that
  // has no text in the record yields no offset and is skipped.
  for (kpx::ProcessSlot slot = kpx::kFirstPointSlot; slot < kpx::kProcessSlots; ++slot)
    for (kpx::GridRow row : kpx::kPointGridRows)
      for (int box = 0; box < kpx::BoxesIn(row); ++box)
        if (const auto offset = kpx::GridBoxOffset(row, box, slot)) kpx::SetCode(r, *offset, "");
}

// Each case changes one field of the other record, so exactly one mark and one line are expected
// from it.
struct MarkCase {
  const char* what;
  Change before;  // this record, before it is opened
  Change other;   // the other record, from this one
  // The object name of the control that carries the mark.
  const char* marked;
  const char* line;  // the line of the list
};

// The offset functions count from zero while object names and list lines count from one:
// BeforeProcessCodeOffset(2) is "cut 3" in the list and the box BPCol3 on the page. Scribe columns
// follow the cut columns in the same numbering, so ProcessNameOffset(3) is Process4 but "scribe
// 1".
const MarkCase kMarkCases[] = {
    {"double",
     {},
     [](auto& r) { kpx::SetDouble(r, Field::RapidThreshold, 7.5); },
     "RTDEdit",
     "Numeric Format | Rapid Threshold Distance (in.) | 6.00 | 7.50"},
    {"shift, told from its format by the frame",
     {},
     [](auto& r) { kpx::SetInt16(r, Field::ExtraShiftMetric, 9); },
     "XtraPrecMetEdit",
     "Numeric Format | Decimal Shifts Values, Extra Precision / Metric | 3 | 9"},
    {"option",
     {},
     [](auto& r) { kpx::SetInt16(r, Field::FeedImpliedDecimals, 0); },
     "RadGroupFRImpDec",
     "Numeric Format | Feedrate Implied Decimals | Yes | No"},
    {"cut column",
     {},
     [](auto& r) { kpx::SetCode(r, kpx::CutSeqCodeOffset(1, 1, 1), "M99"); },
     "EditR2C2B2",
     "Cutting/Scribing | Off Seq. line 2, Oxy-Fuel | \"M51\" | \"M99\""},
    {"scribe column",
     {},
     [](auto& r) { kpx::SetCode(r, kpx::ProcessNameOffset(3), "Ink"); },
     "Process4",
     "Cutting/Scribing | Name, scribe 1 | \"Zinc Mark\" | \"Ink\""},
    {"hidden column",
     {},
     [](auto& r) { kpx::SetCode(r, kpx::BeforeProcessCodeOffset(2), "M3"); },
     "BPCol3",
     "Cutting/Scribing | Before Process, cut 3 (hidden column) | \"\" | \"M3\""},
    {"point column",
     {},
     [](auto& r) { kpx::SetCode(r, kpx::PointActivateCodeOffset(3, 1), "G4"); },
     "PCEditR1C2B4",
     "Point Process Codes | Activate Seq. line 4, Drill | \"\" | \"G4\""},
    {"disabled point column", NoPointProcess,
     [](auto& r) { kpx::SetCode(r, kpx::OffsetOffCodeOffset(0, 5), "G40"); }, "PCEditR3C1B1",
     "Point Process Codes | Offset Off line 1, point 1 | \"\" | \"G40\""},
    {"text",
     {},
     [](auto& r) { kpx::SetText(r, Field::EndOfFile, "M02"); },
     "EFEdit",
     "Misc. Settings | End of File | \"M30\" | \"M02\""},
    {"byte option",
     {},
     [](auto& r) { *r.at(kpx::Offset(Field::KerfCompIncludesValue)) = 0; },
     "RadGroupKerfCompIncVal",
     "Misc. Settings | Kerf Comp includes Value | Yes | No"},
};

TEST_F(Compare, MarksTheBoxOfTheOneFieldThatDiffersOnEveryPage) {
  for (const MarkCase& c : kMarkCases) {
    SCOPED_TRACE(c.what);
    // Opening again for each case rewrites THIS.KPX and drops the previous case's comparison and
    // edits.
    OpenShop(c.before);
    // The open record itself compares as the same.
    Find<QAction>("CompareWithSaved")->trigger();
    // This baseline shows that loading alone makes no difference, so the single mark found below
    // comes from the case's change.
    EXPECT_EQ(CountLine(), "The records are the same.");
    EXPECT_EQ(Marked(), Texts{});

    // The comparison with the saved file is still open here, so this also checks that a new
    // comparison replaces the old one and its marks.
    CompareWith(Other(c.other));
    EXPECT_EQ(Marked(), Texts{c.marked});
    EXPECT_EQ(CountLine(), "1 difference.");
    EXPECT_EQ(Lines(), Texts{c.line});
    QWidget* control = Find(c.marked);
    // section(" | ", 3) takes the fourth part of the line, the other record's value. For the first
    // case the tool tip is thus "OTHER.KPX: 7.50".
    EXPECT_EQ(control->toolTip(), "OTHER.KPX: " + QString::fromStdString(c.line).section(" | ", 3));
  }
}

TEST_F(Compare, FieldsNoPageShowsAndUnusedBytesAreListed) {
  OpenShop();
  CompareWith(Other([](auto& r) {
    // Another last index: the value 1 is listed as 2 processes. No box shows this count, so it
    // gives a line but no mark.
    kpx::SetInt16(r, Field::LastScribeProcess, 1);
    // Two neighbouring bytes inside the unused stretch 166-779, which the list folds into the one
    // range 170-171.
    r.bytes[170] = 0xAB;
    r.bytes[171] = 0x01;
    *r.at(kpx::Offset(Field::EndOfFile) + 6) = 'x';  // behind the NUL
  }));
  // Both End of File texts read "M30" because reading stops at the NUL, so the line adds the ten
  // raw bytes to show where they differ. The 'x' written at index 6 is the 78 in seventh place.
  EXPECT_EQ(Lines(), Texts({"Cutting/Scribing | Scribe processes | 1 | 2",
                            "Misc. Settings | End of File | \"M30\" [4d 33 30 00 00 00 00 00 "
                            "00 00] | \"M30\" [4d 33 30 00 00 00 78 00 00 00]",
                            "(no page) | Unused bytes 166-779 | 170-171: 00 00 | 170-171: ab 01"}));
  EXPECT_EQ(Marked(), Texts{"EFEdit"});
}

TEST_F(Compare, MarksFollowTypingAndEndWithTheWindow) {
  OpenShop();
  CompareWith(Other([](auto& r) {
    kpx::SetDouble(r, Field::RapidThreshold, 7.5);
    kpx::SetText(r, Field::StartOfFile, "%%");
  }));
  // The parentheses around the braced list are needed, as the preprocessor would otherwise split
  // the macro's arguments at the comma.
  EXPECT_EQ(Marked(), Texts({"RTDEdit", "SFEdit"}));

  Retype("RTDEdit", "7.50");  // now the other's value
  EXPECT_EQ(Marked(), Texts{"SFEdit"});
  EXPECT_TRUE(Find("RTDEdit")->toolTip().isEmpty());
  // The other record still has the value from the opened file, so an edit on this side alone makes
  // a new difference.
  Retype("MAREdit", "0.5");  // a new difference
  EXPECT_EQ(Marked(), Texts({"MAREdit", "SFEdit"}));
  Retype("NormPreEdit", "x");  // no number: differs, shows the text
  // Searches for the one line because the list also holds the differences from the edits above.
  const Texts lines = Lines();
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      "Numeric Format | Decimal Shifts Values, Normal Precision / Inch | x | 4"),
            lines.end());
  EXPECT_TRUE(dialogs_.messages.empty());  // no conversion error box

  form_->Comparison()->Window().close();
  // The marks must be gone as soon as close() returns, whereas Comparison() is only required to be
  // null once pending events have run.
  EXPECT_EQ(Marked(), Texts{});
  QApplication::processEvents();
  EXPECT_EQ(form_->Comparison(), nullptr);
  EXPECT_TRUE(Find("SFEdit")->toolTip().isEmpty());
}

TEST_F(Compare, AddingAProcessAndOpeningAnotherFile) {
  OpenShop();
  // The sample has two cut processes, so the third name belongs to a column that is hidden for
  // now.
  CompareWith(Other([](auto& r) { kpx::SetCode(r, kpx::ProcessNameOffset(2), "Laser"); }));
  EXPECT_EQ(Marked(), Texts{"Process3"});
  EXPECT_NE(Lines().at(0).find("(hidden column)"), std::string::npos);

  Find<QAction>("AddCut")->trigger();  // the third cut column shows, and the count differs
  // The label loses "(hidden column)" as the column now shows. The list is updated without a new
  // comparison being started.
  EXPECT_EQ(Lines(), Texts({"Cutting/Scribing | Cut processes | 3 | 2",
                            "Cutting/Scribing | Name, cut 3 | \"\" | \"Laser\""}));
  // isVisibleTo asks whether the mark would show if its page did, so the answer does not depend on
  // which tab is in front.
  EXPECT_TRUE(Find("Process3")->findChild<DifferenceMark*>()->isVisibleTo(Find("CutMarkTab")));

  OpenShop();  // another file ends the comparison
  EXPECT_EQ(form_->Comparison(), nullptr);
  EXPECT_EQ(Marked(), Texts{});
}

// Makes the same edits and save twice, once without and once with a comparison in between, and
// requires the saved files to be equal byte for byte.
TEST_F(Compare, ComparingChangesNothingInTheDocument) {
  const auto editAndSave = [this](bool compare) {
    const QString path = OpenShop();
    Retype("RTDEdit", "7.25");
    Retype("EditR1C1B1", "M77");
    ClickItem("RadGroupQuadArc", 1);
    const QString caption = form_->windowTitle();
    // A copy, so that a change made to the form's record by the comparison would show up below.
    const kpx::ControllerRecord before = form_->Record();
    if (compare) {
      Find<QAction>("CompareWithSaved")->trigger();
      // The sort goes by character code, which puts "RTDEdit" before "RadGroupQuadArc" because
      // capital T comes before small a.
      EXPECT_EQ(Marked(), Texts({"EditR1C1B1", "RTDEdit", "RadGroupQuadArc"}));
      EXPECT_EQ(form_->windowTitle(), caption);
      EXPECT_TRUE(form_->Modified());
      EXPECT_EQ(form_->Record(), before);
      // The edits must still be unsaved at this point: the file holds the sample's bytes until
      // Save() runs.
      EXPECT_EQ(ReadBytes(path), Sample("SHOP.KPX"));
    }
    Save();
    if (compare) {
      EXPECT_EQ(CountLine(), "The records are the same.");  // compared with the new save
    }
    return ReadBytes(path);
  };
  const Bytes without = editAndSave(false);
  EXPECT_EQ(editAndSave(true), without);
}

TEST_F(Compare, EnterOrADoubleClickGoesToTheBox) {
  OpenShop();
  CompareWith(Other([](auto& r) {
    kpx::SetCode(r, kpx::OffsetOnCodeOffset(1, 0), "G41");
    kpx::SetInt16(r, Field::QuadrantArcsOnly, 1);
  }));
  QTreeView* list = List();
  ASSERT_NE(list, nullptr);
  QWidget* window = &form_->Comparison()->Window();
  QApplication::setActiveWindow(window);
  // Focus and key events depend on the window being active, and activation may take a while to
  // arrive.
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  EXPECT_TRUE(list->hasFocus());
  // No line was selected by the test, so Return also shows that the first line is current when the
  // window opens.
  QTest::keyClick(list, Qt::Key_Return);
  EXPECT_EQ(Find<QTabWidget>("PageControl")->currentWidget(), Find("CutMarkTab"));
  // focusWidget() gives the form's own focus child even while the Differences window is the active
  // one, where hasFocus() on the box would be false.
  EXPECT_EQ(form_->focusWidget(), Find("EditR4C1B2"));
  EXPECT_TRUE(window->isVisible());

  // Copy puts the report on the clipboard, a line a difference.
  QTest::keyClick(list, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(),
            "This record compared with " + dir_.filePath("OTHER.KPX").toStdString() +
                "\n2 differences.\nPage\tField\tThis record\tOTHER.KPX\n"
                "Cutting/Scribing\tOffset On line 2, Plasma\t\"\"\t\"G41\"\n"
                "Misc. Settings\tUse Quadrant Only Arcs\tNo\tYes\n");

  // Row 1 is the second difference, the quadrant arcs option. visualRect gives viewport
  // coordinates, so the clicks are sent to the viewport and not to the list itself.
  const QRect cell = list->visualRect(list->model()->index(1, 0));
  // A double-click is a click and then the double-click event.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, cell.center());
  EXPECT_EQ(Find<QTabWidget>("PageControl")->currentWidget(), Find("MiscSetTab"));
  // The group's selected item takes the focus.
  EXPECT_EQ(form_->focusWidget(), Find("RadGroupQuadArc")->findChildren<QRadioButton*>().value(0));
}

TEST_F(Compare, BadFilesAsOpenReportsThemAndOddSizesWithANote) {
  OpenShop();
  CompareWith(dir_.filePath("NONE.KPX"));
  ASSERT_EQ(dialogs_.messages.size(), 1u);
  EXPECT_EQ(dialogs_.messages[0].text, dir_.filePath("NONE.KPX") + " could not be opened");
  EXPECT_EQ(form_->Comparison(), nullptr);

  const Bytes shop = Sample("SHOP.KPX");
  const QString shortFile = dir_.filePath("SHORT.KPX");
  // 3000 of the record's 3228 bytes leave 228 missing, the number the note has to give.
  WriteBytes(shortFile, shop.data(), 3000);
  CompareWith(shortFile);
  EXPECT_EQ(form_->Comparison()->Window().findChild<QLabel*>("SizeNote")->text(),
            "SHORT.KPX holds 3000 bytes, not 3228: the 228 it lacks are compared as zero bytes.");
  // The sample has non-zero bytes in the missing tail, so comparing it with zeros yields lines.
  EXPECT_FALSE(Lines().empty());

  Bytes longer = shop;
  // Adds 772 bytes of 0xFF behind an otherwise identical record. If any of them were compared, the
  // count line below could not say that the records are the same.
  longer.resize(4000, 0xFF);
  const QString longFile = dir_.filePath("LONG.KPX");
  WriteBytes(longFile, longer.data(), longer.size());
  CompareWith(longFile);
  EXPECT_EQ(form_->Comparison()->Window().findChild<QLabel*>("SizeNote")->text(),
            "LONG.KPX holds 4000 bytes, not 3228: only its first 3228 are compared.");
  EXPECT_EQ(CountLine(), "The records are the same.");
  // Still only the message for the missing file: an odd size is told in the window's note, not in
  // a message box.
  EXPECT_EQ(dialogs_.messages.size(), 1u);
}

TEST_F(Compare, EveryControlOfTheWindowHasANameAScreenReaderReads) {
  OpenShop();
  Find<QAction>("CompareWithSaved")->trigger();
  DifferencesWindow& window = form_->Comparison()->Window();
  EXPECT_EQ(window.windowTitle(), "Differences");
  for (QWidget* w : window.findChildren<QWidget*>()) {
    // Limited to the list, the buttons and the labels, so helper widgets inside them, such as the
    // list's viewport, need no name.
    if (!qobject_cast<QTreeView*>(w) && !qobject_cast<QPushButton*>(w) && !qobject_cast<QLabel*>(w))
      continue;
    if (!w->isVisible()) continue;
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    ASSERT_NE(a, nullptr);
    EXPECT_FALSE(a->text(QAccessible::Name).trimmed().isEmpty())
        << w->metaObject()->className() << " " << w->objectName().toStdString();
  }
}

// The mark's colour is none that the pages show, and it stands out from
// the page grey, a white box and a disabled box.
TEST_F(Compare, TheMarkColourIsOneNoPageUsesAndStandsOut) {
  OpenShop();
  for (QWidget* w : Find("PageControl")->findChildren<QWidget*>()) {
    const QPalette& p = w->palette();
    // The three groups are checked apart because a disabled or inactive control may be drawn in
    // other colours than an active one.
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
      for (QPalette::ColorRole r : {QPalette::Window, QPalette::Base, QPalette::Button,
                                    QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
        EXPECT_NE(p.color(g, r), kDifferenceMarkColour) << w->objectName().toStdString();
  }
  const QPalette page = Find("CodesTab")->palette();
  for (const QColor& background :
       {page.color(QPalette::Window), QColor(Qt::white),
        page.color(QPalette::Disabled, QPalette::Base), page.color(QPalette::Button)}) {
    // The sum of the three channel differences, from 0 for equal colours to 765 for black against
    // white.
    const int distance = std::abs(background.red() - kDifferenceMarkColour.red()) +
                         std::abs(background.green() - kDifferenceMarkColour.green()) +
                         std::abs(background.blue() - kDifferenceMarkColour.blue());
    EXPECT_GT(distance, 200) << background.name().toStdString();
  }
}

}  // namespace
}  // namespace kpx::desktop

namespace kpx::desktop {
namespace {

// The pixels of a control's own focus frame (the highlight colour) that
// show while it has the focus, with its mark over it.
int FocusPixels(QWidget& control) {
  // grab() draws the control together with its children, so a mark that covered the focus frame
  // would lower the count.
  const QImage image = control.grab().toImage();
  const QColor highlight = control.palette().color(QPalette::Active, QPalette::Highlight);
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      // The tolerance lets slightly blended frame pixels count. A pixel off by 19 in each channel
      // sums to 57 and counts, while one off by 20 in each sums to 60 and does not.
      if (std::abs(c.red() - highlight.red()) + std::abs(c.green() - highlight.green()) +
              std::abs(c.blue() - highlight.blue()) <
          60)
        ++count;
    }
  return count;
}

TEST_F(Compare, AMarkedBoxAndAMarkedGroupStillShowTheFocus) {
  OpenShop();
  CompareWith(Other([](auto& r) {
    kpx::SetDouble(r, Field::RapidThreshold, 7.5);
    kpx::SetInt16(r, Field::QuadrantArcsOnly, 1);
  }));
  // A widget has the focus only in the active window, so hasFocus() below depends on this.
  QApplication::setActiveWindow(form_.get());
  for (const char* name : {"RTDEdit", "RadGroupQuadArc"}) {
    SCOPED_TRACE(name);
    QWidget* control = Find(name);
    // The control's parent is the page itself, and that page has to be in front before the control
    // can take the focus.
    Find<QTabWidget>("PageControl")->setCurrentWidget(control->parentWidget());
    QWidget* focus = control;
    // A group is focused through one of its radio buttons, while the pixels are still counted over
    // the whole group.
    if (auto buttons = control->findChildren<QRadioButton*>(); !buttons.isEmpty())
      focus = buttons[0];
    // Moves the focus to a box that is not under test, so the count taken next is a baseline
    // without the frame.
    Find("MADEdit")->setFocus();
    const int without = FocusPixels(*control);
    // Reached by the keyboard, as the focus frame shows only then.
    focus->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(focus->hasFocus());
    if (auto* box = qobject_cast<QLineEdit*>(focus)) box->deselect();  // a selection is no frame
    // Measured against the baseline, so pixels near the highlight colour that are there anyway
    // cancel out. The margin of 8 keeps a few stray pixels from passing as a frame.
    EXPECT_GT(FocusPixels(*control), without + 8);
  }
}

}  // namespace
}  // namespace kpx::desktop
