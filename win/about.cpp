#include "about.h"

#include <QLabel>
#include <QLayout>

#include "page_parts.h"
#include "window_font.h"

namespace tunekpx {

TAboutForm::TAboutForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("AboutForm"));
  setWindowTitle(QStringLiteral("About"));
  setFixedSize(335, 223);
  setFont(WindowFont());

  auto* name = new QLabel(QStringLiteral("TuneKPX for Windows"), this);
  name->setGeometry(8, 8, 321, 169);
  name->setAlignment(Qt::AlignCenter);

  OKButton = new QPushButton(QStringLiteral("OK"), this);
  OKButton->setObjectName(QStringLiteral("OKButton"));
  OKButton->setGeometry(130, 188, 75, 25);
  OKButton->setDefault(true);
  connect(OKButton, &QPushButton::clicked, this, &TAboutForm::OKButtonClick);

  CentreOnScreen(*this);
}

void TAboutForm::OKButtonClick() {
  accept();
}

}  // namespace tunekpx
