// Where the window shows a place of the record that differs: the page, the
// object name of the box or option group, and the label as the operator
// reads it on the page ("Rapid Threshold Distance (in.)", "On Seq. line 2"
// of "cut 1").  Found from the field table, the process grids and the pages'
// layout tables, never from the widgets.
#pragma once

#include <QString>
#include <optional>

#include "record/record_diff.h"

namespace kpx::desktop {

// The pages in tab order.
enum class PageIndex { NumericFormat, CutScribe, PointProcesses, MiscSettings };

struct PagePlace {
  PageIndex page;
  QString control;  // object name
  QString label;    // for a process box, without its process
  QString process;  // "cut 1" for a process box; else empty
  QString nameBox;  // object name of the box naming that process; empty for none
};

// The page place of a differing field or process element; none for a field
// no page shows.
std::optional<PagePlace> PlaceOnPage(const kpx::FieldDifference& difference);

// "cut 1", "scribe 2", "point 5": a process slot as the pages count processes.
QString ProcessText(kpx::ProcessSlot slot);

}  // namespace kpx::desktop
