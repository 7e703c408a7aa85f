// diff, table and check with their FILEs from a list (--files-from): the
// same output and status as with the names on the command line, whichever
// way the list comes, and a list that cannot be read is trouble.
#include <filesystem>
#include <fstream>

#include "kpx/tests/kpx_test_support.h"

namespace kpx::tool {
namespace {

class FilesFromTest : public KpxTest {
 protected:
  void SetUp() override {
    KpxTest::SetUp();
    Write("SHOP.KPX", Sample("SHOP.KPX"));
    Write("ODD.KPX", Sample("ODD.KPX"));
    Write("SAME.KPX", Sample("SHOP.KPX"));
  }
  void PutText(const std::string& name, const std::string& text) const {
    std::ofstream(Path(name), std::ios::binary) << text;
  }
};

TEST_F(FilesFromTest, AListGivesWhatTheSameNamesOnTheCommandLineGive) {
  // Each command before its FILEs, and the files as three sets: all plain,
  // one with a finding or difference, one that cannot be read.
  const std::vector<std::vector<std::string>> commands = {
      {"diff", Path("SHOP.KPX")},
      {"diff", "--json", Path("SHOP.KPX")},
      {"table", "RapidThreshold", "EndOfFile"},
      {"table", "--json", "RapidThreshold"},
      {"check"},
  };
  const std::vector<std::vector<std::string>> fileSets = {
      {Path("SAME.KPX"), Path("SHOP.KPX")},
      {Path("SAME.KPX"), Path("ODD.KPX"), Path("SHOP.KPX")},
      {Path("ODD.KPX"), Path("NONE.KPX"), Path("SAME.KPX")},
      {},
  };
  for (const auto& command : commands) {
    for (const auto& files : fileSets) {
      std::string lines, nuls;
      for (const std::string& f : files) {
        lines += f + "\n";
        nuls += f + std::string(1, '\0');
      }
      std::vector<std::string> named = command;
      if (command[0] == "table") named.push_back("--");
      named.insert(named.end(), files.begin(), files.end());
      const Outcome expected = Kpx(named);
      if (files.empty() && command[0] != "table") {
        EXPECT_EQ(expected.status, 2);  // a usage error: no FILE at all
      }
      PutText("LIST", lines);
      PutText("LIST0", nuls);
      const struct {
        const char* how;
        std::vector<std::string> options;
        std::string input;
      } lists[] = {
          {"lines on standard input", {"--files-from", "-"}, lines},
          {"lines in a file", {"--files-from=" + Path("LIST")}, ""},
          {"lines with a blank one and no last line break",
           {"--files-from", "-"},
           "\n" + lines.substr(0, lines.empty() ? 0 : lines.size() - 1)},
          {"NULs on standard input", {"--files-from", "-", "-0"}, nuls},
          {"NULs in a file", {"--null", "--files-from", Path("LIST0")}, ""},
      };
      for (const auto& list : lists) {
        SCOPED_TRACE(testing::Message()
                     << command[0] << " with " << files.size() << " files, " << list.how);
        std::vector<std::string> arguments = command;
        arguments.insert(arguments.begin() + 1, list.options.begin(), list.options.end());
        const Outcome listed = Kpx(arguments, list.input);
        if (files.empty()) {
          // No names: nothing to compare, print or check.
          EXPECT_EQ(listed.status, 0) << listed.err;
          continue;
        }
        EXPECT_EQ(listed.status, expected.status) << listed.err;
        EXPECT_EQ(listed.out, expected.out);
        EXPECT_EQ(listed.err, expected.err);
      }
    }
  }
}

TEST_F(FilesFromTest, AListThatCannotBeReadOrMixedWithNamesIsTrouble) {
  const struct {
    std::vector<std::string> arguments;
    std::string input;
    const char* message;
  } cases[] = {
      {{"check", "--files-from", Path("")}, "", "error reading the list"},
      {{"check", "--files-from", Path("NOLIST")}, "", "NOLIST could not be opened"},
      {{"check", "--files-from", "-", Path("ODD.KPX")},
       "",
       "the FILEs come from the command line or from --files-from, not both"},
      {{"check", "-0", Path("ODD.KPX")}, "", "it needs --files-from"},
      {{"diff", "-", "--files-from", "-"}, "", "standard input (-) holds the list of names"},
      {{"check", "--files-from"}, "", "--files-from needs a value"},
  };
  for (const auto& c : cases) {
    const Outcome run = Kpx(c.arguments, c.input);
    EXPECT_EQ(run.status, 2) << c.message;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
  // A name "-" in a list is the file of that name, not standard input.
  PutText("-", "");
  const std::filesystem::path cwd = std::filesystem::current_path();
  std::filesystem::current_path(Path(""));
  const Outcome dash = Kpx({"check", "--files-from", "-"}, "-\n");
  std::filesystem::current_path(cwd);
  EXPECT_EQ(dash.out,
            "./-: length: holds 0 bytes, not 3228: the desktop editor does not open it, "
            "the terminal editor reads the rest as zero\n");
}

}  // namespace
}  // namespace kpx::tool
