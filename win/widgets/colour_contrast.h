// How well a text colour reads on a background: the contrast ratio of the
// two colours' relative luminances, as accessibility guidelines measure it
// (1 for equal colours, 21 for black on white).
#pragma once

#include <QColor>

namespace kpx::desktop {

// The least ratio at which a text of the pages' size counts as readable.
inline constexpr double kReadableContrast = 4.5;

// 0 for black to 1 for white, by how light the eye sees the colour.
double RelativeLuminance(const QColor& colour);

// From 1 to 21, whichever colour is the lighter.
double ContrastRatio(const QColor& a, const QColor& b);

}  // namespace kpx::desktop
