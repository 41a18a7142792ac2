#pragma once
// Positions in the logic are twips (1440 per inch); Windows wants pixels.
namespace zandor {

// The resolution every fixed pixel size in the code is drawn for.
inline constexpr int kBaseDpi = 96;

constexpr int TwipsPerPixelForDpi(int dpi) { return dpi > 0 ? 1440 / dpi : 15; }

// Twips to pixels, remainder dropped (toward zero), as every positioning call does.
constexpr int TwipsToPixels(long long twips, int twipsPerPixel) {
    return static_cast<int>(twips / twipsPerPixel);
}
constexpr long long PixelsToTwips(long long pixels, int twipsPerPixel) {
    return pixels * twipsPerPixel;
}

// A size in pixels at 96 DPI as many pixels at `dpi`, rounded to nearest (16 at 144 is 24).
constexpr int ScaleForDpi(int pixels, int dpi) {
    if (dpi <= 0) return pixels;
    const long long scaled = static_cast<long long>(pixels) * dpi;
    return static_cast<int>(scaled >= 0 ? (scaled + kBaseDpi / 2) / kBaseDpi
                                        : -((-scaled + kBaseDpi / 2) / kBaseDpi));
}

}  // namespace zandor
