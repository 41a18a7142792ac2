/*
 * Converts the pane's client area between pixels and twips, places and parks viewer controls, and
 * provides the viewers' shared message box and error text. PaneArea reads twips-per-pixel for each
 * axis from the pane when it is built, and SetDpi replaces both at once. Width, Height, Place,
 * Park and IsParked all convert through those stored factors, so they agree only while the factors
 * match the pane's real resolution. ShowViewerMessage calls whatever function ViewerMessageBox
 * currently holds, with the pane's top-level window as owner.
 */
#include "viewer/Viewer_win.h"

#include <algorithm>

#include "base/Screen_win.h"
#include "base/Twips.h"

namespace zandor {

namespace {

// A child window's rectangle in its parent's client pixels.
RECT PlaceInParent(HWND control) {
    // A window that cannot be queried leaves the rectangle all zeros.
    RECT r{};
    GetWindowRect(control, &r);
    // The source window is null, so the rectangle is taken as screen coordinates; passing it as
    // two POINTs converts both corners into the parent's client coordinates.
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

}  // namespace

PaneArea::PaneArea(HWND pane)
    : pane_(pane), tppX_(zandor::TwipsPerPixelX(pane)), tppY_(zandor::TwipsPerPixelY(pane)) {}

// One dpi value gives one factor, so both axes get the same one even if they were read differently
// at construction.
void PaneArea::SetDpi(int dpi) { tppX_ = tppY_ = TwipsPerPixelForDpi(dpi); }

long PaneArea::Width() const {
    RECT rc{};
    GetClientRect(pane_, &rc);
    // Client rectangles start at 0,0, so right is the width in pixels.
    return ToTwipsX(rc.right);
}

long PaneArea::Height() const {
    RECT rc{};
    GetClientRect(pane_, &rc);
    return ToTwipsY(rc.bottom);
}

long PaneArea::ToTwipsX(int pixels) const {
    return static_cast<long>(PixelsToTwips(pixels, tppX_));
}
long PaneArea::ToTwipsY(int pixels) const {
    return static_cast<long>(PixelsToTwips(pixels, tppY_));
}
int PaneArea::ToPixelsX(long twips) const { return TwipsToPixels(twips, tppX_); }
int PaneArea::ToPixelsY(long twips) const { return TwipsToPixels(twips, tppY_); }

void PaneArea::Place(HWND control, const TwipsBox& box) const {
    // Negative widths and heights are clamped to 0, so SetWindowPos never gets a negative size;
    // HWND_TOP raises the placed control above its parked siblings.
    SetWindowPos(control, HWND_TOP, ToPixelsX(box.left), ToPixelsY(box.top),
                 ToPixelsX(std::max(box.width, 0L)), ToPixelsY(std::max(box.height, 0L)),
                 SWP_NOACTIVATE | SWP_NOCOPYBITS);
}

void PaneArea::Park(HWND control) const {
    if (!control) return;
    // Only the left edge moves, to the parked place in pixels; the current top, size and z-order
    // stay as they are.
    SetWindowPos(control, nullptr, ToPixelsX(kParkedLeft), PlaceInParent(control).top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

bool PaneArea::IsParked(HWND control) const {
    // This is an exact pixel comparison, so a control moved even one pixel away from the parked
    // place counts as not parked.
    return PlaceInParent(control).left == ToPixelsX(kParkedLeft);
}

ViewerMessageBoxFn& ViewerMessageBox() {
    // A function-local static is set up once, on first use; a test assigns a new function through
    // the returned reference.
    static ViewerMessageBoxFn box = [](HWND owner, const std::wstring& text,
                                       const std::wstring& title, UINT type) {
        return MessageBoxW(owner, text.c_str(), title.c_str(), type);
    };
    return box;
}

int ShowViewerMessage(HWND pane, const std::wstring& text, const std::wstring& title, UINT type) {
    // A null pane shows the box with no owner.
    return ViewerMessageBox()(pane ? GetAncestor(pane, GA_ROOT) : nullptr, text, title, type);
}

std::wstring ErrorText(DWORD error) {
    wchar_t* buffer = nullptr;
    const DWORD n = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    // FormatMessageW returns the count of characters without the terminating null; on failure it
    // returns 0 and the text stays empty.
    std::wstring text = n && buffer ? std::wstring(buffer, n) : std::wstring();
    if (buffer) LocalFree(buffer);
    // System messages end in a line break and may end in spaces, so these are trimmed.
    while (!text.empty() && (text.back() == L'\r' || text.back() == L'\n' || text.back() == L' '))
        text.pop_back();
    // A code with no system description still yields a message, for example code 12345 gives
    // "Error 12345".
    if (text.empty()) text = L"Error " + std::to_wstring(error);
    return text;
}

}  // namespace zandor
