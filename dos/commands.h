// The main menu's commands and the reading of a record file by name.
// Every failure is shown on the message line and waits for a key; none
// ends the program.
#pragma once

namespace kpx::tunekpx {

// Reads DataDirectory + name + ".KPX" into RecordBuffer (a short file fills
// only its bytes, a longer one its first 3228).  0 when read and closed, 1
// when it failed and the message has been shown.
int ReadRecordByName(const char* name);

// Lists the record files, lets the user pick one and reads it; page 1 of the
// record form then shows it.
void ReadCommand();
// Edits RecordBuffer through the record form (refused before a first read).
void ChangeCommand();
// Asks for a name (proposing the one last read) and writes RecordBuffer
// whole under it, replacing the file safely.
void SaveCommand();

}  // namespace kpx::tunekpx
