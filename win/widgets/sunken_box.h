// The sunken frames of the Numeric Format page.
#pragma once

#include <QFrame>

class QWidget;

namespace kpx::desktop {

// A frame of the Box | Sunken style whose outline is painted as filled
// one-pixel lines: the same pixels as QFrame paints, which strokes them,
// at a small part of the cost of every repaint of the page.
class SunkenBox : public QFrame {
  Q_OBJECT
 public:
  explicit SunkenBox(QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace kpx::desktop
