// The fonts of the program's windows: a face named by the original design,
// or where it is not installed the nearest installed face, at a pixel height.
#pragma once

#include <QFont>
#include <QString>
#include <initializer_list>

namespace kpx::desktop {

// The small sans face of both windows at an 11-pixel height.
QFont WindowFont();

// The first of `faces` that is installed (the named face first, then the
// faces nearest to it), at `pixelHeight`; the first face when none is.
QFont InstalledFont(std::initializer_list<QString> faces, int pixelHeight);

}  // namespace kpx::desktop
