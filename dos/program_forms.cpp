/*
 * Builds the main program's menu texts and small forms at compile time; both name fields edit
 * WorkingName, so a picked and a typed name land in the same buffer.
 */
#include "dos/program_forms.h"

#include "dos/program_state.h"

namespace kpx::terminal {

using textui::FieldDescriptor;

// Item and help text alternate, so item n starts at index 2n: Quit, item 3, is at 6.
const char* const MainMenu[9] = {
    "Read", "Read a KPX File",         "Change", "Change controller values",
    "Save", "Save the current values", "Quit",   "Quit and return to DOS",
    "",
};

namespace {

constexpr FieldDescriptor NameField(textui::FieldType type, const char* label, const char* format) {
  FieldDescriptor d = textui::PlainDescriptor(type, 2, 5, label, 2, 50);
  d.value = WorkingName;
  d.format = format;
  // Counts the terminator too: 20 for a name of 19.
  d.textSize = sizeof WorkingName;
  return d;
}

}  // namespace

constexpr FieldDescriptor TitleForm[4] = {
    textui::PlainDescriptor(textui::NEWPAGE, 1, 1, "", 22, 80),
    textui::PlainDescriptor(textui::BOX, 1, 1, " KPX File ", 22, 80),
    textui::PlainDescriptor(textui::HLINE, 24, 1, "", 24, 80),
    textui::PlainDescriptor(textui::ENDFORM, 0, 0, "", 0, 0),
};

constinit FieldDescriptor FilePickField = NameField(textui::CHOICETEXT, "Controller", "");

constexpr FieldDescriptor SaveAsField = NameField(textui::ALPHANUM, "Save KPX file as", "%-19s");

}  // namespace kpx::terminal
