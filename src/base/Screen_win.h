#pragma once
#include <windows.h>

namespace zandor {

// Twips per pixel of the primary screen (15 at 96 DPI).
int TwipsPerPixelX();
int TwipsPerPixelY();

// A colour value as GDI takes it: a value with the top bit set names a system colour
// (GetSysColor of its low byte).
COLORREF ResolveColour(COLORREF colour);

}  // namespace zandor
