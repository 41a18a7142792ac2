#pragma once
// Resizing a strip of square pictures (one row, 32-bit pixels 0xAARRGGBB with straight alpha),
// for toolbar and menu images shown at a higher resolution than they were drawn for.
#include <cstdint>
#include <vector>

namespace zandor {

// Scales each of the `count` pictures of `imageSize` pixels to `shownSize` pixels on its own
// (no picture bleeds into its neighbour), bilinear over premultiplied colour so that the
// colour of transparent pixels never shows. Empty when the input is not count pictures.
std::vector<std::uint32_t> ScaleImageStrip(const std::vector<std::uint32_t>& pixels, int imageSize,
                                           int count, int shownSize);

}  // namespace zandor
