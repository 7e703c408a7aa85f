/*
 * Turns the entries of a form page into clickable screen areas and finds the area under a click.
 * BuildTargets walks the page, AddTargets chooses the area by entry type, and TargetList cuts it
 * to the screen, counts it and stores it if there is an output array. HitTarget searches such an
 * array, and the table index in the target found leads back to the entry.
 */
#include "dos/textui/edit_targets.h"

#include <algorithm>
#include <cstring>

#include "dos/textui/console.h"

namespace kpx::textui {

int FieldWidth(const FieldDescriptor& field) {
  switch (field.type) {
    case CHOICE:
    case CHOICETEXT:
      return std::max(LongestChoice(field), 1);
    case ALPHANUM:
    case INTEGER:
    case DECIMAL:
      return EditWidth(field);
    default:
      return 1;
  }
}

namespace {

// Collects targets, counting those that lie on the screen.
class TargetList {
 public:
  explicit TargetList(MouseTarget* out) : out_(out) {}

  void Add(int field, int row, int firstColumn, int lastColumn, int kind, int choice) {
    // Only the part of an area that lies on the screen can be clicked.
    firstColumn = std::max(firstColumn, 1);
    lastColumn = std::min(lastColumn, kScreenColumns);
    if (row < 1 || row > kScreenRows || firstColumn > lastColumn) return;
    // With a null array the same path only counts, so one call can size the storage and a second
    // fill it; the array must have room for that whole count.
    if (out_ != nullptr) {
      out_[count_] = {static_cast<std::uint8_t>(field),       static_cast<std::uint8_t>(row),
                      static_cast<std::uint8_t>(firstColumn), static_cast<std::uint8_t>(lastColumn),
                      static_cast<std::int16_t>(kind),        static_cast<std::uint8_t>(choice)};
    }
    ++count_;
  }
  int Count() const { return count_; }

 private:
  MouseTarget* out_;
  int count_ = 0;
};

void AddTargets(TargetList& list, int index, const FieldDescriptor& e) {
  switch (e.type) {
    case CHOICE:
    case CHARACTER:
    case ALPHANUM:
    case INTEGER:
    case DECIMAL:
    case CHOICETEXT:
      // The last column is inclusive, so the area is one cell wider than the field: width 5 at
      // column 10 takes columns 10 to 15.
      list.Add(index, e.valueRow, e.valueCol, e.valueCol + FieldWidth(e), kFieldTarget, 0);
      break;
    case CHECKBOX:
      list.Add(index, e.valueRow, e.valueCol, e.valueCol, kChoiceTarget, 0);
      break;
    case RADIOROW:
      for (int k = 0; k < e.choiceCount; ++k) {
        const int column = RadioMarkColumn(e, k);
        if (column > kScreenColumns) break;  // the later choices lie further right
        list.Add(index, e.valueRow, column, column, kChoiceTarget, k);
      }
      break;
    case RADIOCOLUMN:
      for (int k = 0; k < e.choiceCount && e.valueRow + k <= kScreenRows; ++k) {
        list.Add(index, e.valueRow + k, e.valueCol + 1, e.valueCol + 1, kChoiceTarget, k);
      }
      break;
    case ENDBUTTON:
    case ESCBUTTON:
    case PGUPBUTTON:
    case PGDNBUTTON: {
      const int length = e.label != nullptr ? static_cast<int>(std::strlen(e.label)) : 0;
      // Takes in the drawn brackets: "OK" at column 10 appears as "[OK]" in columns 10 to 13, and
      // 10 + 2 + 1 is 13.
      list.Add(index, e.labelRow, e.labelCol, e.labelCol + length + 1, e.type, 0);
      break;
    }
    default:
      break;
  }
}

}  // namespace

int BuildTargets(const FieldDescriptor* form, PageEntries entries, MouseTarget* out) {
  TargetList list(out);
  for (int i = entries.first; i < entries.end; ++i) AddTargets(list, i, form[i]);
  return list.Count();
}

const MouseTarget* HitTarget(std::span<const MouseTarget> targets, int row, int column) {
  const MouseTarget* hit = nullptr;
  for (const MouseTarget& t : targets) {
    // The search goes on after a match, so a later entry wins where areas overlap. The result
    // points into the caller's targets.
    if (t.row == row && t.firstColumn <= column && column <= t.lastColumn) hit = &t;
  }
  return hit;
}

}  // namespace kpx::textui
