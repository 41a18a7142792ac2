#include "components/ImageStrips_win.h"

#include <commctrl.h>

namespace zandor {
namespace {

// The strip must be exactly one row of square 32-bit images: anything else would cut
// the images wrongly or lose their alpha, so it yields no list at all.
UniqueImageList ImageListFromStrip(HBITMAP strip, int imageSize) {
    UniqueBitmap owned(strip);
    DIBSECTION dib{};
    if (!strip || imageSize <= 0 || GetObjectW(strip, sizeof(dib), &dib) != sizeof(dib)) return {};
    const BITMAP& bm = dib.dsBm;
    if (bm.bmBitsPixel != 32 || bm.bmHeight != imageSize || bm.bmWidth % imageSize != 0) return {};
    const int count = bm.bmWidth / imageSize;
    UniqueImageList list(ImageList_Create(imageSize, imageSize, ILC_COLOR32, count, 0));
    if (!list || ImageList_Add(list.get(), strip, nullptr) < 0) return {};
    return list;
}

}  // namespace

UniqueImageList LoadImageStrip(HINSTANCE module, int bitmapResourceId, int imageSize) {
    auto bitmap = static_cast<HBITMAP>(LoadImageW(module, MAKEINTRESOURCEW(bitmapResourceId),
                                                  IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    return ImageListFromStrip(bitmap, imageSize);
}

UniqueImageList LoadImageStrip(int bitmapResourceId, int imageSize) {
    return LoadImageStrip(GetModuleHandleW(nullptr), bitmapResourceId, imageSize);
}

}  // namespace zandor
