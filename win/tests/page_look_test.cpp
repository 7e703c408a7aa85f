// Every text on the pages as drawn, in every installed style and in a dark
// palette: each reads against what it is drawn on (its contrast measured on
// the rendered page) and lies whole on its control and on its page.  A
// program of its own, as it changes the application's style and palette.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "record/kpx_dcl.h"
#include "win/mainForm.h"
#include "win/pages/page_colours.h"
#include "win/tests/process_fixture.h"
#include "win/tests/scripted_dialogs.h"
#include "win/widgets/colour_contrast.h"

namespace kpx::desktop {
namespace {

// qt6ct's "darker" scheme, as a user of a dark desktop has it.
QPalette DarkPalette() {
  QPalette p(QColor(0xffffff), QColor(0x424245), QColor(0x979797), QColor(0x302f2e),
             QColor(0x4a4947), QColor(0xffffff), QColor(0xffffff), QColor(0x3d3d3d),
             QColor(0x222020));
  p.setColor(QPalette::Midlight, QColor(0x5e5c5b));
  for (QPalette::ColorRole role :
       {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::HighlightedText})
    p.setColor(QPalette::Disabled, role, QColor(0x808080));
  return p;
}

struct Look {
  QString style;
  bool darkPalette;  // else the style's own palette
  std::string Name() const { return style.toStdString() + (darkPalette ? " dark" : ""); }
};

// The lowest contrast of a text in `area` of `image`: the colour most of
// the area has is what the text is drawn on; the pixel farthest from it in
// contrast is the text's own colour at its fullest.
double TextContrast(const QImage& image, const QRect& area) {
  QHash<QRgb, int> counts;
  const QRect r = area.intersected(image.rect());
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x) ++counts[image.pixel(x, y)];
  QRgb background = 0;
  int most = 0;
  for (auto i = counts.cbegin(); i != counts.cend(); ++i)
    if (i.value() > most) std::tie(background, most) = std::pair{i.key(), i.value()};
  double contrast = 1;
  for (auto i = counts.cbegin(); i != counts.cend(); ++i)
    contrast = std::max(contrast, ContrastRatio(QColor(i.key()), QColor(background)));
  return contrast;
}

// Where a control draws its text, within `page`.
QRect TextArea(QWidget& page, QWidget& control) {
  QRect area = control.rect();
  if (auto* button = qobject_cast<QRadioButton*>(&control)) {
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    area = button->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, button);
  } else if (qobject_cast<QLineEdit*>(&control)) {
    area = area.adjusted(3, 3, -3, -3);  // inside the frame
  }
  return area.translated(control.mapTo(&page, QPoint()));
}

// Whether every part of `control` shows: it lies within its parent, and
// that within its own, up to the page.
bool ShownWhole(QWidget& page, QWidget& control) {
  for (QWidget* w = &control; w != &page; w = w->parentWidget())
    if (!w->parentWidget()->rect().contains(w->geometry())) return false;
  return true;
}

// What a page shows a text on: boxes with a text, labels, radio buttons.
std::vector<QWidget*> TextControls(QWidget& page) {
  std::vector<QWidget*> controls;
  for (QWidget* w : page.findChildren<QWidget*>()) {
    if (!w->isVisibleTo(&page)) continue;
    if (auto* box = qobject_cast<QLineEdit*>(w); box && !box->text().isEmpty())
      controls.push_back(w);
    if (qobject_cast<QLabel*>(w) || qobject_cast<QRadioButton*>(w)) controls.push_back(w);
  }
  return controls;
}

std::string Describe(QWidget& control) {
  QString text;
  if (auto* box = qobject_cast<QLineEdit*>(&control)) text = box->text();
  if (auto* label = qobject_cast<QLabel*>(&control)) text = label->text();
  if (auto* button = qobject_cast<QRadioButton*>(&control)) text = button->text();
  return (control.objectName() + u' ' + u'"' + text + u'"').toStdString();
}

// A record that fills every column of both process pages.
QString WriteFullRecord(const QTemporaryDir& dir) {
  const kpx::ControllerRecord r =
      TaggedRecord('W', kpx::kMaxCuts - 1, kpx::kMaxScribes - 1, kpx::kMaxPoints - 1);
  const QString path = dir.filePath("FULL.KPX");
  std::ofstream(path.toStdString(), std::ios::binary)
      .write(reinterpret_cast<const char*>(r.bytes.data()), kpx::kRecordSize);
  return path;
}

class PageLook : public testing::Test {
 protected:
  void Use(const Look& look) {
    QApplication::setStyle(look.style);
    QApplication::setPalette(look.darkPalette ? DarkPalette()
                                              : QApplication::style()->standardPalette());
    form_ = std::make_unique<TTuneKpxForm>(dialogs_);
    form_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form_.get()));
  }

  // Every text of every page reads at `least` on what it is drawn on and
  // fits its control and its page; also the tabs' captions.
  void ExpectEveryText(double least, const std::string& state) {
    auto* pages = form_->findChild<QTabWidget*>(QStringLiteral("PageControl"));
    for (int i = 0; i < pages->count(); ++i) {
      pages->setCurrentIndex(i);
      QWidget& page = *pages->widget(i);
      SCOPED_TRACE(pages->tabText(i).toStdString() + ", " + state);
      const QImage shot = page.grab().toImage();
      double lowest = 21;
      for (QWidget* control : TextControls(page)) {
        const QRect area = TextArea(page, *control);
        const double contrast = TextContrast(shot, area);
        lowest = std::min(lowest, contrast);
        EXPECT_GE(contrast, least) << Describe(*control);
        EXPECT_TRUE(ShownWhole(page, *control)) << Describe(*control) << " is cut off";
        EXPECT_GE(area.height(), control->fontMetrics().height())
            << Describe(*control) << " is too low for its text";
        if (auto* button = qobject_cast<QRadioButton*>(control)) {
          // (Blanks after a caption are never seen.)
          const QString caption = button->text().trimmed();
          EXPECT_LE(button->fontMetrics().horizontalAdvance(caption), area.width())
              << Describe(*control) << " is cut";
        }
      }
      const QImage tabs = pages->tabBar()->grab().toImage();
      const double caption = TextContrast(tabs, pages->tabBar()->tabRect(i).adjusted(4, 4, -4, -4));
      EXPECT_GE(caption, kReadableContrast) << "the tab's caption";
      std::cout << "  " << pages->tabText(i).trimmed().toStdString() << ", " << state << ": lowest "
                << lowest << ":1\n";
    }
  }

  ScriptedDialogs dialogs_;
  std::unique_ptr<TTuneKpxForm> form_;
};

TEST_F(PageLook, EveryTextReadsAndFitsInEveryStyleAndADarkPalette) {
  QTemporaryDir dir;
  const QString full = WriteFullRecord(dir);
  std::vector<Look> looks{{QStringLiteral("Fusion"), true}};
  for (const QString& style : QStyleFactory::keys()) looks.push_back({style, false});
  for (const Look& look : looks) {
    SCOPED_TRACE(look.Name());
    std::cout << look.Name() << "\n";
    Use(look);
    const bool dark = RelativeLuminance(QApplication::palette().color(QPalette::WindowText)) >
                      RelativeLuminance(QApplication::palette().color(QPalette::Window));
    // Before a file is loaded a light theme may keep the classic grey of a
    // page not yet in use, as the default look does (3.4:1, of which the
    // smoothed glyphs show 3.1); any other grey reads.
    const QColor grey = form_->findChild<QWidget*>(QStringLiteral("CodesTab"))
                            ->palette()
                            .color(QPalette::Disabled, QPalette::WindowText);
    const bool classic = grey == kInactiveCaptionColour;
    EXPECT_FALSE(dark && classic) << "the classic grey on a dark theme";
    ExpectEveryText(classic ? 2.9 : kReadableContrast, "empty");
    dialogs_.fileAnswers.push_back(full);
    form_->OpenClick();
    ASSERT_EQ(form_->FileName(), full);
    for (QLineEdit* box : form_->findChildren<QLineEdit*>())
      if (box->text().isEmpty() && box->isEnabled()) box->setText(QStringLiteral("W9"));
    ExpectEveryText(kReadableContrast, "loaded");
    form_.reset();
  }
}

}  // namespace
}  // namespace kpx::desktop
