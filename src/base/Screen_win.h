#pragma once
#include <windows.h>

namespace zandor {

// Twips per pixel of the primary screen (15 at 96 DPI).
int TwipsPerPixelX();
int TwipsPerPixelY();

}  // namespace zandor
