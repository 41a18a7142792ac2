#include "controls/ImageStrips_win.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "controls/ImageScale.h"

namespace zandor {
namespace {

// The strip must be exactly one row of square 32-bit images: anything else would cut
// the images wrongly or lose their alpha, so it yields no list at all.
// A copy of the strip with every picture resized to `shownSize`; null when it cannot be made.
HBITMAP ScaledStrip(const DIBSECTION& dib, int imageSize, int count, int shownSize) {
    const BITMAP& bm = dib.dsBm;
    const auto* bits = static_cast<const std::uint32_t*>(bm.bmBits);
    if (!bits || bm.bmWidthBytes != bm.bmWidth * 4) return nullptr;
    std::vector<std::uint32_t> pixels(bits,
                                      bits + static_cast<std::size_t>(bm.bmWidth) * bm.bmHeight);
    const std::vector<std::uint32_t> scaled = ScaleImageStrip(pixels, imageSize, count, shownSize);
    if (scaled.empty()) return nullptr;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = shownSize * count;
    info.bmiHeader.biHeight = dib.dsBmih.biHeight < 0 ? -shownSize : shownSize;  // same row order
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* out = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &out, nullptr, 0);
    if (bitmap && out) std::copy(scaled.begin(), scaled.end(), static_cast<std::uint32_t*>(out));
    return bitmap;
}

UniqueImageList ImageListFromStrip(HBITMAP strip, int imageSize, int shownSize) {
    UniqueBitmap owned(strip);
    DIBSECTION dib{};
    if (!strip || imageSize <= 0 || GetObjectW(strip, sizeof(dib), &dib) != sizeof(dib)) return {};
    const BITMAP& bm = dib.dsBm;
    if (bm.bmBitsPixel != 32 || bm.bmHeight != imageSize || bm.bmWidth % imageSize != 0) return {};
    const int count = bm.bmWidth / imageSize;
    if (shownSize > 0 && shownSize != imageSize) {
        GdiFlush();  // the bits are read directly
        owned.reset(ScaledStrip(dib, imageSize, count, shownSize));
        if (!owned) return {};
        imageSize = shownSize;
    }
    UniqueImageList list(ImageList_Create(imageSize, imageSize, ILC_COLOR32, count, 0));
    if (!list || ImageList_Add(list.get(), owned.get(), nullptr) < 0) return {};
    return list;
}

}  // namespace

UniqueImageList LoadImageStrip(HINSTANCE module, int bitmapResourceId, int imageSize,
                               int shownSize) {
    auto bitmap = static_cast<HBITMAP>(LoadImageW(module, MAKEINTRESOURCEW(bitmapResourceId),
                                                  IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    return ImageListFromStrip(bitmap, imageSize, shownSize);
}

UniqueImageList LoadImageStrip(int bitmapResourceId, int imageSize, int shownSize) {
    return LoadImageStrip(GetModuleHandleW(nullptr), bitmapResourceId, imageSize, shownSize);
}

}  // namespace zandor
