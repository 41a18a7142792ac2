/*
 * Resizes each square picture of a one-row strip on its own with bilinear filtering. Unpack turns
 * each 0xAARRGGBB pixel into an alpha fraction and colour channels multiplied by it, the four
 * neighbours are blended channel by channel in that form, and Pack divides the alpha back out.
 * Pictures keep their order in the output strip, each shownSize pixels wide.
 */
#include "controls/ImageScale.h"

#include <algorithm>
#include <cmath>

namespace zandor {

namespace {

struct Premultiplied {
    double a = 0, r = 0, g = 0, b = 0;
};

// Alpha becomes a fraction and each channel is scaled by it: 0x80FF0000 gives a of about 0.502 and
// r of about 128, while g and b stay 0.
Premultiplied Unpack(std::uint32_t p) {
    const double a = static_cast<double>(p >> 24) / 255.0;
    return {a, a * ((p >> 16) & 0xFF), a * ((p >> 8) & 0xFF), a * (p & 0xFF)};
}

std::uint32_t Pack(const Premultiplied& c) {
    const auto byte = [](double v) {
        return static_cast<std::uint32_t>(std::clamp(std::lround(v), 0L, 255L));
    };
    // A fully transparent blend has no colour to recover, so it packs as 0 instead of dividing by
    // zero; a of 0.502 with r of 128 packs back to alpha 128 and red 255.
    if (c.a <= 0) return 0;
    return byte(c.a * 255.0) << 24 | byte(c.r / c.a) << 16 | byte(c.g / c.a) << 8 | byte(c.b / c.a);
}

}  // namespace

std::vector<std::uint32_t> ScaleImageStrip(const std::vector<std::uint32_t>& pixels, int imageSize,
                                           int count, int shownSize) {
    if (imageSize <= 0 || count <= 0 || shownSize <= 0 ||
        pixels.size() != static_cast<std::size_t>(imageSize) * imageSize * count)
        return {};
    const int inWidth = imageSize * count, outWidth = shownSize * count;
    std::vector<std::uint32_t> out(static_cast<std::size_t>(outWidth) * shownSize);
    const double step = static_cast<double>(imageSize) / shownSize;
    // Source position of an output pixel's centre, kept inside the picture.
    const auto source = [&](int o, int& lo, int& hi, double& t) {
        // With imageSize 16 and shownSize 32 the step is 0.5: output 5 maps to 2.25 (lo 2, hi 3, t
        // 0.25), and output 31 maps to 15.25, clamped to 15 with hi also 15, so no neighbouring
        // picture is sampled.
        const double s = std::clamp((o + 0.5) * step - 0.5, 0.0, imageSize - 1.0);
        lo = static_cast<int>(std::floor(s));
        hi = std::min(lo + 1, imageSize - 1);
        t = s - lo;
    };
    for (int image = 0; image < count; ++image) {
        const int base = image * imageSize;
        for (int y = 0; y < shownSize; ++y) {
            int y0, y1;
            double ty;
            source(y, y0, y1, ty);
            for (int x = 0; x < shownSize; ++x) {
                int x0, x1;
                double tx;
                source(x, x0, x1, tx);
                const auto at = [&](int sx, int sy) {
                    // Rows are inWidth pixels long and picture `image` starts at column base, so
                    // sx and sy stay within that one picture.
                    return Unpack(pixels[static_cast<std::size_t>(sy) * inWidth + base + sx]);
                };
                const Premultiplied p00 = at(x0, y0), p10 = at(x1, y0), p01 = at(x0, y1),
                                    p11 = at(x1, y1);
                const auto mix = [&](double Premultiplied::*channel) {
                    const double top = p00.*channel * (1 - tx) + p10.*channel * tx;
                    const double bottom = p01.*channel * (1 - tx) + p11.*channel * tx;
                    return top * (1 - ty) + bottom * ty;
                };
                const Premultiplied c{mix(&Premultiplied::a), mix(&Premultiplied::r),
                                      mix(&Premultiplied::g), mix(&Premultiplied::b)};
                out[static_cast<std::size_t>(y) * outWidth + image * shownSize + x] = Pack(c);
            }
        }
    }
    return out;
}

}  // namespace zandor
