/*
 * Paints and hit-tests a custom tab strip window over a TabModel of seven tabs. Every setter
 * writes to the model or stores a colour, then calls Refresh, which recomputes the tab rectangles
 * in rects_ and invalidates the window. Painting and hit tests read rects_ and never measure text
 * themselves, so the layout has to be current first; Create, WM_SIZE, setting changes and
 * resolution changes all rebuild it. Sizes are given at 96 DPI, scaled to dpi_ by Px, and the
 * message font is recreated for that resolution. Painting is double-buffered, back tabs first and
 * the current tab over them. Mouse buttons are reported as 1, 2 and 4, and a left press on a tab
 * makes it current and raises Click.
 */
#include "controls/TabStrip_win.h"

#include <windowsx.h>

#include <algorithm>

#include "base/Screen_win.h"
#include "base/Twips.h"

namespace zandor {

namespace {

// Sizes at 96 DPI, scaled to the strip's resolution.
constexpr int kPicture = 16;       // pictures are drawn 16 x 16
constexpr int kPadding = 6;        // inside a tab, left and right
constexpr int kGap = 4;            // between picture and caption
constexpr int kMargin = 2;         // left of the first tab; how far a back tab stands off
constexpr int kMaxTabWidth = 240;  // longer captions end in an ellipsis
constexpr int kMinTabWidth = 28;

// Halves each channel: RGB(200, 100, 50) becomes RGB(100, 50, 25). Used for the shadow under
// captions.
COLORREF Darker(COLORREF c) { return RGB(GetRValue(c) / 2, GetGValue(c) / 2, GetBValue(c) / 2); }

void Line(HDC dc, int x1, int y1, int x2, int y2) {
    MoveToEx(dc, x1, y1, nullptr);
    LineTo(dc, x2, y2);
}

// The system's message font is sized for the system's resolution.
UniqueFont MessageFont(int dpi) {
    NONCLIENTMETRICSW metrics{sizeof(metrics)};
    if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0))
        return UniqueFont();
    LOGFONTW& font = metrics.lfMessageFont;
    // For example, a height of -12 at a system resolution of 96 becomes -18 for a strip at 144.
    font.lfHeight = MulDiv(font.lfHeight, dpi, SystemDpi());
    return UniqueFont(CreateFontIndirectW(&font));
}

}  // namespace

HWND TabStrip::Create(HWND parent, int x, int y, int width, int height, int id) {
    HWND h =
        CreateWin(L"ZandorTabStrip", 0, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, x, y, width,
                  height, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), CS_DBLCLKS);
    // Taken from the parent when creation failed, so dpi_ and font_ are set either way.
    dpi_ = DpiOfWindow(h ? h : parent);
    font_ = MessageFont(dpi_);
    if (h) Relayout();
    return h;
}

void TabStrip::SetDpi(int dpi) {
    // A non-positive resolution is ignored and the current one is kept.
    if (dpi <= 0) return;
    dpi_ = dpi;
    font_ = MessageFont(dpi_);
    Refresh();
}

int TabStrip::Px(int pixelsAt96) const { return ScaleForDpi(pixelsAt96, dpi_); }

int TabStrip::PictureSize() const { return Px(kPicture); }

void TabStrip::Refresh() {
    Relayout();
    if (hwnd()) InvalidateRect(hwnd(), nullptr, FALSE);
}

void TabStrip::SetTabCaption(int index, const std::wstring& caption) {
    model_.At(index).Caption = caption;
    Refresh();
}

void TabStrip::SetTabVisible(int index, bool visible) {
    model_.At(index).Visible = visible;
    Refresh();
}

void TabStrip::SetTabPicture(int index, HICON icon) {
    model_.At(index).Picture = {reinterpret_cast<std::uintptr_t>(icon), false};
    Refresh();
}

void TabStrip::SetTabPicture(int index, HBITMAP bitmap) {
    model_.At(index).Picture = {reinterpret_cast<std::uintptr_t>(bitmap), true};
    Refresh();
}

void TabStrip::ClearTabPicture(int index) {
    model_.At(index).Picture = {};
    Refresh();
}

void TabStrip::SetCurrentTab(int index) {
    current_ = index;
    if (hwnd()) InvalidateRect(hwnd(), nullptr, FALSE);
    // Raised on every call, even when the index has not changed, and also when the program selects
    // the tab.
    if (Click) Click();
}

int TabStrip::TabAt(POINT client) const {
    // The current tab is tried first. Hidden tabs keep empty rectangles, which PtInRect never
    // matches.
    if (current_ >= 0 && current_ < TabCount && PtInRect(&rects_[current_], client))
        return current_;
    for (int i = 0; i < static_cast<int>(rects_.size()); ++i)
        if (PtInRect(&rects_[i], client)) return i;
    return -1;
}

RECT TabStrip::TabRect(int index) const {
    if (index < 0 || index >= static_cast<int>(rects_.size())) return RECT{};
    return rects_[index];
}

int TabStrip::IdealHeight() const {
    WindowDC screen(nullptr);
    SelectIn font(screen.get(),
                  font_ ? static_cast<HGDIOBJ>(font_.get()) : GetStockObject(DEFAULT_GUI_FONT));
    TEXTMETRICW tm{};
    GetTextMetricsW(screen.get(), &tm);
    // At 96 DPI with a 16-pixel font: max(16, 16) + 4 * 2 + 2 = 26.
    return std::max<int>(tm.tmHeight, Px(kPicture)) + 4 * Px(kMargin) + 2;
}

void TabStrip::SetPlacement(int placement) {
    // Any value other than PlacementBottom gives the top placement.
    placement_ = placement == PlacementBottom ? PlacementBottom : PlacementTop;
    Refresh();
}

void TabStrip::SetTextEffect(int effect) {
    textEffect_ = effect;
    Refresh();
}

void TabStrip::SetForeColor(COLORREF colour) {
    foreColor_ = colour;
    Refresh();
}

void TabStrip::SetBackTabColor(COLORREF colour) {
    backTabColor_ = colour;
    Refresh();
}

void TabStrip::SetFrontTabColor(COLORREF colour) {
    frontTabColor_ = colour;
    Refresh();
}

void TabStrip::SetFrontTabForeColor(COLORREF colour) {
    frontTabForeColor_ = colour;
    Refresh();
}

void TabStrip::SetBackColor(COLORREF colour) {
    backColor_ = colour;
    Refresh();
}

std::vector<RECT> TabStrip::ComputeLayout(HDC dc) const {
    std::vector<RECT> rects(TabCount, RECT{});
    RECT client{};
    if (hwnd()) GetClientRect(hwnd(), &client);
    SelectIn font(dc, font_ ? static_cast<HGDIOBJ>(font_.get()) : GetStockObject(DEFAULT_GUI_FONT));

    std::vector<int> widths(TabCount, 0);
    int total = 0, shown = 0;
    for (int i = 0; i < TabCount; ++i) {
        const Tab& tab = model_.At(i);
        if (!tab.Visible) continue;
        SIZE text{};
        GetTextExtentPoint32W(dc, tab.Caption.c_str(), static_cast<int>(tab.Caption.size()), &text);
        // At 96 DPI, a 50-pixel caption with a picture gives 12 + 50 + 20 = 82, which is then
        // clamped to 28..240.
        int width = 2 * Px(kPadding) + text.cx + (tab.Picture.Empty() ? 0 : Px(kPicture + kGap));
        widths[i] = std::clamp(width, Px(kMinTabWidth), Px(kMaxTabWidth));
        total += widths[i];
        ++shown;
    }
    // Squeeze evenly when the strip is too narrow for every tab.
    const int margin = Px(kMargin);
    const int room = client.right - 2 * margin;
    if (shown > 0 && total > room) {
        // Every width above the even share is cut down to it. Six tabs totalling 600 in a
        // 404-pixel strip: room is 400, each is 66, so wider tabs become 66. The minimum width can
        // still leave the row wider than the strip.
        int each = std::max(Px(kMinTabWidth), room / shown);
        for (int& w : widths)
            if (w > each) w = each;
    }
    // Back tabs stand off the outer edge; the baseline is on the side facing the file managers.
    const bool top = placement_ == PlacementTop;
    const int tabTop = top ? margin : 0;
    // With the strip at the top, tabs start one margin below its top edge and reach its bottom;
    // with it at the bottom, they start at the top edge and stop one margin short of the bottom.
    const int tabBottom = top ? client.bottom : client.bottom - margin;
    int x = margin;
    for (int i = 0; i < TabCount; ++i) {
        if (!model_.At(i).Visible) continue;
        rects[i] = RECT{x, tabTop, x + widths[i], tabBottom};
        x += widths[i];
    }
    return rects;
}

void TabStrip::Relayout() {
    // A screen DC is enough for measuring text, and it also works before the window exists.
    WindowDC screen(nullptr);
    rects_ = ComputeLayout(screen.get());
}

void TabStrip::Paint(HDC dc, const RECT& client) const {
    UniqueBrush back(CreateSolidBrush(ResolveColour(backColor_)));
    FillRect(dc, &client, back.get());

    const bool top = placement_ == PlacementTop;
    UniquePen shadow(CreatePen(PS_SOLID, 1, GetSysColor(COLOR_3DSHADOW)));
    UniquePen light(CreatePen(PS_SOLID, 1, GetSysColor(COLOR_3DHILIGHT)));
    {
        // The baseline runs along the edge facing the file managers: a light line at the bottom
        // for a top strip, a shadow line at the top for a bottom strip.
        SelectIn pen(dc, top ? light.get() : shadow.get());
        const int y = top ? client.bottom - 1 : 0;
        Line(dc, client.left, y, client.right, y);
    }
    SelectIn font(dc, font_ ? static_cast<HGDIOBJ>(font_.get()) : GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    for (int i = 0; i < TabCount; ++i)
        if (i != current_ && model_.At(i).Visible) PaintTab(dc, i, false);
    // The current tab is painted last so that it covers its neighbours' edges.
    if (current_ >= 0 && current_ < TabCount && model_.At(current_).Visible)
        PaintTab(dc, current_, true);
}

void TabStrip::PaintTab(HDC dc, int index, bool front) const {
    const Tab& tab = model_.At(index);
    const bool top = placement_ == PlacementTop;
    RECT r = rects_[index];
    // Hidden tabs, and tabs squeezed to nothing, are skipped.
    if (IsRectEmpty(&r)) return;
    if (front) {
        // The front tab stands out to the outer edge and covers the baseline.
        InflateRect(&r, 1, 0);
        if (top)
            r.top -= Px(kMargin);
        else
            r.bottom += Px(kMargin);
    } else if (top) {
        // Back tabs give up one pixel on the baseline side, so the baseline stays visible under
        // them. At 96 DPI at the top, {10, 2, 90, 26} becomes {10, 2, 90, 25}, while a front tab
        // grows to {9, 0, 91, 26}.
        r.bottom -= 1;
    } else {
        r.top += 1;
    }

    UniqueBrush fill(CreateSolidBrush(ResolveColour(front ? frontTabColor_ : backTabColor_)));
    FillRect(dc, &r, fill.get());
    UniquePen light(CreatePen(PS_SOLID, 1, GetSysColor(COLOR_3DHILIGHT)));
    UniquePen shadow(CreatePen(PS_SOLID, 1, GetSysColor(COLOR_3DSHADOW)));
    {
        SelectIn pen(dc, light.get());
        // Light left edge (and top edge when at the top), shadow right edge (and bottom edge when
        // at the bottom), giving a raised look. No edge is drawn on the baseline side.
        Line(dc, r.left, top ? r.bottom : r.top, r.left, top ? r.top : r.bottom - 1);
        if (top) Line(dc, r.left, r.top, r.right - 1, r.top);
    }
    {
        SelectIn pen(dc, shadow.get());
        Line(dc, r.right - 1, r.top, r.right - 1, top ? r.bottom : r.bottom - 1);
        if (!top) Line(dc, r.left, r.bottom - 1, r.right, r.bottom - 1);
    }

    RECT inner{r.left + Px(kPadding), r.top, r.right - Px(kPadding), r.bottom};
    if (!tab.Picture.Empty()) {
        const int size = PictureSize();
        // The picture is centred vertically in the tab.
        const int y = inner.top + (inner.bottom - inner.top - size) / 2;
        PaintPicture(dc, tab.Picture, inner.left, y);
        inner.left += size + Px(kGap);
    }
    // Nothing is left for the caption once the picture and padding are taken.
    if (inner.right <= inner.left) return;
    // DT_NOPREFIX shows ampersands as they are, not as mnemonic underlines.
    const UINT format = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX;
    const COLORREF textColour = ResolveColour(front ? frontTabForeColor_ : foreColor_);
    // The shadow is drawn one pixel right and down, in a darker shade of the tab's fill, and the
    // caption is then drawn over it.
    if (textEffect_ == TextEffectShadow) {
        RECT offset = inner;
        OffsetRect(&offset, 1, 1);
        SetTextColor(dc, Darker(ResolveColour(front ? frontTabColor_ : backTabColor_)));
        DrawTextW(dc, tab.Caption.c_str(), static_cast<int>(tab.Caption.size()), &offset, format);
    }
    SetTextColor(dc, textColour);
    DrawTextW(dc, tab.Caption.c_str(), static_cast<int>(tab.Caption.size()), &inner, format);
}

// The whole picture is fitted into the square, whatever its own size: a file manager's
// bitmap can be larger than the square at a high resolution.
void TabStrip::PaintPicture(HDC dc, const TabPicture& picture, int x, int y) const {
    const int size = PictureSize();
    if (!picture.IsBitmap) {
        // Icons are scaled to the square by DrawIconEx.
        DrawIconEx(dc, x, y, reinterpret_cast<HICON>(picture.Handle), size, size, 0, nullptr,
                   DI_NORMAL);
        return;
    }
    HBITMAP bitmap = reinterpret_cast<HBITMAP>(picture.Handle);
    BITMAP info{};
    if (!GetObjectW(bitmap, sizeof(info), &info)) return;
    MemoryDC source(dc);
    SelectIn selected(source.get(), bitmap);
    SetStretchBltMode(dc, HALFTONE);
    // The whole bitmap is stretched into the square: a 32 x 32 bitmap is drawn at 16 x 16 at 96
    // DPI, and HALFTONE smooths the reduction.
    StretchBlt(dc, x, y, size, size, source.get(), 0, 0, info.bmWidth, info.bmHeight, SRCCOPY);
}

void TabStrip::OnPaint() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd(), &ps);
    RECT client;
    GetClientRect(hwnd(), &client);
    MemoryDC buffer(dc);
    // At least 1 x 1, so that an empty client area still gets a bitmap. If the buffer cannot be
    // made, painting goes straight to the window DC.
    UniqueBitmap surface(CreateCompatibleBitmap(dc, std::max<int>(client.right, 1),
                                                std::max<int>(client.bottom, 1)));
    if (buffer.get() && surface) {
        SelectIn selected(buffer.get(), surface.get());
        Paint(buffer.get(), client);
        BitBlt(dc, 0, 0, client.right, client.bottom, buffer.get(), 0, 0, SRCCOPY);
    } else {
        Paint(dc, client);
    }
    EndPaint(hwnd(), &ps);
}

void TabStrip::OnButton(int button, bool down, LPARAM lp) {
    const int x = GET_X_LPARAM(lp), y = GET_Y_LPARAM(lp);
    if (!down) {
        if (MouseUp) MouseUp(button, x, y);
        return;
    }
    if (MouseDown) MouseDown(button, x, y);
    if (button != 1) return;
    const int index = TabAt(POINT{x, y});
    if (index >= 0) SetCurrentTab(index);
}

LRESULT TabStrip::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_PAINT: OnPaint(); return 0;
        // Paint fills the whole client area itself, so skipping the erase avoids a flash of
        // background.
        case WM_ERASEBKGND: return 1;
        case WM_PRINTCLIENT: {
            RECT client;
            GetClientRect(hwnd(), &client);
            // Draws into the supplied DC with no buffering.
            Paint(reinterpret_cast<HDC>(wp), client);
            return 0;
        }
        case WM_SIZE: Refresh(); return 0;
        case WM_SETTINGCHANGE:
            font_ = MessageFont(dpi_);
            Refresh();
            // Falls through to Default as well, so the default handling still sees the change.
            break;
        case kDpiChangedAfterParent: SetDpi(DpiOfWindow(hwnd())); return 0;
        case WM_LBUTTONDOWN: OnButton(1, true, lp); return 0;
        case WM_LBUTTONUP: OnButton(1, false, lp); return 0;
        // With CS_DBLCLKS, the second press arrives here and not as WM_LBUTTONDOWN, so it only
        // raises DblClick; the first press has already selected the tab.
        case WM_LBUTTONDBLCLK:
            if (DblClick) DblClick();
            return 0;
        case WM_RBUTTONDOWN: OnButton(2, true, lp); return 0;
        case WM_RBUTTONUP: OnButton(2, false, lp); return 0;
        case WM_MBUTTONDOWN: OnButton(4, true, lp); return 0;
        case WM_MBUTTONUP: OnButton(4, false, lp); return 0;
    }
    return Default(msg, wp, lp);
}

}  // namespace zandor
