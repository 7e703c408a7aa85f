#include "common/fixed_text.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

std::vector<std::uint8_t> Bytes(const std::string& s) {
  return {s.begin(), s.end()};
}

TEST(FixedText, ReadStopsAtTheFirstNulOrTakesAllBytes) {
  struct Case {
    std::string field;
    std::string text;
  } cases[] = {
      {std::string("M07\0XYZ\0\0\0", 10), "M07"},
      {std::string("\0BCDEFGHIJ", 10), ""},
      {"ABCDEFGHIJ", "ABCDEFGHIJ"},  // no NUL: ten characters, nothing after the field
      {std::string("A\nB\xE9\xFF\0\0\0\0\0", 10), "A\nB\xE9\xFF"},
  };
  for (const Case& c : cases) {
    auto field = Bytes(c.field);
    EXPECT_EQ(kpx::ReadFixedText(field), c.text);
  }
}

TEST(FixedText, ReadTouchesNothingAfterTheFirstNul) {
  // Three bytes of storage read as a ten-byte field, as the text-mode forms
  // read a short literal; the sanitizers catch any byte read past the NUL.
  auto storage = std::make_unique<std::uint8_t[]>(3);
  storage[0] = 'A';
  storage[1] = 'B';
  storage[2] = 0;
  EXPECT_EQ(kpx::ReadFixedText({storage.get(), 10}), "AB");
}

TEST(FixedText, WriteLeavesTheBytesBehindTheNewNul) {
  struct Case {
    std::string before;
    std::string text;
    std::string after;
  } cases[] = {
      // Two characters over six: the old fourth to sixth characters and old NUL stay.
      {std::string("ABCDEF\0xyz", 10), "QR", std::string("QR\0DEF\0xyz", 10)},
      {std::string("ABCDEF\0xyz", 10), "", std::string("\0BCDEF\0xyz", 10)},
      {std::string("ABCDEF\0xyz", 10), "123456789", std::string("123456789\0", 10)},
      // A full-width text (read from a field without NUL) goes back as it was.
      {"ABCDEFGHIJ", "ABCDEFGHIJ", "ABCDEFGHIJ"},
      // A longer text is cut at the field's width.
      {std::string(10, '\0'), "ABCDEFGHIJKLMN", "ABCDEFGHIJ"},
      {std::string(10, '\0'), "\xE9\n\x01", std::string("\xE9\n\x01\0\0\0\0\0\0\0", 10)},
  };
  for (const Case& c : cases) {
    // Guard bytes either side show that nothing is written outside the field.
    auto buffer = Bytes("<" + c.before + ">");
    kpx::WriteFixedText(std::span(buffer).subspan(1, 10), c.text);
    EXPECT_EQ(std::string(buffer.begin(), buffer.end()), "<" + c.after + ">") << c.text;
  }
}

TEST(FixedText, EveryTextReadComesBackByteForByte) {
  const std::string fields[] = {"ABCDEFGHIJ", std::string("M07\0XYZ\0\0\0", 10),
                                std::string("\0\0\0\0\0\0\0\0\0\0", 10),
                                std::string("\x01\x7F\x80\xFF\n\0\xAA\xBB\xCC\xDD", 10)};
  for (const std::string& f : fields) {
    auto field = Bytes(f);
    kpx::WriteFixedText(field, kpx::ReadFixedText(field));
    EXPECT_EQ(std::string(field.begin(), field.end()), f);
  }
}

}  // namespace
