#include "kpx/record_check.h"

#include <algorithm>
#include <cstdio>

#include "common/cp1252.h"
#include "kpx/value_text.h"
#include "record/number_text.h"

namespace kpx::tool {
namespace {

// Numbers as the desktop editor shows and reads them, with "." as kpx has it.
constexpr std::string_view kPoint = ".";

// CheckRecord skips fields that no editor shows before any test runs, so the default is reached
// for fields shown by both.
std::string Editors(std::uint8_t shownBy) {
  switch (shownBy) {
    case kShownByWindows:
      return "the desktop editor";
    case kShownByDos:
      return "the terminal editor";
    default:
      return "both editors";
  }
}

// The counters of each kind of process: the number of processes minus one,
// from none (or one cut process) up to the record's slots for the kind.
struct CountRange {
  Field field;
  int lowest, highest;
  const char* kind;
};
constexpr CountRange kCountRanges[] = {
    {Field::LastCutProcess, 0, kMaxCuts - 1, "cut"},
    {Field::LastScribeProcess, -1, kMaxScribes - 1, "scribe"},
    {Field::LastPointProcess, -1, kMaxPoints - 1, "point"},
};

std::string HexByte(std::uint8_t byte) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%02X", byte);
  return text;
}

// What each editor does with a flag that holds neither 0 nor 1: the desktop
// editor takes only 1 as the second choice, and its Save stores the choice
// shown; the terminal editor's choice fields mark none for an index outside
// their choices and store only what they edit, starting on the first choice.
std::optional<std::string> FlagFinding(const ControllerRecord& record, const Place& place) {
  const int value = GetFlag(record, place.field->id);
  if (value == 0 || value == 1) return std::nullopt;
  std::string what = "holds " + std::to_string(value) + ", neither 0 nor 1: ";
  const std::uint8_t shownBy = place.field->shownBy;
  if (shownBy & kShownByWindows) what += "the desktop editor shows the first choice and saves 0";
  if (shownBy & kShownByWindows && shownBy & kShownByDos) what += "; ";
  if (shownBy & kShownByDos)
    what += "the terminal editor marks no choice and keeps " + std::to_string(value) +
            " unless the field is entered in Change, which starts on the first choice and stores "
            "the one left marked";
  return what;
}

// The stored number is one less than the count, so the message gives both ranges. A scribe counter
// of -2 reads as outside -1 to kMaxScribes - 1, which is 0 to kMaxScribes processes.
std::optional<std::string> CountFinding(const ControllerRecord& record, const Place& place) {
  for (const CountRange& range : kCountRanges) {
    if (range.field != place.field->id) continue;
    const int value = GetInt16(record, place.offset);
    if (value >= range.lowest && value <= range.highest) return std::nullopt;
    return "holds " + std::to_string(value) + ", outside " + std::to_string(range.lowest) + " to " +
           std::to_string(range.highest) + " (" + std::to_string(range.lowest + 1) + " to " +
           std::to_string(range.highest + 1) + " " + range.kind + " processes): not the count " +
           Editors(place.field->shownBy) + " shows";
  }
  // A 16-bit field that is not in kCountRanges has no range to break, so it gives no finding.
  return std::nullopt;
}

std::vector<std::string> TextFindings(const ControllerRecord& record, const Place& place) {
  std::vector<std::string> found;
  const std::string_view text = FixedTextView(TextBytes(record, place.offset, place.width));
  if (text.size() == place.width)
    found.push_back("fills all " + std::to_string(place.width) +
                    " bytes with no NUL: a text typed in " + Editors(place.field->shownBy) +
                    " keeps at most " + std::to_string(TypingLimit(place.field->id)));
  if (!(place.field->shownBy & kShownByWindows)) return found;
  std::string bytes;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<std::uint8_t>(text[i]);
    if (Cp1252ShowsVisibly(byte)) continue;
    bytes += (bytes.empty() ? "" : ", ") + HexByte(byte) + " at " + std::to_string(i);
  }
  if (!bytes.empty())
    found.push_back("byte " + bytes +
                    ": the desktop editor shows no character for it, and none can be typed");
  return found;
}

// A double whose box shows a text the box does not take back (NAN, INF).
// One shown rounded is no finding: neither editor stores a box's text back
// unless it was edited.
std::optional<std::string> DoubleFinding(const ControllerRecord& record, const Place& place) {
  const double value = GetDouble(record, place.offset);
  const std::string shown = FormatRecordDouble(value, ShownDecimals(place.field->id), kPoint);
  // The parsed number is dropped: only whether the shown text parses at all decides.
  if (ParseRecordDouble(shown, kPoint)) return std::nullopt;
  return "holds " + ShortestText(value) + ", shown as " + shown + ": no number a box takes back";
}

}  // namespace

std::vector<Finding> CheckRecord(const ControllerRecord& record) {
  std::vector<Finding> findings;
  for (const FieldInfo& field : kFields) {
    if (field.shownBy == kShownByNone) continue;
    for (std::size_t element = 0; element < PlaceCount(field); ++element) {
      const Place place = PlaceAt(field, element);
      std::vector<std::string> found;
      switch (field.kind) {
        case FieldKind::Text:
        case FieldKind::TextArray:
          found = TextFindings(record, place);
          break;
        case FieldKind::Flag16:
        case FieldKind::FlagByte:
          if (auto f = FlagFinding(record, place)) found.push_back(*f);
          break;
        case FieldKind::Int16:
          if (auto f = CountFinding(record, place)) found.push_back(*f);
          break;
        case FieldKind::Double:
          if (auto f = DoubleFinding(record, place)) found.push_back(*f);
          break;
      }
      for (std::string& what : found) findings.push_back({place.Name(), std::move(what)});
    }
  }
  return findings;
}

}  // namespace kpx::tool
