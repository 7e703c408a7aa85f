#include "program_forms.h"

#include "program_state.h"

namespace kpx::tunekpx {

using textui::FieldDescriptor;

const char* const MainMenu[9] = {
    "Read", "Read a KPX File",         "Change", "Change controller values",
    "Save", "Save the current values", "Quit",   "Quit and return to DOS",
    "",
};

namespace {

// A descriptor with every member not given zero or an empty text.
constexpr FieldDescriptor Descriptor(textui::FieldType type, int labelRow, int labelCol,
                                     const char* label, int valueRow, int valueCol) {
  FieldDescriptor d{};
  d.type = type;
  d.labelRow = static_cast<std::int16_t>(labelRow);
  d.labelCol = static_cast<std::int16_t>(labelCol);
  d.label = label;
  d.valueRow = static_cast<std::int16_t>(valueRow);
  d.valueCol = static_cast<std::int16_t>(valueCol);
  d.format = "";
  d.allowed = "";
  return d;
}

constexpr FieldDescriptor NameField(textui::FieldType type, const char* label, const char* format) {
  FieldDescriptor d = Descriptor(type, 2, 5, label, 2, 50);
  d.value = WorkingName;
  d.format = format;
  d.textSize = sizeof WorkingName;
  return d;
}

}  // namespace

constexpr FieldDescriptor TitleForm[4] = {
    Descriptor(textui::NEWPAGE, 1, 1, "", 22, 80),
    Descriptor(textui::BOX, 1, 1, " KPX File ", 22, 80),
    Descriptor(textui::HLINE, 24, 1, "", 24, 80),
    Descriptor(textui::ENDFORM, 0, 0, "", 0, 0),
};

constinit FieldDescriptor FilePickField = NameField(textui::CHOICETEXT, "Controller", "");

constexpr FieldDescriptor SaveAsField = NameField(textui::ALPHANUM, "Save KPX file as", "%-19s");

}  // namespace kpx::tunekpx
