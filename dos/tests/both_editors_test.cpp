// The two editors on one file: a record saved by TuneKPX (offscreen) reads
// into tune-kpx and shows the same values, and a record saved by tune-kpx
// opens in TuneKPX with every byte in place.  Both programs run in this
// process: TuneKPX's main window with scripted dialogs, tune-kpx on the
// in-memory console.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <memory>
#include <string>

#include "form_page.h"
#include "mainForm.h"
#include "operator_dialogs.h"
#include "program_state.h"
#include "program_test_support.h"
#include "radio_group.h"
#include "record_form.h"
#include "screen.h"

namespace kpx::tunekpx {
namespace {

class QtEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    if (!std::getenv("QT_QPA_PLATFORM")) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::setenv("QT_QPA_PLATFORMTHEME", "", 1);
    application_ = std::make_unique<QApplication>(argc_, argv_);
    // QApplication takes the whole C locale from the environment; tune-kpx
    // takes only the character type.
    std::setlocale(LC_NUMERIC, "C");
  }
  void TearDown() override { application_.reset(); }

 private:
  int argc_ = 1;
  char name_[16] = "both_editors";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<QApplication> application_;
};
const auto* const kQt = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

// File dialogs answer from a queue; message boxes are kept and answered
// "No" (do not save) or Ok.
class Dialogs : public ::tunekpx::OperatorDialogs {
 public:
  std::optional<QString> ChooseFile(const ::tunekpx::FileDialogRequest&) override {
    if (paths.empty()) return std::nullopt;
    QString path = paths.front();
    paths.pop_front();
    return path;
  }
  ::tunekpx::MessageAnswer ShowMessage(const ::tunekpx::MessageRequest& request) override {
    messages.push_back(request.text.toStdString());
    return request.buttons == ::tunekpx::MessageButtons::YesNoCancel ? ::tunekpx::MessageAnswer::No
                                                                     : ::tunekpx::MessageAnswer::Ok;
  }
  void ShowModal(QDialog&) override {}
  bool ChoosePrinter(QPrinter&) override { return false; }

  std::deque<QString> paths;
  std::vector<std::string> messages;
};

// A value of the Numeric Format page: the TuneKPX control and the row where
// tune-kpx's page 1 shows it (value column 40), with the decimals both show.
struct SharedValue {
  const char* control;
  Field field;
  int row;
  int decimals;  // -1: an integer, shown exactly by both
};
constexpr SharedValue kNumericFormatValues[] = {
    {"RTDEdit", Field::RapidThreshold, 4, 2},
    {"MAREdit", Field::MinArcRadius, 5, 2},
    {"MADEdit", Field::MinArcDistance, 6, 2},
    {"NormPrecEdit", Field::NormalPrecisionInch, 11, 1},
    {"NormPrecMetEdit", Field::NormalPrecisionMetric, 12, 1},
    {"XPreIEdit", Field::ExtraPrecisionInch, 13, 1},
    {"XPrecMetEdit", Field::ExtraPrecisionMetric, 14, 1},
    {"NormPreEdit", Field::NormalShiftInch, 17, -1},
    {"NormPreMetEdit", Field::NormalShiftMetric, 18, -1},
    {"XPreInchEdit", Field::ExtraShiftInch, 19, -1},
    {"XtraPrecMetEdit", Field::ExtraShiftMetric, 20, -1},
};

// Half a unit of the last place each editor shows: tune-kpx rounds to the
// field's decimals, TuneKPX to the coarser of those and two significant
// digits.
double TerminalRounding(int decimals) {
  return 0.5 * std::pow(10.0, -decimals) + 1e-9;
}
double DesktopRounding(double value, int decimals) {
  double rounding = TerminalRounding(decimals);
  if (value != 0) {
    double digits = 0.5 * std::pow(10.0, std::floor(std::log10(std::fabs(value))) - 1);
    rounding = std::max(rounding, digits + 1e-9);
  }
  return rounding;
}

class BothEditorsTest : public ProgramTest {
 protected:
  QString PathOf(const std::string& name) const {
    return QString::fromStdString(Directory() + name);
  }
  static Bytes BytesOf(const ControllerRecord& record) {
    return Bytes(record.bytes.begin(), record.bytes.end());
  }

  // tune-kpx's page 1 (on the screen) and TuneKPX's Numeric Format page show
  // the values of the same record, each rounded its own way.
  void ExpectSameNumericFormat(::tunekpx::TTuneKpxForm& window, const ControllerRecord& record) {
    for (const SharedValue& v : kNumericFormatValues) {
      auto* edit = window.findChild<QLineEdit*>(v.control);
      ASSERT_NE(edit, nullptr) << v.control;
      std::string terminal = Text(v.row, 40, 47);
      terminal.erase(terminal.find_last_not_of(' ') + 1);
      const std::string desktop = edit->text().toStdString();
      if (v.decimals < 0) {
        EXPECT_EQ(terminal, std::to_string(GetInt16(record, v.field))) << v.control;
        EXPECT_EQ(desktop, terminal) << v.control;
        continue;
      }
      const double value = GetDouble(record, v.field);
      EXPECT_NEAR(std::strtod(terminal.c_str(), nullptr), value, TerminalRounding(v.decimals))
          << v.control << " shows " << terminal;
      EXPECT_NEAR(std::strtod(desktop.c_str(), nullptr), value, DesktopRounding(value, v.decimals))
          << v.control << " shows " << desktop;
    }
    auto* group = window.findChild<::tunekpx::RadioGroup*>("RadGroupImpDec");
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(console_->CharAt(8, group->itemIndex() == 1 ? 49 : 41), textui::kRadioMark);
  }

  Dialogs dialogs_;
};

TEST_F(BothEditorsTest, ARecordSavedByTuneKpxShowsTheSameInTheTerminalEditor) {
  CopySample("SHOP.KPX", "SHOP.KPX");
  ::tunekpx::TTuneKpxForm window(dialogs_);
  window.show();
  dialogs_.paths = {PathOf("SHOP.KPX")};
  window.OpenClick();
  ASSERT_EQ(BytesOf(window.Record()), SampleBytes("SHOP.KPX"));
  auto* rtd = window.findChild<QLineEdit*>("RTDEdit");
  ASSERT_NE(rtd, nullptr);
  rtd->selectAll();
  QTest::keyClicks(rtd, "7.5");
  dialogs_.paths = {PathOf("TK.KPX")};
  window.SaveAsClick();
  ASSERT_TRUE(Exists("TK.KPX")) << (dialogs_.messages.empty() ? "" : dialogs_.messages.back());
  // TuneKPX keeps every byte it was not told to change.
  ControllerRecord expected;
  Bytes shop = SampleBytes("SHOP.KPX");
  std::copy(shop.begin(), shop.end(), expected.bytes.begin());
  SetDouble(expected, Field::RapidThreshold, 7.5);
  EXPECT_EQ(ReadFile("TK.KPX"), BytesOf(expected));

  console_->PushText("rT");
  console_->PushKey(textui::kKeyEnter);
  EXPECT_FALSE(RunProgram());
  EXPECT_STREQ(CurrentName, "TK");
  EXPECT_EQ(BytesOf(RecordBuffer), ReadFile("TK.KPX"));
  ExpectSameNumericFormat(window, RecordBuffer);
}

TEST_F(BothEditorsTest, ARecordSavedByTheTerminalEditorOpensInTuneKpxWithEveryByte) {
  CopySample("ODD.KPX", "ODD.KPX");
  // The only file is read whatever ends the choice.
  console_->PushText("r");
  console_->PushKey(textui::kKeyEnter);
  console_->PushText("c9.25");
  console_->PushKeys({textui::kKeyEnter, textui::kKeyEnter, textui::kKeyEnter, textui::kKeyRight,
                      textui::kKeyEnd});  // "Use implied decimals": Yes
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
  ASSERT_EQ(saved, BytesOf(expected));

  ::tunekpx::TTuneKpxForm window(dialogs_);
  window.show();
  dialogs_.paths = {PathOf("DOSREC.KPX")};
  window.OpenClick();
  EXPECT_EQ(BytesOf(window.Record()), saved);
  DrawFormPage(RecordForm.data(), 1);
  ExpectSameNumericFormat(window, RecordBuffer);
}

}  // namespace
}  // namespace kpx::tunekpx
