// kpx's command line: -h, "-" as standard input for every record operand,
// and the synopses --help prints agreeing with kpx(1).
#include <fstream>
#include <regex>
#include <sstream>

#include "kpx/command.h"
#include "kpx/tests/kpx_test_support.h"

namespace kpx::tool {
namespace {

// Built from a range, the string keeps the record's NUL bytes and its full length.
std::string StandardInputOf(const ControllerRecord& record) {
  return std::string(record.bytes.begin(), record.bytes.end());
}

TEST_F(KpxTest, DashHIsHelpWhereItStandsFirst) {
  EXPECT_EQ(Kpx({"-h"}).out, Kpx({"--help"}).out);
  for (const Command* c : AllCommands()) {
    const Outcome shown = Kpx({std::string(c->name), "-h"});
    EXPECT_EQ(shown.status, 0) << c->name;
    EXPECT_EQ(shown.out, Kpx({std::string(c->name), "--help"}).out) << c->name;
  }
  // Further on it is a value like any other.
  Write("A.KPX", Sample("SHOP.KPX"));
  // The -h stands after other operands here, so it must be stored as the field's text instead of
  // printing help.
  ASSERT_EQ(Kpx({"set", Path("A.KPX"), "EndOfFile", "-h"}).status, 0);
  EXPECT_EQ(Kpx({"get", Path("A.KPX"), "EndOfFile"}).out, "-h\n");
}

TEST_F(KpxTest, DashIsStandardInputForEveryRecordOperand) {
  const ControllerRecord shop = Sample("SHOP.KPX"), odd = Sample("ODD.KPX");
  Write("SHOP.KPX", shop);
  Write("ODD.KPX", odd);
  const struct {
    std::vector<std::string> piped, named;
  } cases[] = {
      {{"show", "-"}, {"show", Path("ODD.KPX")}},
      {{"get", "-", "RapidThreshold"}, {"get", Path("ODD.KPX"), "RapidThreshold"}},
      {{"export", "-"}, {"export", Path("ODD.KPX")}},
      {{"diff", Path("SHOP.KPX"), "-"}, {"diff", Path("SHOP.KPX"), Path("ODD.KPX")}},
      {{"diff", "-", Path("SHOP.KPX")}, {"diff", Path("ODD.KPX"), Path("SHOP.KPX")}},
  };
  for (const auto& c : cases) {
    // The same record goes in once through standard input and once by its path, so status and
    // output must agree.
    const Outcome piped = Kpx(c.piped, StandardInputOf(odd));
    const Outcome named = Kpx(c.named);
    EXPECT_EQ(piped.status, named.status) << c.piped[0] << piped.err;
    // Only the name differs: "-" where the file's name stood.
    std::string expected = named.out;
    // Each pass removes one occurrence of the path, and the "-" put in its place cannot contain
    // it, so the loop ends.
    for (std::size_t at; (at = expected.find(Path("ODD.KPX"))) != std::string::npos;)
      expected.replace(at, Path("ODD.KPX").size(), "-");
    EXPECT_EQ(piped.out, expected) << c.piped[0];
  }

  // Short input is still read: the 7 bytes of the text are the whole input, and the missing ones
  // count as zero, which ends the name after them.
  const Outcome shortInput = Kpx({"get", "-", "ControllerName"}, "Table 9");
  EXPECT_EQ(shortInput.out, "Table 9\n");
  EXPECT_NE(shortInput.err.find("standard input holds 7 bytes, not 3228"), std::string::npos)
      << shortInput.err;

  // Standard input can be read through only once, so a second "-" would have no record left to
  // compare.
  const Outcome twice = Kpx({"diff", "-", "-"}, StandardInputOf(odd));
  EXPECT_EQ(twice.status, 2);
  EXPECT_NE(twice.err.find("standard input (-) holds one record"), std::string::npos) << twice.err;
  const Outcome set = Kpx({"set", "-", "RapidThreshold", "1"}, StandardInputOf(odd));
  EXPECT_EQ(set.status, 2);
  EXPECT_NE(set.err.find("cannot be saved back"), std::string::npos) << set.err;
  EXPECT_FALSE(Exists("-"));
}

// The arguments carry line breaks and an escape character. The message that quotes them must still
// have exactly one line break, its own, and must not pass the escape on to a terminal.
TEST_F(KpxTest, AMisuseIsOneLineWhateverItQuotes) {
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"a\nb"}, {"--\x1b[31m"}, {"show", "--x\ny", "F"}}) {
    const Outcome misuse = Kpx(arguments);
    EXPECT_EQ(misuse.status, 2);
    EXPECT_EQ(std::count(misuse.err.begin(), misuse.err.end(), '\n'), 1) << misuse.err;
    EXPECT_EQ(misuse.err.find('\x1b'), std::string::npos) << misuse.err;
  }
}

// The man page's SYNOPSIS lines as text: ".B kpx set" ".RB [ \-\-force ]"
// ".I FILE" ... joined, the two-font macros without blanks between their
// arguments.
std::vector<std::string> ManPageSynopses() {
  std::ifstream page(KPX_SOURCE_DIR "/packaging/man/kpx.1");
  // The vector starts with one empty synopsis so that back() is valid from the first macro on;
  // each .br opens the next.
  std::vector<std::string> synopses(1);
  bool inSynopsis = false;
  // The first group is a quoted argument without its quotes, the second a bare word. Which one
  // matched is asked below, since a quoted argument may be empty.
  const std::regex argument(R"re("([^"]*)"|(\S+))re");
  for (std::string line; std::getline(page, line);) {
    if (line.starts_with(".SH")) inSynopsis = line == ".SH SYNOPSIS";
    if (!inSynopsis || line == ".SH SYNOPSIS") continue;
    if (line == ".br") {
      synopses.emplace_back();
      continue;
    }
    const std::string macro = line.substr(0, line.find(' '));
    // Two-font macros have two letters after the dot, so .RB has size 3 and .B has 2.
    const bool alternating = macro.size() == 3;  // .RB .RI .BR .IR
    std::string text;
    const std::string arguments = line.substr(macro.size());
    const std::sregex_iterator end;
    for (auto i = std::sregex_iterator(arguments.begin(), arguments.end(), argument); i != end;
         ++i) {
      if (!text.empty() && !alternating) text += ' ';
      text += (*i)[1].matched ? (*i)[1].str() : (*i)[2].str();
    }
    // Only the backslash is erased, so \-\-force becomes --force.
    for (std::size_t at; (at = text.find("\\-")) != std::string::npos;) text.erase(at, 1);
    // Macro lines are joined by one blank: "kpx set" and then "[--force]" give "kpx set
    // [--force]".
    synopses.back() += (synopses.back().empty() ? "" : " ") + text;
  }
  return synopses;
}

TEST(KpxSynopses, HelpShowsEachCommandAsTheManPageDoes) {
  const std::vector<std::string> synopses = ManPageSynopses();
  // A page that could not be opened yields a single empty synopsis, and this stops the test there
  // instead of reporting every command as absent.
  ASSERT_GT(synopses.size(), AllCommands().size());
  for (const Command* c : AllCommands()) {
    const std::string synopsis = "kpx " + std::string(c->synopsis);
    EXPECT_NE(std::find(synopses.begin(), synopses.end(), synopsis), synopses.end())
        << synopsis << " is not in kpx(1)'s SYNOPSIS";
    // The 8 is the 7 characters of "Usage: " and the line break, so the comparison covers exactly
    // the first line.
    EXPECT_EQ(Kpx({std::string(c->name), "--help"}).out.substr(0, synopsis.size() + 8),
              "Usage: " + synopsis + "\n");
    if (c->listSynopsis.empty()) continue;
    const std::string listed = "kpx " + std::string(c->listSynopsis);
    EXPECT_NE(std::find(synopses.begin(), synopses.end(), listed), synopses.end())
        << listed << " is not in kpx(1)'s SYNOPSIS";
    // The seven blanks line the second synopsis up under the first, behind "Usage: ".
    EXPECT_NE(Kpx({std::string(c->name), "--help"}).out.find("\n       " + listed + "\n"),
              std::string::npos);
  }
}

}  // namespace
}  // namespace kpx::tool
