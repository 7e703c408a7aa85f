/*
 * Checks that MessageWithPath fits a prefix, a path and a suffix into a number of columns by
 * cutting the start of the path, first at chosen widths and then for ever deeper directories.
 */
#include "dos/path_message.h"

#include <gtest/gtest.h>

#include <string>

namespace kpx::terminal {
namespace {

TEST(MessageWithPath, AShortPathStaysWholeALongOneGivesUpItsStart) {
  struct Case {
    const char* path;
    std::size_t columns;
    const char* expected;
  };
  // The prefix takes 21 columns, the path 17 and the suffix 1, so 39 holds everything. At 38 the
  // path has 16 left: three dots and the 13 characters of "/cnc/SHOP.KPX". At 24 even the dots do
  // not fit, and the message is cut at its end.
  const Case cases[] = {
      {"/srv/cnc/SHOP.KPX", 80, "Could not open file [/srv/cnc/SHOP.KPX]"},
      {"/srv/cnc/SHOP.KPX", 39, "Could not open file [/srv/cnc/SHOP.KPX]"},
      {"/srv/cnc/SHOP.KPX", 38, "Could not open file [.../cnc/SHOP.KPX]"},
      {"/srv/cnc/SHOP.KPX", 34, "Could not open file [.../SHOP.KPX]"},
      {"/srv/cnc/SHOP.KPX", 33, "Could not open file [...SHOP.KPX]"},
      {"/srv/cnc/SHOP.KPX", 32, "Could not open file [...HOP.KPX]"},
      {"SHOP.KPX", 28, "Could not open file [...KPX]"},
      {"/srv/cnc/SHOP.KPX", 24, "Could not open file [/sr"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MessageWithPath("Could not open file [", c.path, "]", c.columns), c.expected)
        << c.columns;
  }
}

// Whatever the length of the directories, the message fits its line and
// ends with the file name.
TEST(MessageWithPath, EveryMessageFitsAndKeepsTheFileName) {
  // Up to depth 6 the message fits whole, in 79 columns; from depth 7, which would need 87, the
  // path is shortened.
  for (std::size_t depth = 0; depth < 40; ++depth) {
    std::string path = "/";
    for (std::size_t d = 0; d < depth; ++d) path += std::string(d % 7 + 1, 'd') + "/";
    path += "NINETEEN_CHARACTERS.KPX";
    const std::string message = MessageWithPath("File [", path, "] is only 9 bytes long", 80);
    EXPECT_LE(message.size(), 80u) << path;
    // 46 is the slash and file name, 24 characters, plus the suffix, 22.
    EXPECT_EQ(message.rfind("/NINETEEN_CHARACTERS.KPX] is only 9 bytes long"), message.size() - 46)
        << message;
  }
}

}  // namespace
}  // namespace kpx::terminal
