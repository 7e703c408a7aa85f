// The font of the program's windows: the small sans face named by the
// original design, or where it is not installed the nearest face with the
// same metrics, at an 11-pixel height.
#pragma once

#include <QFont>

namespace tunekpx {

QFont WindowFont();

}  // namespace tunekpx
