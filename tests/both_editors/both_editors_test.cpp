// The two editors on one file: a record saved by TuneKPX (offscreen) reads
// into tune-kpx and shows the same values, and a record saved by tune-kpx
// opens in TuneKPX with every byte in place.  Both programs run in this
// process: TuneKPX's main window with scripted dialogs, tune-kpx on the
// in-memory console.
#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <map>
#include <span>
#include <string>
#include <utility>

#include "dos/commands.h"
#include "dos/program_state.h"
#include "dos/record_form.h"
#include "dos/textui/form_page.h"
#include "dos/textui/form_table.h"
#include "dos/textui/screen.h"
#include "tests/both_editors/both_editors_support.h"
#include "win/tests/process_boxes.h"
#include "win/widgets/byte_text.h"
#include "win/widgets/radio_group.h"

namespace kpx::terminal {
namespace {

class BothEditorsTest : public EditorsOnOneFile {
 protected:
  // Every process text of the record: the TuneKPX box that shows it against
  // the cell of tune-kpx's page 2 or 3 that shows it.  A box whose column is
  // hidden (or, for point column 1, disabled) is empty; when the file was
  // saved by TuneKPX, the tune-kpx cell behind it is empty too.
  void ExpectSameProcessTexts(desktop::TTuneKpxForm& window, bool hiddenSavedEmpty) {
    struct Cell {
      int page, row, column;
    };
    std::map<long, Cell> cells;
    int page = 0;
    for (const textui::FieldDescriptor& d : RecordForm) {
      if (d.type == textui::NEWPAGE) ++page;
      const void* text = d.type == textui::ALPHANUM  ? d.value
                         : d.type == textui::DISPLAY ? static_cast<const void*>(d.format)
                                                     : nullptr;
      const auto* byte = static_cast<const std::uint8_t*>(text);
      if (byte >= RecordBuffer.bytes.data() && byte < RecordBuffer.bytes.data() + kRecordSize)
        cells[byte - RecordBuffer.bytes.data()] = {page, d.valueRow, d.valueCol};
    }
    const struct {
      QWidget* tab;
      desktop::Page grid;
      int page;
    } pages[] = {{window.findChild<QWidget*>("CutMarkTab"), desktop::Page::CutScribe, 2},
                 {window.findChild<QWidget*>("CodesTab"), desktop::Page::Point, 3}};
    int compared = 0;
    for (const auto& p : pages) {
      DrawFormPage(RecordForm.data(), p.page);
      for (int column = 1; column <= 5; ++column) {
        for (const desktop::ProcessBox& b : desktop::ProcessColumnBoxes(*p.tab, p.grid, column)) {
          const std::string name = b.box->objectName().toStdString();
          const auto cell = cells.find(static_cast<long>(b.offset));
          ASSERT_NE(cell, cells.end()) << name << " has no cell in tune-kpx";
          EXPECT_EQ(cell->second.page, p.page) << name;
          std::string shown = Text(cell->second.row, cell->second.column, cell->second.column + 8);
          shown.erase(shown.find_last_not_of(' ') + 1);
          const bool inUse = b.box->isVisibleTo(p.tab) && b.box->isEnabled();
          const std::string boxBytes = desktop::TextToBytes(b.box->text()).value_or("?");
          if (inUse) {
            EXPECT_EQ(boxBytes.substr(0, 9), shown) << name;
            ++compared;
          } else {
            EXPECT_EQ(boxBytes, "") << name;
            if (hiddenSavedEmpty) {
              EXPECT_EQ(shown, "") << name;
            }
          }
        }
      }
    }
    EXPECT_GT(compared, 0);
  }
};

TEST_F(BothEditorsTest, ARecordSavedByTuneKpxShowsTheSameInTheTerminalEditor) {
  CopySample("SHOP.KPX", "SHOP.KPX");
  desktop::TTuneKpxForm window(dialogs_);
  OpenInTuneKpx(window, "SHOP.KPX");
  ASSERT_EQ(BytesOf(window.Record()), SampleBytes("SHOP.KPX"));
  auto* rtd = window.findChild<QLineEdit*>("RTDEdit");
  ASSERT_NE(rtd, nullptr);
  rtd->selectAll();
  QTest::keyClicks(rtd, "7.5");
  // Process texts changed on both pages, a scribe process added and typed
  // into, the third point process deleted.
  const struct {
    const char* box;
    const char* typed;
    std::size_t offset;
  } edits[] = {
      {"Process2", "2", ProcessNameOffset(1)},
      {"EditR3C2B3", "M77", CutSeqCodeOffset(2, 2, 1)},
      {"PCEditR1C2B4", "G04P2", PointActivateCodeOffset(3, 1)},
      {"APCol1Edit", "X", AfterProcessCodeOffset(5)},
      {"Process5", "Scribe 2", ProcessNameOffset(4)},
      {"EditR2C5B1", "M15", ScribeSeqCodeOffset(1, 0, 1)},
  };
  window.findChild<QAction*>("AddMark")->trigger();
  window.findChild<QAction*>("DelPointProcess")->trigger();
  for (const auto& e : edits) {
    auto* box = window.findChild<QLineEdit*>(e.box);
    ASSERT_NE(box, nullptr) << e.box;
    window.findChild<QTabWidget*>("PageControl")->setCurrentWidget(box->parentWidget());
    box->end(false);
    QTest::keyClicks(box, e.typed);
  }
  dialogs_.paths = {PathOf("TK.KPX")};
  window.SaveAsClick();
  ASSERT_TRUE(Exists("TK.KPX")) << (dialogs_.messages.empty() ? "" : dialogs_.messages.back());
  // TuneKPX keeps every byte it was not told to change.
  ControllerRecord expected;
  Bytes shop = SampleBytes("SHOP.KPX");
  std::copy(shop.begin(), shop.end(), expected.bytes.begin());
  SetDouble(expected, Field::RapidThreshold, 7.5);
  for (const auto& e : edits) SetCode(expected, e.offset, GetCode(expected, e.offset) + e.typed);
  SetInt16(expected, Field::LastScribeProcess, 1);
  SetInt16(expected, Field::LastPointProcess, 1);
  for (std::size_t offset :
       {ProcessNameOffset(7), PointActivateCodeOffset(0, 2), OffsetOnCodeOffset(0, 7),
        OffsetOffCodeOffset(0, 7), BeforeProcessCodeOffset(7), AfterProcessCodeOffset(7)})
    SetCode(expected, offset, "");
  EXPECT_EQ(ReadFile("TK.KPX"), BytesOf(expected));

  console_->PushText("rT");
  console_->PushKey(textui::kKeyEnter);
  EXPECT_FALSE(RunProgram());
  EXPECT_STREQ(CurrentName, "TK");
  EXPECT_EQ(BytesOf(RecordBuffer), ReadFile("TK.KPX"));
  ExpectSameNumericFormat(window, RecordBuffer);
  ExpectSameProcessTexts(window, /*hiddenSavedEmpty=*/true);
}

TEST_F(BothEditorsTest, ARecordSavedByTheTerminalEditorOpensInTuneKpxWithEveryByte) {
  CopySample("ODD.KPX", "ODD.KPX");
  // The only file is read whatever ends the choice.
  console_->PushText("r");
  console_->PushKey(textui::kKeyEnter);
  console_->PushText("c9.25");
  console_->PushKeys({textui::kKeyEnter, textui::kKeyEnter, textui::kKeyEnter, textui::kKeyRight,
                      textui::kKeyEnd});  // "Use implied decimals": Yes
  console_->PushText("c");
  console_->PushKey(textui::kKeyPgDn);  // page 2: the first cut process's first On code
  console_->PushText("M99");
  console_->PushKey(textui::kKeyEnd);
  console_->PushText("sDOSREC");
  console_->PushKey(textui::kKeyEnter);
  console_->PushText("q");
  ASSERT_TRUE(RunProgram());
  const Bytes saved = ReadFile("DOSREC.KPX");
  ControllerRecord expected;
  Bytes odd = SampleBytes("ODD.KPX");
  std::copy(odd.begin(), odd.end(), expected.bytes.begin());
  SetDouble(expected, Field::RapidThreshold, 9.25);
  SetInt16(expected, Field::ImpliedDecimals, 1);
  SetCode(expected, CutSeqCodeOffset(0, 0, 0), "M99");
  ASSERT_EQ(saved, BytesOf(expected));

  desktop::TTuneKpxForm window(dialogs_);
  OpenInTuneKpx(window, "DOSREC.KPX");
  EXPECT_EQ(BytesOf(window.Record()), saved);
  DrawFormPage(RecordForm.data(), 1);
  ExpectSameNumericFormat(window, RecordBuffer);
  ExpectSameProcessTexts(window, /*hiddenSavedEmpty=*/false);
}

// Both editors open on one record, each changing another field: whichever
// saves second is asked first, and not saving leaves the other's save.
TEST_F(BothEditorsTest, EachEditorAsksBeforeSavingOverTheOthersSave) {
  CopySample("SHOP.KPX", "SHOP.KPX");
  desktop::TTuneKpxForm window(dialogs_);
  window.show();
  dialogs_.paths = {PathOf("SHOP.KPX")};
  window.OpenClick();
  ASSERT_EQ(ReadRecordByName("SHOP"), 0);
  std::snprintf(CurrentName, sizeof CurrentName, "SHOP");

  // tune-kpx saves first.
  SetText(RecordBuffer, Field::EndOfFile, "M02");
  console_->PushKey(textui::kKeyEnter);
  SaveCommand();
  const Bytes terminalSaved = ReadFile("SHOP.KPX");
  ASSERT_EQ(terminalSaved, BytesOf(RecordBuffer));

  // TuneKPX's Save asks; not saving keeps tune-kpx's record.
  auto* box = window.findChild<QLineEdit*>("RTDEdit");
  box->setFocus();
  box->selectAll();
  QTest::keyClicks(box, "7");
  dialogs_.messages.clear();
  window.findChild<QAction*>("FileSave")->trigger();
  ASSERT_EQ(dialogs_.messages.size(), 1u);
  EXPECT_EQ(dialogs_.messages[0],
            PathOf("SHOP.KPX").toStdString() +
                " has changed on disk since it was opened.\rDo you want to save it anyway?");
  EXPECT_EQ(ReadFile("SHOP.KPX"), terminalSaved);
  EXPECT_TRUE(window.Modified());

  // TuneKPX opens the file as it is now and saves its change over it; then
  // tune-kpx, whose last save that was, asks, and Esc keeps TuneKPX's.
  dialogs_.paths = {PathOf("SHOP.KPX")};
  window.OpenClick();  // the unsaved-changes prompt answered No
  box->setFocus();
  box->selectAll();
  QTest::keyClicks(box, "7");
  window.findChild<QAction*>("FileSave")->trigger();
  const Bytes desktopSaved = ReadFile("SHOP.KPX");
  ControllerRecord desktopRecord;
  std::copy_n(desktopSaved.begin(), kRecordSize, desktopRecord.bytes.begin());
  ASSERT_EQ(GetDouble(desktopRecord, Field::RapidThreshold), 7.0);
  ASSERT_EQ(GetText(desktopRecord, Field::EndOfFile), "M02");
  SetText(RecordBuffer, Field::StartOfFile, "%");
  console_->PushKey(textui::kKeyEnter);
  console_->PushKey(textui::kKeyEsc);
  EXPECT_THROW(SaveCommand(), textui::ScriptExhausted);  // "Not saved" waits for a key
  EXPECT_NE(Row(25).find("Not saved"), std::string::npos) << Row(25);
  EXPECT_EQ(ReadFile("SHOP.KPX"), desktopSaved);
}

// ---- Misc. Settings: TuneKPX's fourth page and tune-kpx's page 4 ----

// A value both editors show on their settings pages: the TuneKPX control
// and the record field, which also finds tune-kpx's entry for it.
struct SharedSetting {
  const char* control;
  Field field;
};
constexpr SharedSetting kMiscSettingsTexts[] = {
    {"SFEdit", Field::StartOfFile},         {"EFEdit", Field::EndOfFile},
    {"CNCDataEdit", Field::StartOfCncData}, {"AZIFEdit", Field::AbsZeroInit},
    {"SPEdit", Field::StartOfProgram},      {"EPEdit", Field::EndOfProgram},
};
constexpr SharedSetting kMiscSettingsOptions[] = {
    {"RadGroupXY", Field::XYAlwaysOnArcs},
    {"RadGroupXYVals", Field::PlusOnXY},
    {"RadGroupIJVals", Field::PlusOnIJ},
    {"RadGroupUnIJ", Field::UnsignedIJ},
    {"RadGroupQuadArc", Field::QuadrantArcsOnly},
    {"RadGroupInOutFor", Field::EssiFormat},
    {"RadGroupIncOnly", Field::IncrementalOnly},
    {"RadGroupAbsOnly", Field::AbsoluteOnly},
    {"RadGroupIJArcMode", Field::IJArcMode},
    {"RadGroupArcModeAbs", Field::ArcModeAbsolute},
    {"RadGroupArcIncr", Field::ArcModeIncremental},
};

// tune-kpx's entry that edits a field of RecordBuffer.
const textui::FieldDescriptor* TerminalEntry(Field field) {
  const void* value = RecordBuffer.at(Offset(field));
  for (const textui::FieldDescriptor& d : RecordForm)
    if (d.value == value) return &d;
  return nullptr;
}

// Every field the two settings pages share is compared below.
TEST(SharedSettings, CoverEveryRecordFieldOfTheTerminalSettingsPage) {
  std::size_t shared = 0;
  for (const textui::FieldDescriptor& d : RecordForm)
    for (std::span<const SharedSetting> table :
         {std::span<const SharedSetting>(kMiscSettingsTexts),
          std::span<const SharedSetting>(kMiscSettingsOptions)})
      for (const SharedSetting& s : table) shared += d.value == RecordBuffer.at(Offset(s.field));
  EXPECT_EQ(shared, std::size(kMiscSettingsTexts) + std::size(kMiscSettingsOptions));
  std::size_t onPageFour = 0;
  int page = 0;
  for (const textui::FieldDescriptor& d : RecordForm) {
    if (d.type == textui::NEWPAGE) ++page;
    onPageFour += page == 4 && d.value != nullptr;
  }
  EXPECT_EQ(onPageFour, shared);
}

class BothEditorsMiscSettings : public BothEditorsTest {
 protected:
  // tune-kpx's page 4 on the screen and TuneKPX's settings page show the
  // same texts and the same choices.
  void ExpectSameMiscSettings(desktop::TTuneKpxForm& window) {
    DrawFormPage(RecordForm.data(), 4);
    for (const SharedSetting& s : kMiscSettingsTexts) {
      const textui::FieldDescriptor* entry = TerminalEntry(s.field);
      ASSERT_NE(entry, nullptr) << s.control;
      auto* edit = window.findChild<QLineEdit*>(s.control);
      ASSERT_NE(edit, nullptr) << s.control;
      std::string terminal =
          Text(entry->valueRow, entry->valueCol, entry->valueCol + textui::EditWidth(*entry) - 1);
      terminal.erase(terminal.find_last_not_of(' ') + 1);
      EXPECT_EQ(edit->text().toStdString(), terminal) << s.control;
    }
    for (const SharedSetting& s : kMiscSettingsOptions) {
      const textui::FieldDescriptor* entry = TerminalEntry(s.field);
      ASSERT_NE(entry, nullptr) << s.control;
      auto* group = window.findChild<desktop::RadioGroup*>(s.control);
      ASSERT_NE(group, nullptr) << s.control;
      EXPECT_EQ(
          console_->CharAt(entry->valueRow, textui::RadioMarkColumn(*entry, group->itemIndex())),
          textui::kRadioMark)
          << s.control;
    }
  }

  static void Retype(desktop::TTuneKpxForm& window, const char* control, const char* text) {
    auto* edit = window.findChild<QLineEdit*>(control);
    ASSERT_NE(edit, nullptr) << control;
    edit->selectAll();
    QTest::keyClicks(edit, text);
  }
  static void Choose(desktop::TTuneKpxForm& window, const char* group, int item) {
    auto* radio = window.findChild<desktop::RadioGroup*>(group);
    ASSERT_NE(radio, nullptr) << group;
    QRadioButton* button = radio->findChildren<QRadioButton*>().at(item);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
  }
};

TEST_F(BothEditorsMiscSettings, SettingsSavedByTuneKpxShowTheSameInTheTerminalEditor) {
  CopySample("SHOP.KPX", "SHOP.KPX");
  desktop::TTuneKpxForm window(dialogs_);
  OpenInTuneKpx(window, "SHOP.KPX");
  window.findChild<QTabWidget*>("PageControl")
      ->setCurrentWidget(window.findChild<QWidget*>("MiscSetTab"));
  Retype(window, "SFEdit", "%O0077");
  Retype(window, "EPEdit", "M30");
  Retype(window, "AZIFEdit", "G92 X1.5 Y2.5 Z0.0");
  Retype(window, "CNCDataEdit", "G91");
  for (const auto& [group, item] : {std::pair{"RadGroupXY", 0},
                                    {"RadGroupUnIJ", 1},
                                    {"RadGroupQuadArc", 1},
                                    {"RadGroupIncOnly", 1},
                                    {"RadGroupArcModeAbs", 0},
                                    {"RadGroupArcIncr", 1}})
    Choose(window, group, item);
  dialogs_.paths = {PathOf("TK.KPX")};
  window.SaveAsClick();
  ASSERT_TRUE(Exists("TK.KPX")) << (dialogs_.messages.empty() ? "" : dialogs_.messages.back());
  EXPECT_EQ(GetText(window.Record(), Field::AbsZeroInit), "G92 X1.5 Y2.5 Z0.0");
  EXPECT_EQ(GetInt16(window.Record(), Field::QuadrantArcsOnly), 1);

  console_->PushText("rT");
  console_->PushKey(textui::kKeyEnter);
  EXPECT_FALSE(RunProgram());
  ASSERT_EQ(BytesOf(RecordBuffer), ReadFile("TK.KPX"));
  ExpectSameMiscSettings(window);
}

}  // namespace
}  // namespace kpx::terminal
