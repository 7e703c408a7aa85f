// A caption-less group of two-or-more radio buttons in columns, addressed
// by item index like the pages' "No"/"Yes" choices.
#pragma once

#include <QButtonGroup>
#include <QGroupBox>
#include <QStringList>

namespace tunekpx {

class RadioGroup : public QGroupBox {
  Q_OBJECT
 public:
  RadioGroup(const QStringList& items, int columns, QWidget* parent = nullptr);

  int itemIndex() const { return buttons_.checkedId(); }
  void setItemIndex(int index);

 signals:
  // The selected item changed, by the operator or from code.
  void itemIndexChanged(int index);

 private:
  QButtonGroup buttons_;
};

}  // namespace tunekpx
