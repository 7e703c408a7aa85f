// The record form at work on the odd sample: what its pages show, the walk
// order, the text limits, mouse clicks, and that a pass over every field
// leaves every byte but the out-of-range flags as it was.
#include <gtest/gtest.h>

#include <string>

#include "dos/program_state.h"
#include "dos/record_form.h"
#include "dos/tests/program_test_support.h"
#include "dos/textui/form_page.h"
#include "dos/textui/screen.h"

namespace kpx::terminal {
namespace {

using namespace textui;

class FormPagesTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    CopySample("ODD.KPX", "ODD.KPX");
    console_->PushText("r");
    console_->PushKey(kKeyEnter);
  }
  void Repeat(KeyCode key, int times) {
    for (int i = 0; i < times; ++i) console_->PushKey(key);
  }
};

TEST_F(FormPagesTest, PagesShowTheRecordAsStored) {
  EXPECT_FALSE(RunProgram());
  EXPECT_EQ(Text(2, 40, 49), "ODD       ");
  // ImpliedDecimals holds 2: neither choice is marked.
  EXPECT_EQ(Text(8, 40, 56), "( ) No  ( ) Yes  ");

  DrawFormPage(RecordForm.data(), 2);
  EXPECT_EQ(Text(2, 22, 31), "Plasma    ");
  EXPECT_EQ(Text(2, 44, 53), std::string(10, ' '));  // an empty name, old bytes behind it
  EXPECT_EQ(Text(2, 66, 75), "50%s%d    ");
  EXPECT_EQ(Text(3, 3, 9), "On Seq.");
  EXPECT_EQ(Text(18, 3, 16), "Before Process");
  EXPECT_EQ(Text(6, 55, 64), "M14       ");
}

TEST_F(FormPagesTest, PassingOverEveryFieldKeepsEveryByteButTheOddFlags) {
  console_->PushText("c");
  Repeat(kKeyEnter, 11);
  console_->PushKey(kKeyPgDn);
  Repeat(kKeyEnter, 78);
  console_->PushKey(kKeyPgDn);
  Repeat(kKeyEnter, 59);
  console_->PushKey(kKeyPgDn);
  Repeat(kKeyEnter, 16);
  console_->PushKey(kKeyEnd);
  console_->PushText("sODD2");
  console_->PushKey(kKeyEnter);
  console_->PushText("q");
  ASSERT_TRUE(RunProgram());

  ControllerRecord expected;
  Bytes odd = SampleBytes("ODD.KPX");
  std::copy(odd.begin(), odd.end(), expected.bytes.begin());
  for (Field flag : {Field::ImpliedDecimals, Field::PlusOnXY, Field::UnsignedIJ}) {
    SetInt16(expected, flag, 0);
  }
  EXPECT_EQ(ReadFile("ODD2.KPX"), Bytes(expected.bytes.begin(), expected.bytes.end()));
  EXPECT_EQ(ReadFile("ODD.KPX"), odd);
}

TEST_F(FormPagesTest, WalkOrderAndTextLimits) {
  console_->PushText("c");
  console_->PushKey(kKeyEnter);
  console_->PushText("0");  // "Minimun arc radius (in.)": 0 stays 0, the note is a label
  console_->PushKey(kKeyPgDn);
  Repeat(kKeyEnter, 50);  // down column 22, then 33, to row 19 of column 44
  console_->PushText("Z");
  console_->PushKey(kKeyEnter);
  console_->PushText("Y");  // row 3 of column 55, the first scribe cell
  console_->PushKey(kKeyPgDn);
  console_->PushKey(kKeyPgDn);
  console_->PushText("123456789012");
  console_->PushKeys({kKeyEnter, kKeyEnter, kKeyEnter});
  console_->PushText("ABCDEFGHIJKLMNOPQRSTUVWXY");
  console_->PushKey(kKeyEnd);
  EXPECT_FALSE(RunProgram());

  EXPECT_EQ(GetCode(RecordBuffer, AfterProcessCodeOffset(2)), "Z");
  EXPECT_EQ(GetCode(RecordBuffer, ScribeSeqCodeOffset(0, 0, 0)), "Y");
  // A full field takes no more: in insert mode each further key replaces the last place.
  EXPECT_EQ(GetText(RecordBuffer, Field::StartOfFile), "123456782");
  EXPECT_EQ(GetText(RecordBuffer, Field::AbsZeroInit), "ABCDEFGHIJKLMNOPQRY");
  Bytes odd = SampleBytes("ODD.KPX");
  EXPECT_EQ(RecordBuffer.bytes[Offset(Field::EndOfFile)], odd[Offset(Field::EndOfFile)]);
  EXPECT_EQ(GetDouble(RecordBuffer, Field::MinArcRadius), 0.0);
  EXPECT_EQ(GetDouble(RecordBuffer, Field::MinArcDistance), 0.011);
}

TEST_F(FormPagesTest, MouseClicksMoveBetweenPagesAndSetChoices) {
  console_->PushText("c");
  for (int page = 1; page < 4; ++page) Click(21, 57);  // " PgDn "
  Click(9, 59);                                        // "Yes" of "Use plus (+) on X & Y values"
  console_->PushKey(kKeyEnd);
  EXPECT_FALSE(RunProgram());
  EXPECT_EQ(Text(1, 28, 51), " Miscellaneous Settings ");
  EXPECT_EQ(GetInt16(RecordBuffer, Field::PlusOnXY), 1);
  EXPECT_EQ(console_->CharAt(9, 59), kRadioMark);
  EXPECT_EQ(console_->CharAt(9, 51), ' ');
}

// Random bytes everywhere: texts without NULs, NaNs, any flag values.  Every
// page shows, every field is passed over, and only the flags change.
TEST_F(ProgramTest, AGarbledRecordShowsAndSurvivesAPassOverEveryField) {
  Bytes garbled(kRecordSize);
  std::uint32_t seed = 12345;
  for (std::uint8_t& byte : garbled) {
    seed = seed * 1103515245u + 12345u;
    byte = static_cast<std::uint8_t>((seed >> 16) | 0x01);  // no NUL anywhere
  }
  WriteFile("GARBLED.KPX", garbled);
  console_->PushText("r");
  console_->PushKey(kKeyEnter);
  console_->PushText("c");
  for (int fields : {12, 79, 60}) {
    for (int i = 1; i < fields; ++i) console_->PushKey(kKeyEnter);
    console_->PushKey(kKeyPgDn);
  }
  for (int i = 1; i < 17; ++i) console_->PushKey(kKeyEnter);
  console_->PushKey(kKeyEnd);
  console_->PushText("sG2");
  console_->PushKey(kKeyEnter);
  console_->PushText("q");
  ASSERT_TRUE(RunProgram());

  ControllerRecord expected;
  std::copy(garbled.begin(), garbled.end(), expected.bytes.begin());
  for (Field flag :
       {Field::ImpliedDecimals, Field::XYAlwaysOnArcs, Field::PlusOnXY, Field::PlusOnIJ,
        Field::UnsignedIJ, Field::QuadrantArcsOnly, Field::EssiFormat, Field::IncrementalOnly,
        Field::AbsoluteOnly, Field::IJArcMode, Field::ArcModeAbsolute, Field::ArcModeIncremental}) {
    std::int16_t value = GetInt16(expected, flag);
    if (value != 0 && value != 1) SetInt16(expected, flag, 0);
  }
  EXPECT_EQ(ReadFile("G2.KPX"), Bytes(expected.bytes.begin(), expected.bytes.end()));
}

}  // namespace
}  // namespace kpx::terminal
