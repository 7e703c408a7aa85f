// The static texts of the pages.
#pragma once

#include <QLabel>
#include <QString>
#include <QTextLayout>

class QWidget;

namespace kpx::desktop {

// A static text of a page: a plain one-line label, left-aligned and
// vertically centred, that keeps its text laid out between repaints.  A
// label lays its text out afresh at every paint, and every Open repaints
// the page's labels in the new text colour.  The pixels are the label's own.
class PageLabel : public QLabel {
  Q_OBJECT
 public:
  PageLabel(const QString& text, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  const QTextLine& LaidOutLine();

  QTextLayout layout_;
  QTextLine line_;
  QString laidOutText_;
};

}  // namespace kpx::desktop
