/*
 * Turns twips into pixels for the Roll Up strip. Example: at 96 dpi, TwipsPerPixel gives 15 and
 * the strip is at x 83, y −1, 666 wide and 40 high.
 */
#include "RollUp.h"

namespace kelvane {

PixelRect RolledUpRect(int twipsX, int twipsY) {
    return {1250 / twipsX, -1, 10000 / twipsX, 600 / twipsY};
}

int TwipsPerPixel(int dotsPerInch) {
    if (dotsPerInch <= 0) return 15;
    // Rounds to the nearest integer: 120 dpi gives 12, and above 2880 dpi the result would be 0,
    // so it is held at 1.
    const int rounded = (1440 + dotsPerInch / 2) / dotsPerInch;
    return rounded < 1 ? 1 : rounded;
}

}  // namespace kelvane
