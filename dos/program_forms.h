// The small tables of the main program: the menu, the title form and the
// two single fields edited alone (the file pick and the save-as name).
#pragma once

#include "dos/textui/form_table.h"
#include "dos/textui/menu_bar.h"

namespace kpx::terminal {

// Read, Change, Save, Quit with their help texts, ended by an empty text.
extern const char* const MainMenu[9];
inline constexpr int kReadItem = 0;
inline constexpr int kChangeItem = 1;
inline constexpr int kSaveItem = 2;
inline constexpr int kQuitItem = 3;
inline constexpr int kMenuRow = 23;

// The page window with the " KPX File " box and the line on row 24.
extern const textui::FieldDescriptor TitleForm[4];

// The record file to read, a choice among the listed names stored into
// WorkingName; ReadCommand fills in its choices before each use.
extern textui::FieldDescriptor FilePickField;

// The name to save under, typed into WorkingName.  Its edit width is the
// longest name a record file may have here, so a proposed name is never cut.
extern const textui::FieldDescriptor SaveAsField;

}  // namespace kpx::terminal
