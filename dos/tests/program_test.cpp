// The main program on the in-memory console: start-up, the menu loop, Read,
// Change, Save and their failures, each checked on screen, in the record
// buffer and on disk.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "dos/commands.h"
#include "dos/file_failure_text.h"
#include "dos/program_state.h"
#include "dos/record_form.h"
#include "dos/tests/program_test_support.h"
#include "dos/textui/form_page.h"
#include "dos/textui/screen.h"
#include "tests/support/scoped_file_size_limit.h"

namespace kpx::terminal {
namespace {

using namespace textui;

Bytes RecordBytes() {
  return Bytes(RecordBuffer.bytes.begin(), RecordBuffer.bytes.end());
}

constexpr std::uint8_t kReverse = 0x70;
constexpr std::uint8_t kNormal = 0x07;

std::string Padded(const std::string& text, std::size_t width) {
  return text + std::string(width - text.size(), ' ');
}

// The message as ShowMessageWait centres it.
std::string CentredAt(const std::string& text) {
  return std::string((80 - text.size()) / 2 - 1, ' ') + text;
}

TEST_F(ProgramTest, StartUpShowsTheTitleFormAndTheMenu) {
  EXPECT_FALSE(RunProgram());
  EXPECT_EQ(DataDirectory, Directory());
  EXPECT_EQ(Row(23), Padded(" Read  Change  Save  Quit ", 80));
  for (int c = 1; c <= 26; ++c) {
    EXPECT_EQ(console_->AttributeAt(23, c), c <= 6 ? kReverse : kNormal) << c;
  }
  EXPECT_EQ(Text(25, 2, 16), "Read a KPX File");
  EXPECT_EQ(console_->AttributeAt(25, 2), 0x70);
  EXPECT_EQ(console_->CharAt(1, 1), 218);
  EXPECT_EQ(console_->CharAt(22, 80), 217);
  EXPECT_EQ(Text(1, 35, 44), " KPX File ");
  EXPECT_EQ(Row(24), std::string(80, '\xC4'));
}

TEST_F(ProgramTest, QuitEndsWithExitCodeZeroAndAClearScreen) {
  CopySample("SHOP.KPX", "SHOP.KPX");
  console_->PushText("r");
  console_->PushKey(kKeyEnter);
  console_->PushText("c");
  console_->PushText("7");
  console_->PushKey(kKeyEsc);
  console_->PushText("q");  // changed and not saved: no question
  EXPECT_TRUE(RunProgram());
  EXPECT_EQ(console_->ScreenText(), std::string(25, '\n'));
  EXPECT_EQ(ReadFile("SHOP.KPX"), SampleBytes("SHOP.KPX"));
}

TEST_F(ProgramTest, EscInTheMenuOnlyMovesTheHighlightBackToRead) {
  console_->PushKeys({kKeyRight, kKeyRight, kKeyEsc});
  EXPECT_FALSE(RunProgram());
  EXPECT_EQ(console_->AttributeAt(23, 2), kReverse);
  EXPECT_EQ(console_->AttributeAt(23, 17), kNormal);  // "Save"
  EXPECT_EQ(RecordBytes(), Bytes(kRecordSize, 0));
}

TEST_F(ProgramTest, ReadWithNoFilesSaysSoOverTheCurrentScreen) {
  WriteFile("lower.kpx", Bytes(kRecordSize, 1));
  console_->PushText("r");
  EXPECT_FALSE(RunProgram());
  EXPECT_EQ(Row(25), Padded(CentredAt("No controller file(s) found!"), 80));
  EXPECT_EQ(Text(1, 35, 44), " KPX File ");
  EXPECT_FALSE(RecordLoaded);
}

TEST_F(ProgramTest, ASingleFileIsReadEvenAfterEsc) {
  CopySample("SHOP.KPX", "SHOP.KPX");
  console_->PushText("r");
  console_->PushKey(kKeyEsc);
  EXPECT_FALSE(RunProgram());
  EXPECT_TRUE(RecordLoaded);
  EXPECT_STREQ(CurrentName, "SHOP");
  EXPECT_EQ(RecordBytes(), SampleBytes("SHOP.KPX"));
  // Page 1 shows the file's base name, not the controller name stored.
  EXPECT_EQ(Text(1, 26, 53), " Numeric Format Information ");
  EXPECT_EQ(Text(2, 40, 49), "SHOP      ");
  EXPECT_EQ(Text(4, 40, 47), "6.00    ");
  EXPECT_EQ(console_->AttributeAt(23, 2), kReverse);  // the bar reopens on Read
}

TEST_F(ProgramTest, WithSeveralFilesOnlyEnterReads) {
  CopySample("SHOP.KPX", "SHOP.KPX");
  CopySample("ODD.KPX", "ODD.KPX");
  for (KeyCode key : {kKeyEsc, kKeyPgUp, kKeyPgDn, kKeyUp, kKeyDown, kKeyEnd}) {
    console_->PushText("r");
    console_->PushKey(key);
  }
  console_->PushText("r");
  console_->PushKey(kKeyF1);
  EXPECT_FALSE(RunProgram());
  EXPECT_EQ(Text(25, 6, 19), "Special Keys: ");
  EXPECT_FALSE(RecordLoaded);
  EXPECT_EQ(RecordBytes(), Bytes(kRecordSize, 0));
  EXPECT_EQ(Text(2, 5, 14), "Controller");  // the pick field stays on screen

  // Enter (or a click) reads the name shown; the next Read starts on it.
  console_->PushText("r");
  console_->PushKey(kKeySpace);
  Click(2, 50);  // reads; the key after it still reaches the menu
  console_->PushText("r");
  console_->PushKey(kKeyEnter);
  console_->PushText("q");
  ASSERT_TRUE(RunProgram());
  EXPECT_TRUE(RecordLoaded);
  const std::string read = CurrentName;
  ASSERT_TRUE(read == "SHOP" || read == "ODD") << read;
  EXPECT_EQ(RecordBytes(), SampleBytes(read + ".KPX"));
}

TEST_F(ProgramTest, TheNextReadStartsOnTheNameLastRead) {
  CopySample("SHOP.KPX", "A.KPX");
  CopySample("ODD.KPX", "B.KPX");
  CopySample("ODD.KPX", "C.KPX");
  console_->PushText("r");
  console_->PushKey(kKeySpace);
  console_->PushKey(kKeyEnter);
  console_->PushText("r");
  EXPECT_FALSE(RunProgram());
  const std::string first = CurrentName;
  EXPECT_EQ(Text(2, 50, 50 + first.size() - 1), first);
}

// On a terminal of 24 rows every screen shows every text it has: the screen
// gives up only its row 24, which holds at most the rule line, and the
// message line shows in its place.
TEST_F(ProgramTest, OnTwentyFourRowsEveryScreenShowsAllItsTexts) {
  struct Case {
    const char* screen;
    bool withFiles;
    std::vector<KeyCode> keys;
  };
  const std::vector<KeyCode> change = {'r', kKeyEnter, 'c'};
  auto then = [](std::vector<KeyCode> keys, std::initializer_list<KeyCode> more) {
    keys.insert(keys.end(), more);
    return keys;
  };
  const Case cases[] = {
      {"the title form and the menu", false, {}},
      {"the help of another menu item", false, {kKeyRight, kKeyRight}},
      {"a message", false, {'r'}},
      {"a refusal", false, {'c'}},
      {"the file list", true, {'r'}},
      {"the help of the file list", true, {'r', kKeyF1}},
      {"page 1 of the record", true, change},
      {"page 2 of the record", true, then(change, {kKeyPgDn})},
      {"page 3 of the record", true, then(change, {kKeyPgDn, kKeyPgDn})},
      {"page 4 of the record", true, then(change, {kKeyPgDn, kKeyPgDn, kKeyPgDn})},
      {"the menu after the record", true, then(change, {kKeyEnd})},
      {"the save-as field", true, {'r', kKeyEnter, 's'}},
      {"a save refused", true, {'r', kKeyEnter, 's', '.', kKeyEnter}},
  };
  auto onTwentyFourRows = [&] {
    console_ = std::make_unique<VirtualConsole>(3, 24);
    UseConsole(*console_);
  };
  auto expectEveryTextShown = [&] {
    EXPECT_EQ(Row(24).find_first_not_of(" \xC4"), std::string::npos) << Row(24);
    std::string screen = console_->ScreenText();
    const std::size_t row24 = [&] {
      std::size_t at = 0;
      for (int row = 1; row < 24; ++row) at = screen.find('\n', at) + 1;
      return at;
    }();
    screen.erase(row24, screen.find('\n', row24) + 1 - row24);
    EXPECT_EQ(console_->ShownText(), screen);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    if (c.withFiles && !Exists("SHOP.KPX")) {
      CopySample("SHOP.KPX", "SHOP.KPX");
      CopySample("ODD.KPX", "ODD.KPX");
    }
    onTwentyFourRows();
    console_->PushKeys(c.keys);
    EXPECT_FALSE(RunProgram());
    expectEveryTextShown();
  }

  SCOPED_TRACE("the question of a save over a file changed on disk");
  onTwentyFourRows();
  ResetProgramState();
  DataDirectory = Directory();
  ASSERT_EQ(ReadRecordByName("SHOP"), 0);
  std::snprintf(CurrentName, sizeof CurrentName, "SHOP");
  RecordLoaded = true;
  WriteFile("SHOP.KPX", Bytes(kRecordSize, 1));
  console_->PushKey(kKeyEnter);
  EXPECT_THROW(SaveCommand(), ScriptExhausted);
  EXPECT_NE(console_->ShownText().find("File changed on disk"), std::string::npos);
  expectEveryTextShown();
}

TEST_F(ProgramTest, ChangeBeforeAReadIsRefused) {
  console_->PushText("c");
  EXPECT_FALSE(RunProgram());
  EXPECT_EQ(Row(25), Padded(CentredAt("No controller file read yet!"), 80));
}

TEST_F(ProgramTest, SaveBeforeAReadProposesNoNameAndWritesZeroBytes) {
  console_->PushText("s");
  EXPECT_FALSE(RunProgram());
  EXPECT_EQ(Text(2, 5, 20), "Save KPX file as");
  EXPECT_EQ(Text(2, 50, 68), std::string(19, ' '));
  console_->PushText("sNEW");
  console_->PushKey(kKeyEnter);
  console_->PushText("q");
  ASSERT_TRUE(RunProgram());
  EXPECT_EQ(ReadFile("NEW.KPX"), Bytes(kRecordSize, 0));
}

TEST_F(ProgramTest, SavingUnderAnotherNameKeepsProposingTheNameRead) {
  CopySample("SHOP.KPX", "SHOP.KPX");
  console_->PushText("r");
  console_->PushKey(kKeyEnter);
  console_->PushText("s");
  console_->PushText("COPY_OF_THE_RECORD");
  console_->PushKey(kKeyEnter);
  console_->PushText("s");
  EXPECT_FALSE(RunProgram());
  EXPECT_EQ(ReadFile("COPY_OF_THE_RECORD.KPX"), SampleBytes("SHOP.KPX"));
  EXPECT_STREQ(CurrentName, "SHOP");
  EXPECT_EQ(Text(2, 50, 53), "SHOP");
  // The page shows the name read, as long as it is shown again.
  DrawFormPage(RecordForm.data(), 1);
  EXPECT_EQ(Text(2, 40, 43), "SHOP");
}

TEST_F(ProgramTest, EscInTheSaveFieldWritesNothing) {
  console_->PushText("s");
  console_->PushText("X");
  console_->PushKey(kKeyEsc);
  console_->PushText("q");
  ASSERT_TRUE(RunProgram());
  EXPECT_FALSE(Exists("X.KPX"));
  EXPECT_STREQ(WorkingName, "X");
}

// A short file is read over a zeroed record, never over the one read
// before, and says so; a longer one is read up to its 3228th byte silently.
TEST_F(ProgramTest, AShortFileReadsOverZerosWithAMessageALongOneSilently) {
  CopySample("SHOP.KPX", "SHOP.KPX");
  ASSERT_EQ(ReadRecordByName("SHOP"), 0);
  WriteFile("SHORT.KPX", Bytes(100, 0xAA));
  EXPECT_THROW(ReadRecordByName("SHORT"), ScriptExhausted);  // waits on its message
  EXPECT_NE(Row(25).find("SHORT.KPX] is only 100 bytes long; the rest is zero"), std::string::npos)
      << Row(25);
  Bytes expected(kRecordSize, 0);
  std::fill(expected.begin(), expected.begin() + 100, 0xAA);
  EXPECT_EQ(RecordBytes(), expected);
  console_->PushKey(kKeySpace);
  EXPECT_EQ(ReadRecordByName("SHORT"), 0);

  Bytes longer = SampleBytes("ODD.KPX");
  longer.resize(4000, 0x55);
  WriteFile("LONG.KPX", longer);
  ASSERT_EQ(ReadRecordByName("LONG"), 0);
  EXPECT_EQ(RecordBytes(), SampleBytes("ODD.KPX"));
  EXPECT_EQ(Row(25), std::string(80, ' '));

  WriteFile("EMPTY.KPX", {});
  console_->PushKey(kKeySpace);
  ASSERT_EQ(ReadRecordByName("EMPTY"), 0);
  EXPECT_EQ(RecordBytes(), Bytes(kRecordSize, 0));
}

TEST_F(ProgramTest, ReadFailuresShowTheirMessageAndKeepTheRecord) {
  CopySample("SHOP.KPX", "SHOP.KPX");
  ASSERT_EQ(ReadRecordByName("SHOP"), 0);
  RecordLoaded = true;

  console_->PushKey(kKeySpace);
  EXPECT_EQ(ReadRecordByName("MISSING"), 1);
  EXPECT_STREQ(WorkingName, "MISSING");
  EXPECT_EQ(RecordBytes(), SampleBytes("SHOP.KPX"));

  // The message names the whole path tried.
  const std::string message = "Could not open file [" + Directory() + "MISSING.KPX]";
  EXPECT_THROW(ReadRecordByName("MISSING"), ScriptExhausted);
  EXPECT_NE(Row(25).find(message.substr(0, 40)), std::string::npos) << Row(25);

  // Reading fails after the open: the system's error number is shown.
  std::filesystem::create_symlink("/proc/self/mem", Directory() + "MEM.KPX");
  EXPECT_THROW(ReadRecordByName("MEM"), ScriptExhausted);
  EXPECT_NE(Row(25).find("Error [5] reading KPX file"), std::string::npos) << Row(25);
  EXPECT_TRUE(RecordLoaded);
}

// A path too long for the message line gives up its start, never the file
// name at its end.
TEST_F(ProgramTest, AMessageWithALongPathKeepsTheFileName) {
  DataDirectory = Directory() + std::string(60, 'd') + "/records/";
  EXPECT_THROW(ReadRecordByName("MISSING"), ScriptExhausted);
  EXPECT_EQ(Row(25), Padded(CentredAt("Could not open file [.../records/MISSING.KPX]"), 80));
}

TEST_F(ProgramTest, SaveFailuresShowTheirMessageAndKeepThePreviousFile) {
  CopySample("ODD.KPX", "ODD.KPX");
  CopySample("SHOP.KPX", "SHOP.KPX");
  ASSERT_EQ(ReadRecordByName("ODD"), 0);

  // A name taken by a directory.
  std::filesystem::create_directory(Directory() + "X.KPX");
  console_->PushText("X");
  console_->PushKey(kKeyEnter);
  EXPECT_THROW(SaveCommand(), ScriptExhausted);
  EXPECT_NE(Row(25).find("Could not open file [" + Directory() + "X.KPX]"), std::string::npos)
      << Row(25);
  EXPECT_TRUE(std::filesystem::is_directory(Directory() + "X.KPX"));

  // A write that fails half way leaves the file that was there.
  std::strcpy(CurrentName, "SHOP");
  {
    ScopedFileSizeLimit limit(1000);
    ASSERT_TRUE(limit.set());
    console_->PushKey(kKeyEnter);
    EXPECT_THROW(SaveCommand(), ScriptExhausted);
  }
  EXPECT_NE(Row(25).find("Error [27] writing KPX file"), std::string::npos) << Row(25);
  EXPECT_EQ(ReadFile("SHOP.KPX"), SampleBytes("SHOP.KPX"));
  EXPECT_EQ(RecordBytes(), SampleBytes("ODD.KPX"));
}

// The texts of the failures the system reports; a write whose old bytes
// could not be put back says the file may be damaged.
TEST(FileFailureText, SaysWhatFailedWithTheSystemsNumber) {
  struct Case {
    RecordFileStatus status;
    const char* transfer;
    std::string text;
  };
  const Case cases[] = {
      {RecordFileStatus::Ok, "reading", ""},
      {RecordFileStatus::CannotOpen, "writing", ""},
      {RecordFileStatus::ReadError, "reading", "Error [5] reading KPX file"},
      {RecordFileStatus::ShortFile, "reading", "Error [5] reading KPX file"},
      {RecordFileStatus::WriteError, "writing", "Error [5] writing KPX file"},
      {RecordFileStatus::CloseError, "writing", "Error [5] closing file"},
      {RecordFileStatus::Damaged, "writing", "Error [5] writing KPX file; the file may be damaged"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FileFailureText({c.status, 5, 0}, c.transfer), c.text);
    EXPECT_LE(c.text.size(), 80u);
  }
}

// Only regular files are written: a FIFO or a loop of links under the name
// is a file that could not be opened, said at once, and stays what it was.
TEST_F(ProgramTest, SavingOntoAFifoOrALinkLoopIsRefusedAtOnce) {
  namespace fs = std::filesystem;
  ASSERT_EQ(::mkfifo((Directory() + "PIPE.KPX").c_str(), 0644), 0);
  fs::create_symlink("LOOP.KPX", Directory() + "LOOP.KPX");
  for (const char* name : {"PIPE", "LOOP"}) {
    SCOPED_TRACE(name);
    console_->PushText(name);
    console_->PushKey(kKeyEnter);
    EXPECT_THROW(SaveCommand(), ScriptExhausted);
    EXPECT_NE(Row(25).find("Could not open file [" + Directory() + name + ".KPX]"),
              std::string::npos)
        << Row(25);
  }
  EXPECT_TRUE(fs::is_fifo(Directory() + "PIPE.KPX"));
  EXPECT_TRUE(fs::is_symlink(Directory() + "LOOP.KPX"));
}

// A failed read changes nothing: the record, the name page 1 shows and the
// name Save proposes all stay those of the file read before.
TEST_F(ProgramTest, AFailedReadKeepsTheRecordAndTheNameReadBefore) {
  CopySample("SHOP.KPX", "SHOP.KPX");
  // Listed as a regular file, but reading it fails at once.
  std::filesystem::create_symlink("/proc/self/mem", Directory() + "MEM.KPX");
  console_->PushText("rS");
  console_->PushKey(kKeyEnter);
  console_->PushText("rM");
  console_->PushKey(kKeyEnter);
  console_->PushKey(kKeySpace);  // acknowledges "Error [5] reading KPX file"
  console_->PushText("s");
  EXPECT_FALSE(RunProgram());
  EXPECT_STREQ(CurrentName, "SHOP");
  EXPECT_EQ(RecordBytes(), SampleBytes("SHOP.KPX"));
  EXPECT_EQ(Text(2, 50, 68), Padded("SHOP", 19));  // what Save proposes
  DrawFormPage(RecordForm.data(), 1);
  EXPECT_EQ(Text(2, 40, 49), "SHOP      ");

  // A file gone between the list and the read: the same.
  ResetProgramState();
  DataDirectory = Directory();
  ASSERT_EQ(ReadRecordByName("SHOP"), 0);
  console_->PushKey(kKeySpace);
  EXPECT_EQ(ReadRecordByName("GONE"), 1);
  EXPECT_EQ(RecordBytes(), SampleBytes("SHOP.KPX"));
}

// Save writes only under a name that Read can offer again from the data
// directory; any other is refused with a message and writes nothing.
TEST_F(ProgramTest, SaveRefusesANameReadCouldNotOfferBack) {
  namespace fs = std::filesystem;
  // The data directory one level down, so that "../" stays in the scratch.
  const fs::path data = Directory() + "data";
  fs::create_directory(data);
  std::ofstream(data / "tune-kpx") << "stand-in";
  fs::current_path(data);
  for (const char* name : {"", ".HIDDEN", "nowhere/X", "../UP"}) {
    SCOPED_TRACE(name);
    console_->PushText("s");
    console_->PushText(name);
    console_->PushKey(kKeyEnter);
    EXPECT_FALSE(RunProgram());
    EXPECT_EQ(Row(25), Padded(CentredAt("Not saved: a name must not be empty, begin with \".\" or "
                                        "hold \"/\""),
                              80));
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(data), fs::directory_iterator()), 1);
  EXPECT_FALSE(Exists("UP.KPX"));
}

TEST_F(ProgramTest, WhenTheProgramFileIsFoundNowhereTheCurrentDirectoryServes) {
  std::filesystem::remove(Directory() + "tune-kpx");
  CopySample("SHOP.KPX", "SHOP.KPX");
  const ScopedPath path("/nonexistent-kpx-dir");
  console_->PushText("r");
  console_->PushKey(kKeyEnter);
  console_->PushText("s");
  console_->PushText("HERE");
  console_->PushKey(kKeyEnter);
  console_->PushText("q");
  ASSERT_TRUE(RunProgram());
  EXPECT_EQ(DataDirectory, "");
  EXPECT_EQ(ReadFile("HERE.KPX"), SampleBytes("SHOP.KPX"));
}

TEST_F(ProgramTest, TheProgramFileFoundAlongPathNamesTheDataDirectory) {
  std::filesystem::remove(Directory() + "tune-kpx");
  const std::string elsewhere = Directory() + "bin/";
  std::filesystem::create_directory(elsewhere);
  std::filesystem::create_directory(Directory() + "tune-kpx");  // a directory is no program file
  CopySample("SHOP.KPX", "bin/SHOP.KPX");
  { std::ofstream(elsewhere + "tune-kpx") << "stand-in"; }
  const ScopedPath path("/nonexistent-kpx-dir::" + elsewhere);
  console_->PushText("r");
  console_->PushKey(kKeyEnter);
  console_->PushText("q");
  ASSERT_TRUE(RunProgram());
  EXPECT_EQ(DataDirectory, elsewhere);
  EXPECT_EQ(RecordBytes(), SampleBytes("SHOP.KPX"));
}

}  // namespace
}  // namespace kpx::terminal
