#pragma once
// Where Roll Up puts the frame: a thin strip at the top of the screen.

namespace kelvane {

struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
};

inline constexpr wchar_t kRollUpCaption[] = L"Roll Up";
inline constexpr wchar_t kRestoreCaption[] = L"Restore";

// `twipsX` and `twipsY` are the screen's twips per pixel, rounded to integers.
PixelRect RolledUpRect(int twipsX, int twipsY);

// Twips per pixel for a screen resolution in dots per inch, rounded; at least 1.
int TwipsPerPixel(int dotsPerInch);

}  // namespace kelvane
