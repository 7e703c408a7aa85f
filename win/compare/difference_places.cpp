/*
 * Finds the places where two records differ and tells where a page shows them. CompareRecords runs
 * once, on two records unlike in every byte, to list the places; after that a comparison is one
 * pass over that list, which also sets the order of the result. PlaceOnPage goes the other way,
 * from a difference to a control, by searching the layout tables of the pages. The list of places
 * is the only state kept between calls.
 */
#include "win/compare/difference_places.h"

#include <QRect>
#include <algorithm>
#include <cstring>
#include <span>

#include "win/pages/misc_settings_page.h"
#include "win/pages/numeric_format_page.h"
#include "win/pages/process_page.h"

namespace kpx::desktop {
namespace {

// A caption without its closing colon, as a label of a list reads.
QString WithoutColon(QString caption) {
  while (caption.endsWith(u':')) caption.chop(1);
  // Trimmed after the colons are gone, so a blank in front of them goes too: "Width :" gives
  // "Width".
  return caption.trimmed();
}

// The static text on the control's line nearest to its left.
const StaticText* TextBeside(std::span<const StaticText> texts, const Geometry& control) {
  const StaticText* beside = nullptr;
  for (const StaticText& t : texts) {
    // The text's top has to lie within the control's height, the lower edge excluded: a control at
    // 100 with height 21 takes texts from 100 to 120.
    const bool onLine = t.top >= control.top && t.top < control.top + control.height;
    if (onLine && t.left < control.left && (!beside || t.left > beside->left)) beside = &t;
  }
  return beside;
}

// The heading of the frame the control sits in: the static text across the
// frame's top line.  The two columns of decimal formats and shifts share
// their captions; only the heading tells them apart.
const StaticText* FrameHeading(const Geometry& control) {
  for (const Geometry& frame : NumericFormatFrames()) {
    if (!ToRect(frame).contains(ToRect(control))) continue;
    // A heading starts above the frame's top line and ends below it. With a label height of 13 and
    // a frame at 50, a text at 44 counts (it ends at 57), one at 30 does not.
    for (const StaticText& t : NumericFormatTexts())
      if (t.top < frame.top && t.top + kLabelHeight > frame.top && t.left > frame.left &&
          t.left < frame.left + frame.width)
        return &t;
  }
  return nullptr;
}

std::optional<PagePlace> OnNumericFormat(kpx::Field field) {
  for (const NumericControl& c : NumericFormatLayout()) {
    if (c.field != field) continue;
    QString label;
    // A control outside every headed frame is labelled by the text beside it alone.
    if (const StaticText* heading = FrameHeading(c.geometry))
      label = WithoutColon(Caption(heading->text)) + QStringLiteral(", ");
    if (const StaticText* beside = TextBeside(NumericFormatTexts(), c.geometry))
      label += WithoutColon(Caption(beside->text));
    return PagePlace{PageIndex::NumericFormat, Caption(c.name), label, {}, {}};
  }
  return std::nullopt;
}

std::optional<PagePlace> OnMiscSettings(kpx::Field field) {
  for (const MiscSettingsControl& c : MiscSettingsControls())
    if (c.field == field)
      return PagePlace{PageIndex::MiscSettings, Caption(c.name), WithoutColon(c.caption), {}, {}};
  return std::nullopt;
}

std::optional<PagePlace> OnProcessPage(const kpx::GridBox& at) {
  // The slots are numbered through both pages, so the first slot of the point page divides them.
  const bool cutScribe = at.slot < kPointProcessPage.firstSlot;
  const ProcessPageLayout& page = cutScribe ? kCutScribePage : kPointProcessPage;
  const auto row = std::find_if(page.rows.begin(), page.rows.end(),
                                [&](const ProcessRowLayout& r) { return r.row == at.row; });
  const auto nameRow =
      std::find_if(page.rows.begin(), page.rows.end(),
                   [](const ProcessRowLayout& r) { return r.row == kpx::GridRow::Name; });
  // No place for a row this page does not show; the name row is needed as well, for the box that
  // names the process.
  if (row == page.rows.end() || nameRow == page.rows.end()) return std::nullopt;
  // Slots and boxes count from 0, columns and lines from 1: the slot two after the page's first is
  // column 3.
  const int column = at.slot - page.firstSlot + 1;
  QString label = row->label.text.empty() ? QStringLiteral("Name") : Caption(row->label.text);
  if (kpx::BoxesIn(at.row) > 1) label += QStringLiteral(" line ") + QString::number(at.box + 1);
  // The last member stays empty for a name box, which would otherwise point to itself.
  return PagePlace{cutScribe ? PageIndex::CutScribe : PageIndex::PointProcesses,
                   ProcessBoxName(*row, column, at.box + 1), label, ProcessText(at.slot),
                   at.row == kpx::GridRow::Name ? QString() : ProcessBoxName(*nameRow, column, 1)};
}

}  // namespace

// Every place of the layout: two records that differ in every byte differ
// in each of them, over all its bytes.
const std::vector<kpx::RecordDifference>& EveryPlace() {
  // Made at the first call and kept until the program ends, so the reference handed out stays
  // valid.
  static const std::vector<kpx::RecordDifference> places = [] {
    kpx::ControllerRecord none{};
    kpx::ControllerRecord all{};
    all.bytes.fill(0xFF);
    return kpx::CompareRecords(none, all);
  }();
  return places;
}

std::optional<kpx::RecordDifference> PlaceDifference(const kpx::ControllerRecord& a,
                                                     const kpx::ControllerRecord& b,
                                                     const kpx::RecordDifference& place) {
  // A place already spans the whole field, so it serves as the difference unchanged.
  if (const auto* field = std::get_if<kpx::FieldDifference>(&place)) {
    if (std::memcmp(a.bytes.data() + field->offset, b.bytes.data() + field->offset, field->width) ==
        0)
      return std::nullopt;
    return *field;
  }
  const kpx::UnusedStretch& stretch = std::get<kpx::UnusedDifference>(place).stretch;
  if (std::memcmp(a.bytes.data() + stretch.first, b.bytes.data() + stretch.first, stretch.size()) ==
      0)
    return std::nullopt;
  kpx::UnusedDifference unused{stretch, {}};
  // The last index belongs to the stretch. Neighbouring unequal bytes join into one run: bytes 10,
  // 11 and 14 give the runs 10-11 and 14-14.
  for (std::size_t i = stretch.first; i <= stretch.last; ++i) {
    if (a.bytes[i] == b.bytes[i]) continue;
    if (!unused.runs.empty() && unused.runs.back().last + 1 == i)
      unused.runs.back().last = i;
    else
      unused.runs.push_back({i, i});
  }
  return unused;
}

std::vector<kpx::RecordDifference> DifferencesByPlace(const kpx::ControllerRecord& a,
                                                      const kpx::ControllerRecord& b) {
  std::vector<kpx::RecordDifference> found;
  for (const kpx::RecordDifference& place : EveryPlace())
    if (auto difference = PlaceDifference(a, b, place)) found.push_back(std::move(*difference));
  return found;
}

QString ProcessText(kpx::ProcessSlot slot) {
  // The kinds follow each other as cut, scribe, point, so each test needs only the upper bound,
  // and the order of the tests matters.
  if (slot < kpx::kFirstScribeSlot)
    return QStringLiteral("cut ") + QString::number(slot - kpx::kFirstCutSlot + 1);
  if (slot < kpx::kFirstPointSlot)
    return QStringLiteral("scribe ") + QString::number(slot - kpx::kFirstScribeSlot + 1);
  return QStringLiteral("point ") + QString::number(slot - kpx::kFirstPointSlot + 1);
}

std::optional<PagePlace> PlaceOnPage(const kpx::FieldDifference& difference) {
  // The box decides first; the field's id is looked up in the page tables only when there is none.
  if (difference.box) return OnProcessPage(*difference.box);
  if (auto place = OnNumericFormat(difference.field->id)) return place;
  return OnMiscSettings(difference.field->id);
}

}  // namespace kpx::desktop
