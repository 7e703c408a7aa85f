// The edit box of the pages: texts set from code are kept whole and byte
// for byte; typing is limited in length and to characters that have a byte.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

#include "win/widgets/byte_text.h"
#include "win/widgets/limited_edit.h"

namespace kpx::desktop {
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
}

// Bytes are shown as code page 1252 shows them; the five bytes it leaves
// unassigned, and all others, as the Latin-1 character of their number.
TEST(ByteText, BytesShowAsTheirWindowsCharacters) {
  struct Shown {
    std::uint8_t byte;
    char16_t character;
  };
  constexpr Shown kShown[]{
      {0x80, u'\u20AC'}, {0x81, u'\u0081'}, {0x82, u'\u201A'}, {0x83, u'\u0192'}, {0x84, u'\u201E'},
      {0x85, u'\u2026'}, {0x86, u'\u2020'}, {0x87, u'\u2021'}, {0x88, u'\u02C6'}, {0x89, u'\u2030'},
      {0x8A, u'\u0160'}, {0x8B, u'\u2039'}, {0x8C, u'\u0152'}, {0x8D, u'\u008D'}, {0x8E, u'\u017D'},
      {0x8F, u'\u008F'}, {0x90, u'\u0090'}, {0x91, u'\u2018'}, {0x92, u'\u2019'}, {0x93, u'\u201C'},
      {0x94, u'\u201D'}, {0x95, u'\u2022'}, {0x96, u'\u2013'}, {0x97, u'\u2014'}, {0x98, u'\u02DC'},
      {0x99, u'\u2122'}, {0x9A, u'\u0161'}, {0x9B, u'\u203A'}, {0x9C, u'\u0153'}, {0x9D, u'\u009D'},
      {0x9E, u'\u017E'}, {0x9F, u'\u0178'}, {0x01, u'\u0001'}, {0x0A, u'\n'},     {0x41, u'A'},
      {0x7F, u'\u007F'}, {0xA0, u'\u00A0'}, {0xE9, u'\u00E9'}, {0xFF, u'\u00FF'},
  };
  for (const Shown& s : kShown) {
    const std::string byte(1, static_cast<char>(s.byte));
    const QString character(QChar(s.character));
    EXPECT_EQ(BytesToText(byte), character) << int{s.byte};
    EXPECT_EQ(TextToBytes(character), byte) << int{s.byte};
  }
}

TEST(ByteText, CharactersThatNoByteShowsHaveNone) {
  // U+0080, U+0085 and U+009F gave way to the characters of their bytes.
  for (char16_t c :
       {u'\u0000', u'\u0080', u'\u0085', u'\u009F', u'\u0100', u'\u03A9', u'\u20AD', u'\uFFFD'})
    EXPECT_EQ(TextToBytes(QStringLiteral("A") + QChar(c)), std::nullopt) << int{c};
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
  TypeCharacter(&box, u'\u20AC');  // so has €
  TypeCharacter(&box, u'\u03A9');  // Ω has none
  TypeCharacter(&box, u'\u0080');  // nor has U+0080, whose byte shows €
  EXPECT_EQ(box.text(), QStringLiteral("M0\u00E9\u20AC"));
  EXPECT_EQ(TextToBytes(box.text()), "M0\xE9\x80");

  // Pasted, as typed: the characters without a byte stay out.
  QGuiApplication::clipboard()->setText(QStringLiteral("\u03A9A\u03A9"));
  box.paste();
  EXPECT_EQ(box.text(), QStringLiteral("M0\u00E9\u20ACA"));
  QGuiApplication::clipboard()->setText(QStringLiteral("A\u2122"));
  box.paste();
  EXPECT_EQ(box.text(), QStringLiteral("M0\u00E9\u20ACAA\u2122"));
  EXPECT_EQ(TextToBytes(box.text()),
            "M0\xE9\x80"
            "AA\x99");

  // A number box takes any character, within its limit.
  LimitedEdit number(5, Characters::Any);
  QTest::keyClicks(&number, "12,5E7");
  EXPECT_EQ(number.text(), "12,5E");
}

// A paste goes in as far as it fits, as in a Windows edit box: the first
// characters that fit (those with a byte, in a byte box) at the caret or in
// place of the selection.  One of which nothing fits changes nothing.
TEST(LimitedEdit, APasteInsertsWhatFits) {
  struct Paste {
    const char* what;
    int limit;
    Characters characters;
    QString before;
    int selectionStart, selectionLength;  // a length of 0: the caret only
    QString pasted;
    QString after;
    int caret;  // after the paste
  };
  // clang-format off
  const Paste kPastes[]{
    {"19 characters into an empty box of 9", 9, Characters::Bytes, "", 0, 0, "ABCDEFGHIJKLMNOPQRS", "ABCDEFGHI", 9},
    {"at the caret, the rest kept", 9, Characters::Bytes, "ABC", 1, 0, "123456789", "A123456BC", 7},
    {"in place of the selection", 9, Characters::Bytes, "ABCDEFGHI", 3, 3, "12345", "ABC123GHI", 6},
    {"that fits whole", 9, Characters::Bytes, "AB", 2, 0, "CD", "ABCD", 4},
    {"into a full box", 9, Characters::Bytes, "ABCDEFGHI", 9, 0, "X", "ABCDEFGHI", 9},
    {"over a selection, nothing with a byte", 9, Characters::Bytes, "ABCDEFGHI", 0, 9, "\u03A9\u0100", "ABCDEFGHI", 9},
    {"characters without a byte left out", 9, Characters::Bytes, "", 0, 0, "\u03A9A\u20ACB\u0100C", "A\u20ACBC", 4},
    {"a line feed is a byte", 9, Characters::Bytes, "G04", 3, 0, "\nP1", "G04\nP1", 6},
    {"into a loaded text beyond the limit", 9, Characters::Bytes, "0123456789", 10, 0, "X", "0123456789", 10},
    {"the long controller name", 19, Characters::Bytes, "Table", 5, 0, " 2 of the north bay shop", "Table 2 of the nort", 19},
    {"a number box takes any character", 5, Characters::Any, "12", 2, 0, "\u03A9,5E7", "12\u03A9,5", 5},
  };
  // clang-format on
  for (const Paste& p : kPastes) {
    SCOPED_TRACE(p.what);
    LimitedEdit box(p.limit, p.characters);
    box.setText(p.before);
    box.setSelection(p.selectionStart, p.selectionLength);
    if (p.selectionLength == 0) box.setCursorPosition(p.selectionStart);
    QGuiApplication::clipboard()->setText(p.pasted);
    QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box.text(), p.after);
    EXPECT_EQ(box.cursorPosition(), p.caret);
    // The operator's edit, whatever was cut: a number box is stored from it.
    EXPECT_EQ(box.isModified(), p.after != p.before);
  }
}

}  // namespace
}  // namespace kpx::desktop
