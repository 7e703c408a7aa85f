// Save over a record file another program changed since tune-kpx read it or
// last saved it: the question in its own box, each answer and the bytes on
// disk after it; a touch, another name or a file nobody changed ask nothing;
// a save lock held by another program writes nothing.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "dos/commands.h"
#include "dos/program_state.h"
#include "dos/tests/program_test_support.h"
#include "dos/textui/screen.h"

namespace kpx::terminal {
namespace {

using namespace textui;

class SaveOverChangeTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    CopySample("SHOP.KPX", "SHOP.KPX");
    ASSERT_EQ(ReadRecordByName("SHOP"), 0);
    std::snprintf(CurrentName, sizeof CurrentName, "SHOP");
    RecordLoaded = true;
    // Our change, in the buffer; theirs, on disk.
    SetText(RecordBuffer, Field::EndOfFile, "OURS");
    ours_ = Bytes(RecordBuffer.bytes.begin(), RecordBuffer.bytes.end());
    ControllerRecord other;
    std::copy_n(SampleBytes("SHOP.KPX").begin(), kRecordSize, other.bytes.begin());
    SetText(other, Field::StartOfFile, "THEIRS");
    theirs_ = Bytes(other.bytes.begin(), other.bytes.end());
  }
  // Save under the proposed name, then the keys given.
  void Save(const std::vector<KeyCode>& answer) {
    console_->PushKey(kKeyEnter);
    console_->PushKeys(answer);
    SaveCommand();
  }
  std::string Screen() const {
    std::string all;
    for (int row = 1; row <= 25; ++row) all += Row(row) + "\n";
    return all;
  }
  Bytes ours_, theirs_;
};

TEST_F(SaveOverChangeTest, TheQuestionNamesTheFileAndEachAnswerLeavesItsBytes) {
  const struct {
    const char* answer;
    std::vector<KeyCode> keys;
    bool saved;
  } answers[] = {
      {"Esc", {kKeyEsc}, false},
      {"Enter on the button first shown", {kKeyEnter}, false},
      {"D", {'d'}, false},
      {"S", {'S'}, true},
      {"Left, then Enter", {kKeyLeft, kKeyEnter}, true},
      {"Right twice, then Enter", {kKeyRight, kKeyRight, kKeyEnter}, false},
  };
  for (const auto& a : answers) {
    SCOPED_TRACE(a.answer);
    WriteFile("SHOP.KPX", SampleBytes("SHOP.KPX"));
    SeenFiles.clear();
    ASSERT_EQ(ReadRecordByName("SHOP"), 0);
    std::copy(ours_.begin(), ours_.end(), RecordBuffer.bytes.begin());
    WriteFile("SHOP.KPX", theirs_);
    if (a.saved) {
      Save(a.keys);
    } else {
      // Not saving is said, and waits for a key.
      EXPECT_THROW(Save(a.keys), ScriptExhausted);
      EXPECT_NE(Row(25).find("Not saved: the file is left as the other program left it"),
                std::string::npos)
          << Row(25);
    }
    EXPECT_EQ(ReadFile("SHOP.KPX"), a.saved ? ours_ : theirs_);
    // The box is gone.
    EXPECT_EQ(Screen().find("has changed on disk"), std::string::npos);
  }
}

TEST_F(SaveOverChangeTest, ALeftClickTakesTheButtonItIsOn) {
  textui::MouseInit(8, kKeyEnter, kKeyLeft, kKeyRight);
  const struct {
    const char* where;
    int column;
    bool saved;
  } clicks[] = {
      {"on Save anyway", 24, true},
      {"on Don't save", 50, false},
      {"between the buttons, then Esc", 40, false},
  };
  for (const auto& c : clicks) {
    SCOPED_TRACE(c.where);
    WriteFile("SHOP.KPX", SampleBytes("SHOP.KPX"));
    SeenFiles.clear();
    ASSERT_EQ(ReadRecordByName("SHOP"), 0);
    std::copy(ours_.begin(), ours_.end(), RecordBuffer.bytes.begin());
    WriteFile("SHOP.KPX", theirs_);
    console_->PushKey(kKeyEnter);  // the proposed name
    Click(13, c.column);
    if (c.column == 40) console_->PushKey(kKeyEsc);
    if (c.saved)
      SaveCommand();
    else
      EXPECT_THROW(SaveCommand(), ScriptExhausted);  // waits on "Not saved"
    EXPECT_EQ(ReadFile("SHOP.KPX"), c.saved ? ours_ : theirs_);
  }
  textui::MouseShutdown();
}

TEST_F(SaveOverChangeTest, TheBoxSaysSinceWhenAndWhetherTheFileIsGone) {
  const struct {
    const char* what;
    std::function<void()> before;  // after the read, before the change
    std::function<void()> change;
    const char* line;
  } cases[] = {
      {"changed after the read", [] {}, [&] { WriteFile("SHOP.KPX", theirs_); },
       "[SHOP.KPX] has changed on disk since it was read"},
      {"changed after our save", [&] { Save({}); }, [&] { WriteFile("SHOP.KPX", theirs_); },
       "[SHOP.KPX] has changed on disk since it was last saved"},
      {"removed", [] {}, [&] { std::filesystem::remove(Directory() + "SHOP.KPX"); },
       "[SHOP.KPX] is gone from disk since it was read"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFile("SHOP.KPX", SampleBytes("SHOP.KPX"));
    SeenFiles.clear();
    ASSERT_EQ(ReadRecordByName("SHOP"), 0);
    std::copy(ours_.begin(), ours_.end(), RecordBuffer.bytes.begin());
    c.before();
    c.change();
    console_->PushKey(kKeyEnter);
    EXPECT_THROW(SaveCommand(), ScriptExhausted);  // waits on the question
    const std::string screen = Screen();
    EXPECT_NE(screen.find(c.line), std::string::npos) << screen;
    EXPECT_NE(screen.find(" Save anyway "), std::string::npos) << screen;
    EXPECT_NE(screen.find(" Don't save "), std::string::npos) << screen;
    EXPECT_NE(Row(25).find("S: save anyway"), std::string::npos) << Row(25);
    // "Don't save" is the one shown in reverse.
    EXPECT_EQ(console_->AttributeAt(13, 46), 0x70);
    EXPECT_EQ(console_->AttributeAt(13, 24), 0x07);
  }
  // Save anyway brings a removed file back.
  Save({'s'});
  EXPECT_EQ(ReadFile("SHOP.KPX"), ours_);
}

TEST_F(SaveOverChangeTest, ALongNameWidensTheBoxInsideTheFormsFrame) {
  // The longest name the program keeps, and the longest "since".
  const std::string name = "ABCDEFGHIJKLMNOPQRS";
  const std::string file = name + ".KPX";
  const struct {
    const char* what;
    std::function<void()> change;
    std::string line;
  } cases[] = {
      {"changed", [&] { WriteFile(file, theirs_); },
       "[" + file + "] has changed on disk since it was last saved"},
      {"removed", [&] { std::filesystem::remove(Directory() + file); },
       "[" + file + "] is gone from disk since it was last saved"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SeenFiles.clear();
    std::filesystem::remove(Directory() + file);
    std::snprintf(CurrentName, sizeof CurrentName, "%s", name.c_str());
    Save({});
    c.change();
    console_->PushKey(kKeyEnter);
    EXPECT_THROW(SaveCommand(), ScriptExhausted);  // waits on the question
    const std::string screen = Screen();
    EXPECT_NE(screen.find(c.line), std::string::npos) << screen;
    // The form's own frame stays on both sides of every row of the box.
    for (int row = 9; row <= 15; ++row) {
      EXPECT_EQ(Row(row).front(), '\xB3') << row;
      EXPECT_EQ(Row(row).back(), '\xB3') << row;
    }
  }
}

TEST_F(SaveOverChangeTest, NoQuestionWithoutAChangeOrUnderAnotherName) {
  // A touch changes no byte.
  std::filesystem::last_write_time(Directory() + "SHOP.KPX",
                                   std::filesystem::file_time_type::clock::now());
  Save({});
  EXPECT_EQ(ReadFile("SHOP.KPX"), ours_);
  // Our own save is what the next one compares with.
  Save({});
  EXPECT_EQ(ReadFile("SHOP.KPX"), ours_);
  // A name this run neither read nor saved is written as it always was.
  WriteFile("OTHER.KPX", theirs_);
  console_->PushText("OTHER");
  console_->PushKey(kKeyEnter);
  std::snprintf(CurrentName, sizeof CurrentName, "%s", "");
  SaveCommand();
  EXPECT_EQ(ReadFile("OTHER.KPX"), ours_);
}

TEST_F(SaveOverChangeTest, ASaveLockHeldByAnotherProgramWritesNothing) {
  const int other = ::open(Directory().c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
  console_->PushKey(kKeyEnter);
  EXPECT_THROW(SaveCommand(), ScriptExhausted);  // waits on its message
  EXPECT_NE(Row(25).find("Not saved: another program is saving in the folder of ["),
            std::string::npos)
      << Row(25);
  EXPECT_EQ(ReadFile("SHOP.KPX"), SampleBytes("SHOP.KPX"));
  ::close(other);
}

}  // namespace
}  // namespace kpx::terminal
