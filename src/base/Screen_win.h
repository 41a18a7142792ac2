#pragma once
#include <windows.h>

namespace zandor {

// Sent to child windows once their top-level window has a new resolution (Windows 10 1703);
// the headers name it only for newer targets than ours.
inline constexpr UINT kDpiChangedAfterParent = 0x02E3;

// Dots per inch of the screen the system drew for at start (96 unless scaled).
int SystemDpi();

// Dots per inch of the monitor `hwnd` is on: GetDpiForWindow where the system has it (from
// Windows 10), else the system's. A null window gives the system's.
int DpiOfWindow(HWND hwnd);

// A system metric (GetSystemMetrics) as it is at `hwnd`'s resolution; where the system cannot
// tell (before Windows 10), the system's own.
int SystemMetricFor(HWND hwnd, int index);

// Twips per pixel of the primary screen (15 at 96 DPI).
int TwipsPerPixelX();
int TwipsPerPixelY();

// A colour value as GDI takes it: a value with the top bit set names a system colour
// (GetSysColor of its low byte).
COLORREF ResolveColour(COLORREF colour);

// Twips per pixel where `hwnd` is shown (10 at 144 DPI).
int TwipsPerPixelX(HWND hwnd);
int TwipsPerPixelY(HWND hwnd);

}  // namespace zandor
