// table and check over many records in one process: one line per file, an
// unreadable file said and the others still done; check's findings for each
// kind of value the editors do not keep as it is, and none for the sample a
// shop would keep.
#include <cmath>
#include <functional>
#include <nlohmann/json.hpp>

#include "kpx/tests/kpx_test_support.h"

namespace kpx::tool {
namespace {

TEST_F(KpxTest, TablePrintsAHeaderAndOneLinePerFileWithValuesAsGetPrintsThem) {
  ControllerRecord odd = Sample("ODD.KPX");
  // A tab inside a value would look like a column break, so the table must print it as a backslash
  // and a t.
  SetText(odd, Field::EndOfFile, "M2\tx");
  Write("SHOP.KPX", Sample("SHOP.KPX"));
  Write("ODD.KPX", odd);
  const Outcome table = Kpx({"table", "RapidThreshold", "EndOfFile", "CutSeqCodes[0][0][1]", "--",
                             Path("SHOP.KPX"), Path("NONE.KPX"), Path("ODD.KPX")});
  // The unreadable file in the middle sets the status to 2 and is named on standard error, but it
  // adds no line to the table and the file after it is still printed.
  EXPECT_EQ(table.status, 2);
  EXPECT_NE(table.err.find("NONE.KPX could not be opened"), std::string::npos) << table.err;
  // Values come as stored, 6.25, not rounded to 6.30 as show displays them.
  EXPECT_EQ(table.out, "file\tRapidThreshold\tEndOfFile\tCutSeqCodes[0][0][1]\n" +
                           Path("SHOP.KPX") + "\t6\tM30\tM09\n" + Path("ODD.KPX") +
                           "\t6.25\tM2\\tx\tM09\n");
  // What get prints must equal the table's last column with its newline. The substr skips the
  // header and the path: for EndOfFile that is 5 for the word file and its tab, 9 for the name, 1
  // for the newline, then the path and 1 for its tab.
  for (const auto& field : {"RapidThreshold", "EndOfFile"})
    EXPECT_EQ(Kpx({"get", Path("ODD.KPX"), field}).out,
              Kpx({"table", field, "--", Path("ODD.KPX")})
                  .out.substr(std::string("file\t").size() + std::string(field).size() + 1 +
                              Path("ODD.KPX").size() + 1));

  // A lone dash takes the record from standard input and stays a dash in the file column.
  const Outcome json = Kpx({"table", "--json", "RapidThreshold", "--", Path("SHOP.KPX"), "-"},
                           std::string(odd.bytes.begin(), odd.bytes.end()));
  // Stops here on failure, since parsing an empty or broken output would throw.
  ASSERT_EQ(json.status, 0) << json.err;
  // Both sides are parsed, so spacing and the order of keys do not matter.
  EXPECT_EQ(nlohmann::json::parse(json.out),
            nlohmann::json::parse(
                R"([{"file": ")" + Path("SHOP.KPX") +
                R"(", "RapidThreshold": "6"}, {"file": "-", "RapidThreshold": "6.25"}])"));
  // With no readable file the output is still valid JSON, an empty array.
  EXPECT_EQ(
      nlohmann::json::parse(Kpx({"table", "--json", "RapidThreshold", "--", Path("NONE.KPX")}).out),
      nlohmann::json::array());
}

TEST_F(KpxTest, TableRefusesAFieldThatIsNoneOrTwiceAndACommandLineWithoutItsDashes) {
  Write("SHOP.KPX", Sample("SHOP.KPX"));
  // The last three cases break the shape of the command line in turn: no dashes at all, no field
  // before them, no file after them. The first two have the right shape but a wrong field list.
  const struct {
    std::vector<std::string> arguments;
    const char* message;
  } cases[] = {
      {{"table", "Speed", "--", Path("SHOP.KPX")}, "no field is named 'Speed'"},
      {{"table", "EndOfFile", "EndOfFile", "--", Path("SHOP.KPX")}, "EndOfFile is named twice"},
      {{"table", "EndOfFile", Path("SHOP.KPX")}, "FIELD... -- FILE..."},
      {{"table", "--", Path("SHOP.KPX"), Path("SHOP.KPX")}, "FIELD... -- FILE..."},
      {{"table", "EndOfFile", "RapidThreshold", "--"}, "FIELD... -- FILE..."},
  };
  for (const auto& c : cases) {
    const Outcome table = Kpx(c.arguments);
    EXPECT_EQ(table.status, 2) << c.message;
    // The command line is judged before anything is printed, so not even the header appears.
    EXPECT_EQ(table.out, "") << c.message;
    EXPECT_NE(table.err.find(c.message), std::string::npos) << table.err;
  }
}

using Change = std::function<void(ControllerRecord&)>;

TEST_F(KpxTest, CheckFindsEachValueTheEditorsDoNotKeepAsItIs) {
  // Each change puts one value into a good record that the editors would alter or could not take
  // back. The numbers in the messages follow from it: in M0, newline, 7, 0x9D the odd bytes stand
  // at 2 and 4, counted from 0. The process fields hold the last slot, so 0 to 2 means one to
  // three cuts, and -1 means no point process.
  const struct {
    Change change;
    const char* line;  // after "FILE: "
  } cases[] = {
      {[](auto& r) { SetInt16(r, Field::PlusOnXY, 2); },
       "PlusOnXY: holds 2, neither 0 nor 1: the desktop editor shows the first choice and saves 0; "
       "the terminal editor marks no choice and keeps 2 unless the field is entered in Change, "
       "which starts on the first choice and stores the one left marked"},
      {[](auto& r) { *r.at(Offset(Field::KerfCompIncludesValue)) = 7; },
       "KerfCompIncludesValue: holds 7, neither 0 nor 1: the desktop editor shows the first choice "
       "and saves 0"},
      {[](auto& r) { SetInt16(r, Field::LastCutProcess, 3); },
       "LastCutProcess: holds 3, outside 0 to 2 (1 to 3 cut processes)"},
      {[](auto& r) { SetInt16(r, Field::LastPointProcess, -2); },
       "LastPointProcess: holds -2, outside -1 to 4 (0 to 5 point processes)"},
      {[](auto& r) { SetText(r, Field::StartOfFile, "0123456789"); },
       "StartOfFile: fills all 10 bytes with no NUL: a text typed in both editors keeps at most 9"},
      {[](auto& r) { SetCode(r, CutSeqCodeOffset(0, 0, 0), "M0\n7\x9d"); },
       "CutSeqCodes[0][0][0]: byte 0x0A at 2, 0x9D at 4: the desktop editor shows no character "
       "for it, and none can be typed"},
      {[](auto& r) { SetDouble(r, Field::RapidThreshold, std::nan("")); },
       "RapidThreshold: holds nan, shown as NAN: no number a box takes back"},
      {[](auto& r) { SetDouble(r, Field::MinArcRadius, -INFINITY); },
       "MinArcRadius: holds -inf, shown as -INF: no number a box takes back"},
  };
  for (const auto& c : cases) {
    // A fresh sample for each case, so that findings do not add up from one case to the next.
    ControllerRecord record = Sample("SHOP.KPX");
    c.change(record);
    Write("A.KPX", record);
    const Outcome check = Kpx({"check", Path("A.KPX")});
    // Status 1 means that the file was read and something was found; trouble reading a file gives
    // 2.
    EXPECT_EQ(check.status, 1) << c.line;
    // Only the start of the first line is compared, so an expected text may stop before the end of
    // the message.
    EXPECT_EQ(check.out.substr(0, check.out.find('\n')).find(Path("A.KPX") + ": " + c.line), 0u)
        << check.out;
    // Exactly one line: the changed value is reported once, and the rest of the sample gives no
    // finding.
    EXPECT_EQ(std::count(check.out.begin(), check.out.end(), '\n'), 1) << check.out;
  }
}

TEST_F(KpxTest, CheckPassesWhatTheEditorsKeepAndGoesOnPastAFileItCannotRead) {
  ControllerRecord kept = Sample("SHOP.KPX");
  // Bytes behind a NUL, unused bytes and a rounded double are all kept.
  *kept.at(Offset(Field::EndOfFile) + 8) = 0x01;
  kept.bytes[170] = 0xFF;
  // The display rounds this double, but the stored value survives, so check must stay silent.
  SetDouble(kept, Field::MinArcRadius, 0.004);
  Write("KEPT.KPX", kept);
  Write("SHOP.KPX", Sample("SHOP.KPX"));
  const Outcome clean = Kpx({"check", Path("SHOP.KPX"), Path("KEPT.KPX")});
  EXPECT_EQ(clean.status, 0) << clean.out << clean.err;
  EXPECT_EQ(clean.out, "");

  Write("SHORT.KPX", Bytes(100, 0));
  // The two bad files come first, so the run has to get past both to reach the good one.
  const Outcome some = Kpx({"check", Path("NONE.KPX"), Path("SHORT.KPX"), Path("SHOP.KPX")});
  // Status 2 for the file that could not be opened wins over the 1 that the finding for SHORT.KPX
  // would give.
  EXPECT_EQ(some.status, 2);
  EXPECT_NE(some.err.find("NONE.KPX could not be opened"), std::string::npos) << some.err;
  // A wrong length is a finding on standard output, not an error. It is the first thing there, so
  // NONE.KPX left nothing on that stream.
  EXPECT_EQ(some.out.find(Path("SHORT.KPX") + ": length: holds 100 bytes, not 3228"), 0u)
      << some.out;

  // Every finding the odd sample holds, none of them twice.
  const Outcome odd = Kpx({"check", "-"}, [] {
    // The sample goes in through standard input as raw bytes, so no file is needed.
    const ControllerRecord r = Sample("ODD.KPX");
    return std::string(r.bytes.begin(), r.bytes.end());
  }());
  EXPECT_EQ(odd.status, 1);
  // A lower bound only: it proves that at least eight findings are printed, not which ones.
  EXPECT_GE(std::count(odd.out.begin(), odd.out.end(), '\n'), 8) << odd.out;
}

}  // namespace
}  // namespace kpx::tool
