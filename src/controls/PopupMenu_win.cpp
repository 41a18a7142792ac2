/*
 * Presents a PopupMenuModel as Windows popup menus whose items are all owner-drawn. AddItem
 * records in placements_, in the model's order, each item's HMENU and position, creating a
 * parent's submenu on its first child; every setter changes the model and then ApplyState copies
 * it into the Windows item. Track subclasses the message window while TrackPopupMenuEx runs, so
 * measuring, drawing and mnemonic keys reach HandleOwnerMessage. Command ids map back to indexes
 * by subtracting this instance's id base.
 */
#include "controls/PopupMenu_win.h"

#include <algorithm>
#include <array>
#include <cwctype>

#include "base/Screen_win.h"
#include "base/Twips.h"

namespace zandor {

namespace {

// Command ids are 16 bits; each live instance takes one block of ids.
constexpr int kIdBlock = 0x1000;
// Blocks 1 to 15 give bases 0x1000 to 0xF000, all within 16 bits; base 0 is never handed out.
constexpr int kIdBlocks = 15;
// Shared by every instance; true marks a block held by a live menu.
std::array<bool, kIdBlocks> g_usedIdBlocks{};

int TakeIdBase() {
    for (int i = 0; i < kIdBlocks; ++i) {
        if (!g_usedIdBlocks[i]) {
            g_usedIdBlocks[i] = true;
            // The first free block i gives base (i + 1) times 0x1000: a first menu gets 0x1000, a
            // second one alive at the same time gets 0x2000.
            return (i + 1) * kIdBlock;
        }
    }
    return kIdBlocks * kIdBlock;  // more menus than blocks: share the last one
}

void ReleaseIdBase(int base) {
    // The inverse of TakeIdBase: base 0x2000 frees block 1.
    const int block = base / kIdBlock - 1;
    if (block >= 0 && block < kIdBlocks) g_usedIdBlocks[block] = false;
}

// Sizes at 96 DPI.
constexpr int kIconSize = 16;
// A 16-pixel icon plus 8 pixels of padding; Measures scales the padding apart from the icon, whose
// size may come from the image list.
constexpr int kIconColumn = kIconSize + 8;
constexpr int kTextGap = 6;
constexpr int kShortcutGap = 24;
constexpr int kArrowColumn = 16;
constexpr int kSeparatorHeight = 7;

std::wstring LabelOf(std::wstring_view caption) {
    const auto tab = caption.find(L'\t');
    // Text before the first tab, or all of it when there is none: "Open\tCtrl+O" gives "Open".
    return std::wstring(caption.substr(0, tab));
}

std::wstring ShortcutOf(std::wstring_view caption) {
    const auto tab = caption.find(L'\t');
    // The part after the first tab, "Ctrl+O" in the example above; empty when there is no tab.
    return tab == std::wstring_view::npos ? std::wstring() : std::wstring(caption.substr(tab + 1));
}

SIZE TextSize(HDC dc, HFONT font, const std::wstring& text, UINT format) {
    SelectIn select(dc, font);
    RECT r{0, 0, 0, 0};
    // An empty string is measured as one space so its height is still a line, while its width is
    // reported as 0.
    DrawTextW(dc, text.empty() ? L" " : text.c_str(), -1, &r, format | DT_CALCRECT | DT_SINGLELINE);
    return {text.empty() ? 0 : r.right - r.left, r.bottom - r.top};
}

}  // namespace

// Root menu and id block are taken before any item exists; fonts start at the system resolution
// until SetOwner names a window on another.
PopupMenu::PopupMenu() : root_(CreatePopupMenu()), idBase_(TakeIdBase()) { SetDpi(SystemDpi()); }

void PopupMenu::SetOwner(HWND owner) {
    owner_ = owner;
    const int dpi = DpiOfWindow(owner);
    if (dpi != dpi_) SetDpi(dpi);
}

// The system's menu font is sized for the system's resolution.
void PopupMenu::SetDpi(int dpi) {
    if (dpi <= 0) return;
    dpi_ = dpi;
    NONCLIENTMETRICSW ncm{};
    ncm.cbSize = sizeof(ncm);
    // If the metrics cannot be read, the resolution is recorded but the fonts stay as they were.
    if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(ncm), &ncm, 0)) return;
    // Scales the system's font height to the target: with a system DPI of 96, a height of -12
    // becomes -18 at 144 DPI.
    ncm.lfMenuFont.lfHeight = MulDiv(ncm.lfMenuFont.lfHeight, dpi, SystemDpi());
    font_.reset(CreateFontIndirectW(&ncm.lfMenuFont));
    ncm.lfMenuFont.lfWeight = FW_BOLD;
    boldFont_.reset(CreateFontIndirectW(&ncm.lfMenuFont));
}

// The icon box fits the image list's pictures, whatever size they were made at.
PopupMenu::Metrics PopupMenu::Measures() const {
    int icon = ScaleForDpi(kIconSize, dpi_);
    int cx = 0, cy = 0;
    // An image list made for another size, such as 24-pixel pictures, sets the icon box to 24
    // instead of the scaled 16.
    if (images_ && ImageList_GetIconSize(images_, &cx, &cy) && cx > 0) icon = cx;
    const int extra = ScaleForDpi(kIconColumn - kIconSize, dpi_);
    return {icon,
            icon + extra,
            ScaleForDpi(kTextGap, dpi_),
            ScaleForDpi(kShortcutGap, dpi_),
            ScaleForDpi(kArrowColumn, dpi_),
            ScaleForDpi(kSeparatorHeight, dpi_)};
}

PopupMenu::~PopupMenu() { ReleaseIdBase(idBase_); }

bool PopupMenu::SetSidePicture(const std::wstring& path) {
    sidePicture_.reset(static_cast<HBITMAP>(
        LoadImageW(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE)));
    // Cleared first, so a failed load leaves no strip and a zero size.
    sidePictureSize_ = {};
    BITMAP bm{};
    if (sidePicture_ && GetObjectW(sidePicture_.get(), sizeof(bm), &bm) && bm.bmWidth > 0 &&
        bm.bmHeight > 0)
        sidePictureSize_ = {bm.bmWidth, bm.bmHeight};
    else
        sidePicture_.reset();
    // Items measured before must be measured again with or without the strip.
    for (int i = 1; i <= Count(); ++i) ApplyState(i);
    return static_cast<bool>(sidePicture_);
}

int PopupMenu::AddItem(const std::wstring& caption, int parent, int icon, bool checked,
                       bool enabled, const std::wstring& key) {
    const int index = model_.AddItem(caption, parent, icon, checked, enabled, key);
    // The model may have moved the item to top level, so placement uses the parent it kept, not
    // the one passed in.
    const int realParent = model_.Item(index).Parent;
    Placement place;
    place.menu = realParent ? EnsureSubMenu(realParent) : root_.get();
    // Appended after the menu's current items, so positions within one menu grow in order of
    // adding.
    place.position = static_cast<UINT>(GetMenuItemCount(place.menu));
    placements_.push_back(place);

    MENUITEMINFOW mii{sizeof(mii)};
    mii.fMask = MIIM_FTYPE | MIIM_ID | MIIM_DATA;
    mii.fType = MFT_OWNERDRAW;
    mii.wID = static_cast<UINT>(CommandId(index));
    // The id goes into the item data as well, since WM_MEASUREITEM and WM_DRAWITEM identify the
    // item by that data.
    mii.dwItemData = static_cast<ULONG_PTR>(CommandId(index));
    InsertMenuItemW(place.menu, place.position, TRUE, &mii);
    ApplyState(index);
    return index;
}

HMENU PopupMenu::EnsureSubMenu(int parent) {
    // The model only keeps a parent that precedes the child, so its placement is already recorded.
    Placement& place = placements_[parent - 1];
    if (!place.subMenu) {
        place.subMenu = CreatePopupMenu();
        MENUITEMINFOW mii{sizeof(mii)};
        mii.fMask = MIIM_SUBMENU;
        mii.hSubMenu = place.subMenu;
        // Attaches the new submenu to the parent's own item, which then opens it instead of acting
        // as a command.
        SetMenuItemInfoW(place.menu, place.position, TRUE, &mii);
    }
    return place.subMenu;
}

// Writes the model's state into the Windows item, keeping column breaks set by callers.
void PopupMenu::ApplyState(int index) {
    if (!model_.Exists(index)) return;
    const Placement& place = placements_[index - 1];
    const PopupMenuItem& item = model_.Item(index);

    MENUITEMINFOW now{sizeof(now)};
    now.fMask = MIIM_FTYPE;
    GetMenuItemInfoW(place.menu, place.position, TRUE, &now);

    MENUITEMINFOW mii{sizeof(mii)};
    mii.fMask = MIIM_FTYPE | MIIM_STATE;
    // Menu breaks read back from the current item survive; every other type bit is rebuilt from
    // the model.
    mii.fType = MFT_OWNERDRAW | (now.fType & (MFT_MENUBARBREAK | MFT_MENUBREAK));
    // Separators and headers are both marked as separators for Windows, so neither can be chosen.
    if (KindOfCaption(item.Caption) != MenuItemKind::Command) mii.fType |= MFT_SEPARATOR;
    if (item.Option) mii.fType |= MFT_RADIOCHECK;
    mii.fState = (item.Enabled ? MFS_ENABLED : MFS_DISABLED) |
                 (item.Checked || item.Option ? MFS_CHECKED : MFS_UNCHECKED);
    SetMenuItemInfoW(place.menu, place.position, TRUE, &mii);
}

void PopupMenu::SetCaption(int index, const std::wstring& caption) {
    model_.SetCaption(index, caption);
    ApplyState(index);
}

void PopupMenu::SetChecked(int index, bool checked) {
    model_.SetChecked(index, checked);
    ApplyState(index);
}

void PopupMenu::SetEnabled(int index, bool enabled) {
    model_.SetEnabled(index, enabled);
    ApplyState(index);
}

void PopupMenu::SetOptionMarked(int index, bool marked) {
    model_.SetOptionMarked(index, marked);
    ApplyState(index);
}

HMENU PopupMenu::MenuHandle(int index) const {
    return model_.Exists(index) ? placements_[index - 1].menu : nullptr;
}

HMENU PopupMenu::SubMenuOf(int index) const {
    return model_.Exists(index) ? placements_[index - 1].subMenu : nullptr;
}

int PopupMenu::IndexOfCommand(UINT id) const {
    // Ids outside this instance's range, including 0 when nothing was chosen, give index 0.
    const int index = static_cast<int>(id) - idBase_;
    return model_.Exists(index) ? index : 0;
}

int PopupMenu::ParentOfMenu(HMENU menu) const {
    // The root is parent 0, a submenu belongs to the item whose placement holds it, and anything
    // else, null included, gives -1.
    if (menu && menu == root_.get()) return 0;
    for (size_t i = 0; i < placements_.size(); ++i)
        if (menu && placements_[i].subMenu == menu) return static_cast<int>(i) + 1;
    return -1;
}

bool PopupMenu::OwnsMenu(HMENU menu) const { return ParentOfMenu(menu) >= 0; }

// The strip shows in the menu of the top-level items and in the menus they open.
bool PopupMenu::ShowsSidePicture(int index) const {
    if (!sidePicture_) return false;
    const int parent = model_.Item(index).Parent;
    // Top-level items and their direct children show it; an item two submenus deep does not.
    return parent == 0 || model_.Item(parent).Parent == 0;
}

bool PopupMenu::RaiseClick(int index) {
    if (!model_.IsChoosable(index)) return false;
    if (Click) Click(index);
    return true;
}

void PopupMenu::ShowAt(int xTwips, int yTwips) {
    if (!owner_) return;
    // The position is in twips relative to the owner's client area; it becomes client pixels and
    // then screen pixels.
    POINT pt{TwipsToPixels(xTwips, TwipsPerPixelX(owner_)),
             TwipsToPixels(yTwips, TwipsPerPixelY(owner_))};
    ClientToScreen(owner_, &pt);
    Track(root_.get(), pt, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON, owner_, nullptr);
}

int PopupMenu::Track(HMENU menu, POINT screen, UINT flags, HWND messageWindow, const RECT* exclude,
                     bool raiseClick) {
    HWND hwnd = messageWindow ? messageWindow : owner_;
    // Only menus of this instance are tracked; anything else returns 0 without showing.
    if (!hwnd || !OwnsMenu(menu)) return 0;
    // The menu draws itself even when the owner does not forward its messages.
    const UINT_PTR subclassId = reinterpret_cast<UINT_PTR>(this);
    // Keyed by this instance, so menus of different instances tracked on one window use separate
    // subclasses.
    SetWindowSubclass(hwnd, TrackingProc, subclassId, reinterpret_cast<DWORD_PTR>(this));
    TPMPARAMS params{sizeof(params)};
    if (exclude) params.rcExclude = *exclude;
    const UINT cmd = static_cast<UINT>(TrackPopupMenuEx(
        menu, flags | TPM_RETURNCMD, screen.x, screen.y, hwnd, exclude ? &params : nullptr));
    RemoveWindowSubclass(hwnd, TrackingProc, subclassId);
    const int index = IndexOfCommand(cmd);
    // Dismissing the menu, or a choice of a header, separator or submenu owner, returns 0.
    if (!model_.IsChoosable(index)) return 0;
    if (raiseClick) RaiseClick(index);
    return index;
}

LRESULT CALLBACK PopupMenu::TrackingProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR,
                                         DWORD_PTR self) {
    LRESULT result = 0;
    // WM_COMMAND passes through to the window's own procedure; during tracking only measuring,
    // drawing and menu characters are answered here.
    if (msg != WM_COMMAND &&
        reinterpret_cast<PopupMenu*>(self)->HandleOwnerMessage(msg, wp, lp, result))
        return result;
    return DefSubclassProc(hwnd, msg, wp, lp);
}

bool PopupMenu::HandleOwnerMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
    switch (msg) {
        case WM_MEASUREITEM: {
            auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(lp);
            // Items whose data maps to no index of this instance belong to another menu and are
            // left to their owner.
            if (mis->CtlType != ODT_MENU || !IndexOfCommand(static_cast<UINT>(mis->itemData)))
                return false;
            MeasureItem(*mis);
            result = TRUE;
            return true;
        }
        case WM_DRAWITEM: {
            auto* dis = reinterpret_cast<DRAWITEMSTRUCT*>(lp);
            if (dis->CtlType != ODT_MENU || !IndexOfCommand(static_cast<UINT>(dis->itemData)))
                return false;
            DrawItem(*dis);
            result = TRUE;
            return true;
        }
        case WM_MENUCHAR: {
            HMENU menu = reinterpret_cast<HMENU>(lp);
            if (!OwnsMenu(menu)) return false;
            result = OnMenuChar(static_cast<wchar_t>(LOWORD(wp)), menu);
            return true;
        }
        case WM_COMMAND: {
            // Menu choices (0) and accelerators (1) carry no control window.
            if (lp != 0 || HIWORD(wp) > 1) return false;
            const int index = IndexOfCommand(LOWORD(wp));
            if (!index) return false;
            RaiseClick(index);
            result = 0;
            return true;
        }
        default: return false;
    }
}

// Owner-drawn items get no mnemonic handling from Windows.
LRESULT PopupMenu::OnMenuChar(wchar_t ch, HMENU menu) const {
    const wchar_t wanted = static_cast<wchar_t>(std::towlower(ch));
    // Only items of the open menu compete: the children of that menu's parent index.
    const auto siblings = model_.ChildrenOf(ParentOfMenu(menu));
    std::vector<UINT> matches;
    for (int index : siblings) {
        const PopupMenuItem& item = model_.Item(index);
        if (item.Enabled && KindOfCaption(item.Caption) == MenuItemKind::Command &&
            PopupMenuModel::Mnemonic(item.Caption) == wanted)
            matches.push_back(placements_[index - 1].position);
    }
    if (matches.empty()) return MAKELRESULT(0, MNC_IGNORE);
    // A single match is chosen at once; several only move the highlight.
    if (matches.size() == 1) return MAKELRESULT(matches.front(), MNC_EXECUTE);
    // Several items share the letter: each press selects the next one.
    UINT current = UINT(-1);
    for (UINT pos = 0; pos < static_cast<UINT>(GetMenuItemCount(menu)); ++pos)
        if (GetMenuState(menu, pos, MF_BYPOSITION) & MF_HILITE) current = pos;
    for (UINT pos : matches)
        if (current == UINT(-1) || pos > current) return MAKELRESULT(pos, MNC_SELECT);
    return MAKELRESULT(matches.front(), MNC_SELECT);
}

void PopupMenu::MeasureItem(MEASUREITEMSTRUCT& mis) const {
    const int index = IndexOfCommand(static_cast<UINT>(mis.itemData));
    const PopupMenuItem& item = model_.Item(index);
    // The strip's width is added to each item that shows it, so the text starts clear of the
    // picture.
    const int strip = ShowsSidePicture(index) ? sidePictureSize_.cx : 0;
    const Metrics m = Measures();
    WindowDC screen(nullptr);
    const auto kind = KindOfCaption(item.Caption);
    if (kind == MenuItemKind::Separator) {
        mis.itemWidth = static_cast<UINT>(strip + m.iconColumn);
        mis.itemHeight = static_cast<UINT>(m.separatorHeight);
        return;
    }
    const bool header = kind == MenuItemKind::Header;
    const SIZE label = TextSize(screen.get(), header ? boldFont_.get() : font_.get(),
                                header ? HeaderText(item.Caption) : LabelOf(item.Caption),
                                header ? DT_NOPREFIX : 0);
    const std::wstring shortcut = header ? std::wstring() : ShortcutOf(item.Caption);
    const SIZE keys = TextSize(screen.get(), font_.get(), shortcut, DT_NOPREFIX);
    int width = strip + m.iconColumn + m.textGap + label.cx + m.arrowColumn;
    if (!shortcut.empty()) width += m.shortcutGap + keys.cx;
    mis.itemWidth = static_cast<UINT>(width);
    // With an icon of 16, an icon column of 24, a text gap of 6, an arrow column of 16, no strip
    // and a 40 by 15 label, this gives 24 + 6 + 40 + 16 = 86 wide and max(21, 20) = 21 high.
    mis.itemHeight = static_cast<UINT>(std::max<LONG>(label.cy + 6, m.icon + 4));
}

void PopupMenu::DrawSideStrip(HDC dc, const RECT& strip) const {
    MemoryDC pictureDc(dc);
    SelectIn select(pictureDc.get(), sidePicture_.get());
    // The picture sits at the bottom of the menu; above it the strip takes its top colour.
    RECT client{};
    HWND menuWindow = WindowFromDC(dc);
    // When the menu window is unknown, the picture is aligned with this item's bottom.
    if (!menuWindow || !GetClientRect(menuWindow, &client)) client.bottom = strip.bottom;
    // With a client bottom of 300 and a picture 200 high the picture starts at 100: an item from
    // 90 to 110 fills rows 90 to 100 and copies picture rows 0 to 10 below that.
    const int pictureTop = client.bottom - sidePictureSize_.cy;
    // The colour of the picture's top-left pixel fills the strip wherever the picture does not
    // reach.
    UniqueBrush fill(CreateSolidBrush(GetPixel(pictureDc.get(), 0, 0)));
    FillRect(dc, &strip, fill.get());
    const int top = std::max<int>(strip.top, pictureTop);
    if (top < strip.bottom)
        BitBlt(dc, strip.left, top, strip.right - strip.left, strip.bottom - top, pictureDc.get(),
               0, top - pictureTop, SRCCOPY);
}

void PopupMenu::DrawMark(HDC dc, const RECT& box, bool option, COLORREF colour) const {
    const int cx = (box.left + box.right) / 2;
    const int cy = (box.top + box.bottom) / 2;
    UniquePen pen(CreatePen(PS_SOLID, 2, colour));
    UniqueBrush brush(CreateSolidBrush(colour));
    SelectIn selectPen(dc, pen.get());
    SelectIn selectBrush(dc, brush.get());
    if (option) {
        // An option gets a round dot about 7 pixels across at the box centre; a check gets a
        // two-pixel tick.
        Ellipse(dc, cx - 3, cy - 3, cx + 4, cy + 4);
        return;
    }
    const POINT tick[] = {{cx - 4, cy}, {cx - 1, cy + 3}, {cx + 4, cy - 3}};
    Polyline(dc, tick, 3);
}

void PopupMenu::DrawItem(const DRAWITEMSTRUCT& dis) const {
    const int index = IndexOfCommand(static_cast<UINT>(dis.itemData));
    const PopupMenuItem& item = model_.Item(index);
    HDC dc = dis.hDC;
    RECT rc = dis.rcItem;
    if (ShowsSidePicture(index)) {
        DrawSideStrip(dc, {rc.left, rc.top, rc.left + sidePictureSize_.cx, rc.bottom});
        rc.left += sidePictureSize_.cx;
    }
    const auto kind = KindOfCaption(item.Caption);
    // Disabled either in the model or as reported by Windows.
    const bool disabled = !item.Enabled || (dis.itemState & (ODS_GRAYED | ODS_DISABLED));
    // Headers and separators never take the selection colour.
    const bool selected = (dis.itemState & ODS_SELECTED) && kind == MenuItemKind::Command;
    const Metrics m = Measures();
    // Restored on every return, undoing the font, text colour and background mode chosen below.
    const int saved = SaveDC(dc);
    SetBkMode(dc, TRANSPARENT);

    if (kind == MenuItemKind::Header) {
        // A header is a shadow-coloured band with bold text in the highlight text colour, drawn
        // over the full width after the strip.
        FillRect(dc, &rc, GetSysColorBrush(COLOR_BTNSHADOW));
        SelectObject(dc, boldFont_.get());
        SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
        RECT text = rc;
        text.left += m.textGap;
        const std::wstring caption = HeaderText(item.Caption);
        DrawTextW(dc, caption.c_str(), -1, &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        RestoreDC(dc, saved);
        return;
    }
    FillRect(dc, &rc, GetSysColorBrush(selected && !disabled ? COLOR_HIGHLIGHT : COLOR_MENU));
    if (kind == MenuItemKind::Separator) {
        RECT line{rc.left + 2, (rc.top + rc.bottom) / 2 - 1, rc.right - 2, rc.bottom};
        DrawEdge(dc, &line, EDGE_ETCHED, BF_TOP);
        RestoreDC(dc, saved);
        return;
    }

    const COLORREF textColour = disabled   ? GetSysColor(COLOR_GRAYTEXT)
                                : selected ? GetSysColor(COLOR_HIGHLIGHTTEXT)
                                           : GetSysColor(COLOR_MENUTEXT);
    // The icon box is icon + 4 pixels square, centred vertically 2 pixels in from the left; the
    // icon is drawn 2 pixels inside it.
    const int boxTop = rc.top + (rc.bottom - rc.top - m.icon - 4) / 2;
    const RECT iconBox{rc.left + 2, boxTop, rc.left + 2 + m.icon + 4, boxTop + m.icon + 4};
    const bool marked = item.Checked || item.Option;
    const bool hasIcon = images_ && item.Icon >= 0;
    if (hasIcon) {
        // A checked item with an icon shows its state as a sunken frame around the icon; one
        // without an icon gets a drawn mark instead.
        if (marked) {
            RECT frame = iconBox;
            DrawEdge(dc, &frame, BDR_SUNKENOUTER, BF_RECT);
        }
        ImageList_Draw(images_, item.Icon, dc, iconBox.left + 2, iconBox.top + 2,
                       disabled ? ILD_TRANSPARENT | ILD_BLEND50 : ILD_TRANSPARENT);
    } else if (marked) {
        DrawMark(dc, iconBox, item.Option, textColour);
    }

    SelectObject(dc, font_.get());
    SetTextColor(dc, textColour);
    RECT text{rc.left + m.iconColumn + m.textGap, rc.top, rc.right - m.arrowColumn, rc.bottom};
    // Mnemonic underlines stay hidden until Windows reports keyboard use.
    const UINT prefix = (dis.itemState & ODS_NOACCEL) ? DT_HIDEPREFIX : 0;
    const std::wstring label = LabelOf(item.Caption);
    DrawTextW(dc, label.c_str(), -1, &text, DT_SINGLELINE | DT_VCENTER | DT_LEFT | prefix);
    const std::wstring shortcut = ShortcutOf(item.Caption);
    // The shortcut shares the text rectangle, aligned to its right edge just before the arrow
    // column.
    if (!shortcut.empty())
        DrawTextW(dc, shortcut.c_str(), -1, &text,
                  DT_SINGLELINE | DT_VCENTER | DT_RIGHT | DT_NOPREFIX);
    RestoreDC(dc, saved);
}

}  // namespace zandor
