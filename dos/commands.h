// The main menu's commands and the reading of a record file by name.
// Every failure is shown on the message line and waits for a key; none
// ends the program.
#pragma once

namespace kpx::terminal {

// Reads DataDirectory + name + ".KPX" into RecordBuffer: a longer file up to
// its 3228th byte, a shorter one over a zeroed record and with a message
// saying so.  0 when read and closed, 1 when it failed and the message has
// been shown; a failed read leaves RecordBuffer as it was.
int ReadRecordByName(const char* name);

// Lists the record files, lets the user pick one and reads it; page 1 of the
// record form then shows it.  CurrentName (what page 1 shows and Save
// proposes) changes only when the read succeeds.
void ReadCommand();
// Edits RecordBuffer through the record form (refused before a first read).
void ChangeCommand();
// Asks for a name (proposing the one last read) and writes RecordBuffer
// whole under it, replacing the file safely.  A name Read could not offer
// back (empty, hidden, or holding "/") is refused and nothing is written.
void SaveCommand();

}  // namespace kpx::terminal
