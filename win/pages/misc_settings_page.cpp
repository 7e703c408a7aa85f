/*
 * Builds a page of text boxes and two-item radio groups from two compile-time tables, and moves
 * their values to and from a controller record. Each table row ties an object name, a record
 * field, a position and a caption to a pointer to one of the page's members. The constructor
 * creates the widgets and sets those members; Load, Store, EditBoxes and RadioGroups then walk the
 * same rows and reach the widgets through them. A new control therefore needs a row and a member,
 * and a text box also needs a place in kTextTabOrder.
 */
#include "win/pages/misc_settings_page.h"

#include <QLabel>
#include <QRect>
#include <QString>
#include <QWidget>
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "record/shown_value.h"
#include "win/pages/page_layout.h"
#include "win/widgets/accessible_names.h"
#include "win/widgets/byte_text.h"
#include "win/widgets/page_label.h"

namespace kpx::desktop {
namespace {

using kpx::Field;
using P = MiscSettingsPage;

// Also decides the label kind: Text() compares a row's left with this value, so moving the first
// column means changing both this constant and the rows.
constexpr int kFirstColumnLeft = 112;
constexpr int kBoxWidth = 90;
constexpr int kGroupWidth = 129;
constexpr int kGroupHeight = 33;

// The first column's captions are static texts, the others plain labels
// as tall as their text.
enum class LabelKind { StaticText, Plain };

// One text box. The pointer to member names a slot of the page, not a widget, which lets the table
// be built at compile time before any page exists.
struct TextControl {
  std::string_view name;
  Field field;
  int left, top;
  int maxLength;
  StaticText label;
  LabelKind labelKind;
  LimitedEdit* P::*member;
};

// Derives what a row need not spell out. The typing limit comes from the field, so box and record
// cannot drift apart, and the label kind comes from the column: "SFEdit" at 112 gets StaticText,
// "InchSetting" at 328 gets Plain.
constexpr TextControl Text(std::string_view name, Field field, int left, int top, StaticText label,
                           LimitedEdit* P::*member) {
  return {name,
          field,
          left,
          top,
          kpx::TypingLimit(field),
          label,
          left == kFirstColumnLeft ? LabelKind::StaticText : LabelKind::Plain,
          member};
}

// The first item's caption carries blanks after its word; they change
// nothing on the screen, as the two columns share the group's width.
struct ChoiceControl {
  // Becomes the widget's object name and is also handed out by MiscSettingsControls, so renaming a
  // row changes what a lookup by name finds.
  std::string_view name;
  Field field;
  int left, top;
  std::string_view firstItem;
  // How many blanks the constructor appends to firstItem; 0 appends none.
  int trailingBlanks;
  std::string_view secondItem;
  StaticText label;
  RadioGroup* P::*member;
};

// The order of the items carries meaning: "No" is index 0 and "Yes" index 1, and the index is what
// Store passes on for the field. Swapping the captions would invert the meaning of existing
// records.
constexpr ChoiceControl YesNo(std::string_view name, Field field, int left, int top,
                              StaticText label, RadioGroup* P::*member, int trailingBlanks = 22) {
  return {name, field, left, top, "No", trailingBlanks, "Yes", label, member};
}
// As with YesNo, the position is the value: "ABS" stands for 0 and "INC" for 1.
constexpr ChoiceControl AbsInc(std::string_view name, Field field, int left, int top,
                               StaticText label, RadioGroup* P::*member, int trailingBlanks) {
  return {name, field, left, top, "ABS", trailingBlanks, "INC", label, member};
}

// Load and store order.
// clang-format off
constexpr std::array kTexts{
  Text("SFEdit", Field::StartOfFile, 112, 24, {"Start of File:", 16, 26}, &P::SFEdit),
  Text("EFEdit", Field::EndOfFile, 112, 50, {"End of File:", 16, 52}, &P::EFEdit),
  Text("SPEdit", Field::StartOfProgram, 112, 76, {"Start of Program:", 16, 78}, &P::SPEdit),
  Text("EPEdit", Field::EndOfProgram, 112, 102, {"End of Program:", 16, 104}, &P::EPEdit),
  Text("CNCDataEdit", Field::StartOfCncData, 112, 128, {"Start of CNC data:", 16, 130}, &P::CNCDataEdit),
  Text("AZIFEdit", Field::AbsZeroInit, 112, 154, {"Abs. Zero Init:", 16, 156}, &P::AZIFEdit),
  Text("InchSetting", Field::InchCode, 328, 24, {"Inch Setting:", 248, 28}, &P::InchSetting),
  Text("MetricSetting", Field::MetricCode, 328, 50, {"Metric Setting:", 248, 54}, &P::MetricSetting),
  Text("KValSetting", Field::KerfValueWord, 328, 154, {"Kerf Value :", 248, 158}, &P::KValSetting),
  Text("KLeftSetting", Field::KerfLeftCode, 328, 102, {"Kerf Left:", 248, 106}, &P::KLeftSetting),
  Text("KRightSetting", Field::KerfRightCode, 328, 128, {"Kerf Right:", 248, 132}, &P::KRightSetting),
  Text("KOffSetting", Field::KerfOffCode, 328, 76, {"Kerf Off:", 248, 80}, &P::KOffSetting),
  Text("AHCOnSetting", Field::AhcOnCode, 536, 24, {"AHC On::", 456, 28}, &P::AHCOnSetting),
  Text("AHCOffSetting", Field::AhcOffCode, 536, 50, {"AHC Off::", 456, 54}, &P::AHCOffSetting),
};

// Load, store and tab order.
constexpr std::array kChoices{
  YesNo("RadGroupXY", Field::XYAlwaysOnArcs, 192, 192, {"X && Y Values Always Reqd. on Arcs.", 16, 208}, &P::RadGroupXY),
  YesNo("RadGroupXYVals", Field::PlusOnXY, 192, 224, {"Use Plus (+) on X && Y Values", 16, 240}, &P::RadGroupXYVals),
  YesNo("RadGroupIJVals", Field::PlusOnIJ, 192, 256, {"Use Plus (+) on I && J Values", 16, 272}, &P::RadGroupIJVals),
  YesNo("RadGroupUnIJ", Field::UnsignedIJ, 192, 288, {"Use Unsigned I && J Values", 16, 304}, &P::RadGroupUnIJ),
  YesNo("RadGroupQuadArc", Field::QuadrantArcsOnly, 192, 320, {"Use Quadrant Only Arcs", 16, 336}, &P::RadGroupQuadArc),
  YesNo("RadGroupInOutFor", Field::EssiFormat, 192, 352, {"Use ESSI Input && Output Format", 16, 368}, &P::RadGroupInOutFor),
  YesNo("RadGroupKerfCompIncVal", Field::KerfCompIncludesValue, 192, 384, {"Kerf Comp includes Value", 16, 400}, &P::RadGroupKerfCompIncVal, 0),
  YesNo("RadGroupIncOnly", Field::IncrementalOnly, 488, 192, {"Use Incremental Only Output", 328, 208}, &P::RadGroupIncOnly),
  YesNo("RadGroupAbsOnly", Field::AbsoluteOnly, 488, 224, {"Use Absolute Only Output", 328, 240}, &P::RadGroupAbsOnly),
  YesNo("RadGroupIJArcMode", Field::IJArcMode, 488, 256, {"Use I && J Arc Mode", 328, 272}, &P::RadGroupIJArcMode),
  AbsInc("RadGroupArcModeAbs", Field::ArcModeAbsolute, 488, 288, {"Arc Mode For Absolute Pgms.", 328, 304}, &P::RadGroupArcModeAbs, 19),
  AbsInc("RadGroupArcIncr", Field::ArcModeIncremental, 488, 320, {"Arc Mode For Incremental Pgms.", 328, 336}, &P::RadGroupArcIncr, 20),
  YesNo("ModalRadGroup", Field::RapidModal, 488, 352, {"Rapid Modal", 328, 368}, &P::ModalRadGroup, 0),
  YesNo("NonModalRadGroup", Field::NonModalMotion, 488, 384, {"Non-Modal Motion Codes", 328, 400}, &P::NonModalRadGroup, 0),
};

// Finds a box by name rather than by a written number, so reordering kTexts leaves the tab order
// as it was.
constexpr std::size_t TextIndex(std::string_view name) {
  return IndexByName(kTexts, name);
}

// The boxes' tab order; the groups follow in their table's order.
constexpr std::array kTextTabOrder{
  TextIndex("SFEdit"), TextIndex("EFEdit"), TextIndex("SPEdit"), TextIndex("EPEdit"),
  TextIndex("CNCDataEdit"), TextIndex("AZIFEdit"), TextIndex("InchSetting"),
  TextIndex("MetricSetting"), TextIndex("KOffSetting"), TextIndex("KLeftSetting"),
  TextIndex("KRightSetting"), TextIndex("KValSetting"), TextIndex("AHCOnSetting"),
  TextIndex("AHCOffSetting"),
};
// clang-format on
static_assert(kTextTabOrder.size() == kTexts.size());

// A caption as the label shows it: a doubled "&" stands for one, as no
// label here marks an accelerator key.
QString ShownCaption(std::string_view caption) {
  // "X && Y Values Always Reqd. on Arcs." becomes "X & Y Values Always Reqd. on Arcs.".
  // MiscSettingsControls uses this too, so its captions match the labels.
  return Caption(caption).replace(QStringLiteral("&&"), QStringLiteral("&"));
}

// The width comes from the caption in both cases; the kind decides just the height, which is fixed
// for StaticText and follows the text for Plain.
QLabel* AddLabel(QWidget& page, const StaticText& text, LabelKind kind) {
  auto* label = new PageLabel(ShownCaption(text.text), &page);
  QSize size = PlainLabelSize(*label);
  if (kind == LabelKind::StaticText) size.setHeight(kLabelHeight);
  label->setGeometry(QRect(QPoint(text.left, text.top), size));
  return label;
}

}  // namespace

// Returns the captions as the tables spell them, with "&&" still doubled; MiscSettingsControls
// gives the shown form.
std::vector<StaticText> MiscSettingsTexts() {
  std::vector<StaticText> texts;
  for (const TextControl& t : kTexts) texts.push_back(t.label);
  for (const ChoiceControl& c : kChoices) texts.push_back(c.label);
  return texts;
}

// Boxes come first, then groups, each in table order, which differs from the tab order of the
// boxes.
std::vector<MiscSettingsControl> MiscSettingsControls() {
  std::vector<MiscSettingsControl> controls;
  for (const TextControl& t : kTexts)
    controls.push_back({t.name, t.field, ShownCaption(t.label.text)});
  for (const ChoiceControl& c : kChoices)
    controls.push_back({c.name, c.field, ShownCaption(c.label.text)});
  return controls;
}

// Creates the boxes, then the groups, and links the tab order last, when every widget in it
// exists. Load and Store follow the member pointers without a null test, so each row must have
// filled its member here.
MiscSettingsPage::MiscSettingsPage(QWidget& page) {
  // Indexed like kTexts, which is what the positions in kTextTabOrder refer to.
  std::array<QWidget*, kTexts.size()> boxes{};
  for (std::size_t i = 0; i < kTexts.size(); ++i) {
    const TextControl& t = kTexts[i];
    auto* box = new LimitedEdit(t.maxLength, Characters::Bytes, &page);
    box->setObjectName(Caption(t.name));
    box->setGeometry(t.left, t.top, kBoxWidth, kEditHeight);
    NameForAssistiveTools(*box, AccessibleNameOf(t.label.text));
    AddLabel(page, t.label, t.labelKind);
    // Two rows naming the same member would leave the first box out of reach and another member
    // null.
    this->*t.member = box;
    boxes[i] = box;
  }

  std::vector<QWidget*> tabOrder;
  // The two orders differ at the kerf boxes: after MetricSetting, at index 7, the keys go to 11,
  // 9, 10 and 8, which are KOffSetting, KLeftSetting, KRightSetting and KValSetting.
  for (std::size_t index : kTextTabOrder) tabOrder.push_back(boxes[index]);
  for (const ChoiceControl& c : kChoices) {
    const QString first = Caption(c.firstItem) + QString(c.trailingBlanks, u' ');
    auto* group = new RadioGroup({first, Caption(c.secondItem)}, 2, &page);
    group->setObjectName(Caption(c.name));
    group->setGeometry(c.left, c.top, kGroupWidth, kGroupHeight);
    NameForAssistiveTools(*group, AccessibleNameOf(c.label.text));
    AddLabel(page, c.label, LabelKind::Plain);
    this->*c.member = group;
    // Appended in table order behind the boxes, so the order of kChoices is at once the load,
    // store and tab order of the groups.
    tabOrder.push_back(group);
  }
  ChainTabOrder(tabOrder);
}

// Overwrites every control, so edits not yet stored are lost.
void MiscSettingsPage::Load(const kpx::ControllerRecord& record) {
  for (const TextControl& t : kTexts)
    (this->*t.member)->SetTextFromStart(BytesToText(kpx::GetText(record, t.field)));
  for (const ChoiceControl& c : kChoices)
    (this->*c.member)->setItemIndex(kpx::ShownChoice(record, c.field));
}

// Writes every field of both tables whether or not its control was edited; fields outside the
// tables are not touched.
void MiscSettingsPage::Store(kpx::ControllerRecord& record) const {
  // The boxes refuse characters without a byte, so every text converts;
  // were one ever not to, its field keeps its bytes.
  for (const TextControl& t : kTexts)
    if (const std::optional<std::string> bytes = TextToBytes((this->*t.member)->text()))
      kpx::SetText(record, t.field, *bytes);
  // ShownChoice turns any field value other than 1 into the first item, so a Load followed by a
  // Store leaves such a field as 0.
  for (const ChoiceControl& c : kChoices)
    kpx::StoreChoice(record, c.field, (this->*c.member)->itemIndex());
}

// Table order, not tab order: KValSetting comes before KOffSetting here.
std::vector<LimitedEdit*> MiscSettingsPage::EditBoxes() const {
  std::vector<LimitedEdit*> boxes;
  for (const TextControl& t : kTexts) boxes.push_back(this->*t.member);
  return boxes;
}

// Table order, which for the groups is also their tab order.
std::vector<RadioGroup*> MiscSettingsPage::RadioGroups() const {
  std::vector<RadioGroup*> groups;
  for (const ChoiceControl& c : kChoices) groups.push_back(this->*c.member);
  return groups;
}

}  // namespace kpx::desktop
