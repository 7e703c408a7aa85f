// Showing a form: the display text of one field's value, and the drawing of
// one whole page with its current values.
#pragma once

#include "dos/textui/form_table.h"

namespace kpx::textui {

// CHECKBOX, RADIOROW and RADIOCOLUMN show their value as marks drawn
// straight to the screen: draws them in the current colours (nothing for
// other types, or without storage).
void DrawMarks(const FieldDescriptor& field);

// Fills out (kDisplayTextSize bytes) with the display text of the field's
// value.  CHECKBOX, RADIOROW and RADIOCOLUMN draw their marks (DrawMarks)
// and leave out empty.  Choice texts, stored texts and DISPLAY texts are
// copied as they stand; a format that does not fit its type (more or other
// conversions than one of the type's own) shows nothing.  The text never
// overruns out.
void FormatValue(char* out, const FieldDescriptor& field);

// Draws page `page` (1-based) of the form: blanks the page window, draws
// the decorations and labels in NormalColors, then every value in
// FieldColors, which stay current.  A page that does not exist draws
// nothing.
void DrawFormPage(const FieldDescriptor* form, int page);

}  // namespace kpx::textui
