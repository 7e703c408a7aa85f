/*
 * Weighs the linear light of a colour's red, green and blue into a luminance, and compares two
 * luminances as a ratio.
 */
#include "win/widgets/colour_contrast.h"

#include <algorithm>
#include <cmath>

namespace kpx::desktop {
namespace {

// One sRGB channel (0 to 1) as linear light.
double Linear(double channel) {
  return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

}  // namespace

double RelativeLuminance(const QColor& colour) {
  const QColor rgb = colour.toRgb();
  return 0.2126 * Linear(rgb.redF()) + 0.7152 * Linear(rgb.greenF()) + 0.0722 * Linear(rgb.blueF());
}

double ContrastRatio(const QColor& a, const QColor& b) {
  const double la = RelativeLuminance(a), lb = RelativeLuminance(b);
  // Black and white give (1 + 0.05) / (0 + 0.05) = 21; the 0.05 keeps the divisor above zero.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace kpx::desktop
