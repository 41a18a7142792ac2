/*
 * Shows a GIF decoded away from the window. Load starts a decode and answers Later. The decoder
 * then posts kDecodedMessage to the pane with the request number. OnPaneMessage takes the picture
 * and either shows and animates it at its natural size, or clears and parks the box on failure.
 * Either way it reports the outcome through OnDecoded.
 */
#include "viewer/GifViewer_win.h"

// GDI+ wants min and max.
#include <algorithm>
namespace Gdiplus {
using std::max;
using std::min;
}  // namespace Gdiplus
#include <gdiplus.h>

namespace zandor {

GifViewer::GifViewer(const PaneArea& area)
    : area_(area), decoder_(area.hwnd(), kDecodedMessage, true) {}

bool GifViewer::Create(int id, COLORREF back) {
    if (!box_.Create(area_.hwnd(), id)) return false;
    box_.SetBackColour(back);
    Park();
    return true;
}

IViewer::Loaded GifViewer::Load(const std::wstring& path) {
    box_.SetAnimate(false);
    request_ = decoder_.Start(path);
    return Loaded::Later;
}

void GifViewer::Retire() {
    decoder_.Cancel();
    box_.SetAnimate(false);
    Park();
}

bool GifViewer::OnPaneMessage(UINT msg, WPARAM wp, LPARAM, LRESULT& result) {
    if (msg != kDecodedMessage) return false;
    result = 0;
    std::unique_ptr<Gdiplus::Image> picture;
    // A message whose number is not the latest request belongs to an older or cancelled decode and
    // is dropped. Returning true still marks it as handled.
    if (static_cast<uint64_t>(wp) != request_ || !decoder_.Take(request_, picture)) return true;
    if (!picture) {
        box_.Clear();
        Park();
        if (OnDecoded) OnDecoded(false);
        return true;
    }
    box_.SetImage(std::move(picture));
    box_.SetAnimate(true);
    const SIZE px = box_.NaturalSize();
    area_.Place(box_.hwnd(), PlacePicture(area_.ToTwipsX(px.cx), area_.ToTwipsY(px.cy),
                                          area_.Width(), area_.Height(), false)
                                 .box);
    if (OnDecoded) OnDecoded(true);
    return true;
}

void GifViewer::SetBackColour(COLORREF colour) {
    box_.SetBackColour(colour);
    InvalidateRect(box_.hwnd(), nullptr, TRUE);
}

}  // namespace zandor
