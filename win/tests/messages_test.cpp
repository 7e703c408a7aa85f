// The texts of the main window's boxes and of failed file access.
#include "win/messages.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace kpx::desktop {
namespace {

// Compares the boxes word for word, with title, icon and buttons where they matter.
TEST(Messages, PromptAndBoxesCarryTheirExactTexts) {
  const MessageRequest prompt = UnsavedChangesPrompt("/data/SHOP.KPX");
  EXPECT_EQ(prompt.title, "Warning");
  // The break inside the prompt is a carriage return, not a line feed, and the path is put in
  // whole, folder included.
  EXPECT_EQ(prompt.text, "Do you want to save the changes you\rmade to /data/SHOP.KPX?");
  EXPECT_EQ(prompt.icon, MessageIcon::Warning);
  EXPECT_EQ(prompt.buttons, MessageButtons::YesNoCancel);

  EXPECT_EQ(CannotOpenBox("A.KPX").text, "A.KPX could not be opened");
  EXPECT_EQ(CannotOpenBox("A.KPX").title, "Error");

  // The default box adds a full stop only where there is none.
  EXPECT_EQ(DefaultErrorBox("Read beyond end of file").text, "Read beyond end of file.");
  EXPECT_EQ(DefaultErrorBox("'' is not a valid integer value.").text,
            "'' is not a valid integer value.");
  EXPECT_EQ(DefaultErrorBox("x").title, "TuneKPX");
  EXPECT_EQ(DefaultErrorBox("x").icon, MessageIcon::Stop);
}

// An error number decides the words, so EIO reads the same for ReadError and CloseError. With 0 a
// fixed text takes its place, and Damaged then uses the write error's text before adding its own
// sentence. ShortFile has its own text.
TEST(Messages, FailedFileAccessIsReportedInTheSystemsWords) {
  using kpx::RecordFileStatus;
  struct Case {
    kpx::RecordFileResult result;
    const char* text;
  };
  // The system's texts are compared literally, so they hold for a C library that words EIO and
  // ENOSPC this way, in English.
  const Case cases[] = {
      {{RecordFileStatus::ShortFile, 0, 100}, "Read beyond end of file"},
      {{RecordFileStatus::ReadError, EIO, 0}, "Input/output error"},
      {{RecordFileStatus::ReadError, 0, 0}, "Disk read error"},
      {{RecordFileStatus::WriteError, ENOSPC, 0}, "No space left on device"},
      {{RecordFileStatus::WriteError, 0, 0}, "Disk write error"},
      {{RecordFileStatus::CloseError, EIO, 0}, "Input/output error"},
      {{RecordFileStatus::Damaged, EIO, 0}, "Input/output error. The file may be damaged"},
      {{RecordFileStatus::Damaged, 0, 0}, "Disk write error. The file may be damaged"},
  };
  for (const Case& c : cases) EXPECT_EQ(RecordFileErrorText(c.result), c.text);
}

}  // namespace
}  // namespace kpx::desktop
