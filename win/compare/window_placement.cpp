#include "win/compare/window_placement.h"

#include <algorithm>
#include <array>
#include <utility>

namespace kpx::desktop {
namespace {

long long Area(const QRect& r) {
  return r.isEmpty() ? 0 : static_cast<long long>(r.width()) * r.height();
}

// How much of the wanted size a window of `size` shows; the width counts
// first, as a column cut off hides a value where fewer rows only scroll.
double Shown(const QSize& size, const QSize& wanted) {
  const double w = std::min(1.0, double(size.width()) / std::max(1, wanted.width()));
  const double h = std::min(1.0, double(size.height()) / std::max(1, wanted.height()));
  return w * w * h;
}

// `size` placed in `room` next to `edge` of the main window, as near the
// main window's own top or left as the room allows.
QRect InRoom(const QRect& room, const QSize& size, const QRect& main, bool besideIt) {
  QPoint at;
  if (besideIt) {
    at.setX(room.left() == main.right() + 1 ? room.left() : room.right() - size.width() + 1);
    at.setY(std::clamp(main.top(), room.top(), room.bottom() - size.height() + 1));
  } else {
    at.setY(room.top() == main.bottom() + 1 ? room.top() : room.bottom() - size.height() + 1);
    at.setX(std::clamp(main.left(), room.left(), room.right() - size.width() + 1));
  }
  return QRect(at, size);
}

}  // namespace

QRect PlaceDifferencesWindow(const PlacementInput& in) {
  const QRect& screen = in.screen;
  const QRect& main = in.mainFrame;
  const QSize smallest = in.smallest.boundedTo(screen.size());
  const QSize wanted = in.wanted.expandedTo(smallest).boundedTo(screen.size());

  struct Room {
    QRect area;
    bool besideIt;
  };
  const std::array<Room, 4> rooms{{
      {QRect(QPoint(main.right() + 1, screen.top()), screen.bottomRight()), true},
      {QRect(QPoint(screen.left(), main.bottom() + 1), screen.bottomRight()), false},
      {QRect(screen.topLeft(), QPoint(main.left() - 1, screen.bottom())), true},
      {QRect(screen.topLeft(), QPoint(screen.right(), main.top() - 1)), false},
  }};
  const Room* best = nullptr;
  QSize bestSize;
  for (const Room& room : rooms) {
    QSize size = wanted.boundedTo(room.area.size());
    if (room.area.isEmpty() || size.width() < smallest.width() || size.height() < smallest.height())
      continue;
    if (size.width() < wanted.width())
      size.setHeight(std::min(size.height() + in.narrowExtra, room.area.height()));
    if (!best || Shown(size, wanted) > Shown(bestSize, wanted)) {
      best = &room;
      bestSize = size;
    }
  }
  if (best) return InRoom(best->area, bestSize, main, best->besideIt);

  // No room: the smallest window where it covers least of the pages, tried
  // against each side of the main window and each corner of the screen.
  const QRect inScreen = screen;
  const auto into = [&](QPoint at) {
    at.setX(std::clamp(at.x(), inScreen.left(), inScreen.right() - smallest.width() + 1));
    at.setY(std::clamp(at.y(), inScreen.top(), inScreen.bottom() - smallest.height() + 1));
    return QRect(at, smallest);
  };
  const std::array<QRect, 8> tries{{
      into({main.right() + 1, main.top()}),
      into({main.left(), main.bottom() + 1}),
      into({main.left() - smallest.width(), main.top()}),
      into({main.left(), main.top() - smallest.height()}),
      into(screen.topRight()),
      into(screen.bottomRight()),
      into(screen.bottomLeft()),
      into(screen.topLeft()),
  }};
  // Of those covering as little of the pages, the one covering least of the
  // rest of the main window: its menu bar is where the mouse finds File.
  const auto covered = [&](const QRect& r) {
    return std::pair(Area(r & in.pages), Area(r & in.mainFrame));
  };
  QRect least = tries[0];
  for (const QRect& r : tries)
    if (covered(r) < covered(least)) least = r;
  return least;
}

}  // namespace kpx::desktop
