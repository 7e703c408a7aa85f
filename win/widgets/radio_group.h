// A caption-less group of two-or-more radio buttons in columns, addressed
// by item index like the pages' "No"/"Yes" choices.  The group is one stop
// of the Tab key, on its selected item, as radio groups are on every
// desktop; the arrow keys move the selection within it.
#pragma once

#include <QButtonGroup>
#include <QGroupBox>
#include <QStringList>

namespace kpx::desktop {

class RadioGroup : public QGroupBox {
  Q_OBJECT
 public:
  RadioGroup(const QStringList& items, int columns, QWidget* parent = nullptr);

  int itemIndex() const { return buttons_.checkedId(); }
  void setItemIndex(int index);

 protected:
  void changeEvent(QEvent* event) override;

 signals:
  // The selected item changed, by the operator or from code.
  void itemIndexChanged(int index);

 private:
  // The buttons' margins within the frame, which follow the group's style.
  void PlaceButtons();
  // Only the selected button takes the focus from Tab and Shift+Tab.
  void MoveTabStopTo(int index);

  QButtonGroup buttons_;
};

}  // namespace kpx::desktop
