// How the Differences list writes a value and the label of a place no page
// shows.  Texts are in quotes with their control characters, quotes and
// backslashes escaped as kpx writes them (\n \r \t \" \\ \xHH), so every row
// stays one line, in the list and in what Copy gives; other bytes show as
// the pages show them.  A double is rounded as its box shows it, with the
// stored value beside where that display does not read back to it; a flag
// is its group's choice, with the stored value where it is neither 0 nor 1;
// a process count is the number of columns the page shows.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

#include "record/kpx_dcl.h"
#include "record/record_diff.h"

namespace kpx::desktop {

// A text as the list quotes it.
QString QuotedText(const QString& text);

// The field's or element's value in `record`.  `choices` are the texts of
// an option group's items (none for a field no group shows).
QString ValueText(const kpx::ControllerRecord& record, const kpx::FieldDifference& d,
                  const QStringList& choices);

// The processes a count field makes the page show: "3", or "3 (stored 7)"
// for a count outside its kind's range.
QString ProcessCountText(const kpx::ControllerRecord& record, kpx::Field count);
// Columns shown for a stored count of the kind.
int ShownProcesses(kpx::Field count, std::int16_t stored);

// The bytes of an unused stretch that differ, as offsets and hex pairs.
QString UnusedBytesText(const kpx::ControllerRecord& record, const kpx::UnusedDifference& d);
QString StretchLabel(const kpx::UnusedStretch& stretch);

// A field or element no page shows: its name in words with the element's
// indices, "Scribe Seq Codes [0][2][1]".
QString PlainLabel(const kpx::FieldDifference& d);

}  // namespace kpx::desktop

namespace kpx::desktop {

// The text a box shows for the field or element, as the page's load sets it.
QString BoxText(const kpx::ControllerRecord& record, const kpx::FieldDifference& d);

}  // namespace kpx::desktop
