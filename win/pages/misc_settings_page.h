// The "Misc. Settings" page: the frame texts of a file and a program, the
// unit, kerf and AHC code texts, and fourteen two-way options.  The page's
// layout is data; Load and Store move every value between its controls and
// the record in the one order of the layout tables.  Neither can fail: a
// text is stored as typed, an option as 0 or 1.
#pragma once

#include <QString>
#include <string_view>
#include <vector>

#include "record/kpx_dcl.h"
#include "win/pages/page_layout.h"
#include "win/widgets/limited_edit.h"
#include "win/widgets/radio_group.h"

class QWidget;

namespace kpx::desktop {

// The caption beside every box and group, in table order.
std::vector<StaticText> MiscSettingsTexts();

// Every box and group of the page by its object name, with its field and
// the caption beside it as it is shown, in table order.
struct MiscSettingsControl {
  std::string_view name;
  kpx::Field field;
  QString caption;
};
std::vector<MiscSettingsControl> MiscSettingsControls();

class MiscSettingsPage {
 public:
  // Builds the boxes, groups and labels on `page`.
  explicit MiscSettingsPage(QWidget& page);

  // Record to controls.  A group shows its second item when its field
  // holds exactly 1, else its first.
  void Load(const kpx::ControllerRecord& record);

  // Controls to record: each text by the fixed-text rule, each option as
  // 0 or 1 in its field's own width (one byte for the kerf-value option).
  void Store(kpx::ControllerRecord& record) const;

  // The 14 text boxes, all of them code boxes (Ctrl+Enter appends a line feed).
  std::vector<LimitedEdit*> EditBoxes() const;
  std::vector<RadioGroup*> RadioGroups() const;

  LimitedEdit* SFEdit = nullptr;
  LimitedEdit* EFEdit = nullptr;
  LimitedEdit* SPEdit = nullptr;
  LimitedEdit* EPEdit = nullptr;
  LimitedEdit* CNCDataEdit = nullptr;
  LimitedEdit* AZIFEdit = nullptr;
  LimitedEdit* InchSetting = nullptr;
  LimitedEdit* MetricSetting = nullptr;
  LimitedEdit* KOffSetting = nullptr;
  LimitedEdit* KLeftSetting = nullptr;
  LimitedEdit* KRightSetting = nullptr;
  LimitedEdit* KValSetting = nullptr;
  LimitedEdit* AHCOnSetting = nullptr;
  LimitedEdit* AHCOffSetting = nullptr;

  RadioGroup* RadGroupXY = nullptr;
  RadioGroup* RadGroupXYVals = nullptr;
  RadioGroup* RadGroupIJVals = nullptr;
  RadioGroup* RadGroupUnIJ = nullptr;
  RadioGroup* RadGroupQuadArc = nullptr;
  RadioGroup* RadGroupInOutFor = nullptr;
  RadioGroup* RadGroupKerfCompIncVal = nullptr;
  RadioGroup* RadGroupIncOnly = nullptr;
  RadioGroup* RadGroupAbsOnly = nullptr;
  RadioGroup* RadGroupIJArcMode = nullptr;
  RadioGroup* RadGroupArcModeAbs = nullptr;
  RadioGroup* RadGroupArcIncr = nullptr;
  RadioGroup* ModalRadGroup = nullptr;
  RadioGroup* NonModalRadGroup = nullptr;
};

}  // namespace kpx::desktop
