// show lists the record as the editors show it, in layout order, the process
// arrays grouped by process; every command answers --help.
#include "kpx/field_path.h"
#include "kpx/tests/kpx_test_support.h"

namespace kpx::tool {
namespace {

TEST_F(KpxTest, ShowListsEveryFieldInLayoutOrderAsTheEditorsShowIt) {
  Write("ODD.KPX", Sample("ODD.KPX"));
  const Outcome shown = Kpx({"show", Path("ODD.KPX")});
  ASSERT_EQ(shown.status, 0) << shown.err;
  // In the order they must appear.
  const char* const lines[] = {
      "     0  ControllerName                  \"20-byte name, no NUL\"\n",
      "    30  EndOfFile                       \"M2\"\n",
      "    50  unused 50-59                    10 bytes, not all zero (10 non-zero)\n",
      "    64  ImpliedDecimals                 2\n",
      "    74  ExtraPrecisionInch              0.0 (stored -1.5e-07)\n",
      "    82  NormalPrecisionMetric           1.2E2 (stored 123.456)\n",
      "    90  ExtraPrecisionMetric            4.3\n",
      "   826    ProcessName[4]                \"50%s%d\"  scribe 2 (slot 4)\n",
      "          cut 1 (slot 0)\n",
      "  1394      CutSeqCodes[0][0][0]        \"M07\\nM50\"\n",
      "  1634      CutSeqCodes[2][2][0]        \"\"\n",
      "          cut 2 (slot 1)\n",
      "  1404      CutSeqCodes[0][0][1]        \"M09\"\n",
      "  1784      PointActivateCodes[0][0]    \"\\xe9\\xa7\\xff\"\n",
      "  3056  RapidThreshold                  6.30 (stored 6.25)\n",
      "  3120  MinArcDistance                  0.01 (stored 0.011)\n",
      "  3218  KerfCompIncludesValue           7\n",
      "  3219  unused 3219-3227                9 bytes, not all zero (9 non-zero)\n",
  };
  // Each search starts where the last line was found, so a line that appears only earlier counts
  // as missing. After a miss the position stays put, and the remaining lines are still checked.
  std::size_t at = 0;
  for (const char* line : lines) {
    const std::size_t found = shown.out.find(line, at);
    EXPECT_NE(found, std::string::npos) << "missing or out of order: " << line;
    if (found != std::string::npos) at = found;
  }
  // The spaces on both sides keep a field's name from being found inside a longer name.
  for (const FieldInfo& f : kFields)
    EXPECT_NE(shown.out.find("  " + std::string(f.name) + " "), std::string::npos) << f.name;

  // The text ends at the first NUL, after 4d 32, but --raw prints all ten bytes of the field, with
  // what lies behind that NUL.
  const Outcome raw = Kpx({"show", "--raw", Path("ODD.KPX")});
  EXPECT_NE(raw.out.find("\"M2\"  [4d 32 00 20 45 4e 44 00 00 00]"), std::string::npos);

  // The first line names the file as given; --no-path leaves that line alone out.
  EXPECT_EQ(shown.out.substr(0, shown.out.find('\n') + 1), Path("ODD.KPX") + "\n");
  // Dropping everything through the first newline of the plain listing must give exactly the
  // --no-path output.
  EXPECT_EQ(Kpx({"show", "--no-path", Path("ODD.KPX")}).out,
            shown.out.substr(shown.out.find('\n') + 1));
}

// A place made alone is the place the listing of its field holds, and its
// name leads back to it.
TEST(Places, EachPlaceMadeAloneIsTheOneListedAndFoundByItsName) {
  for (const FieldInfo& field : kFields) {
    const std::vector<Place> listed = PlacesOf(field);
    // ASSERT, since the loop uses the same index for PlaceAt and for the list, and a wrong count
    // would pair places wrongly or miss some.
    ASSERT_EQ(PlaceCount(field), listed.size()) << field.name;
    for (std::size_t e = 0; e < listed.size(); ++e) {
      // Made from the field and element number, without going through the list, so the two ways
      // are checked against each other.
      const Place alone = PlaceAt(field, e);
      EXPECT_EQ(alone.field, listed[e].field);
      EXPECT_EQ(alone.index, listed[e].index) << field.name << " " << e;
      EXPECT_EQ(alone.offset, listed[e].offset);
      EXPECT_EQ(alone.width, listed[e].width);
      // The way back: the name that a place gives itself must lead FindPlace to the same offset.
      const Result<Place> found = FindPlace(alone.Name());
      // The value is read on the next line, so a failed lookup has to stop the test here.
      ASSERT_TRUE(found) << alone.Name();
      EXPECT_EQ(found.value().offset, alone.offset) << alone.Name();
    }
  }
}

TEST_F(KpxTest, EveryCommandAnswersHelpAndAMisuseGivesStatusTwo) {
  for (const char* command : {"show", "diff", "get", "set", "export", "import", "merge"}) {
    const Outcome help = Kpx({command, "--help"});
    EXPECT_EQ(help.status, 0) << command;
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // help begins with the usage line.
    EXPECT_EQ(help.out.rfind("Usage: kpx " + std::string(command) + " ", 0), 0u) << help.out;
    // The general help must list the command too.
    EXPECT_NE(Kpx({"--help"}).out.find("  " + std::string(command) + " "), std::string::npos);
  }
  // No command, an unknown one, an option show does not take and a missing file name each end with
  // status 2, the same status that trouble with a file gives.
  EXPECT_EQ(Kpx({}).status, 2);
  EXPECT_EQ(Kpx({"frobnicate"}).status, 2);
  EXPECT_EQ(Kpx({"show", "--json", "A.KPX"}).status, 2);
  EXPECT_EQ(Kpx({"show"}).status, 2);
  // Only the beginning is compared, so the version number can change without touching the test.
  EXPECT_EQ(Kpx({"--version"}).out.rfind("kpx ", 0), 0u);
}

}  // namespace
}  // namespace kpx::tool
