// The form editor: walks a whole FormTable page by page, editing each field
// with EditField, moving on the keys that end the fields and on mouse
// clicks.  Values are changed in place as each field is left; neither End
// nor Esc undoes anything.
#pragma once

#include <cstddef>
#include <cstdint>

#include "dos/textui/form_table.h"

namespace kpx::textui {

// Results of EditForm besides the index of the entry last edited (0 or more,
// the form was completed with End or its button).
inline constexpr std::int16_t kFormInvalid = -1;   // message shown, key awaited
inline constexpr std::int16_t kFormEscaped = -2;   // Esc or its button
inline constexpr std::int16_t kFormAborted = -3;   // a check routine set AbortForm
inline constexpr std::int16_t kFormNoMemory = -4;  // no storage for the mouse targets

// The index of the entry being edited; set before every EditField call.
extern std::int16_t CurrentField;

// Edits the form from entry `start` (its page is shown first; 0 means the
// first entry of that page).  The table is checked first: an invalid type
// or no ENDFORM within the first kMaxFormEntries entries, no NEWPAGE, no
// NEWPAGE at or before the start, and (when reached) a page with nothing
// that can be edited are reported on the message line and give
// kFormInvalid.
std::int16_t EditForm(const FieldDescriptor* form, int start);

// Where the form editor takes the storage of its mouse-target table from.
// Replaceable so that running out of memory can be shown; allocate returns
// null on failure.
struct TargetStorage {
  void* (*allocate)(std::size_t bytes);
  void (*release)(void* block);
};
extern TargetStorage MouseTargetStorage;

}  // namespace kpx::textui
