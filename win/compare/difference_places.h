// Where the window shows a place of the record that differs: the page, the
// object name of the box or option group, and the label as the operator
// reads it on the page ("Rapid Threshold Distance (in.)", "On Seq. line 2"
// of "cut 1").  Found from the field table, the process grids and the pages'
// layout tables, never from the widgets.
#pragma once

#include <QString>
#include <optional>
#include <vector>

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

// Every difference between `a` and `b`, the same and in the same order as
// kpx::CompareRecords gives them, found by comparing the bytes of each
// place of the layout (field, process element, unused stretch) on a list
// of the places made once: what a keystroke's comparison costs is a pass
// over the bytes.
std::vector<kpx::RecordDifference> DifferencesByPlace(const kpx::ControllerRecord& a,
                                                      const kpx::ControllerRecord& b);
// Every place of the layout, in record order, each as a difference over
// all its bytes.
const std::vector<kpx::RecordDifference>& EveryPlace();
// The difference of `a` and `b` at one place of EveryPlace; none where
// their bytes agree.
std::optional<kpx::RecordDifference> PlaceDifference(const kpx::ControllerRecord& a,
                                                     const kpx::ControllerRecord& b,
                                                     const kpx::RecordDifference& place);

// "cut 1", "scribe 2", "point 5": a process slot as the pages count processes.
QString ProcessText(kpx::ProcessSlot slot);

}  // namespace kpx::desktop
