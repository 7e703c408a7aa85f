// The About box: every element where the design puts it, in its face and
// height, the logo drawn from its picture, the release from the program's
// version, and every way to close it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QImage>
#include <QPixmap>
#include <QTest>
#include <QTimer>

#include "kpx_version.h"
#include "win/about.h"

namespace kpx::desktop {
namespace {

TEST(AboutBox, EveryElementAtItsPlaceInItsFont) {
  TAboutForm about;
  EXPECT_EQ(about.windowTitle(), "About");
  EXPECT_EQ(about.size(), QSize(335, 223));
  EXPECT_EQ(about.minimumSize(), about.maximumSize());  // a dialog border: fixed size

  struct Element {
    QWidget* widget;
    QRect geometry;
    QWidget* parent;
  };
  const Element elements[]{
      {about.Panel1, {8, 8, 321, 169}, &about},
      {about.ProgramIcon, {8, 8, 201, 57}, about.Panel1},
      {about.Label1, {13, 73, 275, 29}, about.Panel1},
      {about.OKButton, {130, 188, 75, 25}, &about},
  };
  for (const Element& e : elements) {
    EXPECT_EQ(e.widget->geometry(), e.geometry) << e.widget->objectName().toStdString();
    EXPECT_EQ(e.widget->parentWidget(), e.parent) << e.widget->objectName().toStdString();
  }
  EXPECT_EQ(about.Version->parentWidget(), about.Panel1);
  EXPECT_EQ(about.Version->pos(), QPoint(14, 102));
  EXPECT_EQ(about.Notice->pos(), QPoint(14, 122));

  struct Text {
    QLabel* label;
    QStringList faces;  // the named face, then the nearest installed ones
    int pixelHeight;
    bool bold;
  };
  const Text texts[]{
      {about.Label1, {"Verdana", "DejaVu Sans", "DejaVu Sans Condensed"}, 24, true},
      {about.Version, {"Arial", "Liberation Sans"}, 13, true},
      {about.Notice, {"Arial", "Liberation Sans"}, 12, false},
  };
  for (const Text& t : texts) {
    SCOPED_TRACE(t.label->text().toStdString());
    const QFontInfo shown(t.label->font());
    EXPECT_TRUE(t.faces.contains(shown.family())) << shown.family().toStdString();
    EXPECT_EQ(shown.pixelSize(), t.pixelHeight);
    EXPECT_EQ(shown.bold(), t.bold);
    EXPECT_EQ(t.label->palette().color(QPalette::WindowText), QColor(Qt::black));
    // Each line shows whole in its frame.
    EXPECT_LE(t.label->fontMetrics().horizontalAdvance(t.label->text()), t.label->width());
  }
  EXPECT_EQ(about.Label1->text(), "TuneKPX for Windows");
  EXPECT_EQ(about.Notice->text().count(u'\n'), 0);
  EXPECT_TRUE(about.OKButton->isDefault());
  EXPECT_EQ(about.Panel1->palette().color(QPalette::Window), QColor(Qt::white));
}

TEST(AboutBox, NamesTheReleaseOfTheProgramsVersion) {
  ASSERT_EQ(QApplication::applicationVersion(), QString::fromLatin1(kpx::kVersionText));
  EXPECT_EQ(TAboutForm().Version->text(), "Version 1.03");
  EXPECT_EQ(ReleaseOf(u"1.03.3"), "1.03");
  EXPECT_EQ(ReleaseOf(u"2.10.17"), "2.10");
  EXPECT_EQ(ReleaseOf(u"1.03"), "1.03");
}

TEST(AboutBox, TheLogoIsDrawnFromItsPicture) {
  TAboutForm about;
  const QImage logo = about.ProgramIcon->pixmap().toImage();
  ASSERT_FALSE(logo.isNull());
  EXPECT_EQ(logo.deviceIndependentSize(), QSizeF(201, 57));
  // The picture covers the frame: coloured pixels from its left to its right end.
  auto coloured = [&](int x0, int x1) {
    int count = 0;
    for (int y = 0; y < logo.height(); ++y)
      for (int x = x0; x < x1; ++x) count += qAlpha(logo.pixel(x, y)) > 128;
    return count;
  };
  EXPECT_GT(coloured(0, logo.width() / 4), 500);
  EXPECT_GT(coloured(logo.width() * 3 / 4, logo.width()), 200);
}

// Each way of closing it, with the box shown modally as the program does.
TEST(AboutBox, ClosedByOkEnterEscAndTheCloseButton) {
  TAboutForm about;
  const std::function<void()> ways[]{
      [&] { QTest::mouseClick(about.OKButton, Qt::LeftButton); },
      [&] { QTest::keyClick(&about, Qt::Key_Return); },
      [&] { QTest::keyClick(&about, Qt::Key_Escape); },
      [&] { about.close(); },
  };
  for (const auto& close : ways) {
    bool closed = false;
    QTimer::singleShot(0, [&] {
      EXPECT_TRUE(about.isVisible());
      close();
      closed = !about.isVisible();
    });
    about.exec();
    EXPECT_TRUE(closed);
  }
}

}  // namespace
}  // namespace kpx::desktop
