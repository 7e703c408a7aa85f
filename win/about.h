// The About box: the program's logo, name, release and a notice line on a
// white bevelled panel, and OK.  Created hidden at start-up and shown
// modally from Help > About; OK, Enter, Esc and the close button close it.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QString>
#include <QStringView>

namespace kpx::desktop {

// The release the box names: the version text without its build number
// ("1.03" of "1.03.3"); a text without a build number stays whole.
QString ReleaseOf(QStringView versionText);

class TAboutForm : public QDialog {
  Q_OBJECT
 public:
  // The release comes from the application's version.
  explicit TAboutForm(QWidget* parent = nullptr);

  QWidget* Panel1 = nullptr;
  QLabel* ProgramIcon = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* Version = nullptr;
  QLabel* Notice = nullptr;
  QPushButton* OKButton = nullptr;

 private:
  void OKButtonClick();
};

}  // namespace kpx::desktop
