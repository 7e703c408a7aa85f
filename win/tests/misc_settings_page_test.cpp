// The "Misc. Settings" page in the real window: its controls where the
// design puts them, the record behind each box and group in both
// directions, the one-byte option, typing limits and Ctrl+Enter, and the
// Tab walk that never changes an option.
#include <QFile>
#include <QLabel>
#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

#include "win/tests/window_fixture.h"
#include "win/widgets/byte_text.h"
#include "win/widgets/radio_group.h"

namespace kpx::desktop {
namespace {

using Bytes = std::vector<std::uint8_t>;
using kpx::Field;

// One row describes a text box completely and serves the placement, loading and typing tests, so a
// new box needs only a row here, a text in the loading test and its name in the Tab walk.
struct BoxSpec {
  const char* name;
  Field field;
  QPoint at;
  int limit;
  const char* label;  // as shown
  QPoint labelAt;
};
// Boxes in a column are 26 pixels apart, from 24 to 24 + 5 * 26 = 154. Labels lie 2 pixels below
// the top of their box in the first column and 4 in the other two.
const BoxSpec kBoxes[] = {
    {"SFEdit", Field::StartOfFile, {112, 24}, 9, "Start of File:", {16, 26}},
    {"EFEdit", Field::EndOfFile, {112, 50}, 9, "End of File:", {16, 52}},
    {"SPEdit", Field::StartOfProgram, {112, 76}, 9, "Start of Program:", {16, 78}},
    {"EPEdit", Field::EndOfProgram, {112, 102}, 9, "End of Program:", {16, 104}},
    {"CNCDataEdit", Field::StartOfCncData, {112, 128}, 9, "Start of CNC data:", {16, 130}},
    {"AZIFEdit", Field::AbsZeroInit, {112, 154}, 19, "Abs. Zero Init:", {16, 156}},
    {"InchSetting", Field::InchCode, {328, 24}, 9, "Inch Setting:", {248, 28}},
    {"MetricSetting", Field::MetricCode, {328, 50}, 9, "Metric Setting:", {248, 54}},
    {"KOffSetting", Field::KerfOffCode, {328, 76}, 9, "Kerf Off:", {248, 80}},
    {"KLeftSetting", Field::KerfLeftCode, {328, 102}, 9, "Kerf Left:", {248, 106}},
    {"KRightSetting", Field::KerfRightCode, {328, 128}, 9, "Kerf Right:", {248, 132}},
    {"KValSetting", Field::KerfValueWord, {328, 154}, 9, "Kerf Value :", {248, 158}},
    {"AHCOnSetting", Field::AhcOnCode, {536, 24}, 9, "AHC On::", {456, 28}},
    {"AHCOffSetting", Field::AhcOffCode, {536, 50}, 9, "AHC Off::", {456, 54}},
};

// The order of the rows carries meaning: the loading test pairs them with its values by index, and
// the Tab walk expects the groups in this order.
struct GroupSpec {
  const char* name;
  Field field;
  QPoint at;
  QString first, second;  // item captions as stored
  const char* label;      // as shown
  QPoint labelAt;
};
// Appends blanks to a caption: Padded("ABS", 19) is 3 + 19 = 22 characters long. The blanks are
// part of the text a button returns, so the comparison needs them.
QString Padded(const char* word, int blanks) {
  return QString::fromLatin1(word) + QString(blanks, u' ');
}
// In tab order.
const GroupSpec kGroups[] = {
    {"RadGroupXY",
     Field::XYAlwaysOnArcs,
     {192, 192},
     Padded("No", 22),
     "Yes",
     "X & Y Values Always Reqd. on Arcs.",
     {16, 208}},
    {"RadGroupXYVals",
     Field::PlusOnXY,
     {192, 224},
     Padded("No", 22),
     "Yes",
     "Use Plus (+) on X & Y Values",
     {16, 240}},
    {"RadGroupIJVals",
     Field::PlusOnIJ,
     {192, 256},
     Padded("No", 22),
     "Yes",
     "Use Plus (+) on I & J Values",
     {16, 272}},
    {"RadGroupUnIJ",
     Field::UnsignedIJ,
     {192, 288},
     Padded("No", 22),
     "Yes",
     "Use Unsigned I & J Values",
     {16, 304}},
    {"RadGroupQuadArc",
     Field::QuadrantArcsOnly,
     {192, 320},
     Padded("No", 22),
     "Yes",
     "Use Quadrant Only Arcs",
     {16, 336}},
    {"RadGroupInOutFor",
     Field::EssiFormat,
     {192, 352},
     Padded("No", 22),
     "Yes",
     "Use ESSI Input & Output Format",
     {16, 368}},
    {"RadGroupKerfCompIncVal",
     Field::KerfCompIncludesValue,
     {192, 384},
     "No",
     "Yes",
     "Kerf Comp includes Value",
     {16, 400}},
    {"RadGroupIncOnly",
     Field::IncrementalOnly,
     {488, 192},
     Padded("No", 22),
     "Yes",
     "Use Incremental Only Output",
     {328, 208}},
    {"RadGroupAbsOnly",
     Field::AbsoluteOnly,
     {488, 224},
     Padded("No", 22),
     "Yes",
     "Use Absolute Only Output",
     {328, 240}},
    {"RadGroupIJArcMode",
     Field::IJArcMode,
     {488, 256},
     Padded("No", 22),
     "Yes",
     "Use I & J Arc Mode",
     {328, 272}},
    {"RadGroupArcModeAbs",
     Field::ArcModeAbsolute,
     {488, 288},
     Padded("ABS", 19),
     "INC",
     "Arc Mode For Absolute Pgms.",
     {328, 304}},
    {"RadGroupArcIncr",
     Field::ArcModeIncremental,
     {488, 320},
     Padded("ABS", 20),
     "INC",
     "Arc Mode For Incremental Pgms.",
     {328, 336}},
    {"ModalRadGroup", Field::RapidModal, {488, 352}, "No", "Yes", "Rapid Modal", {328, 368}},
    {"NonModalRadGroup",
     Field::NonModalMotion,
     {488, 384},
     "No",
     "Yes",
     "Non-Modal Motion Codes",
     {328, 400}},
};

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// vector and no error.
Bytes ReadBytes(const QString& path) {
  std::ifstream in(path.toStdString(), std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Each call reads the sample afresh, so a test can change its copy without affecting another test
// or the file.
kpx::ControllerRecord Shop() {
  const Bytes bytes = ReadBytes(QStringLiteral(KPX_SAMPLES_DIR "/SHOP.KPX"));
  kpx::ControllerRecord r;
  std::copy_n(bytes.begin(), kpx::kRecordSize, r.bytes.begin());
  return r;
}

// Adds a round trip through a real file: Open() writes a record to a temporary folder and loads it
// through the menu, and Saved() saves through the menu and reads that file back. Saved() relies on
// the path that Open() set.
class MiscSettings : public WindowTest {
 protected:
  void Open(const kpx::ControllerRecord& record) {
    path_ = dir_.filePath("MISC.KPX");
    ASSERT_TRUE(kpx::WriteRecordFile(path_.toStdString(), record, kpx::WriteMode::Replace).ok());
    // The answer has to be queued before the action runs, because the open dialog asks for it
    // during the trigger. The page is brought forward afterwards so that its controls can take the
    // focus and keys.
    dialogs_.fileAnswers.push_back(path_);
    Find<QAction>("Open")->trigger();
    Find<QTabWidget>("PageControl")->setCurrentWidget(Find("MiscSetTab"));
  }
  kpx::ControllerRecord Saved() {
    Find<QAction>("FileSave")->trigger();
    // Fails if any message box has been recorded by now, whether from loading or saving. It is an
    // EXPECT because GoogleTest's ASSERT macros can only be used in functions that return void.
    EXPECT_TRUE(dialogs_.messages.empty());
    const Bytes bytes = ReadBytes(path_);
    kpx::ControllerRecord r;
    std::copy_n(bytes.begin(), std::min(bytes.size(), kpx::kRecordSize), r.bytes.begin());
    return r;
  }
  RadioGroup* GroupOf(const char* name) { return Find<RadioGroup>(name); }

  QTemporaryDir dir_;
  QString path_;
};

// Runs with no file loaded, so the item index of 0 checked for each group is the state in which
// the page is built.
TEST_F(MiscSettings, EveryControlAndLabelAtItsPlace) {
  QWidget* page = Find("MiscSetTab");
  // Text and position must belong to the same label, as either one alone could be met by a
  // neighbour.
  auto labelAt = [&](const QString& text, QPoint at) {
    for (QLabel* label : page->findChildren<QLabel*>())
      if (label->text() == text && label->pos() == at) return true;
    return false;
  };
  for (const BoxSpec& b : kBoxes) {
    auto* box = Find<LimitedEdit>(b.name);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->parentWidget(), page);
    EXPECT_EQ(box->geometry(), QRect(b.at, QSize(90, 21))) << b.name;
    EXPECT_EQ(box->typingLimit(), b.limit) << b.name;
    EXPECT_TRUE(labelAt(b.label, b.labelAt)) << b.label;
  }
  for (const GroupSpec& g : kGroups) {
    RadioGroup* group = GroupOf(g.name);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->geometry(), QRect(g.at, QSize(129, 33))) << g.name;
    EXPECT_TRUE(group->title().isEmpty());
    const auto buttons = group->findChildren<QRadioButton*>();
    ASSERT_EQ(buttons.size(), 2);
    EXPECT_EQ(buttons[0]->text(), g.first) << g.name;
    EXPECT_EQ(buttons[1]->text(), g.second) << g.name;
    EXPECT_EQ(group->itemIndex(), 0) << g.name;
    EXPECT_TRUE(labelAt(g.label, g.labelAt)) << g.label;
    // The blanks do not show: both items sit where a bare caption's would,
    // each tall enough to show its round mark whole.
    EXPECT_EQ(buttons[0]->geometry(),
              GroupOf("ModalRadGroup")->findChildren<QRadioButton*>()[0]->geometry());
    EXPECT_EQ(buttons[1]->geometry(),
              GroupOf("ModalRadGroup")->findChildren<QRadioButton*>()[1]->geometry());
    EXPECT_GE(buttons[0]->height(), 13) << g.name;
  }
}

// Loads a record with awkward values, changes one option and compares the whole saved record, so a
// byte written outside its own field shows up as well as a wrong value.
TEST_F(MiscSettings, LoadsAndStoresEveryFieldInItsOwnWidth) {
  kpx::ControllerRecord r = Shop();
  // The texts go by index with kBoxes. The first has ten characters against a typing limit of 9,
  // so a load must not cut it, and the fourth holds bytes above 0x7F that must come back
  // unchanged.
  const std::string texts[] = {
      "ABCDEFGHIJ", "M2",  "G92\nX0", "\xE9\xFF%s", "G90 G70", "0123456789012345678",
      "G20",        "G21", "G40",     "G41",        "G42",     "D",
      "M50 AHC",    "M51"};
  for (std::size_t i = 0; i < std::size(kBoxes); ++i) kpx::SetText(r, kBoxes[i].field, texts[i]);
  // Options: 1 shows the second item, anything else the first.
  const std::int16_t values[] = {1, 0x0100, 0, -1, 1, 2, /*one byte*/ 7, 1, 0, 1, 1, 0, 256, 1};
  // The value 7 has index 6, the row of the one-byte option, and is stored as a single byte;
  // SetInt16 would spill into the byte after it. The values 0x0100, -1 and 2 tell a test for
  // exactly 1 from a test for not zero.
  for (std::size_t i = 0; i < std::size(kGroups); ++i) {
    if (kGroups[i].field == Field::KerfCompIncludesValue)
      *r.at(kpx::Offset(kGroups[i].field)) = static_cast<std::uint8_t>(values[i]);
    else
      kpx::SetInt16(r, kGroups[i].field, values[i]);
  }
  const std::size_t neighbour = kpx::Offset(Field::KerfCompIncludesValue) + 1;
  r.bytes[neighbour] = 0x01;  // would turn a 16-bit read of 7 into 263, of 1 into 257
  Open(r);

  for (std::size_t i = 0; i < std::size(kBoxes); ++i)
    EXPECT_EQ(TextToBytes(Box(kBoxes[i].name)->text()), texts[i]) << kBoxes[i].name;
  for (std::size_t i = 0; i < std::size(kGroups); ++i)
    EXPECT_EQ(GroupOf(kGroups[i].name)->itemIndex(), values[i] == 1 ? 1 : 0) << kGroups[i].name;

  // The kerf option to "Yes": one byte written, its neighbour untouched.
  ClickItem("RadGroupKerfCompIncVal", 1);
  ASSERT_TRUE(form_->Modified());
  kpx::ControllerRecord expected = r;
  // Saving writes each option as 0 or 1, not as it was loaded: 0x0100, -1 and 2 all come out as 0
  // although nobody touched those groups. The kerf option counts as set because of the click
  // above.
  for (std::size_t i = 0; i < std::size(kGroups); ++i) {
    const bool set = values[i] == 1 || kGroups[i].field == Field::KerfCompIncludesValue;
    if (kGroups[i].field == Field::KerfCompIncludesValue)
      *expected.at(kpx::Offset(kGroups[i].field)) = 1;
    else
      kpx::SetInt16(expected, kGroups[i].field, set ? 1 : 0);
  }
  EXPECT_EQ(Saved(), expected);

  // Back to "No": a zero byte, the neighbour still as it was.
  ClickItem("RadGroupKerfCompIncVal", 0);
  // This option goes to Yes and back to No, so it must leave no trace: the expected record changes
  // in the kerf byte alone.
  ClickItem("ModalRadGroup", 1);
  ClickItem("ModalRadGroup", 0);
  EXPECT_TRUE(form_->Modified());
  *expected.at(kpx::Offset(Field::KerfCompIncludesValue)) = 0;
  EXPECT_EQ(Saved(), expected);
  EXPECT_EQ(Saved().bytes[neighbour], 0x01);
}

TEST_F(MiscSettings, TypingStopsAtTheLimitAndCtrlEnterAddsALineFeed) {
  Open(Shop());
  for (const BoxSpec& b : kBoxes) {
    Retype(b.name, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    EXPECT_EQ(Box(b.name)->text().size(), b.limit) << b.name;
  }
  // Starts with 6 characters. The line feed goes to the end and makes 7 while the caret moves from
  // 0 to 1, so AB lands after the percent sign and fills the box to its limit of 9. The second
  // Ctrl+Enter then finds no room.
  Retype("SFEdit", "%O1234");
  QLineEdit* start = Box("SFEdit");
  QTest::keyClick(start, Qt::Key_Home);
  QTest::keyClick(start, Qt::Key_Return, Qt::ControlModifier);  // at the end, caret one on
  QTest::keyClicks(start, "AB");
  QTest::keyClick(start, Qt::Key_Return, Qt::ControlModifier);  // full: nothing happens
  EXPECT_EQ(start->text(), "%ABO1234\n");
  QTest::keyClick(Box("AHCOffSetting"), Qt::Key_Return, Qt::ControlModifier);

  const kpx::ControllerRecord saved = Saved();
  const auto* field = saved.at(kpx::Offset(Field::StartOfFile));
  // The length of 10 is given because a string built from the literal alone would stop at the zero
  // byte. It makes the check cover the terminator after the nine characters.
  EXPECT_EQ(std::string(field, field + 10), std::string("%ABO1234\n\0", 10));
  EXPECT_EQ(kpx::GetText(saved, Field::AbsZeroInit), "ABCDEFGHIJKLMNOPQRS");
  EXPECT_EQ(kpx::GetText(saved, Field::AhcOffCode), "ABCDEFGHI");  // was full already
}

// Visits each box and group once by Tab alone and presses Space on the way through the groups,
// then checks that neither the options nor the modified state changed.
TEST_F(MiscSettings, TabWalksThePageInOrderAndNeverChangesAnOption) {
  kpx::ControllerRecord r = Shop();
  // Sets every third group to its second item, so the walk meets groups with either item selected.
  for (std::size_t i = 0; i < std::size(kGroups); ++i)
    kpx::SetInt16(r, kGroups[i].field, i % 3 == 0);
  *r.at(kpx::Offset(Field::KerfCompIncludesValue)) = 1;
  Open(r);
  std::vector<int> before;
  for (const GroupSpec& g : kGroups) before.push_back(GroupOf(g.name)->itemIndex());

  Box("SFEdit")->setFocus();
  QStringList walk;
  // 14 boxes and 14 groups make 28 stops. A group counts as one stop, so if Tab went to each of
  // its buttons in turn, the names would repeat and the lists would differ.
  for (int step = 0; step < 28; ++step) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    if (auto* button = qobject_cast<QRadioButton*>(focus)) {
      // Tab lands on the selected item, and Space there keeps it.
      EXPECT_TRUE(button->isChecked()) << focus->parentWidget()->objectName().toStdString();
      QTest::keyClick(button, Qt::Key_Space);
      // The focus is on a button inside the group, so the name recorded is that of its parent.
      walk << focus->parentWidget()->objectName();
    } else {
      walk << focus->objectName();
    }
    QTest::keyClick(focus, Qt::Key_Tab);
  }
  QStringList expected;
  for (const char* name : {"SFEdit", "EFEdit", "SPEdit", "EPEdit", "CNCDataEdit", "AZIFEdit",
                           "InchSetting", "MetricSetting", "KOffSetting", "KLeftSetting",
                           "KRightSetting", "KValSetting", "AHCOnSetting", "AHCOffSetting"})
    expected << name;
  for (const GroupSpec& g : kGroups) expected << g.name;
  EXPECT_EQ(walk, expected);
  for (std::size_t i = 0; i < std::size(kGroups); ++i)
    EXPECT_EQ(GroupOf(kGroups[i].name)->itemIndex(), before[i]) << kGroups[i].name;
  // The indexes above show only what is selected now; this also catches an option that was changed
  // and set back, or a box that counted the visit as an edit.
  EXPECT_FALSE(form_->Modified());
}

}  // namespace
}  // namespace kpx::desktop
