// The edit box of the pages: texts set from code are kept whole and byte
// for byte; typing is limited in length and to characters that have a byte.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

#include "byte_text.h"
#include "limited_edit.h"

namespace tunekpx {
namespace {

void TypeCharacter(QWidget* box, char16_t c) {
  QTest::sendKeyEvent(QTest::Click, box, Qt::Key_A, QString(QChar(c)), Qt::NoModifier);
}

TEST(ByteText, EveryByteFromOneTo255RoundTripsThroughABox) {
  std::string all;
  for (int b = 1; b <= 0xFF; ++b) all += static_cast<char>(b);
  LimitedEdit box(9, Characters::Bytes);
  box.setText(BytesToText(all));  // far beyond the typing limit: kept whole
  EXPECT_EQ(box.text().size(), 255);
  EXPECT_EQ(TextToBytes(box.text()), all);
  EXPECT_EQ(TextToBytes(QStringLiteral("A\u20ACB")), std::nullopt);
  EXPECT_EQ(TextToBytes(QString(QChar(0))), std::nullopt);
}

TEST(LimitedEdit, TheLimitStopsTypingButNotATextSetFromCode) {
  LimitedEdit box(9, Characters::Bytes);
  QTest::keyClicks(&box, "ABCDEFGHIJKL");
  EXPECT_EQ(box.text(), "ABCDEFGHI");

  // A field that holds all ten bytes loads whole; typing cannot make it longer.
  box.setText(QStringLiteral("0123456789"));
  QTest::keyClick(&box, Qt::Key_End);
  QTest::keyClicks(&box, "X");
  EXPECT_EQ(box.text(), "0123456789");
  QTest::keyClick(&box, Qt::Key_Backspace);
  EXPECT_EQ(box.text(), "012345678");
  QTest::keyClicks(&box, "YZ");
  EXPECT_EQ(box.text(), "012345678");
  QTest::keyClick(&box, Qt::Key_Backspace);
  QTest::keyClicks(&box, "YZ");
  EXPECT_EQ(box.text(), "01234567Y");
}

TEST(LimitedEdit, AByteBoxRefusesTypedOrPastedCharactersWithoutAByte) {
  LimitedEdit box(9, Characters::Bytes);
  QTest::keyClicks(&box, "M0");
  TypeCharacter(&box, u'\u00E9');  // é has a byte
  TypeCharacter(&box, u'\u20AC');  // € has none
  TypeCharacter(&box, u'\u03A9');
  EXPECT_EQ(box.text(), QStringLiteral("M0\u00E9"));
  EXPECT_EQ(TextToBytes(box.text()), "M0\xE9");

  QGuiApplication::clipboard()->setText(QStringLiteral("A\u20AC"));
  box.paste();
  EXPECT_EQ(box.text(), QStringLiteral("M0\u00E9"));
  QGuiApplication::clipboard()->setText(QStringLiteral("AB"));
  box.paste();
  EXPECT_EQ(box.text(), QStringLiteral("M0\u00E9AB"));

  // A number box takes any character, within its limit.
  LimitedEdit number(5, Characters::Any);
  QTest::keyClicks(&number, "12,5E7");
  EXPECT_EQ(number.text(), "12,5E");
}

}  // namespace
}  // namespace tunekpx
