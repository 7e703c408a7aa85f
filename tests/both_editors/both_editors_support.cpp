/*
 * Scripted dialogs hand a queued path to the desktop window's open command, and the comparison
 * then reads that window's edit boxes and the text console's cells. Numbers are held against the
 * record's stored value, so the same wrong number in both editors still fails. The console must
 * already show page 1 when the comparison runs, since nothing here draws it.
 */
#include "tests/both_editors/both_editors_support.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "dos/textui/screen.h"
#include "win/widgets/radio_group.h"

namespace kpx::terminal {
namespace {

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
    // With 6.25 and two decimals this is 0.5 * 10^(0-1) = 0.05, wider than the decimals' 0.005, so
    // a shown 6.30 passes; the 1e-9 absorbs binary error right at that limit. For 150 it is 5.
    double digits = 0.5 * std::pow(10.0, std::floor(std::log10(std::fabs(value))) - 1);
    rounding = std::max(rounding, digits + 1e-9);
  }
  return rounding;
}

}  // namespace

std::optional<QString> Dialogs::ChooseFile(const desktop::FileDialogRequest&) {
  // Each path answers one request; an empty queue returns no file.
  if (paths.empty()) return std::nullopt;
  QString path = paths.front();
  paths.pop_front();
  return path;
}

desktop::MessageAnswer Dialogs::ShowMessage(const desktop::MessageRequest& request) {
  messages.push_back(request.text.toStdString());
  return request.buttons == desktop::MessageButtons::YesNoCancel ? desktop::MessageAnswer::No
                                                                 : desktop::MessageAnswer::Ok;
}

QString EditorsOnOneFile::PathOf(const std::string& name) const {
  // No separator is inserted, so Directory() has to end with one.
  return QString::fromStdString(Directory() + name);
}

void EditorsOnOneFile::OpenInTuneKpx(desktop::TTuneKpxForm& window, const std::string& name) {
  window.show();
  // Queued before the click because ChooseFile takes its answer from here; assigning also drops
  // paths left by an earlier step.
  dialogs_.paths = {PathOf(name)};
  window.OpenClick();
}

Bytes EditorsOnOneFile::BytesOf(const ControllerRecord& record) {
  return Bytes(record.bytes.begin(), record.bytes.end());
}

void EditorsOnOneFile::ExpectSameNumericFormat(desktop::TTuneKpxForm& window,
                                               const ControllerRecord& record) {
  for (const SharedValue& v : kNumericFormatValues) {
    auto* edit = window.findChild<QLineEdit*>(v.control);
    // A failed ASSERT leaves only this helper; the calling test runs on.
    ASSERT_NE(edit, nullptr) << v.control;
    std::string terminal = Text(v.row, 40, 47);
    // An all-blank cell gives npos, and npos + 1 wraps to 0, so the whole string is erased.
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
  auto* group = window.findChild<desktop::RadioGroup*>("RadGroupImpDec");
  ASSERT_NE(group, nullptr);
  // Item 1 expects the mark in column 49; any other index, including none selected, expects it in
  // column 41.
  EXPECT_EQ(console_->CharAt(8, group->itemIndex() == 1 ? 49 : 41), textui::kRadioMark);
}

}  // namespace kpx::terminal
