/*
 * Wraps a Win32 rebar control: Create places it across the top of the parent, AddBand wraps child
 * windows in bands sized from their ideal size, one background bitmap is tiled behind every band,
 * and HandleNotify passes height changes on through HeightChanged. Bands are found by key: a
 * band's id is its key's position in keys_ plus one, and RB_IDTOINDEX turns that id into the
 * band's current index, whatever position the rebar now shows it at. Children give their ideal
 * size by answering the registered BandIdealSizeMessage; a child that answers 0 is sized from its
 * window rectangle instead. Create must come before AddBand, while SetBackgroundPicture may be
 * called at any time.
 */
#include "controls/ReBar_win.h"

#include <algorithm>

namespace zandor {

UINT BandIdealSizeMessage() {
    // A function-local static, so the message is registered on the first call only; every later
    // call returns the same id.
    static const UINT message = RegisterWindowMessageW(L"Zandor.BandIdealSize");
    return message;
}

void EraseWithParentBackground(HWND child, HDC dc) {
    HWND parent = GetParent(child);
    POINT offset{0, 0};
    MapWindowPoints(child, parent, &offset, 1);
    POINT old{};
    // Shifts the origin by the child's offset in the parent: for a child at (10, 5), the parent's
    // point (10, 5) lands on the child's (0, 0), so the parent paints its own background aligned
    // under the child.
    OffsetWindowOrgEx(dc, offset.x, offset.y, &old);
    const LRESULT erased = parent ? SendMessageW(parent, WM_ERASEBKGND, WPARAM(dc), 0) : 0;
    SetWindowOrgEx(dc, old.x, old.y, nullptr);
    // The parent returned 0, or there is no parent: the child is filled with the button face
    // colour instead.
    if (!erased) {
        RECT rc{};
        GetClientRect(child, &rc);
        FillRect(dc, &rc, GetSysColorBrush(COLOR_BTNFACE));
    }
}

namespace {

SIZE IdealSizeOf(HWND child) {
    const LRESULT answer = SendMessageW(child, BandIdealSizeMessage(), 0, 0);
    // Both halves are unsigned 16-bit values: an answer of MAKELRESULT(120, 24) gives a size of
    // 120 x 24.
    if (answer) return {LOWORD(answer), HIWORD(answer)};
    RECT rc{};
    GetWindowRect(child, &rc);
    return {rc.right - rc.left, rc.bottom - rc.top};
}

}  // namespace

cReBar::~cReBar() { Destroy(); }

bool cReBar::SetBackgroundPicture(const std::wstring& path) {
    UniqueBitmap picture(static_cast<HBITMAP>(
        LoadImageW(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE)));
    const bool loaded = static_cast<bool>(picture);
    // The bands take the new picture before the old one is freed.
    std::swap(background_, picture);
    // Without a rebar BandCount is 0, so the picture only waits in background_ for AddBand.
    for (int i = 0; i < BandCount(); ++i) ApplyBackground(i);
    return loaded;
}

bool cReBar::Create(HWND parent) {
    rebar_.reset(CreateWindowExW(WS_EX_TOOLWINDOW, REBARCLASSNAMEW, nullptr,
                                 WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN |
                                     RBS_VARHEIGHT | RBS_BANDBORDERS | CCS_NODIVIDER | CCS_TOP,
                                 0, 0, 0, 0, parent, nullptr, GetModuleHandleW(nullptr), nullptr));
    if (!rebar_) return false;
    REBARINFO info{sizeof(info)};
    SendMessageW(rebar_.get(), RB_SETBARINFO, 0, LPARAM(&info));
    SizeToParent();
    return true;
}

bool cReBar::AddBand(HWND child, const std::wstring& key, const std::wstring& text, bool gripper,
                     bool sameRow) {
    if (!rebar_ || !child) return false;
    const SIZE ideal = IdealSizeOf(child);
    // A copy, because lpText takes a non-const pointer.
    std::wstring bandText = text;
    REBARBANDINFOW band{};
    band.cbSize = sizeof(band);
    band.fMask = RBBIM_STYLE | RBBIM_CHILD | RBBIM_CHILDSIZE | RBBIM_SIZE | RBBIM_IDEALSIZE |
                 RBBIM_ID | RBBIM_TEXT;
    band.fStyle = (gripper ? RBBS_GRIPPERALWAYS : RBBS_NOGRIPPER) | (sameRow ? 0 : RBBS_BREAK);
    band.lpText = bandText.data();
    band.hwndChild = child;
    band.cxMinChild = 0;
    // cxMinChild 0 lets the band shrink to nothing across, while its height never drops below the
    // child's ideal height.
    band.cyMinChild = static_cast<UINT>(ideal.cy);
    band.cx = static_cast<UINT>(ideal.cx);
    band.cxIdeal = static_cast<UINT>(ideal.cx);
    // keys_ grows only after a successful insert, so ids run 1, 2, 3... in step with keys_. A
    // failed insert records no key.
    band.wID = static_cast<UINT>(keys_.size() + 1);
    // WPARAM(-1) appends the band at the end.
    if (!SendMessageW(rebar_.get(), RB_INSERTBANDW, WPARAM(-1), LPARAM(&band))) return false;
    keys_.push_back(key);
    ApplyBackground(BandCount() - 1);
    return true;
}

void cReBar::RefreshBandSizes() {
    for (int i = 0; i < BandCount(); ++i) {
        REBARBANDINFOW band{};
        band.cbSize = sizeof(band);
        band.fMask = RBBIM_CHILD;
        if (!SendMessageW(rebar_.get(), RB_GETBANDINFOW, i, LPARAM(&band)) || !band.hwndChild)
            continue;
        const SIZE ideal = IdealSizeOf(band.hwndChild);
        // The band's current width (cx) is left untouched; only its minimum height and ideal width
        // are replaced.
        band.fMask = RBBIM_CHILDSIZE | RBBIM_IDEALSIZE;
        band.cxMinChild = 0;
        band.cyMinChild = static_cast<UINT>(ideal.cy);
        band.cxIdeal = static_cast<UINT>(ideal.cx);
        SendMessageW(rebar_.get(), RB_SETBANDINFOW, i, LPARAM(&band));
    }
}

void cReBar::ApplyBackground(int index) {
    REBARBANDINFOW band{};
    band.cbSize = sizeof(band);
    band.fMask = RBBIM_BACKGROUND;
    band.hbmBack = background_.get();
    SendMessageW(rebar_.get(), RB_SETBANDINFOW, WPARAM(index), LPARAM(&band));
}

int cReBar::BandIndex(std::wstring_view key) const {
    if (!rebar_) return -1;
    const auto found = std::find(keys_.begin(), keys_.end(), key);
    if (found == keys_.end()) return -1;
    const WPARAM id = WPARAM(found - keys_.begin() + 1);
    // The bands may no longer be in insertion order, so the id is translated rather than used as
    // an index.
    return static_cast<int>(SendMessageW(rebar_.get(), RB_IDTOINDEX, id, 0));
}

int cReBar::BandCount() const {
    return rebar_ ? static_cast<int>(SendMessageW(rebar_.get(), RB_GETBANDCOUNT, 0, 0)) : 0;
}

void cReBar::ToggleBand(int index) {
    if (index < 0 || index >= BandCount()) return;
    REBARBANDINFOW band{};
    band.cbSize = sizeof(band);
    band.fMask = RBBIM_IDEALSIZE;
    SendMessageW(rebar_.get(), RB_GETBANDINFOW, WPARAM(index), LPARAM(&band));
    RECT rc{};
    SendMessageW(rebar_.get(), RB_GETRECT, WPARAM(index), LPARAM(&rc));
    // Compares the shown width with the ideal width. With an ideal width of 200, a band shown 150
    // wide is maximised, and one shown 200 or wider is minimised.
    if (rc.right - rc.left < static_cast<LONG>(band.cxIdeal))
        SendMessageW(rebar_.get(), RB_MAXIMIZEBAND, WPARAM(index), TRUE);
    else
        SendMessageW(rebar_.get(), RB_MINIMIZEBAND, WPARAM(index), 0);
}

void cReBar::SizeToParent() {
    if (!rebar_) return;
    RECT parent{};
    GetClientRect(GetParent(rebar_.get()), &parent);
    // Only the width follows the parent; the current height is kept.
    SetWindowPos(rebar_.get(), nullptr, 0, 0, parent.right, Height(),
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

int cReBar::Height() const {
    if (!rebar_) return 0;
    RECT rc{};
    GetWindowRect(rebar_.get(), &rc);
    return rc.bottom - rc.top;
}

bool cReBar::HandleNotify(NMHDR* hdr, LRESULT& result) {
    if (!rebar_ || !hdr || hdr->hwndFrom != rebar_.get()) return false;
    // Every notification from the rebar counts as handled and answers 0, but only RBN_HEIGHTCHANGE
    // raises HeightChanged.
    result = 0;
    if (hdr->code == RBN_HEIGHTCHANGE && HeightChanged) HeightChanged(Height());
    return true;
}

void cReBar::RemoveAllBands() {
    // Deletes index 0 repeatedly, once per band, so the remaining bands never shift out of reach.
    for (int n = BandCount(); n > 0; --n) SendMessageW(rebar_.get(), RB_DELETEBAND, 0, 0);
    keys_.clear();
}

void cReBar::Destroy() {
    // Destroying the window takes its bands with it. keys_ is cleared so that ids start at 1 again
    // after a new Create, while background_ is kept for it.
    rebar_.reset();
    keys_.clear();
}

}  // namespace zandor
