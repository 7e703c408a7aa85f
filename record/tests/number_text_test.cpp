// The number rules on bytes: a decimal separator of more than one byte (as
// a locale may give it in UTF-8) is written and read as a whole.
#include "record/number_text.h"

#include <gtest/gtest.h>

namespace kpx {
namespace {

TEST(NumberText, ASeparatorOfSeveralBytesIsWrittenAndReadWhole) {
  const std::string arabic = "\u066B";
  EXPECT_EQ(FormatRecordDouble(6.25, 2, arabic), "6" + arabic + "30");
  EXPECT_EQ(FormatRecordDouble(150, 1, arabic), "1" + arabic + "5E2");
  EXPECT_EQ(ParseRecordDouble("6" + arabic + "5", arabic), 6.5);
  EXPECT_EQ(ParseRecordDouble("6" + arabic.substr(0, 1) + "5", arabic), std::nullopt);
  EXPECT_EQ(ParseRecordDouble("6.5", arabic), std::nullopt);
}

}  // namespace
}  // namespace kpx
