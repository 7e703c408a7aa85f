// set converts by the editors' rules and get prints the value back; a value
// that does not convert, or a file of the wrong length, leaves the file as
// it was.
#include "kpx/field_path.h"
#include "kpx/tests/kpx_test_support.h"

namespace kpx::tool {
namespace {

struct SetCase {
  const char* field;
  const char* value;
  const char* got;  // what get prints afterwards
};

// The cases cover doubles, 16-bit integers, both flag widths, plain texts and array elements. got
// differs from value where get normalises: 40000 is stored as 40000 - 65536 = -25536, and $1F
// comes back in decimal. The name of 19 characters just fits ControllerName, 20 bytes with the
// NUL.
const SetCase kSetCases[] = {
    {"RapidThreshold", "7.5", "7.5"},
    {"MinArcRadius", " -2e-3 ", "-0.002"},
    {"NormalPrecisionInch", "1.5E2", "150"},
    {"NormalShiftInch", "-3", "-3"},
    {"FeedShiftInch", "$1F", "31"},
    {"ExtraShiftInch", "40000", "-25536"},  // the field keeps the low 16 bits
    {"LastPointProcess", "0x4", "4"},
    {"PlusOnXY", "0", "0"},
    {"KerfCompIncludesValue", "0", "0"},
    {"StartOfFile", "G90\\nX\\\\", "G90\\nX\\\\"},
    {"ControllerName", "nineteen characters", "nineteen characters"},
    {"CutSeqCodes[2][1][0]", "M\\xe9", "M\\xe9"},
    {"PointActivateCodes[3][4]", "", ""},
};

// Each case starts from a fresh copy of the odd sample, so no case can hide or lean on another's
// change.
TEST_F(KpxTest, SetThenGetGivesTheValueBackAndChangesNothingElse) {
  for (const SetCase& c : kSetCases) {
    const ControllerRecord before = Sample("ODD.KPX");
    Write("A.KPX", before);
    const Outcome set = Kpx({"set", Path("A.KPX"), c.field, c.value});
    ASSERT_EQ(set.status, 0) << c.field << ": " << set.err;
    const Outcome got = Kpx({"get", Path("A.KPX"), c.field});
    EXPECT_EQ(got.status, 0) << got.err;
    EXPECT_EQ(got.out, std::string(c.got) + "\n") << c.field;

    // The field's own bytes are zeroed in both copies, so the comparison judges only the bytes
    // around it. For CutSeqCodes[2][1][0] that leaves out ten bytes from 1394 + 10 * ((2 * 3 + 1)
    // * 3 + 0) = 1604.
    const Place place = FindPlace(c.field).value();
    Bytes after = Read("A.KPX"), expected = BytesOf(before);
    ASSERT_EQ(after.size(), kRecordSize);
    std::fill_n(after.begin() + static_cast<long>(place.offset), place.width, 0);
    std::fill_n(expected.begin() + static_cast<long>(place.offset), place.width, 0);
    EXPECT_EQ(after, expected) << c.field << ": a byte outside the field changed";
  }
}

// EndOfFile starts as 4d 32 00 20 45 4e 44 00 00 00, and X must turn only its first two bytes into
// 58 00, so the rest of the old text stays behind the new NUL.
TEST_F(KpxTest, SetKeepsTheBytesBehindTheNewNulAndTakesSeveralValuesAtOnce) {
  Write("A.KPX", Sample("ODD.KPX"));  // EndOfFile: "M2", NUL, " END", NUL...
  ASSERT_EQ(Kpx({"set", Path("A.KPX"), "EndOfFile", "X", "RapidThreshold", "1"}).status, 0);
  ControllerRecord expected = Sample("ODD.KPX");
  WriteFixedText(TextBytes(expected, Offset(Field::EndOfFile), 10), "X");
  SetDouble(expected, Field::RapidThreshold, 1.0);
  EXPECT_EQ(Read("A.KPX"), BytesOf(expected));
  EXPECT_EQ(expected.bytes[Offset(Field::EndOfFile) + 2], '\0');  // the old NUL of "M2"
}

struct Refusal {
  std::vector<std::string> pairs;
  const char* message;
};

// Some limits are met just past their edge: 4294967296 is 2^32, one more than 32 bits hold, and
// 0123456789 is one byte longer than a 10-byte field keeps beside its NUL. The last two cases put
// a valid RapidThreshold pair first, so the file stays whole only if nothing is written before all
// arguments have been accepted.
const Refusal kRefusals[] = {
    {{"RapidThreshold", "abc"}, "'abc' is not a valid floating point value"},
    {{"RapidThreshold", "6,5"}, "'6,5' is not a valid floating point value"},
    {{"NormalShiftInch", "1.5"}, "'1.5' is not a valid integer value"},
    {{"NormalShiftInch", "4294967296"}, "'4294967296' is not a valid integer value"},
    {{"PlusOnXY", "2"}, "'2' is not a valid flag value"},
    {{"StartOfFile", "0123456789"}, "'0123456789' is longer than the 9 bytes"},
    {{"StartOfFile", "a\\qb"}, "'a\\qb' has a malformed escape"},
    {{"StartOfFile", "a\\x00b"}, "'a\\x00b' holds a NUL byte"},
    {{"Speed", "1"}, "no field is named 'Speed'"},
    {{"CutSeqCodes[3][0][0]", "M1"}, "CutSeqCodes takes [0-2][0-2][0-2]"},
    {{"CutSeqCodes[0][0]", "M1"}, "CutSeqCodes takes [0-2][0-2][0-2]"},
    {{"RapidThreshold[0]", "1"}, "RapidThreshold takes no index"},
    {{"RapidThreshold", "7", "MinArcRadius", "x"}, "'x' is not a valid floating point value"},
    {{"RapidThreshold", "7", "MinArcRadius"}, "each FIELD needs a VALUE"},
};

TEST_F(KpxTest, ARefusedValueQuotedAndTheFileLeftByteForByte) {
  for (const Refusal& c : kRefusals) {
    Write("A.KPX", Sample("ODD.KPX"));
    std::vector<std::string> arguments{"set", Path("A.KPX")};
    arguments.insert(arguments.end(), c.pairs.begin(), c.pairs.end());
    const Outcome set = Kpx(arguments);
    EXPECT_EQ(set.status, 2) << c.message;
    EXPECT_NE(set.err.find(c.message), std::string::npos) << set.err;
    EXPECT_EQ(Read("A.KPX"), BytesOf(Sample("ODD.KPX"))) << c.message;
  }
}

TEST_F(KpxTest, SetRefusesAFileOfAnotherLengthUnlessForced) {
  const Bytes record = BytesOf(Sample("SHOP.KPX"));
  const Bytes shortFile(record.begin(), record.begin() + 100);
  Bytes longFile = record;
  longFile.resize(3300, 0xAB);
  // One file is shorter than the record and one is 72 bytes longer. 100 bytes is the least that
  // still holds NormalShiftInch, which lies at 98 and 99.
  for (const Bytes& file : {shortFile, longFile}) {
    Write("A.KPX", file);
    const Outcome refused = Kpx({"set", Path("A.KPX"), "NormalShiftInch", "7"});
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.err.find("holds " + std::to_string(file.size()) + " bytes, not 3228"),
              std::string::npos)
        << refused.err;
    EXPECT_EQ(Read("A.KPX"), file);

    ASSERT_EQ(Kpx({"set", "--force", Path("A.KPX"), "NormalShiftInch", "7"}).status, 0);
    Bytes expected = file;
    // resize pads the short file with zeros and cuts the long one, which is what --force has to do
    // to reach 3228 bytes. The 7 is then stored little-endian, low byte first.
    expected.resize(kRecordSize, 0);
    expected[Offset(Field::NormalShiftInch)] = 7;
    expected[Offset(Field::NormalShiftInch) + 1] = 0;
    EXPECT_EQ(Read("A.KPX"), expected);
  }
}

// Unlike set, these commands exit with 0 and put the wrong length on stderr as a notice.
TEST_F(KpxTest, ReadingCommandsSayTheLengthAndUseTheBytesThereAre) {
  const Bytes record = BytesOf(Sample("SHOP.KPX"));
  Write("SHORT.KPX", Bytes(record.begin(), record.begin() + 100));
  Bytes longFile = record;
  longFile.resize(3300, 0xAB);
  Write("LONG.KPX", longFile);
  Write("SHOP.KPX", record);

  const Outcome shown = Kpx({"show", Path("SHORT.KPX")});
  EXPECT_EQ(shown.status, 0);
  EXPECT_NE(shown.err.find("SHORT.KPX holds 100 bytes, not 3228"), std::string::npos) << shown.err;
  EXPECT_NE(shown.out.find("StartOfFile                     \"%\""), std::string::npos);
  const Outcome exported = Kpx({"export", Path("LONG.KPX")});
  EXPECT_EQ(exported.status, 0);
  EXPECT_NE(exported.err.find("LONG.KPX holds 3300 bytes"), std::string::npos) << exported.err;
  ASSERT_EQ(Kpx({"import", "-", Path("BACK.KPX")}, exported.out).status, 0);
  // Import rebuilds the plain record, so the 72 bytes of 0xAB past its end took no part in the
  // export.
  EXPECT_EQ(Read("BACK.KPX"), record);
  const Outcome compared = Kpx({"diff", Path("LONG.KPX"), Path("SHOP.KPX")});
  EXPECT_EQ(compared.status, 0) << compared.out;
  EXPECT_NE(compared.err.find("LONG.KPX holds 3300 bytes"), std::string::npos);
}

}  // namespace
}  // namespace kpx::tool
