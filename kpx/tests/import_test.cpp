// import refuses JSON that does not describe a valid record: the message
// names the field and nothing is written.
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>

#include "kpx/tests/kpx_test_support.h"

namespace kpx::tool {
namespace {

using Json = nlohmann::ordered_json;

// One way to damage a good export, and a part of the message that import must then give.
struct BadJson {
  std::function<void(Json&)> spoil;
  const char* message;
};

// Each entry breaks one thing, so the message can have only that cause. Several sit just past a
// limit: 256 is one more than a byte holds, "0123456789A" has 11 bytes for a field of 10, and
// U+0100 is the first character above U+00FF. Ranges of unused bytes include both ends, so 50-59
// needs 10 bytes and a single "00" is too short.
const BadJson kBadJson[] = {
    {[](Json& j) { j["fields"].erase("RapidThreshold"); }, "RapidThreshold: missing"},
    {[](Json& j) { j["fields"]["Speed"] = 1; }, "Speed: no such field"},
    {[](Json& j) { j["fields"]["NormalShiftInch"] = 40000; },
     "NormalShiftInch: expected an integer"},
    {[](Json& j) { j["fields"]["NormalShiftInch"] = 1.5; }, "NormalShiftInch: expected an integer"},
    {[](Json& j) { j["fields"]["KerfCompIncludesValue"] = 256; },
     "KerfCompIncludesValue: expected"},
    {[](Json& j) { j["fields"]["RapidThreshold"] = 6; },
     "RapidThreshold: expected a number as a string"},
    {[](Json& j) { j["fields"]["RapidThreshold"] = "6.0x"; }, "RapidThreshold: expected"},
    {[](Json& j) { j["fields"]["RapidThreshold"] = "nan"; },
     "RapidThreshold: a NaN needs its bytes"},
    {[](Json& j) {
       // Value and bytes are both given but disagree; import refuses the pair rather than choosing
       // one of them.
       j["fields"]["RapidThreshold"] = {{"value", "6"}, {"bytes", "000000000000f87f"}};
     },
     "RapidThreshold: the bytes are not the value 6"},
    {[](Json& j) { j["fields"]["CutSeqCodes"][1].erase(0); },
     "CutSeqCodes[1]: expected an array of 3"},
    {[](Json& j) { j["fields"]["CutSeqCodes"][2][1][0] = "0123456789A"; },
     "CutSeqCodes[2][1][0]: a text of 11 bytes does not fit in 10"},
    {[](Json& j) { j["fields"]["StartOfFile"] = "\u0100"; },
     "StartOfFile: a text holds characters"},
    {[](Json& j) {
       // "M2" and its NUL take 3 of the field's 10 bytes, which leaves a tail of 7; "00" describes
       // only one.
       j["fields"]["EndOfFile"] = {{"text", "M2"}, {"tail", "00"}};
     },
     "EndOfFile: the tail is the hex of the 7 bytes behind the NUL"},
    {[](Json& j) {
       // The object form of a text needs its tail as well; with the text alone it is refused.
       j["fields"]["EndOfFile"] = {{"text", "M2"}};
     },
     "EndOfFile: expected a string"},
    {[](Json& j) { j["unused"]["50-59"] = "00"; }, "unused 50-59: expected the hex of 10 bytes"},
    {[](Json& j) { j["unused"].erase("3219-3227"); }, "unused 3219-3227: missing"},
    {[](Json& j) { j["unused"]["3000-3001"] = "0000"; },
     "unused 3000-3001: no such unused stretch"},
    {[](Json& j) { j = Json::array(); }, "record: expected"},
};

TEST_F(KpxTest, ImportNamesTheFieldThatIsWrongAndWritesNothing) {
  Write("SHOP.KPX", Sample("SHOP.KPX"));
  const Json exported = Json::parse(Kpx({"export", Path("SHOP.KPX")}).out);
  for (const BadJson& c : kBadJson) {
    // Every case damages a fresh copy, so the faults do not add up from one entry to the next.
    Json spoilt = exported;
    c.spoil(spoilt);
    const Outcome imported = Kpx({"import", "-", Path("OUT.KPX")}, spoilt.dump());
    EXPECT_EQ(imported.status, 2) << c.message;
    EXPECT_NE(imported.err.find(c.message), std::string::npos) << imported.err;
    EXPECT_FALSE(Exists("OUT.KPX")) << c.message;
  }
  // This input breaks off inside the object, so it fails in the parser, before any field is looked
  // at.
  const Outcome notJson = Kpx({"import", "-", Path("OUT.KPX")}, "{\"fields\": ");
  EXPECT_EQ(notJson.status, 2);
  EXPECT_NE(notJson.err.find("standard input: parse error"), std::string::npos) << notJson.err;
  EXPECT_FALSE(Exists("OUT.KPX"));
}

// Texts nobody here wrote: each is refused with its cause, nothing is
// written, and nothing crashes (these once ended the program).
TEST_F(KpxTest, ImportRefusesMalformedJsonWithItsCause) {
  Write("SHOP.KPX", Sample("SHOP.KPX"));
  const std::string exported = Kpx({"export", Path("SHOP.KPX")}).out;
  std::string twice = exported;
  // Replacing a length of zero inserts, so a second EndOfFile comes to stand directly before the
  // real one and the text stays well-formed JSON.
  twice.replace(twice.find("\"EndOfFile\":"), 0, "\"EndOfFile\": \"M30\", ");
  // The brackets are balanced, so nothing but the depth is wrong with this text; 60000 levels are
  // far beyond the 64 allowed.
  const std::string deep =
      "{\"a\":" + std::string(60000, '[') + std::string(60000, ']') + ",\"b\":1}";
  // The inputs holding a NUL are built with an explicit length or by appending, because a plain
  // literal would end at the NUL. Positions in the messages count from 0: in {"fields" followed by
  // a NUL, nine characters come first, so the NUL is at byte 9.
  const struct {
    const char* what;
    std::string json;
    // A std::string, since some messages are put together at run time: the NUL appended to a whole
    // export stands at the byte equal to the export's size.
    std::string message;
  } cases[] = {
      {"a number too large for a double", R"({"fields": 1e309})",
       "number overflow parsing '1e309'"},
      {"an integer of 5000 digits", "{\"fields\": " + std::string(5000, '9') + "}",
       "number overflow parsing '" + std::string(40, '9') + "...'"},
      {"nesting 60000 deep", deep, "arrays and objects nest more than 64 deep"},
      {"a key twice", twice, "the key \"EndOfFile\" appears twice in one object"},
      {"a key twice at the top", R"({"fields": {}, "fields": {}})",
       "the key \"fields\" appears twice"},
      {"ill-formed UTF-8", "{\"fields\": \"\xff\"}", "ill-formed UTF-8 byte; last read: '\"\\xff'"},
      {"a terminal control", "{\"fields\": \"\x1b[31m\n", "last read: '\"<U+001B>'"},
      {"a truncated export", exported.substr(0, exported.size() / 2), "unexpected end of input"},
      {"nothing", "", "unexpected end of input"},
      {"a NUL", std::string("{\"fields\"\0: 1}", 14), "a NUL byte at byte 9"},
      {"a whole export, a NUL and more", exported + std::string(1, '\0') + R"({"version":2} junk)",
       "a NUL byte at byte " + std::to_string(exported.size())},
      {"an unknown version", R"({"version": 2, "fields": {}, "unused": {}})",
       "version: 2 is not a version of the format this kpx reads (1)"},
      {"a version as a string", R"({"version": "1", "fields": {}, "unused": {}})",
       "version: \"1\" is not a version"},
  };
  // Besides the cause, each message must name the input it came from and say that the output was
  // not written.
  for (const auto& c : cases) {
    const Outcome imported = Kpx({"import", "-", Path("OUT.KPX")}, c.json);
    EXPECT_EQ(imported.status, 2) << c.what;
    EXPECT_NE(imported.err.find("kpx import: standard input: "), std::string::npos) << imported.err;
    EXPECT_NE(imported.err.find(c.message), std::string::npos) << c.what << ": " << imported.err;
    EXPECT_NE(imported.err.find("OUT.KPX not written"), std::string::npos) << imported.err;
    EXPECT_FALSE(Exists("OUT.KPX")) << c.what;
  }
}

// /dev/null would otherwise read as empty text and be reported as JSON that ends too early, which
// hides the real mistake.
TEST_F(KpxTest, ImportReadsOnlyRegularFilesAndPipesAndNamesTheCause) {
  std::filesystem::create_directory(Path("DIR"));
  const struct {
    std::string json;
    const char* message;
  } cases[] = {
      {Path("DIR"), "DIR: Is a directory"},
      {Path("MISSING.JSON"), "MISSING.JSON: No such file or directory"},
      {"/dev/null", "/dev/null: not a regular file or a pipe"},
  };
  for (const auto& c : cases) {
    const Outcome imported = Kpx({"import", c.json, Path("OUT.KPX")});
    EXPECT_EQ(imported.status, 2) << c.json;
    EXPECT_NE(imported.err.find(c.message), std::string::npos) << imported.err;
    EXPECT_FALSE(Exists("OUT.KPX"));
  }
}

TEST_F(KpxTest, ImportTakesAnExportWithOrWithoutItsVersionAndWritesOutToStandardOutput) {
  const ControllerRecord shop = Sample("SHOP.KPX");
  Write("SHOP.KPX", shop);
  Json exported = Json::parse(Kpx({"export", Path("SHOP.KPX")}).out);
  // The first key is the first one written only because Json keeps insertion order; a sorting JSON
  // type would put "fields" in front.
  ASSERT_EQ(exported.begin().key(), "version");
  EXPECT_EQ(exported["version"], 1);
  // An export without a version must still be accepted, while the test above has a wrong one
  // refused.
  Json unversioned = exported;
  unversioned.erase("version");
  for (const Json& json : {exported, unversioned}) {
    const Outcome imported = Kpx({"import", "-", "-"}, json.dump());
    ASSERT_EQ(imported.status, 0) << imported.err;
    // The output must be the record's bytes and nothing more, since a message or line break mixed
    // in would spoil a piped record.
    EXPECT_EQ(Bytes(imported.out.begin(), imported.out.end()), BytesOf(shop));
    EXPECT_FALSE(Exists("-"));
  }
}

}  // namespace
}  // namespace kpx::tool
