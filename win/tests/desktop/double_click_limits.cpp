// Prints the double-click interval (milliseconds) and distance (pixels) that
// Qt takes from the platform on this display, as "INTERVAL DISTANCE".  A
// press within both of the last press reaches a Qt program as the second
// half of a double click, so a test that means two single clicks at one
// place keeps them further apart in time.
//   double_click_limits
#include <QGuiApplication>
#include <QStyleHints>
#include <cstdio>

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  const QStyleHints* hints = QGuiApplication::styleHints();
  std::printf("%d %d\n", hints->mouseDoubleClickInterval(), hints->mouseDoubleClickDistance());
  return 0;
}
