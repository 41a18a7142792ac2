/*
 * Shows a file as an embedded OLE object inside an owner-drawn static child, with a vertical and a
 * horizontal scroll-bar control along the pane edges. Create makes the three children and parks
 * them. Load lays them out, resets both bars, creates the object over a temporary compound storage
 * and sizes the container to the object's extent. WM_DRAWITEM paints the background and then the
 * object, and scroll messages move the container inside the pane. Retire closes the object before
 * it releases the storage.
 */
#include "viewer/OleViewer_win.h"

#include <commctrl.h>

#include <algorithm>

namespace zandor {

namespace {

constexpr int kOleId = 208, kVBarId = 209, kHBarId = 210;
// Both bars share the range 0..32767, a page of 4000 and a line step of 200; SB_BOTTOM jumps to
// the maximum.
constexpr int kOleScrollMax = 32767, kOleLargeChange = 4000, kOleSmallChange = 200;

}  // namespace

OleViewer::OleViewer(const PaneArea& area) : area_(area) {}

OleViewer::~OleViewer() { Retire(); }

bool OleViewer::Create(COLORREF back) {
    backBrush_.reset(CreateSolidBrush(back));
    HINSTANCE inst = GetModuleHandleW(nullptr);
    auto child = [&](const wchar_t* cls, DWORD style, int id) {
        return CreateWindowExW(0, cls, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | style, 0, 0,
                               0, 0, area_.hwnd(),
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), inst, nullptr);
    };
    oleFV_ = child(WC_STATICW, SS_OWNERDRAW, kOleId);
    vScroll_ = child(WC_SCROLLBARW, SBS_VERT, kVBarId);
    hScroll_ = child(WC_SCROLLBARW, SBS_HORZ, kHBarId);
    if (!oleFV_ || !vScroll_ || !hScroll_) return false;
    Park();
    return true;
}

OleLayout OleViewer::Layout() const {
    return LayoutOle(area_.Width(), area_.Height(), area_.ToTwipsX(GetSystemMetrics(SM_CXVSCROLL)),
                     area_.ToTwipsY(GetSystemMetrics(SM_CYHSCROLL)));
}

void OleViewer::PlaceBars(const OleLayout& layout) {
    area_.Place(vScroll_, layout.vertical);
    area_.Place(hScroll_, layout.horizontal);
}

IViewer::Loaded OleViewer::Load(const std::wstring& path) {
    const OleLayout layout = Layout();
    area_.Place(oleFV_, layout.object);
    PlaceBars(layout);
    // The fields are size, mask, nMin 0, nMax 32767, nPage 4000 and nPos 0, so each load puts both
    // bars back at the start.
    SCROLLINFO si{sizeof(si), SIF_RANGE | SIF_PAGE | SIF_POS, 0, kOleScrollMax, kOleLargeChange, 0,
                  0};
    SetScrollInfo(vScroll_, SB_CTL, &si, TRUE);
    SetScrollInfo(hScroll_, SB_CTL, &si, TRUE);
    ShowWindow(vScroll_, SW_SHOW);
    ShowWindow(hScroll_, SW_SHOW);

    ComPtr<IStorage> storage;
    // A null name makes a temporary docfile, and DELETEONRELEASE removes it when the storage is
    // released; the storage is kept in storage_ beside the object it backs.
    HRESULT hr = StgCreateDocfile(
        nullptr, STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_CREATE | STGM_DELETEONRELEASE, 0,
        storage.put());
    ComPtr<IOleObject> object;
    if (SUCCEEDED(hr))
        hr = OleCreateFromFile(CLSID_NULL, path.c_str(), IID_IOleObject, OLERENDER_DRAW, nullptr,
                               nullptr, storage.get(), object.put_void());
    if (FAILED(hr) || !object) {
        // A success code with no object still needs a failure code for the message, so E_FAIL
        // stands in.
        if (SUCCEEDED(hr)) hr = E_FAIL;
        Park();
        ShowViewerMessage(area_.hwnd(),
                          L"MS Error Number: " + std::to_wstring(static_cast<long>(hr)) + L"\r\n" +
                              L"Description: " + ErrorText(static_cast<DWORD>(hr)),
                          L"", MB_OK | MB_ICONERROR);
        return Loaded::Failed;
    }
    // The container sizes itself to its object.
    SIZEL himetric{};
    // The extent is in HIMETRIC (0.01 mm, 2540 per inch): 10000 wide at 96 dpi gives MulDiv(10000,
    // 96, 2540) = 378 pixels.
    if (SUCCEEDED(object->GetExtent(DVASPECT_CONTENT, &himetric))) {
        WindowDC screen(nullptr);
        SetWindowPos(oleFV_, nullptr, 0, 0,
                     MulDiv(himetric.cx, GetDeviceCaps(screen.get(), LOGPIXELSX), 2540),
                     MulDiv(himetric.cy, GetDeviceCaps(screen.get(), LOGPIXELSY), 2540),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    ole_ = std::move(object);
    storage_ = std::move(storage);
    InvalidateRect(oleFV_, nullptr, TRUE);
    return Loaded::Shown;
}

void OleViewer::Place() {
    // Moves the object back to the pane's client origin with its size kept, which undoes any
    // scroll offset.
    SetWindowPos(oleFV_, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    PlaceBars(Layout());
}

void OleViewer::Park() {
    area_.Park(oleFV_);
    ShowWindow(vScroll_, SW_HIDE);
    ShowWindow(hScroll_, SW_HIDE);
}

void OleViewer::Retire() {
    if (ole_) {
        // The object is closed without saving and released before the storage it was created in.
        ole_->Close(OLECLOSE_NOSAVE);
        ole_.reset();
    }
    storage_.reset();
    // Also runs from the destructor, when the child windows may already be gone with their parent.
    if (oleFV_ && IsWindow(oleFV_)) Park();
}

void OleViewer::SetBackColour(COLORREF colour) {
    backBrush_.reset(CreateSolidBrush(colour));
    InvalidateRect(oleFV_, nullptr, TRUE);
}

void OleViewer::OnScroll(HWND bar, int code) {
    // SIF_ALL fills nTrackPos, which the thumb codes need.
    SCROLLINFO si{sizeof(si), SIF_ALL};
    GetScrollInfo(bar, SB_CTL, &si);
    int value = si.nPos;
    switch (code) {
        case SB_LINEUP: value -= kOleSmallChange; break;
        case SB_LINEDOWN: value += kOleSmallChange; break;
        case SB_PAGEUP: value -= kOleLargeChange; break;
        case SB_PAGEDOWN: value += kOleLargeChange; break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: value = si.nTrackPos; break;
        case SB_TOP: value = 0; break;
        case SB_BOTTOM: value = kOleScrollMax; break;
        default: return;
    }
    // The new position is clamped, e.g. 32000 plus a page of 4000 gives 36000, clamped to 32767.
    value = std::clamp(value, 0, kOleScrollMax);
    // Only the position and page are set; the zero range fields are ignored under this mask.
    SCROLLINFO set{sizeof(set), SIF_POS | SIF_PAGE, 0, 0, kOleLargeChange, value, 0};
    SetScrollInfo(bar, SB_CTL, &set, TRUE);
    RECT r{};
    GetWindowRect(oleFV_, &r);
    // The container's current rectangle is mapped into pane coordinates, so only the scrolled axis
    // changes below and the other keeps its offset.
    MapWindowPoints(nullptr, area_.hwnd(), reinterpret_cast<POINT*>(&r), 2);
    if (bar == vScroll_) {
        const long top = OleScrollOffset(value, kOleScrollMax, r.bottom - r.top);
        SetWindowPos(oleFV_, nullptr, r.left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    } else {
        const long left = OleScrollOffset(value, kOleScrollMax, r.right - r.left);
        SetWindowPos(oleFV_, nullptr, left, r.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    }
}

bool OleViewer::OnPaneMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
    result = 0;
    switch (msg) {
        case WM_VSCROLL:
        case WM_HSCROLL:
            // The pane forwards every scroll message; lParam names the bar, and messages from
            // other bars are left to other handlers.
            if (reinterpret_cast<HWND>(lp) != vScroll_ && reinterpret_cast<HWND>(lp) != hScroll_)
                return false;
            OnScroll(reinterpret_cast<HWND>(lp), LOWORD(wp));
            return true;
        case WM_DRAWITEM: {
            const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lp);
            if (item->hwndItem != oleFV_) return false;
            // The background is filled first, so with no object loaded only the back colour shows;
            // the object is drawn scaled into the item rectangle.
            FillRect(item->hDC, &item->rcItem, backBrush_.get());
            if (ole_) OleDraw(ole_.get(), DVASPECT_CONTENT, item->hDC, &item->rcItem);
            result = TRUE;
            return true;
        }
    }
    return false;
}

}  // namespace zandor
