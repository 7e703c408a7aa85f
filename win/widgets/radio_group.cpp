#include "win/widgets/radio_group.h"

#include <QEvent>
#include <QGridLayout>
#include <QRadioButton>
#include <algorithm>

#include "win/widgets/accessible_names.h"

namespace kpx::desktop {

RadioGroup::RadioGroup(const QStringList& items, int columns, QWidget* parent) : QGroupBox(parent) {
  auto* grid = new QGridLayout(this);
  PlaceButtons();
  grid->setSpacing(0);
  // The columns share the width equally whatever the captions, so blanks at
  // the end of a caption change nothing on the screen.
  for (int column = 0; column < columns; ++column) grid->setColumnStretch(column, 1);
  for (int i = 0; i < items.size(); ++i) {
    auto* button = new QRadioButton(items[i], this);
    NameForAssistiveTools(*button, items[i].trimmed());  // a caption's padding is never read out
    button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    buttons_.addButton(button, i);
    grid->addWidget(button, i / columns, i % columns);
  }
  buttons_.button(0)->setChecked(true);
  MoveTabStopTo(0);
  connect(&buttons_, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
    if (!checked) return;
    MoveTabStopTo(id);
    emit itemIndexChanged(id);
  });
}

// The buttons sit below the space a caption would take, as the labels beside
// the groups expect: 8 pixels in, 14 down, 4 clear of the bottom.  The
// margins the box keeps for its own frame, which its style decides, count
// toward those, or a low group would leave its buttons too little height
// to show.
void RadioGroup::PlaceButtons() {
  const QMargins frame = contentsMargins();
  layout()->setContentsMargins(std::max(0, 8 - frame.left()), std::max(0, 14 - frame.top()),
                               std::max(0, 2 - frame.right()), std::max(0, 4 - frame.bottom()));
}

void RadioGroup::changeEvent(QEvent* event) {
  QGroupBox::changeEvent(event);  // the frame's margins first
  if (event->type() == QEvent::StyleChange) PlaceButtons();
}

void RadioGroup::MoveTabStopTo(int index) {
  for (QAbstractButton* button : buttons_.buttons())
    button->setFocusPolicy(buttons_.id(button) == index ? Qt::StrongFocus : Qt::ClickFocus);
}

void RadioGroup::setItemIndex(int index) {
  buttons_.button(index)->setChecked(true);
}

}  // namespace kpx::desktop
