// import refuses JSON that does not describe a valid record: the message
// names the field and nothing is written.
#include <functional>
#include <nlohmann/json.hpp>

#include "kpx/tests/kpx_test_support.h"

namespace kpx::tool {
namespace {

using Json = nlohmann::ordered_json;

struct BadJson {
  std::function<void(Json&)> spoil;
  const char* message;
};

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
       j["fields"]["EndOfFile"] = {{"text", "M2"}, {"tail", "00"}};
     },
     "EndOfFile: the tail is the hex of the 7 bytes behind the NUL"},
    {[](Json& j) {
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
    Json spoilt = exported;
    c.spoil(spoilt);
    const Outcome imported = Kpx({"import", "-", Path("OUT.KPX")}, spoilt.dump());
    EXPECT_EQ(imported.status, 2) << c.message;
    EXPECT_NE(imported.err.find(c.message), std::string::npos) << imported.err;
    EXPECT_FALSE(Exists("OUT.KPX")) << c.message;
  }
  const Outcome notJson = Kpx({"import", "-", Path("OUT.KPX")}, "{\"fields\": ");
  EXPECT_EQ(notJson.status, 2);
  EXPECT_NE(notJson.err.find("standard input: parse error"), std::string::npos) << notJson.err;
  EXPECT_FALSE(Exists("OUT.KPX"));
}

}  // namespace
}  // namespace kpx::tool
