// The record form: the four pages through which tune-kpx shows and edits
// the controller record.  Every editable entry points straight into
// RecordBuffer, so an edited value lands in the record as its field is
// left.  Entry order is the order the form editor visits the fields.
#pragma once

#include <array>
#include <cstddef>

#include "dos/textui/form_table.h"

namespace kpx::terminal {

// Stored 16-bit values are the index of the chosen text.
extern const char* const NoYesChoices[2];    // every yes/no flag
extern const char* const AbsIncrChoices[2];  // the two arc-mode flags

// Page 1 "Numeric Format Information" (24 entries), page 2 "Cutting/Marking
// Process Codes" (95), page 3 "Momentary Process Codes" (74), page 4
// "Miscellaneous Settings" (23), then ENDFORM.  Page 1's "Controller" shows
// CurrentName; the column heads of pages 2 and 3 show the process names
// stored in the record and cannot be edited.
inline constexpr int kRecordFormEntries = 217;

// The entries are built on first use, so the first screen comes up without
// them and a session that never shows the form does not build it.
class RecordFormTable {
 public:
  using Entries = std::array<textui::FieldDescriptor, kRecordFormEntries>;
  const Entries& entries() const;
  const textui::FieldDescriptor* data() const { return entries().data(); }
  Entries::const_iterator begin() const { return entries().begin(); }
  Entries::const_iterator end() const { return entries().end(); }
  const textui::FieldDescriptor& back() const { return entries().back(); }
  static constexpr std::size_t size() { return kRecordFormEntries; }
};
extern const RecordFormTable RecordForm;

}  // namespace kpx::terminal
