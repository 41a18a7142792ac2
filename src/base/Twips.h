#pragma once
// Positions in the logic are twips (1440 per inch); Windows wants pixels.
namespace zandor {

constexpr int TwipsPerPixelForDpi(int dpi) { return dpi > 0 ? 1440 / dpi : 15; }

// Twips to pixels, remainder dropped (toward zero), as every positioning call does.
constexpr int TwipsToPixels(long long twips, int twipsPerPixel) {
    return static_cast<int>(twips / twipsPerPixel);
}
constexpr long long PixelsToTwips(long long pixels, int twipsPerPixel) {
    return pixels * twipsPerPixel;
}

}  // namespace zandor
