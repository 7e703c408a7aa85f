// merge saves what both sides changed, over OURS or to -o OUT, lists the
// conflicts by field with the three values, and on any trouble writes
// nothing at all.
#include <filesystem>

#include "kpx/record_json.h"
#include "kpx/tests/kpx_test_support.h"

namespace kpx::tool {
namespace {

class MergeTest : public KpxTest {
 protected:
  // BASE.KPX the sample, OURS.KPX and THEIRS.KPX it changed by set.
  void Sides(const std::vector<std::string>& ours, const std::vector<std::string>& theirs) {
    // All three files start from the same bytes, so each difference between them comes from the
    // set commands below. A second call in one test starts afresh in the same way.
    Write("BASE.KPX", Sample("SHOP.KPX"));
    Write("OURS.KPX", Sample("SHOP.KPX"));
    Write("THEIRS.KPX", Sample("SHOP.KPX"));
    for (const auto& [name, values] : {std::pair{"OURS.KPX", ours}, {"THEIRS.KPX", theirs}}) {
      std::vector<std::string> set{"set", Path(name)};
      set.insert(set.end(), values.begin(), values.end());
      // A failed ASSERT returns from Sides alone; the calling test still runs on with whatever
      // files are there.
      ASSERT_EQ(Kpx(set).status, 0) << name;
    }
  }
  // The sample with these values set, as bytes.
  Bytes Expected(const std::vector<std::string>& values) {
    // The expected bytes are made by set itself on a fresh sample, so a merge must leave the same
    // bytes as setting the merged values directly, including those behind a text's NUL.
    Write("EXPECTED.KPX", Sample("SHOP.KPX"));
    std::vector<std::string> set{"set", Path("EXPECTED.KPX")};
    set.insert(set.end(), values.begin(), values.end());
    EXPECT_EQ(Kpx(set).status, 0);
    return Read("EXPECTED.KPX");
  }
  // Only builds the argument list; the caller passes it to Kpx. The extra arguments land after the
  // three records, so options given here also test that merge takes them in last place.
  std::vector<std::string> Merge(std::vector<std::string> more = {}) {
    std::vector<std::string> arguments{"merge", Path("BASE.KPX"), Path("OURS.KPX"),
                                       Path("THEIRS.KPX")};
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
  }
};

TEST_F(MergeTest, BothSidesChangesSavedOverOursToOutOrToStandardOutput) {
  // The two sides touch different fields, so there is nothing to conflict and the result must hold
  // all three changes.
  Sides({"RapidThreshold", "7.5"}, {"EndOfFile", "M02", "CutSeqCodes[0][0][1]", "M09P1"});
  const Bytes both =
      Expected({"RapidThreshold", "7.5", "EndOfFile", "M02", "CutSeqCodes[0][0][1]", "M09P1"});
  // Taken before the first merge, to show that the runs with -o leave OURS alone.
  const Bytes ours = Read("OURS.KPX");

  const Outcome toOut =
      Kpx({"merge", "-o", Path("OUT.KPX"), Path("BASE.KPX"), Path("OURS.KPX"), Path("THEIRS.KPX")});
  EXPECT_EQ(toOut.status, 0) << toOut.err;
  EXPECT_EQ(Read("OUT.KPX"), both);
  EXPECT_EQ(Read("OURS.KPX"), ours);

  const Outcome toStandardOutput = Kpx(Merge({"-o", "-"}));
  EXPECT_EQ(toStandardOutput.status, 0);
  // The record itself is the whole of standard output here, so one extra byte of message would
  // fail the comparison.
  EXPECT_EQ(Bytes(toStandardOutput.out.begin(), toStandardOutput.out.end()), both);
  EXPECT_EQ(Read("OURS.KPX"), ours);

  // THEIRS from standard input, the result over OURS as git's driver wants it.
  const Bytes theirs = Read("THEIRS.KPX");
  // Comes last because it has no -o and so overwrites OURS, which the two runs above need
  // unchanged.
  const Outcome overOurs = Kpx({"merge", Path("BASE.KPX"), Path("OURS.KPX"), "-"},
                               std::string(theirs.begin(), theirs.end()));
  EXPECT_EQ(overOurs.status, 0) << overOurs.err;
  // A clean merge over OURS prints nothing on either stream.
  EXPECT_EQ(overOurs.out + overOurs.err, "");
  EXPECT_EQ(Read("OURS.KPX"), both);
}

TEST_F(MergeTest, AConflictKeepsOursAndIsListedByFieldWithTheThreeValues) {
  // Three cases at once: RapidThreshold changed differently on each side is the conflict,
  // EndOfFile changed alike on both is none, and StartOfFile changed by THEIRS alone is taken
  // over.
  Sides({"RapidThreshold", "7.5", "EndOfFile", "\\x07"},
        {"RapidThreshold", "8", "EndOfFile", "\\x07", "StartOfFile", "%"});
  const Outcome merged = Kpx(Merge({"--json", "-o", Path("OUT.KPX")}));
  // Status 1 means conflicts were left, yet OUT is still written, with OURS's value at the
  // conflict and the other changes merged.
  EXPECT_EQ(merged.status, 1);
  EXPECT_EQ(Read("OUT.KPX"),
            Expected({"RapidThreshold", "7.5", "EndOfFile", "\\x07", "StartOfFile", "%"}));
  const Json report = Json::parse(merged.out);
  EXPECT_EQ(report["clean"], false);
  ASSERT_EQ(report["conflicts"].size(), 1u) << merged.out;
  const Json& conflict = report["conflicts"][0];
  EXPECT_EQ(conflict["field"], "RapidThreshold");
  EXPECT_EQ(conflict["offset"], 3056);
  // JSON gives the value as 6, while the text listing further down shows the same value as 6.00.
  EXPECT_EQ(conflict["base"], "6");
  EXPECT_EQ(conflict["ours"], "7.5");
  EXPECT_EQ(conflict["theirs"], "8");

  // Texts that show alike, apart behind their NUL, are listed with their
  // bytes.
  Sides({"RapidThreshold", "7.5", "StartOfFile", "G9"},
        {"RapidThreshold", "8", "StartOfFile", "G9XZ", "StartOfFile", "G9"});
  const Outcome listed = Kpx(Merge());
  EXPECT_EQ(listed.status, 1);
  // Without --json the conflicts are listed on standard error, so standard output stays empty.
  EXPECT_EQ(listed.out, "");
  EXPECT_NE(listed.err.find("2 conflicts between ours (" + Path("OURS.KPX") + ") and theirs (" +
                            Path("THEIRS.KPX") + "), kept as ours:\n"),
            std::string::npos)
      << listed.err;
  // THEIRS set StartOfFile to G9XZ and then to G9. The first leaves 47 39 58 5a; the second puts
  // its NUL over the 58 and keeps the 5a, giving 47 39 00 5a. OURS has 47 39 00 00, so the texts
  // look alike but the bytes conflict.
  for (const std::string line : {"  3056  RapidThreshold                  6.00 | 7.50 | 8.00\n",
                                 "    20  StartOfFile                     \"%\" [25 00 ",
                                 "| \"G9\" [47 39 00 00 ", "| \"G9\" [47 39 00 5a "})
    EXPECT_NE(listed.err.find(line), std::string::npos) << line << listed.err;
}

// The desktop editor's Delete of cut 2 on one side, a text filled in its
// column on the other: the count and the column are one conflict.
TEST_F(MergeTest, ARemovedProcessAgainstAChangeInItsColumnIsOneConflict) {
  // LastCutProcess holds the slot of the last cut, counted from 0, so going from 1 to 0 leaves one
  // cut. Slot 1, the last index in each name here, is the column of cut 2 and is emptied
  // throughout.
  std::vector<std::string> removal{"LastCutProcess",        "0", "ProcessName[1]",       "",
                                   "BeforeProcessCodes[1]", "",  "AfterProcessCodes[1]", ""};
  // Adds the nine sequence codes of slot 1, from CutSeqCodes[0][0][1] to CutSeqCodes[2][2][1].
  for (const char* row : {"CutSeqCodes[0]", "CutSeqCodes[1]", "CutSeqCodes[2]"})
    for (const char* code : {"[0][1]", "[1][1]", "[2][1]"})
      removal.insert(removal.end(), {std::string(row) + code, ""});
  for (const char* code : {"[0][1]", "[1][1]", "[2][1]"})
    removal.insert(removal.end(), {std::string("OffsetOnCodes") + code, "",
                                   std::string("OffsetOffCodes") + code, ""});
  // OffsetOffCodes[2][1] is already empty in BASE, so OURS does not change it. Compared place by
  // place, G40 would merge without conflict into a column OURS has removed; the merge has to see
  // the count and its column as one.
  Sides(removal, {"OffsetOffCodes[2][1]", "G40", "RapidThreshold", "9"});
  const Outcome merged = Kpx(Merge({"-o", Path("OUT.KPX")}));
  EXPECT_EQ(merged.status, 1);
  // The column stays wholly as in OURS, so G40 is dropped, while RapidThreshold lies outside the
  // column and is still taken from THEIRS.
  std::vector<std::string> expected = removal;
  expected.insert(expected.end(), {"RapidThreshold", "9"});
  EXPECT_EQ(Read("OUT.KPX"), Expected(expected));
  for (const char* line :
       {"\n   780  LastCutProcess                  1 | 0 | 1; with the column of cut 2\n",
        "\n   796      ProcessName[1]              \"Oxy-Fuel\" | \"\" | \"Oxy-Fuel\"\n",
        "\n  2494      OffsetOffCodes[2][1]        \"\" | \"\" | \"G40\"\n"})
    EXPECT_NE(merged.err.find(line), std::string::npos) << line << merged.err;

  // The same merge can run again because -o left OURS as it was; OUT is simply written over.
  const Json report = Json::parse(Kpx(Merge({"--json", "-o", Path("OUT.KPX")})).out);
  ASSERT_EQ(report["conflicts"].size(), 1u);
  EXPECT_EQ(report["conflicts"][0]["field"], "LastCutProcess");
  // Slots count from 0 and the names of the cuts from 1, so slot 1 is cut 2.
  EXPECT_EQ(report["conflicts"][0]["columns"], Json::parse(R"([{"slot":1,"process":"cut 2"}])"));
  EXPECT_EQ(report["conflicts"][0]["elements"].back()["field"], "AfterProcessCodes[1]");
  // The shown form carries quotes, so an emptied text appears as a pair of them; the plain value
  // under theirs has none.
  EXPECT_EQ(report["conflicts"][0]["elements"].back()["ours_shown"], "\"\"");
  EXPECT_EQ(report["conflicts"][0]["elements"].back()["theirs"], "M01");
}

TEST_F(MergeTest, OnTroubleNothingIsWritten) {
  namespace fs = std::filesystem;
  // Each case is one refused command line or file, with a part of the message it must give. The
  // records named on standard input receive the bytes of OURS.
  const struct {
    const char* what;
    std::vector<std::string> arguments;  // after "merge"; names in the scratch folder
    std::string said;
  } cases[] = {
      {"short side", {"BASE.KPX", "OURS.KPX", "SHORT.KPX"}, "SHORT.KPX holds 100 bytes, not 3228"},
      {"long side", {"LONG.KPX", "OURS.KPX", "THEIRS.KPX"}, "LONG.KPX holds 3300 bytes, not 3228"},
      {"git's empty base of a record both sides added",
       {"EMPTY.KPX", "OURS.KPX", "THEIRS.KPX"},
       "EMPTY.KPX is empty, as git gives it for a record both sides added"},
      {"missing side", {"BASE.KPX", "OURS.KPX", "NONE.KPX"}, "NONE.KPX could not be opened"},
      {"a folder as a side", {"DIR", "OURS.KPX", "THEIRS.KPX"}, "DIR could not be opened"},
      {"OUT in no folder",
       {"BASE.KPX", "OURS.KPX", "THEIRS.KPX", "-o", "NONE/OUT.KPX"},
       "NONE/OUT.KPX could not be opened for writing (No such file or directory); not written"},
      {"OUT a folder",
       {"BASE.KPX", "OURS.KPX", "THEIRS.KPX", "-o", "DIR"},
       "DIR could not be opened for writing (Is a directory); not written"},
      {"OUT a device",
       {"BASE.KPX", "OURS.KPX", "THEIRS.KPX", "-o", "/dev/null"},
       "/dev/null is not a regular file; not written"},
      {"-o without OUT", {"BASE.KPX", "OURS.KPX", "THEIRS.KPX", "-o"}, "-o needs OUT"},
      {"-o twice", {"-o", "A", "BASE.KPX", "OURS.KPX", "THEIRS.KPX", "-o", "B"}, "given twice"},
      {"four records", {"BASE.KPX", "OURS.KPX", "THEIRS.KPX", "BASE.KPX"}, "usage: kpx merge"},
      {"-o after --", {"BASE.KPX", "OURS.KPX", "THEIRS.KPX", "--", "-o", "B"}, "usage: kpx merge"},
      {"JSON and the record both on standard output",
       {"--json", "BASE.KPX", "OURS.KPX", "THEIRS.KPX", "-o", "-"},
       "--json and -o - would both write to standard output"},
      {"OURS on standard input, no OUT", {"BASE.KPX", "-", "THEIRS.KPX"}, "give -o OUT"},
      {"standard input twice", {"-", "-", "THEIRS.KPX", "-o", "OUT.KPX"}, "named more than once"},
  };
  // The sides conflict, so a merge that got through would end with status 1; the status 2 expected
  // below shows that it was refused.
  Sides({"RapidThreshold", "7.5"}, {"RapidThreshold", "8"});
  // A record is 3228 bytes: 100 is too short, 3300 too long, and the empty file gets a message of
  // its own.
  Write("SHORT.KPX", Bytes(100, 1));
  Write("LONG.KPX", Bytes(3300, 0));
  Write("EMPTY.KPX", Bytes());
  fs::create_directory(Path("DIR"));
  const Bytes ours = Read("OURS.KPX");
  // Lists the names in the scratch folder, so that a new OUT or a leftover temporary file shows
  // up. Sorted because a directory is read in no fixed order.
  auto entries = [&] {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(Path(""))) names.push_back(entry.path());
    std::sort(names.begin(), names.end());
    return names;
  };
  // Must come after the files and DIR above are made, or they would count as changes.
  const std::vector<std::string> before = entries();
  for (const auto& c : cases) {
    std::vector<std::string> arguments{"merge"};
    // Names ending in .KPX, and DIR, are placed in the scratch folder; options, a lone dash and
    // /dev/null pass through as they stand. NONE/OUT.KPX therefore points to a folder missing from
    // the scratch folder.
    for (const std::string& a : c.arguments)
      arguments.push_back(a.ends_with(".KPX") || a == "DIR" ? Path(a) : a);
    const Outcome refused = Kpx(arguments, std::string(ours.begin(), ours.end()));
    EXPECT_EQ(refused.status, 2) << c.what;
    EXPECT_EQ(refused.out, "") << c.what;
    EXPECT_NE(refused.err.find(c.said), std::string::npos) << c.what << ": " << refused.err;
    EXPECT_EQ(Read("OURS.KPX"), ours) << c.what;
    EXPECT_EQ(entries(), before) << c.what;
  }
}

TEST_F(MergeTest, OneFileThriceMergesCleanToItself) {
  Write("A.KPX", Sample("ODD.KPX"));
  // One path is BASE, OURS and THEIRS together, and with no -o also the place of the result, so
  // the file must come through a save over itself byte for byte.
  const Outcome merged = Kpx({"merge", Path("A.KPX"), Path("A.KPX"), Path("A.KPX")});
  EXPECT_EQ(merged.status, 0) << merged.err;
  EXPECT_EQ(Read("A.KPX"), BytesOf(Sample("ODD.KPX")));
}

}  // namespace
}  // namespace kpx::tool
