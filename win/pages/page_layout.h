// What the pages of the main window are laid out with: the geometry of a
// control, the static texts beside the controls, captions and names as Qt
// text, the tab order, and centring a window on its screen.  Each page
// keeps its own layout as constexpr tables of these parts.
#pragma once

#include <QLabel>
#include <QRect>
#include <QSize>
#include <QString>
#include <cstddef>
#include <iterator>
#include <span>
#include <string_view>
#include <vector>

class QWidget;

namespace kpx::desktop {

// Pixels within the page: left, top, width, height.
struct Geometry {
  int left, top, width, height;
};

constexpr QRect ToRect(const Geometry& g) {
  return QRect(g.left, g.top, g.width, g.height);
}

inline constexpr int kEditHeight = 21;
inline constexpr int kLabelHeight = 17;

// Whether the Tab key stops at a control.
enum class TabStop { Yes, No };

// A static text beside the controls, as wide as its caption; named when it
// is a control of its own.
struct StaticText {
  std::string_view text;
  int left, top;
  std::string_view name{};
};

// Makes the labels on `page`, in table order.  Captions repeat across a
// page's columns, so each distinct text is measured once.
std::vector<QLabel*> AddStaticTexts(QWidget& page, std::span<const StaticText> texts);

// The size a plain, one-line label without frame, margin or indent asks
// for (its own sizeHint()), found with one text measurement: the label
// measures its text three times to answer, and the pages' labels are the
// most costly part of building the window.
QSize PlainLabelSize(const QLabel& label);

// A control name or caption of the layout tables (plain ASCII) as Qt text.
inline QString Caption(std::string_view text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// The position of the entry named `name` in a layout table (entries with a
// `name` member); a name missing from the table fails the build.
template <class Table>
constexpr std::size_t IndexByName(const Table& table, std::string_view name) {
  for (std::size_t i = 0; i < std::size(table); ++i)
    if (table[i].name == name) return i;
  throw "no such control";
}

// Chains the controls for the Tab key in this order.  A radio group's
// buttons follow one another, so Tab goes on from the group's selected item.
void ChainTabOrder(std::span<QWidget* const> controls);

// Moves a top-level window to the centre of the screen's free area.
void CentreOnScreen(QWidget& window);

}  // namespace kpx::desktop
