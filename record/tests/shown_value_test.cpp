// The shown-value rules kpx and the desktop editor share: which choice a
// stored number shows and saves back as, and values that show alike told
// apart by their bytes in lower-case hex.
#include "record/shown_value.h"

#include <gtest/gtest.h>

namespace kpx {
namespace {

TEST(ShownValue, ExactlyOneShowsTheSecondChoiceAndAnyOtherValueTheFirst) {
  struct Case {
    Field field;
    int stored;
    int shown;
  };
  const Case cases[] = {
      {Field::PlusOnXY, 0, 0},
      {Field::PlusOnXY, 1, 1},
      {Field::PlusOnXY, 256, 0},
      {Field::PlusOnXY, 257, 0},
      {Field::PlusOnXY, -1, 0},
      {Field::KerfCompIncludesValue, 1, 1},
      {Field::KerfCompIncludesValue, 7, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(Info(c.field).name) + " holding " + std::to_string(c.stored));
    ControllerRecord record;
    SetFlag(record, c.field, c.stored);
    EXPECT_EQ(ShownChoice(record, c.field), c.shown);
    // What is shown is what a save writes back, in the field's own width.
    ControllerRecord saved = record;
    StoreChoice(saved, c.field, ShownChoice(record, c.field));
    EXPECT_EQ(GetFlag(saved, c.field), c.shown);
    EXPECT_EQ(*saved.at(Offset(c.field) + Width(c.field)), 0);  // nothing written beyond
  }
}

TEST(ShownValue, ADoubleShowsAtItsPlacesWithTheStoredValueWhereTheDisplayIsNotIt) {
  struct Case {
    Field field;
    double stored;
    const char* separator;
    const char* shown;
  };
  const Case cases[] = {
      {Field::RapidThreshold, 6.0, ".", "6.00"},
      {Field::RapidThreshold, 6.25, ".", "6.30 (stored 6.25)"},
      // Read back with "." whatever the separator shown, the stored value too.
      {Field::RapidThreshold, 6.25, ",", "6,30 (stored 6.25)"},
      {Field::NormalPrecisionMetric, 123.456, ",", "1,2E2 (stored 123.456)"},
      {Field::ExtraPrecisionInch, -0.0, ".", "0.0 (stored -0)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    ControllerRecord record;
    SetDouble(record, c.field, c.stored);
    EXPECT_EQ(ShownDoubleAndStored(record, c.field, Offset(c.field), c.separator), c.shown);
  }
}

TEST(ShownValue, ValuesThatShowAlikeAreFollowedByTheirBytes) {
  ControllerRecord a, b;
  SetText(a, Field::EndOfFile, "M30");
  SetText(b, Field::EndOfFile, "M30");
  *b.at(Offset(Field::EndOfFile) + 6) = 0xAB;  // behind the NUL
  const std::size_t offset = Offset(Field::EndOfFile), width = Width(Field::EndOfFile);

  const ShownPair alike = TellApart({"\"M30\"", "\"M30\""}, a, b, offset, width);
  EXPECT_EQ(alike.a, "\"M30\" [4d 33 30 00 00 00 00 00 00 00]");
  EXPECT_EQ(alike.b, "\"M30\" [4d 33 30 00 00 00 ab 00 00 00]");

  const ShownPair apart = TellApart({"\"M30\"", "\"M2\""}, a, b, offset, width);
  EXPECT_EQ(apart.a, "\"M30\"");
  EXPECT_EQ(apart.b, "\"M2\"");

  // A merge's three: the base and ours alike in bytes, theirs apart in bytes
  // but shown alike, so all three show their bytes; alike in bytes, no bytes.
  const ControllerRecord* const three[] = {&a, &a, &b};
  std::string merged[] = {"\"M30\"", "\"M30\"", "\"M30\""};
  TellApart(merged, three, offset, width);
  EXPECT_EQ(merged[2], "\"M30\" [4d 33 30 00 00 00 ab 00 00 00]");
  EXPECT_EQ(merged[0], merged[1]);
  std::string same[] = {"\"M30\"", "\"M30\"", "\"M2\""};
  TellApart(same, three, offset, width);
  EXPECT_EQ(same[0], "\"M30\"");

  const std::uint8_t bytes[] = {0x00, 0x7F, 0xC9, 0xFF};
  EXPECT_EQ(PackedHex(bytes, 4), "007fc9ff");
}

}  // namespace
}  // namespace kpx
