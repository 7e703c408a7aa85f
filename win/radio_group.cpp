#include "radio_group.h"

#include <QGridLayout>
#include <QRadioButton>

namespace tunekpx {

RadioGroup::RadioGroup(const QStringList& items, int columns, QWidget* parent) : QGroupBox(parent) {
  auto* grid = new QGridLayout(this);
  // The buttons sit below the space a caption would take, as the labels beside
  // the groups expect.
  grid->setContentsMargins(8, 14, 4, 2);
  grid->setSpacing(0);
  for (int i = 0; i < items.size(); ++i) {
    auto* button = new QRadioButton(items[i], this);
    buttons_.addButton(button, i);
    grid->addWidget(button, i / columns, i % columns);
  }
  buttons_.button(0)->setChecked(true);
  connect(&buttons_, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
    if (checked) emit itemIndexChanged(id);
  });
}

void RadioGroup::setItemIndex(int index) {
  buttons_.button(index)->setChecked(true);
}

}  // namespace tunekpx
