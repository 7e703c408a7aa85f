// Values set by kpx read into both editors: TuneKPX (offscreen) and tune-kpx
// (on the in-memory console) get the file's every byte and show the values
// kpx shows; kpx diff and TuneKPX's Differences window tell values that show
// alike apart by the same bytes.
#include <QAbstractItemModel>
#include <QAction>
#include <QLineEdit>
#include <QTreeView>
#include <regex>

#include "dos/program_state.h"
#include "dos/textui/screen.h"
#include "kpx/field_path.h"
#include "kpx/tests/kpx_test_support.h"
#include "kpx/value_text.h"
#include "tests/both_editors/both_editors_support.h"

namespace kpx::terminal {
namespace {

using tool::Kpx;

// What kpx shows for a field, without the stored value it may add.
std::string ShownByKpx(const ControllerRecord& record, const char* field) {
  const std::string shown = tool::ShownValue(record, tool::FindPlace(field).value());
  return shown.substr(0, shown.find(" (stored "));
}

class KpxWithBothEditors : public EditorsOnOneFile {};

TEST_F(KpxWithBothEditors, ValuesSetByKpxReadIntoBothEditorsAsKpxShowsThem) {
  CopySample("SHOP.KPX", "SHOP.KPX");
  const tool::Outcome set =
      Kpx({"set", Directory() + "SHOP.KPX", "RapidThreshold", "6.25", "MinArcRadius", "0.004",
           "NormalPrecisionMetric", "150", "ExtraPrecisionInch", "-2.5", "NormalShiftInch", "-3",
           "ExtraShiftMetric", "$1F", "ImpliedDecimals", "1", "ControllerName", "Table 3"});
  ASSERT_EQ(set.status, 0) << set.err;
  const Bytes saved = ReadFile("SHOP.KPX");

  desktop::TTuneKpxForm window(dialogs_);
  OpenInTuneKpx(window, "SHOP.KPX");
  ASSERT_EQ(BytesOf(window.Record()), saved);
  struct Box {
    const char* control;
    const char* field;
    const char* shows;
  };
  const Box boxes[] = {
      {"RTDEdit", "RapidThreshold", "6.30"},
      {"MAREdit", "MinArcRadius", "0.00"},
      {"NormPrecMetEdit", "NormalPrecisionMetric", "1.5E2"},
      {"XPreIEdit", "ExtraPrecisionInch", "-2.5"},
      {"NormPreEdit", "NormalShiftInch", "-3"},
      {"XtraPrecMetEdit", "ExtraShiftMetric", "31"},
      {"ControllerEdit", "ControllerName", "Table 3"},
  };
  for (const Box& b : boxes) {
    auto* edit = window.findChild<QLineEdit*>(b.control);
    ASSERT_NE(edit, nullptr) << b.control;
    EXPECT_EQ(edit->text().toStdString(), b.shows) << b.control;
    std::string shown = ShownByKpx(window.Record(), b.field);
    if (shown.starts_with('"')) shown = shown.substr(1, shown.size() - 2);
    EXPECT_EQ(shown, b.shows) << b.field;
  }

  console_->PushText("r");
  console_->PushKey(textui::kKeyEnter);
  EXPECT_FALSE(RunProgram());
  EXPECT_EQ(BytesOf(RecordBuffer), saved);
  ExpectSameNumericFormat(window, RecordBuffer);
}

// The bytes in brackets that follow values shown alike, in order, as the
// text gives them (digits of either case, so the case is compared too).
std::vector<std::string> BracketedBytes(const std::string& text) {
  static const std::regex bytes(R"(\[([0-9A-Fa-f]{2}( [0-9A-Fa-f]{2})+)\])");
  std::vector<std::string> found;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), bytes);
       it != std::sregex_iterator(); ++it)
    found.push_back((*it)[1]);
  return found;
}

TEST_F(KpxWithBothEditors, KpxDiffAndTuneKpxGiveTheSameBytesForValuesThatShowAlike) {
  struct Case {
    const char* what;
    std::size_t behindTheNul;  // a byte behind the text's NUL, changed
  };
  const Case cases[] = {
      {"a text field", Offset(Field::EndOfFile) + 6},
      {"an element of a code array", CutSeqCodeOffset(0, 0, 1) + 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CopySample("SHOP.KPX", "SHOP.KPX");
    Bytes other = ReadFile("SHOP.KPX");
    other[c.behindTheNul] = 'x';
    WriteFile("OTHER.KPX", other);

    const tool::Outcome diff = Kpx({"diff", Directory() + "SHOP.KPX", Directory() + "OTHER.KPX"});
    ASSERT_EQ(diff.status, 1) << diff.err;
    const std::vector<std::string> byKpx = BracketedBytes(diff.out);
    ASSERT_EQ(byKpx.size(), 2u) << diff.out;
    EXPECT_NE(byKpx[0], byKpx[1]);

    desktop::TTuneKpxForm window(dialogs_);
    OpenInTuneKpx(window, "SHOP.KPX");
    dialogs_.paths = {PathOf("OTHER.KPX")};
    window.findChild<QAction*>("CompareWith")->trigger();
    ASSERT_NE(window.Comparison(), nullptr);
    const QAbstractItemModel* rows = window.Comparison()->Window().List().model();
    ASSERT_EQ(rows->rowCount(), 1);
    std::string line;
    for (int column = 0; column < rows->columnCount(); ++column)
      line += rows->index(0, column).data().toString().toStdString() + " | ";
    EXPECT_EQ(BracketedBytes(line), byKpx) << line;
  }
}

}  // namespace
}  // namespace kpx::terminal
