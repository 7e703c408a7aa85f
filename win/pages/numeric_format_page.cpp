/*
 * Lays out a page of one text box, number boxes and No/Yes groups from the table kControls, and
 * converts their values to and from a controller record. The Shows value of a row picks the
 * conversion in both directions: Load formats by it and StoreControl parses by it. Store and
 * StoreWhatConverts both run StoreControl over the table and differ in what they do on a failure:
 * the first stops, the second goes on and lists the fields. The constructor must have set the
 * page's member pointers before any of this. Static assertions tie the table to the page's texts
 * and to the decimals kpx shows.
 */
#include "win/pages/numeric_format_page.h"

#include <QLabel>
#include <QRect>
#include <QWidget>
#include <algorithm>
#include <array>
#include <optional>

#include "record/shown_value.h"
#include "win/pages/numeric_text.h"
#include "win/widgets/accessible_names.h"
#include "win/widgets/byte_text.h"
#include "win/widgets/sunken_box.h"

namespace kpx::desktop {
namespace {

using kpx::Field;
using P = NumericFormatPage;

constexpr int kNumberLimit = 5;     // a number box's; a text box takes its field's
constexpr int kFrameLineWidth = 2;  // a sunken box: a dark line and a light one

// Makes a row for a box. Its group pointer is null, and Group() leaves the edit pointer null
// instead; the constructor, EditBoxes and RadioGroups tell the two sorts apart by this, so a row
// must set exactly one.
constexpr NumericControl Edit(std::string_view name, Shows shows, Field field, int left, int top,
                              int width, std::string_view label, LimitedEdit* P::*member,
                              TabStop tabStop = TabStop::Yes) {
  // A text may be as long as its field allows; the number kinds share one limit of five
  // characters, sign and separator included.
  const int maxLength = shows == Shows::Text ? kpx::TypingLimit(field) : kNumberLimit;
  return {name,  shows,  field,  {left, top, width, kEditHeight}, maxLength, tabStop,
          label, member, nullptr};
}
constexpr NumericControl Group(std::string_view name, Field field, int left, int top,
                               std::string_view label, RadioGroup* P::*member) {
  // The 0 is the typing limit, which is not read for a group.
  return {name, Shows::Choice, field, {left, top, 97, 41}, 0, TabStop::Yes, label, nullptr, member};
}

// clang-format off
constexpr std::array kControls{
  Edit("ControllerEdit", Shows::Text, Field::ControllerName, 248, 16, 145, "Controller:", &P::ControllerEdit, TabStop::No),
  Edit("RTDEdit", Shows::TwoDecimals, Field::RapidThreshold, 312, 56, 73, "Rapid Threshold Distance (in.):", &P::RTDEdit),
  Edit("MAREdit", Shows::TwoDecimals, Field::MinArcRadius, 312, 80, 73, "Minimum Arc Radius (in.):", &P::MAREdit),
  Edit("MADEdit", Shows::TwoDecimals, Field::MinArcDistance, 312, 104, 73, "Minimum Arc Distance (in.):", &P::MADEdit),
  Group("RadGroupImpDec", Field::ImpliedDecimals, 184, 144, "Use Implied Decimals:", &P::RadGroupImpDec),
  Group("RadGroupFRImpDec", Field::FeedImpliedDecimals, 504, 144, "Feedrate Implied Decimals:", &P::RadGroupFRImpDec),
  Edit("NormPrecEdit", Shows::OneDecimal, Field::NormalPrecisionInch, 200, 224, 73, "Normal Precision / Inch:", &P::NormPrecEdit),
  Edit("NormPrecMetEdit", Shows::OneDecimal, Field::NormalPrecisionMetric, 200, 248, 73, "Normal Precision / Metric:", &P::NormPrecMetEdit),
  Edit("XPreIEdit", Shows::OneDecimal, Field::ExtraPrecisionInch, 200, 272, 73, "Extra Precision / Inch:", &P::XPreIEdit),
  Edit("XPrecMetEdit", Shows::OneDecimal, Field::ExtraPrecisionMetric, 200, 296, 73, "Extra Precision / Metric:", &P::XPrecMetEdit),
  Edit("FeedIEdit", Shows::OneDecimal, Field::FeedPrecisionInch, 200, 320, 73, "Normal Feedrate / Inch:", &P::FeedIEdit),
  Edit("FeedMetEdit", Shows::OneDecimal, Field::FeedPrecisionMetric, 200, 344, 73, "Normal Feedrate / Metric:", &P::FeedMetEdit),
  Edit("XPrecFeedIEdit", Shows::OneDecimal, Field::ExtraFeedPrecisionInch, 200, 368, 73, "Extra Prec. Feedrate / Inch:", &P::XPrecFeedIEdit),
  Edit("XPrecFeedMetEdit", Shows::OneDecimal, Field::ExtraFeedPrecisionMetric, 200, 392, 73, "Extra Prec. Feedrate / Metric:", &P::XPrecFeedMetEdit),
  Edit("NormPreEdit", Shows::Integer, Field::NormalShiftInch, 512, 224, 73, "Normal Precision / Inch:", &P::NormPreEdit),
  Edit("NormPreMetEdit", Shows::Integer, Field::NormalShiftMetric, 512, 248, 73, "Normal Precision / Metric:", &P::NormPreMetEdit),
  Edit("XPreInchEdit", Shows::Integer, Field::ExtraShiftInch, 512, 272, 73, "Extra Precision / Inch:", &P::XPreInchEdit),
  Edit("XtraPrecMetEdit", Shows::Integer, Field::ExtraShiftMetric, 512, 296, 73, "Extra Precision / Metric:", &P::XtraPrecMetEdit),
  Edit("FeedIShiftEdit", Shows::Integer, Field::FeedShiftInch, 512, 320, 73, "Normal Feedrate / Inch:", &P::FeedIShiftEdit),
  Edit("FeedMetShiftEdit", Shows::Integer, Field::FeedShiftMetric, 512, 344, 73, "Normal Feedrate / Metric:", &P::FeedMetShiftEdit),
  Edit("XPrecFeedIShiftEdit", Shows::Integer, Field::ExtraFeedShiftInch, 512, 368, 73, "Extra Prec. Feedrate / Inch:", &P::XPrecFeedIShiftEdit),
  Edit("XPrecFeedMetShiftEdit", Shows::Integer, Field::ExtraFeedShiftMetric, 512, 392, 73, "Extra Prec. Feedrate / Metric:", &P::XPrecFeedMetShiftEdit),
};

// The labels, headings and hints as drawn. A control's label is repeated here word for word, and
// the assertion below fails to compile when the two spellings part. A text that starts with "(" is
// taken by HintBeside as the hint of the control to its left.
constexpr StaticText kTexts[]{
  {"Controller:", 176, 18},
  {"Rapid Threshold Distance (in.):", 144, 58}, {"(0.0 defaults to 6.00)", 392, 58},
  {"Minimum Arc Radius (in.):", 144, 82},       {"(0.0 defaults to 0.01)", 392, 82},
  {"Minimum Arc Distance (in.):", 144, 106},    {"(0.0 defaults to 0.01)", 392, 106},
  {"Use Implied Decimals:", 56, 168},           {"Feedrate Implied Decimals:", 368, 168},
  {"Decimal Formats:", 56, 200},                {"Decimal Shifts Values:", 368, 200},
  {"Normal Precision / Inch:", 56, 226},        {"Normal Precision / Inch:", 368, 226},
  {"Normal Precision / Metric:", 56, 250},      {"Normal Precision / Metric:", 368, 250},
  {"Extra Precision / Inch:", 56, 274},         {"Extra Precision / Inch:", 368, 274},
  {"Extra Precision / Metric:", 56, 298},       {"Extra Precision / Metric:", 368, 298},
  {"Normal Feedrate / Inch:", 56, 322},         {"Normal Feedrate / Inch:", 368, 322},
  {"Normal Feedrate / Metric:", 56, 346},       {"Normal Feedrate / Metric:", 368, 346},
  {"Extra Prec. Feedrate / Inch:", 56, 370},    {"Extra Prec. Feedrate / Inch:", 368, 370},
  {"Extra Prec. Feedrate / Metric:", 56, 394},  {"Extra Prec. Feedrate / Metric:", 368, 394},
};

// Left, top, width and height of the sunken boxes: one round the three distances, one round each
// column of formats and shifts.
constexpr std::array<Geometry, 3> kFrames{{
  {128, 48, 385, 89}, {48, 208, 241, 217}, {352, 208, 249, 217},
}};

// The heading over a column of boxes, which names them apart: the formats
// and the shifts carry the same labels.
constexpr std::string_view HeadingOf(Shows shows) {
  // NormPrecEdit and NormPreEdit are both labelled "Normal Precision / Inch:", so the heading is
  // what separates them. The other kinds have no heading and get an empty view.
  switch (shows) {
    case Shows::OneDecimal:
      return "Decimal Formats:";
    case Shows::Integer:
      return "Decimal Shifts Values:";
    default:
      return {};
  }
}

// Every control's label, and every heading, is a static text of the page.
constexpr bool IsAText(std::string_view text) {
  // Empty counts as found because HeadingOf returns an empty view for controls without a heading.
  return text.empty() || std::any_of(std::begin(kTexts), std::end(kTexts),
                                     [&](const StaticText& t) { return t.text == text; });
}
// The label is tested for being empty on its own, since IsAText would let an empty one pass.
static_assert(std::all_of(kControls.begin(), kControls.end(), [](const NumericControl& c) {
  return !c.label.empty() && IsAText(c.label) && IsAText(HeadingOf(c.shows));
}));

// What a screen reader calls a control: its label, and the heading over it.
QString SpokenName(const NumericControl& c) {
  // For NormPreEdit this joins the names of "Normal Precision / Inch:" and "Decimal Shifts
  // Values:" with a comma; for RTDEdit, which has no heading, the label's name stands alone.
  const std::string_view heading = HeadingOf(c.shows);
  QString name = AccessibleNameOf(c.label);
  if (!heading.empty()) name += QStringLiteral(", ") + AccessibleNameOf(heading);
  return name;
}

// The position of a control in kControls.
constexpr std::size_t IndexOf(std::string_view name) {
  // Lets kTabOrder name its controls, so rows of kControls can be moved without renumbering it.
  return IndexByName(kControls, name);
}

// Holds 21 of the 22 controls: ControllerEdit is left out, as it is no tab stop. The size is
// written out, so removing an entry without lowering it would leave a 0 at the end, which is the
// index of ControllerEdit. RadGroupFRImpDec comes after the normal shift boxes although it stands
// above them on the page.
constexpr std::array<std::size_t, 21> kTabOrder{
  IndexOf("RTDEdit"), IndexOf("MAREdit"), IndexOf("MADEdit"), IndexOf("RadGroupImpDec"),
  IndexOf("NormPrecEdit"), IndexOf("NormPrecMetEdit"), IndexOf("XPreIEdit"),
  IndexOf("XPrecMetEdit"), IndexOf("FeedIEdit"), IndexOf("FeedMetEdit"), IndexOf("NormPreEdit"),
  IndexOf("NormPreMetEdit"), IndexOf("XPreInchEdit"), IndexOf("XtraPrecMetEdit"),
  IndexOf("FeedIShiftEdit"), IndexOf("FeedMetShiftEdit"), IndexOf("RadGroupFRImpDec"),
  IndexOf("XPrecFeedIEdit"), IndexOf("XPrecFeedMetEdit"), IndexOf("XPrecFeedIShiftEdit"),
  IndexOf("XPrecFeedMetShiftEdit"),
};
// clang-format on

// A heading that crosses a frame's outline fills its background to hide the
// line behind it.  Every other label sits on the page's own colour, so a
// background of its own would only be painted twice.
bool CrossesFrameLine(const QRect& label) {
  // A label crosses when it touches a frame but does not lie wholly within the frame's inner area.
  // "Decimal Formats:" starts at 200, above the frame whose top is 208, and reaches down over its
  // line; "Minimum Arc Radius (in.):" at 144, 82 starts well inside the first frame.
  return std::any_of(kFrames.begin(), kFrames.end(), [&](const Geometry& g) {
    const QRect frame = ToRect(g);
    // Shrinks the frame by its line width on all four sides, so a label that merely touches the
    // line counts as crossing it.
    const QRect inside =
        frame.adjusted(kFrameLineWidth, kFrameLineWidth, -kFrameLineWidth, -kFrameLineWidth);
    return label.intersects(frame) && !inside.contains(label);
  });
}

// A text in brackets right of the control on its line, which says what a
// value means: "(0.0 defaults to 6.00)".
const StaticText* HintBeside(const Geometry& control) {
  // For RTDEdit the right edge is 312 + 73 = 385, and the hint at 392, 58 lies beyond it with its
  // top between the box's top and bottom. The first match wins. The pointer refers to the constant
  // table, so it stays valid.
  for (const StaticText& t : kTexts)
    if (t.text.starts_with('(') && t.left >= control.left + control.width && t.top >= control.top &&
        t.top < control.top + control.height)
      return &t;
  return nullptr;
}

// Gives 1 for every kind other than TwoDecimals, so it means something only for the two kinds that
// show doubles; its callers check the kind first.
constexpr int DecimalsOf(Shows shows) {
  return shows == Shows::TwoDecimals ? 2 : 1;
}
// kpx shows the doubles with these places too.
static_assert(std::all_of(kControls.begin(), kControls.end(), [](const NumericControl& c) {
  return (c.shows != Shows::TwoDecimals && c.shows != Shows::OneDecimal) ||
         DecimalsOf(c.shows) == kpx::ShownDecimals(c.field);
}));

}  // namespace

// This and the two functions after it return views of constant tables that last as long as the
// program, so a caller may keep them.
std::span<const NumericControl> NumericFormatLayout() {
  return kControls;
}

std::span<const StaticText> NumericFormatTexts() {
  return kTexts;
}

std::span<const Geometry> NumericFormatFrames() {
  return kFrames;
}

// Works in an order that matters: frames, labels, controls, and the tab order once all the
// controls exist.
NumericFormatPage::NumericFormatPage(QWidget* page) {
  page->setAutoFillBackground(true);  // one colour behind the labels that cover a frame line
  // The frames are made before the labels because Qt stacks later siblings on top; a heading can
  // then cover the line it crosses.
  for (const Geometry& g : kFrames) {
    auto* frame = new SunkenBox(page);
    frame->setGeometry(ToRect(g));
  }
  for (QLabel* label : AddStaticTexts(*page, kTexts))
    label->setAutoFillBackground(CrossesFrameLine(label->geometry()));

  // Filled in the order of kControls, one entry per row, so that the indices in kTabOrder fit.
  std::vector<QWidget*> controls;
  for (const NumericControl& c : kControls) {
    QWidget* widget;
    if (c.edit) {
      // The text box takes just what converts to bytes. Number boxes take anything while typing,
      // and a wrong number is found when it is stored.
      const Characters characters = c.shows == Shows::Text ? Characters::Bytes : Characters::Any;
      auto* box = new LimitedEdit(c.maxLength, characters, page);
      // ControllerEdit can still be clicked into, but the Tab key passes it by.
      if (c.tabStop == TabStop::No) box->setFocusPolicy(Qt::ClickFocus);
      this->*c.edit = box;
      widget = box;
    } else {
      // "No" is index 0 and "Yes" index 1, the same positions that Load sets and StoreControl
      // reads back, so their order must stay.
      auto* group = new RadioGroup({QStringLiteral("No"), QStringLiteral("Yes")}, 2, page);
      this->*c.group = group;
      widget = group;
    }
    widget->setObjectName(Caption(c.name));
    NameForAssistiveTools(*widget, SpokenName(c));
    // Reads the bracketed text beside a box out as its description, as it is otherwise tied to the
    // box by position alone.
    if (const StaticText* hint = HintBeside(c.geometry))
      DescribeForAssistiveTools(*widget, AccessibleNameOf(hint->text));
    widget->setGeometry(ToRect(c.geometry));
    controls.push_back(widget);
  }

  std::vector<QWidget*> tabOrder;
  for (std::size_t index : kTabOrder) tabOrder.push_back(controls[index]);
  ChainTabOrder(tabOrder);
}

// Fills every control from the record. The separator goes into the text of the double boxes, and
// Store needs the same one to read an edited box back.
void NumericFormatPage::Load(const kpx::ControllerRecord& record, QStringView decimalSeparator) {
  for (const NumericControl& c : kControls) {
    switch (c.shows) {
      case Shows::Text:
        (this->*c.edit)->SetTextFromStart(BytesToText(kpx::GetText(record, c.field)));
        break;
      case Shows::TwoDecimals:
      // The text holds the rounded value, not the exact one, which is why StoreControl later asks
      // whether the box has changed before it parses.
      case Shows::OneDecimal:
        (this->*c.edit)
            ->SetTextFromStart(FormatRecordDouble(kpx::GetDouble(record, c.field),
                                                  DecimalsOf(c.shows), decimalSeparator));
        break;
      case Shows::Integer:
        (this->*c.edit)->SetTextFromStart(QString::number(kpx::GetInt16(record, c.field)));
        break;
      case Shows::Choice:
        (this->*c.group)->setItemIndex(kpx::ShownChoice(record, c.field));
        break;
    }
  }
}

// Stops at the first control that does not convert and returns its message. Rows before it have
// already been written and rows after it have not: a bad MADEdit leaves the controller name,
// RTDEdit and MAREdit stored. A caller that wants all or nothing has to pass a copy of the record.
kpx::Result<void, QString> NumericFormatPage::Store(kpx::ControllerRecord& record,
                                                    QStringView decimalSeparator) const {
  for (const NumericControl& c : kControls)
    if (auto stored = StoreControl(c, record, decimalSeparator); !stored) return stored;
  return kpx::Success();
}

// Goes through all the rows whatever fails. The fields it returns, in table order, kept their
// former values in the record; an empty result means that every control was stored.
std::vector<kpx::Field> NumericFormatPage::StoreWhatConverts(kpx::ControllerRecord& record,
                                                             QStringView decimalSeparator) const {
  std::vector<kpx::Field> unconverted;
  for (const NumericControl& c : kControls)
    if (!StoreControl(c, record, decimalSeparator)) unconverted.push_back(c.field);
  return unconverted;
}

// Stores one control. A failed conversion returns before the field is set, so the record keeps its
// old value there; both callers count on that.
kpx::Result<void, QString> NumericFormatPage::StoreControl(const NumericControl& c,
                                                           kpx::ControllerRecord& record,
                                                           QStringView decimalSeparator) const {
  // Null for a group, whose branch below does not use it.
  const LimitedEdit* box = c.edit ? this->*c.edit : nullptr;
  switch (c.shows) {
    case Shows::Text: {
      // The box refuses characters without a byte, so the text always
      // converts; were it ever not to, the field keeps its bytes.
      if (const std::optional<std::string> bytes = TextToBytes(box->text()))
        kpx::SetText(record, c.field, *bytes);
      break;
    }
    case Shows::TwoDecimals:
    case Shows::OneDecimal: {
      // A box nobody changed keeps its bytes: its text is the value rounded.
      if (!box->ChangedSinceSet()) break;
      // A box that was edited and left empty is a failure, not a zero.
      const std::optional<double> value = ParseRecordDouble(box->text(), decimalSeparator);
      if (!value) return kpx::Failure(FloatConversionError(box->text()));
      kpx::SetDouble(record, c.field, *value);
      break;
    }
    case Shows::Integer: {
      // Unlike the doubles, an integer box is parsed whether or not it was changed. Hexadecimal
      // such as "$FF", which gives 255, is accepted as well.
      const std::optional<std::int32_t> value = ParseRecordInteger(box->text());
      if (!value) return kpx::Failure(IntegerConversionError(box->text()));
      // There is no range test between the 32-bit number and the 16-bit field: a typed 70000 is
      // narrowed, not reported as a failure.
      kpx::SetInt16(record, c.field, LowSixteenBits(*value));
      break;
    }
    case Shows::Choice:
      // A choice has no text to convert, so this branch has no failure to report.
      kpx::StoreChoice(record, c.field, (this->*c.group)->itemIndex());
      break;
  }
  return kpx::Success();
}

// Table order, starting with ControllerEdit, which the tab order leaves out; rows for groups are
// skipped.
std::vector<LimitedEdit*> NumericFormatPage::EditBoxes() const {
  std::vector<LimitedEdit*> boxes;
  for (const NumericControl& c : kControls)
    if (c.edit) boxes.push_back(this->*c.edit);
  return boxes;
}

// Returns RadGroupImpDec and then RadGroupFRImpDec, the two rows that have a group pointer.
std::vector<RadioGroup*> NumericFormatPage::RadioGroups() const {
  std::vector<RadioGroup*> groups;
  for (const NumericControl& c : kControls)
    if (c.group) groups.push_back(this->*c.group);
  return groups;
}

}  // namespace kpx::desktop
