/*
 * Hosts a Windows toolbar control inside its own child window and keeps a vector of key, style and
 * tooltip records whose positions match the toolbar's buttons, each button's command id being 100
 * plus its index. AddButton fills both in step, so key look-ups, group runs, pressed state and
 * tooltip texts all map an index to a command id the same way. The host sizes the toolbar to its
 * client area, turns the toolbar's WM_COMMAND into ButtonClick, answers tooltip requests from the
 * stored texts and answers the band ideal-size message with the toolbar's full size. AddButton
 * relies on Create having made the toolbar.
 */
#include "controls/Toolbar_win.h"

#include <algorithm>

#include "controls/ReBar_win.h"

namespace zandor {

namespace {
constexpr int kSeparatorWidth = 8;
constexpr int kTooltipWidth = 500;
}  // namespace

// Destroys the inner toolbar in the derived destructor, before the base window's own teardown
// runs.
cToolbar::~cToolbar() { toolbar_.reset(); }

bool cToolbar::Create(HWND parent, HIMAGELIST images) {
    // The host starts with no size; its WM_SIZE handler later stretches the toolbar over it.
    if (!CreateWin(L"ZandorToolbarHost", 0, L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 0,
                   0, parent, nullptr, 0))
        return false;
    // CCS_NORESIZE and CCS_NOPARENTALIGN stop the toolbar from sizing and placing itself at the
    // parent's top, leaving its place to the host's WM_SIZE; TBSTYLE_TOOLTIPS makes it own the
    // tooltip control fetched below.
    toolbar_.reset(
        CreateWindowExW(0, TOOLBARCLASSNAMEW, nullptr,
                        WS_CHILD | WS_VISIBLE | TBSTYLE_FLAT | TBSTYLE_TOOLTIPS |
                            TBSTYLE_TRANSPARENT | CCS_NORESIZE | CCS_NODIVIDER | CCS_NOPARENTALIGN,
                        0, 0, 0, 0, hwnd(), nullptr, GetModuleHandleW(nullptr), nullptr));
    if (!toolbar_) return false;
    // The toolbar must be told the TBBUTTON size before any button is added.
    SendMessageW(toolbar_.get(), TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    SendMessageW(toolbar_.get(), TB_SETIMAGELIST, 0, LPARAM(images));
    // Tooltips of several lines break at their CR LF only when a width is set.
    if (HWND tips = reinterpret_cast<HWND>(SendMessageW(toolbar_.get(), TB_GETTOOLTIPS, 0, 0)))
        SendMessageW(tips, TTM_SETMAXTIPWIDTH, 0, kTooltipWidth);
    return true;
}

void cToolbar::SetImages(HIMAGELIST images) {
    if (!toolbar_) return;
    SendMessageW(toolbar_.get(), TB_SETIMAGELIST, 0, LPARAM(images));
    int cx = 0, cy = 0;
    // The button bitmap size follows the new list's icon size; with no list, or no size read, the
    // old size stays, and the toolbar is resized either way.
    if (images && ImageList_GetIconSize(images, &cx, &cy))
        SendMessageW(toolbar_.get(), TB_SETBITMAPSIZE, 0, MAKELPARAM(cx, cy));
    SendMessageW(toolbar_.get(), TB_AUTOSIZE, 0, 0);
}

int cToolbar::AddButton(const std::wstring& key, int style, int image,
                        const std::wstring& tooltip) {
    // Taken before the push, so it equals the new button's position: the third button gets index 2
    // and command id 102.
    const int index = ButtonCount();
    const bool separator = style == Separator;
    buttons_.push_back(
        {separator ? std::wstring() : key, style, separator ? std::wstring() : tooltip});
    TBBUTTON button{};
    // For a separator the toolbar reads iBitmap as its width in pixels.
    button.iBitmap = separator ? kSeparatorWidth : image;
    button.idCommand = kFirstCommandId + index;
    button.fsState = TBSTATE_ENABLED;
    // The Style values are the toolbar's own style bits (CheckGroup 6 is group plus check), so
    // they pass straight through.
    button.fsStyle = static_cast<BYTE>(style);
    // -1 gives the button no text label.
    button.iString = -1;
    SendMessageW(toolbar_.get(), TB_ADDBUTTONSW, 1, LPARAM(&button));
    SendMessageW(toolbar_.get(), TB_AUTOSIZE, 0, 0);
    return index;
}

std::wstring cToolbar::KeyOfButton(int index) const {
    return index >= 0 && index < ButtonCount() ? buttons_[index].key : std::wstring();
}

int cToolbar::ButtonIndex(std::wstring_view key) const {
    if (key.empty()) return -1;
    // A linear scan; with duplicate keys the first one wins.
    for (int i = 0; i < ButtonCount(); ++i)
        if (buttons_[i].key == key) return i;
    return -1;
}

bool cToolbar::Pressed(std::wstring_view key) const {
    const int index = ButtonIndex(key);
    // An unknown key reads false without querying the toolbar.
    return index >= 0 &&
           SendMessageW(toolbar_.get(), TB_ISBUTTONCHECKED, kFirstCommandId + index, 0) != 0;
}

// The run of adjacent group buttons that holds `index`.
std::vector<int> cToolbar::GroupOf(int index) const {
    std::vector<int> group;
    // The index must be valid; a button that is not a group button has an empty group.
    if (buttons_[index].style != CheckGroup) return group;
    int first = index;
    while (first > 0 && buttons_[first - 1].style == CheckGroup) --first;
    for (int i = first; i < ButtonCount() && buttons_[i].style == CheckGroup; ++i)
        group.push_back(i);
    return group;
}

void cToolbar::SetPressed(std::wstring_view key, bool pressed) {
    const int index = ButtonIndex(key);
    if (index < 0) return;
    // Only pressing releases the other group members; releasing leaves them as they are.
    if (pressed)
        for (int other : GroupOf(index))
            if (other != index)
                SendMessageW(toolbar_.get(), TB_CHECKBUTTON, kFirstCommandId + other, FALSE);
    SendMessageW(toolbar_.get(), TB_CHECKBUTTON, kFirstCommandId + index, pressed);
}

SIZE cToolbar::IdealSize() const {
    SIZE size{};
    // Without a toolbar the size stays 0 x 0.
    if (toolbar_) SendMessageW(toolbar_.get(), TB_GETMAXSIZE, 0, LPARAM(&size));
    return size;
}

LRESULT cToolbar::OnNotify(NMHDR* hdr) {
    // For TTN_GETDISPINFOW the sender's id is the tool's id, which the toolbar sets to the
    // button's command id; ids that map to no button are ignored.
    const int index = static_cast<int>(hdr->idFrom) - kFirstCommandId;
    if (index < 0 || index >= ButtonCount()) return 0;
    const std::wstring& tip = buttons_[index].tooltip;
    if (hdr->code == TBN_GETINFOTIPW) {
        auto* info = reinterpret_cast<NMTBGETINFOTIPW*>(hdr);
        if (info->pszText && info->cchTextMax > 0)
            lstrcpynW(info->pszText, tip.c_str(), info->cchTextMax);
    } else if (hdr->code == TTN_GETDISPINFOW) {
        auto* info = reinterpret_cast<NMTTDISPINFOW*>(hdr);
        // Points at the stored text without copying it; a null hinst makes lpszText a string
        // rather than a resource id.
        info->lpszText = const_cast<wchar_t*>(tip.c_str());
        info->hinst = nullptr;
    }
    return 0;
}

LRESULT cToolbar::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_SIZE:
            if (toolbar_) MoveWindow(toolbar_.get(), 0, 0, LOWORD(lp), HIWORD(lp), TRUE);
            return 0;
        // Paints the parent's background under the transparent flat toolbar, and returning 1 marks
        // the background as erased.
        case WM_ERASEBKGND: EraseWithParentBackground(hwnd(), reinterpret_cast<HDC>(wp)); return 1;
        case WM_COMMAND:
            // Only commands from its own toolbar are consumed; others go to default handling.
            if (reinterpret_cast<HWND>(lp) == toolbar_.get()) {
                const int index = LOWORD(wp) - kFirstCommandId;
                if (index >= 0 && index < ButtonCount() && ButtonClick) ButtonClick(index);
                return 0;
            }
            break;
        case WM_NOTIFY: return OnNotify(reinterpret_cast<NMHDR*>(lp));
        default:
            // The band ideal-size message is registered at run time, so it cannot be a case label;
            // the answer packs cx into the low word and cy into the high word.
            if (msg == BandIdealSizeMessage()) {
                const SIZE size = IdealSize();
                return MAKELRESULT(size.cx, size.cy);
            }
            break;
    }
    return Default(msg, wp, lp);
}

}  // namespace zandor
