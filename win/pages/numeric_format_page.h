// The "Numeric Format" page: the controller name, the three arc and rapid
// limits, and the decimal formats and shifts for coordinates and feed rates.
// The page's layout is data (NumericFormatLayout); Load and Store move
// values between its controls and the record in the layout's order.
#pragma once

#include <QString>
#include <QStringView>
#include <span>
#include <string_view>
#include <vector>

#include "record/kpx_dcl.h"
#include "record/result.h"
#include "win/pages/page_layout.h"
#include "win/widgets/limited_edit.h"
#include "win/widgets/radio_group.h"

namespace kpx::desktop {

// How a control shows its field.
enum class Shows { Text, TwoDecimals, OneDecimal, Integer, Choice };

class NumericFormatPage;

struct NumericControl {
  std::string_view name;
  Shows shows;
  kpx::Field field;
  Geometry geometry;
  int maxLength;  // typing limit of an edit box; 0 for a radio group
  TabStop tabStop;
  std::string_view label;                 // the static text beside the control
  LimitedEdit* NumericFormatPage::*edit;  // the member holding an edit box
  RadioGroup* NumericFormatPage::*group;  // the member holding a radio group
};

// Every control of the page in load and store order.
std::span<const NumericControl> NumericFormatLayout();
// The page's static texts and its three sunken frames.
std::span<const StaticText> NumericFormatTexts();
std::span<const Geometry> NumericFormatFrames();

class NumericFormatPage {
 public:
  // Builds the controls, labels and frames on `page`.
  explicit NumericFormatPage(QWidget* page);

  // Record to controls; cannot fail.
  void Load(const kpx::ControllerRecord& record, QStringView decimalSeparator);

  // Controls to record, stopping at the first box that does not convert,
  // with the conversion error to show; the fields before it are already
  // written.  A double box the operator has not edited since the load keeps
  // its field's stored bytes, so an untouched value is never replaced by its
  // rounded display.
  kpx::Result<void, QString> Store(kpx::ControllerRecord& record,
                                   QStringView decimalSeparator) const;

  // Controls to record as far as each box converts: the fields of the boxes
  // that do not are returned and keep their bytes.  Shows no error.
  std::vector<kpx::Field> StoreWhatConverts(kpx::ControllerRecord& record,
                                            QStringView decimalSeparator) const;

  std::vector<LimitedEdit*> EditBoxes() const;
  std::vector<RadioGroup*> RadioGroups() const;

  LimitedEdit* ControllerEdit = nullptr;
  LimitedEdit* RTDEdit = nullptr;
  LimitedEdit* MAREdit = nullptr;
  LimitedEdit* MADEdit = nullptr;
  RadioGroup* RadGroupImpDec = nullptr;
  LimitedEdit* NormPrecEdit = nullptr;
  LimitedEdit* NormPrecMetEdit = nullptr;
  LimitedEdit* XPreIEdit = nullptr;
  LimitedEdit* XPrecMetEdit = nullptr;
  LimitedEdit* FeedIEdit = nullptr;
  LimitedEdit* FeedMetEdit = nullptr;
  LimitedEdit* XPrecFeedIEdit = nullptr;
  LimitedEdit* XPrecFeedMetEdit = nullptr;
  RadioGroup* RadGroupFRImpDec = nullptr;
  LimitedEdit* NormPreEdit = nullptr;
  LimitedEdit* NormPreMetEdit = nullptr;
  LimitedEdit* XPreInchEdit = nullptr;
  LimitedEdit* XtraPrecMetEdit = nullptr;
  LimitedEdit* FeedIShiftEdit = nullptr;
  LimitedEdit* FeedMetShiftEdit = nullptr;
  LimitedEdit* XPrecFeedIShiftEdit = nullptr;
  LimitedEdit* XPrecFeedMetShiftEdit = nullptr;

 private:
  kpx::Result<void, QString> StoreControl(const NumericControl& control,
                                          kpx::ControllerRecord& record,
                                          QStringView decimalSeparator) const;
};

}  // namespace kpx::desktop
