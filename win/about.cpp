/*
 * Builds a fixed-size dialog entirely in its constructor. The panel and the OK button are children
 * of the dialog, the logo and the text labels children of the panel, so Qt deletes them all with
 * their parent. Places come from the constants below, while text and fonts are settled at run time
 * from the application's version and the installed faces. The logo's resource has to be registered
 * before the picture is rendered, and each label needs its text and font before it is measured.
 */
#include "win/about.h"

#include <qdrawutil.h>

#include <QCoreApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QSvgRenderer>
#include <array>

#include "win/pages/page_layout.h"
#include "win/widgets/window_font.h"

// The logo lives in this library's resources, which a static library only
// links in when asked to.
static void LinkAboutResources() {
  // The macro declares an outside function by its plain name, so it has to be used outside any
  // namespace; within kpx::desktop it would refer to a function that does not exist.
  Q_INIT_RESOURCE(about);
}

namespace kpx::desktop {
namespace {

constexpr QSize kClientSize(335, 223);
// Measured from the dialog's corner, as is kOkButton; the logo, title, version and notice are
// measured from the panel's corner. The button is centred: (335 - 75) / 2 = 130.
constexpr QRect kPanel(8, 8, 321, 169);
constexpr QRect kLogo(8, 8, 201, 57);
constexpr QRect kTitle(13, 73, 275, 29);
constexpr QPoint kVersionAt(14, 102);
constexpr QPoint kNoticeAt(14, 122);
constexpr QRect kOkButton(130, 188, 75, 25);

const QColor kBevelShadow(128, 128, 128);

// A white panel framed by a lowered outer and a raised inner bevel.
class BevelPanel : public QWidget {
 public:
  explicit BevelPanel(QWidget* parent) : QWidget(parent) {
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    // qDrawShadePanel takes its line colours from Light and Dark, so fixing both here keeps the
    // bevel the same under any desktop theme.
    p.setColor(QPalette::Light, Qt::white);
    p.setColor(QPalette::Dark, kBevelShadow);
    setPalette(p);
    // Qt fills the widget with the Window colour before paintEvent runs, which therefore draws
    // only the two bevels.
    setAutoFillBackground(true);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    const QRect outer = rect();
    qDrawShadePanel(&painter, outer, palette(), /*sunken=*/true, 1);
    // One pixel further in on each side, or it would paint over the outer line.
    qDrawShadePanel(&painter, outer.adjusted(1, 1, -1, -1), palette(), /*sunken=*/false, 1);
  }
};

// The logo drawn from its vector picture at the frame's size, so it stays
// sharp on any screen.
QPixmap LogoPicture(QSize size, qreal pixelRatio) {
  // Sized in device pixels: 201 x 57 at a ratio of 2 makes 402 x 114. Once the ratio is set, the
  // painter counts in logical units again, so the logo is rendered to the plain size.
  QPixmap picture(size * pixelRatio);
  picture.setDevicePixelRatio(pixelRatio);
  // A new pixmap's contents are undefined until it is filled.
  picture.fill(Qt::transparent);
  QSvgRenderer logo(QStringLiteral(":/tunekpx_logo.svg"));
  QPainter painter(&picture);
  logo.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
  return picture;
}

// The text is forced to black because the panel is forced to white; a dark theme's light text
// would vanish on it.
QLabel* BlackLabel(const QString& text, const QFont& font, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setFont(font);
  QPalette p = label->palette();
  p.setColor(QPalette::WindowText, Qt::black);
  label->setPalette(p);
  return label;
}

QFont Bold(QFont font) {
  font.setBold(true);
  return font;
}

// Verdana, or else the nearest installed face that shows the title whole in
// its frame: DejaVu Sans runs wider than the frame at this height, its
// condensed cut does not.
QFont TitleFont(const QString& title) {
  const std::array<QString, 3> faces{QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans"),
                                     QStringLiteral("DejaVu Sans Condensed")};
  for (const QString& face : faces) {
    const QFont font = Bold(InstalledFont({face}, 24));
    // QFontInfo tells the family really in use, so a substitute for a missing face is passed over.
    if (QFontInfo(font).family() == face &&
        QFontMetrics(font).horizontalAdvance(title) <= kTitle.width())
      return font;
  }
  // No face passed both tests: the narrowest is taken all the same.
  return Bold(InstalledFont({faces.back()}, 24));
}

}  // namespace

QString ReleaseOf(QStringView versionText) {
  // With fewer than two dots there is no build number to cut; without this test "1.03" would
  // become "1".
  if (versionText.count(u'.') < 2) return versionText.toString();
  return versionText.first(versionText.lastIndexOf(u'.')).toString();
}

TAboutForm::TAboutForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
  LinkAboutResources();
  setObjectName(QStringLiteral("AboutForm"));
  setWindowTitle(QStringLiteral("About"));
  setFixedSize(kClientSize);
  setFont(WindowFont());

  Panel1 = new BevelPanel(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setGeometry(kPanel);

  ProgramIcon = new QLabel(Panel1);
  ProgramIcon->setObjectName(QStringLiteral("ProgramIcon"));
  ProgramIcon->setGeometry(kLogo);
  ProgramIcon->setPixmap(LogoPicture(kLogo.size(), devicePixelRatioF()));

  const QString title = QStringLiteral("TuneKPX for Windows");
  Label1 = BlackLabel(title, TitleFont(title), Panel1);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setGeometry(kTitle);

  // A named list keeps its strings alive to the end of the constructor, so both labels below can
  // use it.
  const std::initializer_list<QString> arial{
      QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")};
  Version =
      BlackLabel(QStringLiteral("Version ") + ReleaseOf(QCoreApplication::applicationVersion()),
                 Bold(InstalledFont(arial, 13)), Panel1);
  Version->setObjectName(QStringLiteral("Version"));
  Version->move(kVersionAt);
  // Only a position is fixed for this label; its size follows from the text and font set above.
  Version->adjustSize();

  Notice = BlackLabel(QStringLiteral("Edits the controller record of a KPX file."),
                      InstalledFont(arial, 12), Panel1);
  Notice->setObjectName(QStringLiteral("Notice"));
  Notice->move(kNoticeAt);
  Notice->adjustSize();

  OKButton = new QPushButton(QStringLiteral("OK"), this);
  OKButton->setObjectName(QStringLiteral("OKButton"));
  OKButton->setGeometry(kOkButton);
  OKButton->setDefault(true);
  connect(OKButton, &QPushButton::clicked, this, &TAboutForm::OKButtonClick);

  CentreOnScreen(*this);
}

void TAboutForm::OKButtonClick() {
  accept();
}

}  // namespace kpx::desktop
