// The mouse targets of one form page: the clickable areas of its fields,
// radio choices, check boxes and buttons, and the hit test on a click.
#pragma once

#include <cstdint>
#include <span>

#include "dos/textui/form_table.h"

namespace kpx::textui {

// Kinds besides the button type codes (ENDBUTTON to PGDNBUTTON).
inline constexpr std::int16_t kFieldTarget = 1;
inline constexpr std::int16_t kChoiceTarget = 2;  // one radio choice, or a check box

struct MouseTarget {
  std::uint8_t field;  // entry index in the table
  std::uint8_t row;
  std::uint8_t firstColumn;
  std::uint8_t lastColumn;  // inclusive
  std::int16_t kind;
  std::uint8_t choice;  // radio choice index for kChoiceTarget, else 0
};

// The width of a field's clickable value area: the longest choice (at
// least 1) for CHOICE and CHOICETEXT, the edit width for ALPHANUM, INTEGER
// and DECIMAL, 1 for everything else.
int FieldWidth(const FieldDescriptor& field);

// Writes the targets of the page's entries into out (when not null) and
// returns how many there are.  Areas are cut to the screen, where every
// click lands; those wholly outside it are left out.
int BuildTargets(const FieldDescriptor* form, PageEntries entries, MouseTarget* out);

// The last target whose row is the click row and whose columns hold the
// click column, or null.
const MouseTarget* HitTarget(std::span<const MouseTarget> targets, int row, int column);

}  // namespace kpx::textui
