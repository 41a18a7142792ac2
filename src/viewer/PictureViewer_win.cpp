/*
 * Shows pictures in a PictureBox inside the pane. Load parks the box and passes the path to a
 * PictureDecoder, which posts kDecodedMessage to the pane when done. OnPaneMessage takes the
 * matching outcome, places the box with PlacePicture under the auto-size setting, and reports
 * through OnDecoded. A mouse press records the grab point in twips, and the release moves the box.
 */
#include "viewer/PictureViewer_win.h"

// GDI+ wants min and max.
#include <algorithm>
namespace Gdiplus {
using std::max;
using std::min;
}  // namespace Gdiplus
#include <gdiplus.h>

#include "base/Screen_win.h"

namespace zandor {

PictureViewer::PictureViewer(const PaneArea& area, IViewerHost& host)
    : area_(area), host_(host), decoder_(area.hwnd(), kDecodedMessage, false) {}

bool PictureViewer::Create(int id) {
    if (!box_.Create(area_.hwnd(), id)) return false;
    box_.SetBackColour(ResolveColour(host_.CurrentViewerSettings().backColour));
    box_.OnMouseDown = [this](POINT p) {
        grabX_ = area_.ToTwipsX(p.x);
        grabY_ = area_.ToTwipsY(p.y);
    };
    box_.OnMouseUp = [this](POINT p) { OnDropped(p); };
    Park();
    return true;
}

IViewer::Loaded PictureViewer::Load(const std::wstring& path) {
    Park();
    // The request number is kept so that the answering message can be matched.
    request_ = decoder_.Start(path);
    return Loaded::Later;
}

void PictureViewer::Retire() {
    // Cancelling makes a late message for the dropped request fail in Take.
    decoder_.Cancel();
    Park();
}

bool PictureViewer::OnPaneMessage(UINT msg, WPARAM wp, LPARAM, LRESULT& result) {
    if (msg != kDecodedMessage) return false;
    result = 0;
    std::unique_ptr<Gdiplus::Image> picture;
    // A stale message is still this viewer's, so it is swallowed with no effect.
    if (static_cast<uint64_t>(wp) != request_ || !decoder_.Take(request_, picture)) return true;
    if (!picture) {
        box_.Clear();
        Park();
        if (OnDecoded) OnDecoded(false);
        return true;
    }
    box_.SetImage(std::move(picture));
    const SIZE px = box_.NaturalSize();
    const PicturePlace place =
        PlacePicture(area_.ToTwipsX(px.cx), area_.ToTwipsY(px.cy), area_.Width(), area_.Height(),
                     host_.CurrentViewerSettings().autoSizeImages);
    area_.Place(box_.hwnd(), place.box);
    if (OnDecoded) OnDecoded(true);
    return true;
}

void PictureViewer::SetBackColour(COLORREF colour) {
    box_.SetBackColour(colour);
    InvalidateRect(box_.hwnd(), nullptr, TRUE);
}

// Dropped on the picture itself or on the pane, the picture moves by where it was grabbed;
// dropped outside the pane, it stays.
void PictureViewer::OnDropped(POINT pictureClient) {
    RECT box{};
    GetWindowRect(box_.hwnd(), &box);
    // The box's rectangle is mapped into pane coordinates for DropOnPicture.
    MapWindowPoints(nullptr, area_.hwnd(), reinterpret_cast<POINT*>(&box), 2);
    RECT client{};
    GetClientRect(box_.hwnd(), &client);
    DropPoint to{};
    if (PtInRect(&client, pictureClient)) {
        to = DropOnPicture(area_.ToTwipsX(box.left), area_.ToTwipsY(box.top),
                           area_.ToTwipsX(pictureClient.x), area_.ToTwipsY(pictureClient.y), grabX_,
                           grabY_);
    } else {
        POINT onPane = pictureClient;
        MapWindowPoints(box_.hwnd(), area_.hwnd(), &onPane, 1);
        RECT paneRect{};
        GetClientRect(area_.hwnd(), &paneRect);
        // A release outside the pane leaves the picture where it was.
        if (!PtInRect(&paneRect, onPane)) return;
        to = DropOnPane(area_.ToTwipsX(onPane.x), area_.ToTwipsY(onPane.y), grabX_, grabY_);
    }
    SetWindowPos(box_.hwnd(), nullptr, area_.ToPixelsX(to.left), area_.ToPixelsY(to.top), 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace zandor
