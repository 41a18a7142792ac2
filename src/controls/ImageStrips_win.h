#pragma once
// Image lists from horizontal strips of square 32-bit pictures with straight alpha
// (the menu icons and the toolbar images among the program's resources).
#include "base/Handles_win.h"

namespace zandor {

// From a bitmap resource of the program itself, or of another module. No list when the
// resource is missing or is not one row of 32-bit images of imageSize pixels. With a
// `shownSize` other than imageSize, the list holds the pictures resized to it (for a
// resolution above 96 DPI).
UniqueImageList LoadImageStrip(int bitmapResourceId, int imageSize, int shownSize = 0);
UniqueImageList LoadImageStrip(HINSTANCE module, int bitmapResourceId, int imageSize,
                               int shownSize = 0);

}  // namespace zandor
