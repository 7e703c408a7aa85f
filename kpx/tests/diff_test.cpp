// diff on pairs of records that differ in one place: exactly that place is
// reported, with status 1; equal records print nothing and give 0.
#include <cmath>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "kpx/tests/kpx_test_support.h"

namespace kpx::tool {
namespace {

using Change = std::function<void(ControllerRecord&)>;

// One case: before shapes the record that both files start from, change then alters the second
// file's copy, and reported is the one entry that diff must give.
struct OnePlace {
  const char* what;
  Change before;         // applied to both records
  Change change;         // applied to the second only
  const char* reported;  // the field or element, or the unused stretch as "first-last"
};

// Stands in where a case needs no preparation; calling an empty std::function would throw.
void Nothing(ControllerRecord&) {}

// Several cases hold only if diff compares bytes rather than values or displays: 0.0 == -0.0 is
// true although the sign bit differs, and offset 6 of EndOfFile lies behind the NUL of "M30". The
// unused byte 170 is reported by its whole stretch, 166-779.
const OnePlace kOnePlace[] = {
    {"text", Nothing, [](auto& r) { SetText(r, Field::ControllerName, "Other"); },
     "ControllerName"},
    {"array element", Nothing, [](auto& r) { SetCode(r, CutSeqCodeOffset(2, 1, 0), "M99"); },
     "CutSeqCodes[2][1][0]"},
    {"int16", Nothing, [](auto& r) { SetInt16(r, Field::NormalShiftInch, -3); }, "NormalShiftInch"},
    {"int16 flag", Nothing, [](auto& r) { SetInt16(r, Field::PlusOnXY, 2); }, "PlusOnXY"},
    {"byte flag", Nothing, [](auto& r) { *r.at(Offset(Field::KerfCompIncludesValue)) = 0; },
     "KerfCompIncludesValue"},
    {"double that shows alike", Nothing,
     [](auto& r) { SetDouble(r, Field::RapidThreshold, 6.000001); }, "RapidThreshold"},
    {"0.0 against -0.0", [](auto& r) { SetDouble(r, Field::MinArcRadius, 0.0); },
     [](auto& r) { SetDouble(r, Field::MinArcRadius, -0.0); }, "MinArcRadius"},
    {"behind a text's NUL", Nothing, [](auto& r) { *r.at(Offset(Field::EndOfFile) + 6) = 'x'; },
     "EndOfFile"},
    {"unused byte", Nothing, [](auto& r) { r.bytes[170] = 1; }, "166-779"},
};

TEST_F(KpxTest, DiffReportsExactlyTheOnePlaceThatDiffers) {
  for (const OnePlace& c : kOnePlace) {
    ControllerRecord a = Sample("SHOP.KPX");
    c.before(a);
    // Copied after before() has run, so the two records differ by change() alone.
    ControllerRecord b = a;
    c.change(b);
    Write("A.KPX", a);
    Write("B.KPX", b);

    const Outcome json = Kpx({"diff", "--json", Path("A.KPX"), Path("B.KPX")});
    EXPECT_EQ(json.status, 1) << c.what << json.err;
    const auto report = nlohmann::json::parse(json.out);
    // Collects the field entries and the unused stretches in one list. Comparing it with a list of
    // one element checks both that the place is found and that nothing else is reported.
    std::vector<std::string> reported;
    for (const auto& f : report["fields"]) reported.push_back(f["field"]);
    for (const auto& u : report["unused"]) reported.push_back(u["unused"]);
    EXPECT_EQ(reported, std::vector<std::string>{c.reported}) << c.what;

    const Outcome text = Kpx({"diff", Path("A.KPX"), Path("B.KPX")});
    EXPECT_EQ(text.status, 1) << c.what;
    EXPECT_EQ(std::count(text.out.begin(), text.out.end(), '\n'), 2)
        << text.out;  // heading, one line
    EXPECT_NE(text.out.find(c.reported), std::string::npos) << text.out;
  }
}

// A NaN does not compare equal even to itself, so this passes only if diff looks at the stored
// bytes.
TEST_F(KpxTest, DiffOfEqualRecordsIsSilentWithStatusZeroAndANaNEqualsItsCopy) {
  ControllerRecord a = Sample("ODD.KPX");
  SetDouble(a, Field::RapidThreshold, std::nan("7"));
  Write("A.KPX", a);
  Write("B.KPX", a);
  const Outcome text = Kpx({"diff", Path("A.KPX"), Path("B.KPX")});
  EXPECT_EQ(text.status, 0);
  EXPECT_EQ(text.out, "");
  const Outcome json = Kpx({"diff", "--json", Path("A.KPX"), Path("B.KPX")});
  EXPECT_EQ(json.status, 0);
  EXPECT_EQ(nlohmann::json::parse(json.out)["equal"], true);
}

TEST_F(KpxTest, DiffThatCannotReadAFileGivesStatusTwo) {
  Write("A.KPX", Sample("SHOP.KPX"));
  const Outcome missing = Kpx({"diff", Path("A.KPX"), Path("NONE.KPX")});
  EXPECT_EQ(missing.status, 2);
  EXPECT_NE(missing.err.find("NONE.KPX could not be opened"), std::string::npos) << missing.err;
  // A missing operand gives the same status as an unreadable file, so 2 never stands for a
  // difference.
  EXPECT_EQ(Kpx({"diff", Path("A.KPX")}).status, 2);
}

// The status sums up all files: 0 when each equals the reference, 1 when at least one differs, and
// 2 when one could not be read, even if others differ.
TEST_F(KpxTest, DiffOfManyFilesReportsEachAgainstTheReferenceAndGoesOnPastOneUnread) {
  const ControllerRecord shop = Sample("SHOP.KPX");
  ControllerRecord changed = shop;
  SetText(changed, Field::EndOfFile, "M02");
  Write("REF.KPX", shop);
  Write("SAME.KPX", shop);
  Write("CHANGED.KPX", changed);
  Write("TWICE.KPX", changed);

  const Outcome equal = Kpx({"diff", Path("REF.KPX"), Path("SAME.KPX"), Path("SAME.KPX")});
  EXPECT_EQ(equal.status, 0) << equal.err;
  EXPECT_EQ(equal.out, "");

  // The missing file stands before TWICE.KPX, so the report on TWICE.KPX shows that the run went
  // on after the failure.
  const Outcome some = Kpx({"diff", Path("REF.KPX"), Path("SAME.KPX"), Path("CHANGED.KPX"),
                            Path("NONE.KPX"), Path("TWICE.KPX")});
  EXPECT_EQ(some.status, 2);
  EXPECT_NE(some.err.find("NONE.KPX could not be opened"), std::string::npos) << some.err;
  // The spacing is part of what is tested: the offset is right-aligned to six characters, under
  // "offset".
  const std::string row = "    30  EndOfFile                       \"M30\" -> \"M02\"\n";
  const auto heading = [&](const std::string& name) {
    return "offset  field                           " + Path("REF.KPX") + " -> " + Path(name) +
           "\n";
  };
  // SAME.KPX leaves no trace in the text output. A blank line stands between two reports, but none
  // before the first or after the last.
  EXPECT_EQ(some.out, heading("CHANGED.KPX") + row + "\n" + heading("TWICE.KPX") + row);
  EXPECT_EQ(Kpx({"diff", Path("REF.KPX"), Path("SAME.KPX"), Path("CHANGED.KPX")}).status, 1);

  // One report per FILE, the equal ones too, in order.
  std::istringstream json(
      Kpx({"diff", "--json", Path("REF.KPX"), Path("CHANGED.KPX"), Path("SAME.KPX")}).out);
  std::vector<bool> equals;
  // The output is a row of JSON documents, not one array, so a single parse() would fail at the
  // second. Skipping the blanks and then peeking ends the loop after the last document instead of
  // trying to read another.
  for (nlohmann::json report; json >> std::ws && json.peek() != EOF;) {
    json >> report;
    equals.push_back(report["equal"]);
  }
  EXPECT_EQ(equals, (std::vector<bool>{false, true}));
}

// The byte 0xFF cannot occur in UTF-8. The name under "b" must come out with U+FFFD in its place,
// since parse() would throw on ill-formed output.
TEST_F(KpxTest, DiffJsonNamesAFileWhoseNameIsNotUtf8) {
  Write("A.KPX", Sample("SHOP.KPX"));
  Write("\xff.KPX", Sample("ODD.KPX"));
  const Outcome json = Kpx({"diff", "--json", Path("A.KPX"), Path("\xff.KPX")});
  EXPECT_EQ(json.status, 1) << json.err;
  EXPECT_NE(nlohmann::json::parse(json.out)["b"].get<std::string>().find("\uFFFD.KPX"),
            std::string::npos);
}

}  // namespace
}  // namespace kpx::tool
