// The Numeric Format conversions as tables: display of doubles, parsing of
// doubles and integers, the regional decimal separator and the error texts.
#include "win/pages/numeric_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace kpx::desktop {
namespace {

// A row for both display tables; `shown` is the text expected when a point is the separator.
struct DisplayCase {
  double value;
  int decimals;
  const char* shown;
};

// The last digit kept is the coarser of the second significant digit and the last decimal, and
// zeros then fill the decimals: 6.25 becomes 6.3, shown as 6.30, and 10.55 becomes 11, shown as
// 11.0. Rounding in two steps would fail here: 0.015 is stored just below its name, so one
// rounding gives 0.01, while going through 0.015 first would give 0.02.
TEST(FormatRecordDouble, RoundsOnceToTwoSignificantDigitsOrTheBoxDecimals) {
  const DisplayCase cases[] = {
      {6.25, 2, "6.30"},  // an exact half rounds away from zero
      {0.125, 2, "0.13"},   {12.5, 2, "13.00"},  {12.5, 1, "13.0"},
      {0.015, 2, "0.01"},  // stored just below 0.015
      {0.005, 2, "0.01"},  // stored just above 0.005
      {0.004, 2, "0.00"},   {0.04, 1, "0.0"},    {6.0, 2, "6.00"},
      {0.0, 2, "0.00"},     {2.4, 1, "2.4"},     {10.55, 1, "11.0"},
      {9.96, 1, "10.0"},    {-6.25, 2, "-6.30"}, {-0.004, 2, "0.00"},  // rounds to zero: no sign
      {-1.5e-7, 1, "0.0"},  {-0.0, 1, "0.0"},    {0.011, 2, "0.01"},
      {3.14159, 2, "3.10"},
  };
  for (const DisplayCase& c : cases) {
    EXPECT_EQ(FormatRecordDouble(c.value, c.decimals, u"."), QString::fromLatin1(c.shown))
        << c.value << " with " << c.decimals << " decimals";
  }
}

// The form is chosen by the rounded value, not the input: 99.5 rounds to 100 and shows 1E2, while
// 99.4 stays 99.0. The decimals asked for do not pad the mantissa, so 100 with 2 decimals is 1E2.
TEST(FormatRecordDouble, ThreeOrMoreIntegerDigitsUseTheShortExponentForm) {
  const DisplayCase cases[] = {
      {150, 1, "1.5E2"},   {123, 1, "1.2E2"}, {123.456, 1, "1.2E2"}, {100, 2, "1E2"},
      {999, 1, "1E3"},     {99.5, 1, "1E2"},  {-150, 1, "-1.5E2"},   {1234567, 2, "1.2E6"},
      {1e300, 1, "1E300"}, {99.4, 1, "99.0"},
  };
  for (const DisplayCase& c : cases)
    EXPECT_EQ(FormatRecordDouble(c.value, c.decimals, u"."), QString::fromLatin1(c.shown))
        << c.value;
}

TEST(FormatRecordDouble, UsesTheGivenDecimalSeparatorAndNamesValuesThatAreNoNumber) {
  EXPECT_EQ(FormatRecordDouble(6.0, 2, u","), "6,00");
  EXPECT_EQ(FormatRecordDouble(150, 1, u","), "1,5E2");
  EXPECT_EQ(FormatRecordDouble(std::numeric_limits<double>::infinity(), 2, u"."), "INF");
  EXPECT_EQ(FormatRecordDouble(-std::numeric_limits<double>::infinity(), 2, u"."), "-INF");
  EXPECT_EQ(FormatRecordDouble(std::nan(""), 2, u"."), "NAN");
}

// An empty `value` means the text must be refused.
struct ParseCase {
  const char* text;
  std::optional<double> value;
};

// Too small a number is accepted as zero (1e-400), but one too large is refused (1e400). A digit
// is needed on at least one side of the separator. INF and NAN, which the display can produce, do
// not parse back.
TEST(ParseRecordDouble, AcceptsBlanksSignDigitsSeparatorAndExponentOnly) {
  const ParseCase cases[] = {
      {"6.00", 6.0},
      {" +6.5 ", 6.5},
      {"-1e2", -100.0},
      {"1.5E2", 150.0},
      {"1.5e+2", 150.0},
      {"25E-1", 2.5},
      {".5", 0.5},
      {"5.", 5.0},
      {"0.1", 0.1},
      {"0.015", 0.015},
      {"1e-400", 0.0},
      {"007", 7.0},
      {"", std::nullopt},
      {" ", std::nullopt},
      {".", std::nullopt},
      {"1e", std::nullopt},
      {"1e+", std::nullopt},
      {"abc", std::nullopt},
      {"1.2.3", std::nullopt},
      {"1e400", std::nullopt},
      {"--1", std::nullopt},
      {"+-1", std::nullopt},
      {"1 2", std::nullopt},
      {"\t1", std::nullopt},
      {"6,00", std::nullopt},
      {"1E2x", std::nullopt},
      {"INF", std::nullopt},
      {"NAN", std::nullopt},
  };
  for (const ParseCase& c : cases) {
    // The comparison is exact, without tolerance, and an empty optional equals only another empty
    // one, so a refused text cannot pass for 0.
    EXPECT_EQ(ParseRecordDouble(QString::fromLatin1(c.text), u"."), c.value)
        << '"' << c.text << '"';
  }
}

TEST(ParseRecordDouble, TakesTheRegionalSeparatorAndNoOther) {
  EXPECT_EQ(ParseRecordDouble(u"6,00", u","), 6.0);
  EXPECT_EQ(ParseRecordDouble(u"-1,5E2", u","), -150.0);
  EXPECT_EQ(ParseRecordDouble(u"6.00", u","), std::nullopt);
  // Every displayed value parses back under the same separator.
  for (double v : {6.25, 0.015, 150.0, -1.5e-7, 10.55}) {
    for (const char16_t* sep : {u".", u","}) {
      const QString shown = FormatRecordDouble(v, 2, sep);
      // Only acceptance is checked, since display loses digits: 6.25 comes back as 6.3 and -1.5e-7
      // as 0.
      EXPECT_TRUE(ParseRecordDouble(shown, sep).has_value()) << shown.toStdString();
    }
  }
  EXPECT_EQ(ParseRecordDouble(u"1.5E2", u"."), 150.0);
}

struct IntegerCase {
  const char* text;
  std::optional<std::int32_t> value;
};

// Decimal text must fit the signed range, but hexadecimal may fill all 32 bits, so $FFFFFFFF is
// -1. A sign before a hexadecimal prefix is refused, and so is a trailing blank, which doubles
// allow.
TEST(ParseRecordInteger, AcceptsDecimalAndHexadecimalThirtyTwoBitValues) {
  const IntegerCase cases[] = {
      {"-3", -3},
      {"+7", 7},
      {"  12", 12},
      {"0", 0},
      {"$1F", 31},
      {"x1F", 31},
      {"X1f", 31},
      {"0x1F", 31},
      {"0X1F", 31},
      {"40000", 40000},
      {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN},
      {"$FFFFFFFF", -1},
      {"12 ", std::nullopt},
      {"", std::nullopt},
      {" ", std::nullopt},
      {"+", std::nullopt},
      {"-", std::nullopt},
      {"2147483648", std::nullopt},
      {"-2147483649", std::nullopt},
      {"$100000000", std::nullopt},
      {"$", std::nullopt},
      {"0x", std::nullopt},
      {"-$1F", std::nullopt},
      {"1.5", std::nullopt},
      {"1e2", std::nullopt},
      {"$1G", std::nullopt},
  };
  for (const IntegerCase& c : cases)
    EXPECT_EQ(ParseRecordInteger(QString::fromLatin1(c.text)), c.value) << '"' << c.text << '"';
}

// Narrowing is a step apart from parsing: 40000 parses unchanged and only here wraps to -25536.
TEST(ParseRecordInteger, TheFieldKeepsTheLowSixteenBits) {
  EXPECT_EQ(LowSixteenBits(-3), -3);
  EXPECT_EQ(LowSixteenBits(40000), 40000 - 65536);
  EXPECT_EQ(LowSixteenBits(65535), -1);
  EXPECT_EQ(LowSixteenBits(0x8000), -32768);
  EXPECT_EQ(LowSixteenBits(0x12345), 0x2345);
}

TEST(ConversionErrors, QuoteTheOffendingText) {
  EXPECT_EQ(FloatConversionError(""), "'' is not a valid floating point value");
  EXPECT_EQ(FloatConversionError("6.00"), "'6.00' is not a valid floating point value");
  // A %1 in the user's text must survive as typed, though QString::arg would take it for a
  // placeholder in a pattern.
  EXPECT_EQ(IntegerConversionError("%1x"), "'%1x' is not a valid integer value");
}

}  // namespace
}  // namespace kpx::desktop
