/*
 * Builds each tool-bar icon from a picture written as rows of characters. The picture is chosen by
 * icon, drawn once in its colours and once as a grey and white relief, and the two images become
 * the icon's pixmaps. Making pixmaps needs a running QGuiApplication.
 */
#include "win/widgets/toolbar_icons.h"

#include <QImage>
#include <QPixmap>
#include <array>
#include <string_view>

namespace kpx::desktop {
namespace {

// The array type fixes the number of rows but not their length: each string must hold 16
// characters, since the loops read columns 0 to 15 of the rows.
constexpr int kSide = 16;
using Picture = std::array<std::string_view, kSide>;

// One character per pixel: '.' is transparent, the others name a colour.
// clang-format off
constexpr Picture kOpenPicture{{
  "................",
  "................",
  "..kkkk..........",
  ".kyyyyk.........",
  "kyyyyyykkkkkkk..",
  "kyyyyyyyyyyyyk..",
  "kyyyykkkkkkkkkkk",
  "kyyykYYYYYYYYYYk",
  "kyykYYYYYYYYYYk.",
  "kyykYYYYYYYYYYk.",
  "kykYYYYYYYYYYk..",
  "kykYYYYYYYYYYk..",
  "kkYYYYYYYYYYk...",
  "kkkkkkkkkkkkk...",
  "................",
  "................",
}};
constexpr Picture kSavePicture{{
  "................",
  ".kkkkkkkkkkkkkk.",
  ".kBkwwwwwwwwkBk.",
  ".kBkwwwwwwwwkBk.",
  ".kBkwwwwwwwwkBk.",
  ".kBkwwwwwwwwkBk.",
  ".kBBkkkkkkkkBBk.",
  ".kBBBBBBBBBBBBk.",
  ".kBBssssssssBBk.",
  ".kBBskksssssBBk.",
  ".kBBskksssssBBk.",
  ".kBBskksssssBBk.",
  ".kBBssssssssBBk.",
  ".kkkkkkkkkkkkkk.",
  "................",
  "................",
}};
constexpr Picture kPrintPicture{{
  "................",
  "....kkkkkkkk....",
  "....kwwwwwwk....",
  "....kwkkkkwk....",
  "....kwwwwwwk....",
  "..kkkkkkkkkkkk..",
  ".kssssssssssssk.",
  ".kssssssssssgsk.",
  ".kssssssssssssk.",
  ".kggggggggggggk.",
  ".kkkkkkkkkkkkkk.",
  "..kwwwwwwwwwwk..",
  "..kwkkkkkkkwwk..",
  "..kwwwwwwwwwwk..",
  "..kkkkkkkkkkkk..",
  "................",
}};
// clang-format on

QRgb Colour(char c) {
  switch (c) {
    case 'k':
      return qRgb(0, 0, 0);
    case 'w':
      return qRgb(255, 255, 255);
    case 's':
      return qRgb(192, 192, 192);
    case 'g':
      return qRgb(128, 128, 128);
    case 'y':
      return qRgb(255, 255, 160);
    case 'Y':
      return qRgb(224, 184, 64);
    case 'B':
      return qRgb(0, 0, 160);
    // '.' ends here, and so would a letter not listed above: fully transparent.
    default:
      return qRgba(0, 0, 0, 0);
  }
}

// Decides what survives in the disabled look; a letter added to the colours leaves no mark there
// unless it is listed here too.
bool IsDark(char c) {
  return c == 'k' || c == 'B' || c == 'g' || c == 'Y';
}

QImage EnabledLook(const Picture& picture) {
  QImage image(kSide, kSide, QImage::Format_ARGB32);
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) image.setPixel(x, y, Colour(picture[y][x]));
  return image;
}

// The classic engraved look: dark pixels in shadow grey over a white copy
// one pixel down and to the right; light pixels vanish.
QImage DisabledLook(const Picture& picture) {
  QImage image(kSide, kSide, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  // Stops one short of the edge because the copy lands at x + 1, y + 1: the last source pixel, 14,
  // 14, fills 15, 15.
  for (int y = 0; y < kSide - 1; ++y)
    for (int x = 0; x < kSide - 1; ++x)
      if (IsDark(picture[y][x])) image.setPixel(x + 1, y + 1, qRgb(255, 255, 255));
  // Grey goes on second so that it wins where both fall: in the open picture the white of column
  // 0, row 12 lands on column 1, row 13, which is dark itself.
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x)
      if (IsDark(picture[y][x])) image.setPixel(x, y, qRgb(128, 128, 128));
  return image;
}

const Picture& PictureOf(ToolIcon icon) {
  switch (icon) {
    case ToolIcon::Open:
      return kOpenPicture;
    case ToolIcon::Save:
      return kSavePicture;
    case ToolIcon::Print:
      break;
  }
  return kPrintPicture;
}

}  // namespace

QIcon ToolBarIcon(ToolIcon icon) {
  const Picture& picture = PictureOf(icon);
  QIcon result;
  result.addPixmap(QPixmap::fromImage(EnabledLook(picture)), QIcon::Normal);
  result.addPixmap(QPixmap::fromImage(DisabledLook(picture)), QIcon::Disabled);
  return result;
}

}  // namespace kpx::desktop
