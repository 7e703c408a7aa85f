// The one-field editors.  EditField edits one FieldDescriptor in place: it
// highlights the label, shows the help line, runs the editor of the field's
// type, stores the value back, runs the field's check routine and redraws
// the field.  Whatever key ends it, the edited value is stored on return.
//
// A field edited as text (CHARACTER, ALPHANUM, INTEGER, DECIMAL) that no key
// typed into or deleted from keeps its stored bytes exactly: a value whose
// edit text is shortened or rounded (a 10-byte code without a NUL in a
// 9-wide field, a DECIMAL with more digits than the format shows) survives
// being passed over.  Once a key has changed the text, what was typed is
// stored, even when it reads as the text first shown.
#pragma once

#include <cstdint>
#include <span>

#include "dos/textui/form_table.h"
#include "dos/textui/key_codes.h"

namespace kpx::textui {

// The keys that end the editing of every field, 0-terminated: Enter, PgUp,
// PgDn, Esc, Up, Down, End, F1.
extern const KeyCode ExitKeys[];

// The edit text of EditField lives in a buffer of this many bytes.
inline constexpr int kEditBufferSize = 84;

// The message EditField shows for F1.
inline constexpr const char* kSpecialKeysMessage =
    "Special Keys: End - Form Complete,  Esc - Escape,  press any key...";

// Set by a check routine to make the form editor stop after the field.
extern bool AbortForm;

// 1 when key is in the 0-terminated list, else 0.
int IsExitKey(const KeyCode* list, KeyCode key);

// Row MessageRow in HelpColors: the text from column 2, "Page %2d of %2d"
// from column 67 when pages > 1, "F1 = Help" from column 55.  The help
// colours stay current.
void HelpLine(const char* text, int page, int pages);

// Edits one field.  Returns the key that ended the editing, the entry key
// for a field that cannot be edited (so a walk keeps its direction), or 0
// after F1 or a value its check routine refused (the field is to be edited
// again).  Callers that edit a single field pass Enter as the entry key.
KeyCode EditField(const FieldDescriptor& field, KeyCode entryKey, int page, int pages);

// Whether any key typed a character into a text or deleted one from it.
enum class TextChange { Untouched, Edited };

// Edits the text in buffer (up to its first NUL, at most buffer.size() - 1
// characters) as a field of width cells at (row, column).  Letters are
// folded by caseMode (0 keep, 1 upper, 2 lower); allowed, when not empty,
// lists the characters accepted.  The first accepted key replaces the whole
// text; Insert switches between insert and overtype.  Returns the exit key
// that ended the editing; the buffer then holds the text without trailing
// spaces, and *change (when given) says whether a key changed it.  width
// is cut to buffer.size() - 1.
KeyCode EditText(std::span<char> buffer, int width, int row, int column, const char* allowed,
                 const KeyCode* exitKeys, int caseMode, TextChange* change = nullptr);

// The choice editors store their value and return the ending key.
// EditChoice: CHOICE (an index) or CHOICETEXT (a copy of the chosen text),
// Space/Right and Left step, a letter jumps to the next choice beginning
// with it; returns Enter at once when there are no choices.
KeyCode EditChoice(const FieldDescriptor& field);
// RADIOROW or RADIOCOLUMN: Space/Right and Left move the mark; returns
// Enter at once when there are no choices.
KeyCode EditRadio(const FieldDescriptor& field);
// CHECKBOX: Space, Left or Right turn it on or off; a box never toggled
// keeps its stored value.
KeyCode EditCheckBox(const FieldDescriptor& field);

}  // namespace kpx::textui
