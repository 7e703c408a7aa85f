// The About box, created hidden at start-up and shown modally from the Help
// menu.  For now a plain box with the program's name and an OK button.
#pragma once

#include <QDialog>
#include <QPushButton>

namespace tunekpx {

class TAboutForm : public QDialog {
  Q_OBJECT
 public:
  explicit TAboutForm(QWidget* parent = nullptr);

  QPushButton* OKButton = nullptr;

 private:
  void OKButtonClick();
};

}  // namespace tunekpx
