/*
 * Implements the menu bar as a custom window holding a flat list toolbar, with one text button for
 * each top-level item of a PopupMenu. Clicks reach the bar through a toolbar subclass, and keys
 * reach it through TranslateMenuKey, which the frame's loop calls first. Both lead to OpenMenu,
 * often through a posted message. OpenMenu runs the menu's modal Track with a message filter hook
 * installed. The hook lets Left, Right and mouse moves close the open menu and name the next
 * button, so OpenMenu loops until no further button is named. Keyboard mode puts the focus on the
 * toolbar and makes one button hot until the mode is left.
 */
#include "controls/CommandBar_win.h"

#include <windowsx.h>

#include <cwctype>
#include <utility>

#include "base/Screen_win.h"
#include "controls/ReBar_win.h"

namespace zandor {

namespace {

// Opens a menu after the key message that asked for it has been dealt with.
constexpr UINT kOpenMenuMessage = WM_APP + 1;
// Id under which ToolbarProc is attached and later removed; both calls must use the same value.
constexpr UINT_PTR kToolbarSubclass = 1;

// The bar whose menu is open; a message filter hook has no context of its own.
CommandBar* g_trackingBar = nullptr;

// Bit 30 of a key message's lParam is the previous key state, so it is set on auto-repeat; bit 29
// is set while Alt is held.
bool IsRepeat(const MSG& msg) { return (msg.lParam & (1 << 30)) != 0; }
bool AltHeld(const MSG& msg) { return (msg.lParam & (1 << 29)) != 0; }

// Maps the key to its unshifted character and lowercases it, so Alt+F and Alt+Shift+F match the
// same mnemonic; the mask drops the high bit MapVirtualKey sets for dead keys.
wchar_t CharOfKey(WPARAM vk) {
    return static_cast<wchar_t>(std::towlower(MapVirtualKeyW(UINT(vk), MAPVK_VK_TO_CHAR) & 0xFFFF));
}

}  // namespace

// Members are destroyed in reverse declaration order, which would free font_ while the toolbar
// still has it set, so the toolbar is released first.
CommandBar::~CommandBar() { toolbar_.reset(); }

// Fails if either window cannot be made. The toolbar gets a 0x0 bitmap size so its buttons show
// only text, and the subclass carries this pointer so ToolbarProc can reach the bar.
bool CommandBar::Create(HWND parent) {
    if (!CreateWin(L"ZandorCommandBar", 0, L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 0, 0,
                   parent, nullptr, 0))
        return false;
    toolbar_.reset(
        CreateWindowExW(0, TOOLBARCLASSNAMEW, nullptr,
                        WS_CHILD | WS_VISIBLE | TBSTYLE_FLAT | TBSTYLE_LIST | TBSTYLE_TRANSPARENT |
                            CCS_NORESIZE | CCS_NODIVIDER | CCS_NOPARENTALIGN,
                        0, 0, 0, 0, hwnd(), nullptr, GetModuleHandleW(nullptr), nullptr));
    if (!toolbar_) return false;
    // Must be sent before any buttons are added to a toolbar made with CreateWindowEx.
    SendMessageW(toolbar_.get(), TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    SendMessageW(toolbar_.get(), TB_SETBITMAPSIZE, 0, MAKELPARAM(0, 0));
    SetDpi(DpiOfWindow(parent));
    SetWindowSubclass(toolbar_.get(), ToolbarProc, kToolbarSubclass, DWORD_PTR(this));
    return true;
}

// The system menu font is sized for SystemDpi, so its height is scaled by dpi/SystemDpi: -12 at 96
// becomes MulDiv(-12, 144, 96) = -18 at 144. The new font is set on the toolbar before the move
// releases the old one.
void CommandBar::SetDpi(int dpi) {
    NONCLIENTMETRICSW ncm{};
    ncm.cbSize = sizeof(ncm);
    if (!toolbar_ || dpi <= 0 ||
        !SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(ncm), &ncm, 0))
        return;
    ncm.lfMenuFont.lfHeight = MulDiv(ncm.lfMenuFont.lfHeight, dpi, SystemDpi());
    UniqueFont font(CreateFontIndirectW(&ncm.lfMenuFont));
    SendMessageW(toolbar_.get(), WM_SETFONT, WPARAM(font.get()), FALSE);
    font_ = std::move(font);
    Refresh();
}

void CommandBar::SetMenu(PopupMenu* menu) {
    menu_ = menu;
    Refresh();
}

// Rebuilds every button with redrawing off. It deletes index 0 until no button is left, then adds
// one button for each top-level child of item 0.
void CommandBar::Refresh() {
    if (!toolbar_) return;
    HWND tb = toolbar_.get();
    SendMessageW(tb, WM_SETREDRAW, FALSE, 0);
    while (SendMessageW(tb, TB_BUTTONCOUNT, 0, 0) > 0) SendMessageW(tb, TB_DELETEBUTTON, 0, 0);
    if (menu_) {
        int button = 0;
        for (int item : menu_->Model().ChildrenOf(0)) {
            std::wstring caption = menu_->Caption(item);
            TBBUTTON b{};
            b.iBitmap = I_IMAGENONE;
            // Ids start at 1, so button n has id n + 1, which OpenMenu's TB_PRESSBUTTON with
            // current + 1 relies on.
            b.idCommand = ++button;
            b.fsState = TBSTATE_ENABLED;
            b.fsStyle = BTNS_BUTTON | BTNS_AUTOSIZE | BTNS_SHOWTEXT;
            b.iString = reinterpret_cast<INT_PTR>(caption.c_str());
            SendMessageW(tb, TB_ADDBUTTONSW, 1, LPARAM(&b));
        }
    }
    SendMessageW(tb, TB_AUTOSIZE, 0, 0);
    SendMessageW(tb, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(tb, nullptr, TRUE);
}

SIZE CommandBar::IdealSize() const {
    SIZE size{};
    if (toolbar_) SendMessageW(toolbar_.get(), TB_GETMAXSIZE, 0, LPARAM(&size));
    return size;
}

// Returns 0 for no item: there is no menu, the button is negative, or it is past the last
// top-level child.
int CommandBar::TopItemOfButton(int button) const {
    if (!menu_ || button < 0) return 0;
    const auto top = menu_->Model().ChildrenOf(0);
    return button < static_cast<int>(top.size()) ? top[button] : 0;
}

int CommandBar::ButtonAt(POINT screen) const {
    ScreenToClient(toolbar_.get(), &screen);
    RECT rc{};
    GetClientRect(toolbar_.get(), &rc);
    if (!PtInRect(&rc, screen)) return -1;
    // A negative hit (not on a button) makes TopItemOfButton return 0, so the result is -1.
    const int hit = static_cast<int>(SendMessageW(toolbar_.get(), TB_HITTEST, 0, LPARAM(&screen)));
    return TopItemOfButton(hit) ? hit : -1;
}

// Disabled items are skipped, so when two captions share a mnemonic the first enabled one wins.
int CommandBar::ButtonOfMnemonic(wchar_t ch) const {
    if (!menu_ || !ch) return -1;
    const auto top = menu_->Model().ChildrenOf(0);
    for (size_t b = 0; b < top.size(); ++b)
        if (menu_->Enabled(top[b]) && PopupMenuModel::Mnemonic(menu_->Caption(top[b])) == ch)
            return static_cast<int>(b);
    return -1;
}

void CommandBar::OpenMenu(int button, bool byKeyboard) {
    // Returns at once while a menu is tracked, so messages posted during Track cannot open a
    // second one.
    if (!menu_ || !toolbar_ || trackedButton_ >= 0) return;
    nextButton_ = button;
    nextByKeyboard_ = byKeyboard;
    int chosen = 0;
    // Left, Right and the mouse over another button close the open menu and name the next.
    while (nextButton_ >= 0 && !chosen) {
        // Clearing nextButton_ before tracking means only the filter can ask for another pass:
        // Right on button 2 of 4 sets 3, and the loop opens button 3.
        const int current = std::exchange(nextButton_, -1);
        const bool keyboard = std::exchange(nextByKeyboard_, false);
        const int item = TopItemOfButton(current);
        if (!item || !menu_->Enabled(item)) break;
        HMENU sub = menu_->SubMenuOf(item);
        if (!sub) {
            // A top-level item without a submenu acts as a command at once and ends the loop.
            chosen = menu_->RaiseClick(item) ? item : 0;
            break;
        }
        trackedButton_ = current;
        trackedMenu_ = sub;
        selectedMenu_ = nullptr;
        selectedOpensSubmenu_ = false;
        // Lets FilterMenuMessage ignore a WM_MOUSEMOVE at an unchanged position, so a resting
        // mouse does not switch menus.
        GetCursorPos(&lastMouse_);
        SendMessageW(toolbar_.get(), TB_PRESSBUTTON, current + 1, TRUE);
        SendMessageW(toolbar_.get(), TB_SETHOTITEM, WPARAM(current), 0);
        RECT rc{};
        SendMessageW(toolbar_.get(), TB_GETITEMRECT, WPARAM(current), LPARAM(&rc));
        // The button's screen rect puts the menu at its bottom-left corner and is passed to Track
        // as well.
        MapWindowPoints(toolbar_.get(), HWND_DESKTOP, reinterpret_cast<POINT*>(&rc), 2);
        // A menu opened from the keyboard starts with its first item selected.
        if (keyboard) PostMessageW(hwnd(), WM_KEYDOWN, VK_DOWN, 0);
        // The hook is thread-wide and has no context, so g_trackingBar is set before installing it
        // and cleared only after removing it.
        g_trackingBar = this;
        HHOOK hook = SetWindowsHookExW(WH_MSGFILTER, MessageFilter, nullptr, GetCurrentThreadId());
        chosen = menu_->Track(sub, {rc.left, rc.bottom},
                              TPM_LEFTALIGN | TPM_TOPALIGN | TPM_VERTICAL | TPM_LEFTBUTTON, hwnd(),
                              &rc, false);
        if (hook) UnhookWindowsHookEx(hook);
        g_trackingBar = nullptr;
        SendMessageW(toolbar_.get(), TB_PRESSBUTTON, current + 1, FALSE);
        trackedButton_ = -1;
        trackedMenu_ = nullptr;
        if (chosen) menu_->RaiseClick(chosen);
    }
    // After a menu opened in keyboard mode closes without a choice, the bar stays in keyboard mode
    // with its hot button for further keys.
    if (chosen || !keyboardMode_) {
        LeaveKeyboardMode();
        if (toolbar_) SendMessageW(toolbar_.get(), TB_SETHOTITEM, WPARAM(-1), 0);
    }
}

LRESULT CALLBACK CommandBar::MessageFilter(int code, WPARAM wp, LPARAM lp) {
    // Only messages from menu modal loops are examined; TRUE keeps the menu from processing the
    // message.
    if (code == MSGF_MENU && g_trackingBar &&
        g_trackingBar->FilterMenuMessage(*reinterpret_cast<MSG*>(lp)))
        return TRUE;
    return CallNextHookEx(nullptr, code, wp, lp);
}

bool CommandBar::FilterMenuMessage(const MSG& msg) {
    // A menu is tracked only for an existing button, so count is at least 1 and the modulo below
    // cannot divide by zero.
    const int count = static_cast<int>(menu_->Model().ChildrenOf(0).size());
    switch (msg.message) {
        case WM_KEYDOWN:
            // Left switches menus only when no submenu is open below the top one. It wraps: (0 + 4
            // - 1) % 4 = 3.
            if (msg.wParam == VK_LEFT && (!selectedMenu_ || selectedMenu_ == trackedMenu_)) {
                nextButton_ = (trackedButton_ + count - 1) % count;
                nextByKeyboard_ = true;
                EndMenu();
                return true;
            }
            // Right is left to the menu when the selected item opens a submenu, so that submenu
            // opens instead.
            if (msg.wParam == VK_RIGHT && !selectedOpensSubmenu_) {
                nextButton_ = (trackedButton_ + 1) % count;
                nextByKeyboard_ = true;
                EndMenu();
                return true;
            }
            return false;
        case WM_MOUSEMOVE: {
            const POINT pt = msg.pt;
            if (pt.x == lastMouse_.x && pt.y == lastMouse_.y) return false;
            lastMouse_ = pt;
            const int over = ButtonAt(pt);
            if (over < 0 || over == trackedButton_) return false;
            // nextByKeyboard_ stays false, so a menu switched to by the mouse opens with no item
            // selected.
            nextButton_ = over;
            EndMenu();
            return true;
        }
        case WM_LBUTTONDOWN:
            // A click on the open menu's own button closes it.
            if (ButtonAt(msg.pt) != trackedButton_) return false;
            // -1 ends OpenMenu's loop, so the menu only closes.
            nextButton_ = -1;
            EndMenu();
            return true;
        default: return false;
    }
}

void CommandBar::EnterKeyboardMode() {
    // Needs a first button with an item. It remembers the focus to restore, focuses the toolbar,
    // shows underlined accelerators and makes button 0 hot.
    if (keyboardMode_ || !toolbar_ || !TopItemOfButton(0)) return;
    keyboardMode_ = true;
    focusBeforeKeyboardMode_ = GetFocus();
    SetFocus(toolbar_.get());
    SendMessageW(toolbar_.get(), WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEACCEL), 0);
    SendMessageW(toolbar_.get(), TB_SETHOTITEM, 0, 0);
}

void CommandBar::LeaveKeyboardMode() {
    if (!keyboardMode_) return;
    keyboardMode_ = false;
    SendMessageW(toolbar_.get(), TB_SETHOTITEM, WPARAM(-1), 0);
    HWND back = std::exchange(focusBeforeKeyboardMode_, nullptr);
    // Focus is moved back only if the toolbar still holds it; a remembered window that no longer
    // exists falls back to the top-level window.
    if (GetFocus() == toolbar_.get())
        SetFocus(back && IsWindow(back) ? back : GetAncestor(hwnd(), GA_ROOT));
}

bool CommandBar::HandleKeyboardModeKey(const MSG& msg) {
    const int count = static_cast<int>(menu_->Model().ChildrenOf(0).size());
    const int hot = static_cast<int>(SendMessageW(toolbar_.get(), TB_GETHOTITEM, 0, 0));
    switch (msg.message) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            switch (msg.wParam) {
                case VK_MENU: return false;
                case VK_LEFT:
                case VK_RIGHT: {
                    // Adding count - 1 steps back with wrap: from button 0 of 5, Left gives 4.
                    const int step = msg.wParam == VK_LEFT ? count - 1 : 1;
                    SendMessageW(toolbar_.get(), TB_SETHOTITEM, WPARAM((hot + step) % count), 0);
                    return true;
                }
                case VK_DOWN:
                case VK_UP:
                case VK_RETURN:
                case VK_SPACE:
                    // Opens the hot button's menu, or the first one when no button is hot.
                    PostMessageW(hwnd(), kOpenMenuMessage, WPARAM(hot < 0 ? 0 : hot), TRUE);
                    return true;
                case VK_ESCAPE:
                case VK_F10: LeaveKeyboardMode(); return true;
                default: {
                    const int button = ButtonOfMnemonic(CharOfKey(msg.wParam));
                    if (button >= 0) PostMessageW(hwnd(), kOpenMenuMessage, WPARAM(button), TRUE);
                    // Unmatched keys are swallowed too, so nothing else acts on them while the bar
                    // has the keyboard.
                    return true;
                }
            }
        case WM_KEYUP:
        case WM_CHAR:
        case WM_SYSCHAR: return true;
        // Alt's release falls through to TranslateMenuKey's own handling, so Alt alone can end
        // keyboard mode.
        case WM_SYSKEYUP: return msg.wParam != VK_MENU;
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_NCLBUTTONDOWN:
            // A click outside the toolbar ends keyboard mode but still reaches its target.
            if (msg.hwnd != toolbar_.get()) LeaveKeyboardMode();
            return false;
        default: return false;
    }
}

bool CommandBar::TranslateMenuKey(const MSG& msg) {
    if (!menu_ || !toolbar_ || !msg.hwnd) return false;
    // Messages for windows under another top-level window are ignored.
    if (GetAncestor(msg.hwnd, GA_ROOT) != GetAncestor(hwnd(), GA_ROOT)) return false;
    if (keyboardMode_ && HandleKeyboardModeKey(msg)) return true;
    switch (msg.message) {
        case WM_SYSKEYDOWN:
            if (msg.wParam == VK_MENU) {
                // Auto-repeats of a held Alt keep the flags, so only the first press resets them.
                if (!IsRepeat(msg)) {
                    altDown_ = true;
                    altUsedWithOtherKey_ = false;
                }
                return false;
            }
            altUsedWithOtherKey_ = true;
            // GetKeyState is negative while a key is down, so Shift+F10 is not taken.
            if (msg.wParam == VK_F10 && GetKeyState(VK_SHIFT) >= 0) {
                EnterKeyboardMode();
                return true;
            }
            if (AltHeld(msg)) {
                const int button = ButtonOfMnemonic(CharOfKey(msg.wParam));
                // With no matching mnemonic the key goes on, so other Alt shortcuts keep working.
                if (button < 0) return false;
                PostMessageW(hwnd(), kOpenMenuMessage, WPARAM(button), TRUE);
                return true;
            }
            return false;
        case WM_SYSKEYUP:
            if (msg.wParam == VK_MENU) {
                // Alt counts as alone only if no key or click came between its press and release,
                // and then it toggles keyboard mode.
                const bool alone = altDown_ && !altUsedWithOtherKey_;
                altDown_ = false;
                if (!alone) return false;
                if (keyboardMode_)
                    LeaveKeyboardMode();
                else
                    EnterKeyboardMode();
                return true;
            }
            // F10's release would open the window menu.
            return msg.wParam == VK_F10 && GetKeyState(VK_SHIFT) >= 0;
        case WM_KEYDOWN:
        case WM_LBUTTONDOWN:
        // Any key or click while Alt is down means Alt was not used alone.
        case WM_RBUTTONDOWN: altUsedWithOtherKey_ = true; return false;
        default: return false;
    }
}

LRESULT CALLBACK CommandBar::ToolbarProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR,
                                         DWORD_PTR self) {
    auto* bar = reinterpret_cast<CommandBar*>(self);
    switch (msg) {
        // A left click on a button opens its menu and is consumed; OpenMenu returns only after the
        // menus close. Clicks elsewhere get default handling.
        case WM_LBUTTONDOWN: {
            POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
            ClientToScreen(hwnd, &pt);
            const int button = bar->ButtonAt(pt);
            if (button < 0) break;
            bar->OpenMenu(button, false);
            return 0;
        }
        case WM_KILLFOCUS:
            // Focus taken elsewhere ends keyboard mode without moving the focus back.
            bar->focusBeforeKeyboardMode_ = nullptr;
            bar->LeaveKeyboardMode();
            break;
        // The subclass is removed while the toolbar is being destroyed, its last message.
        case WM_NCDESTROY: RemoveWindowSubclass(hwnd, ToolbarProc, kToolbarSubclass); break;
        default: break;
    }
    return DefSubclassProc(hwnd, msg, wp, lp);
}

LRESULT CommandBar::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_SIZE:
            // The toolbar fills the bar's client area; WM_SIZE carries the width and height in
            // lParam.
            if (toolbar_) MoveWindow(toolbar_.get(), 0, 0, LOWORD(lp), HIWORD(lp), TRUE);
            return 0;
        case WM_ERASEBKGND: EraseWithParentBackground(hwnd(), reinterpret_cast<HDC>(wp)); return 1;
        // Remembers which menu holds the selection and whether that item opens a submenu, for Left
        // and Right in FilterMenuMessage. Flags of 0xFFFF mean the menu closed and count as no
        // submenu.
        case WM_MENUSELECT:
            selectedMenu_ = reinterpret_cast<HMENU>(lp);
            selectedOpensSubmenu_ = HIWORD(wp) != 0xFFFF && (HIWORD(wp) & MF_POPUP);
            return 0;
        case kOpenMenuMessage: OpenMenu(static_cast<int>(wp), lp != 0); return 0;
        default:
            // Answers the band size query with the width in the low word and the height in the
            // high word.
            if (msg == BandIdealSizeMessage()) {
                const SIZE size = IdealSize();
                return MAKELRESULT(size.cx, size.cy);
            }
            break;
    }
    return Default(msg, wp, lp);
}

}  // namespace zandor
