/*
 * Implements the address bar. Create builds the bar, the shell folder combo and the typed-path
 * combo, and subclasses that combo's edit box. Open and Close show and hide the bar over the tab
 * bar; when only one file manager is open, they also show and hide the tab bar. Typed or picked
 * text goes through Go into the host's ShShell. EditProc routes Enter and Esc, and a click on the
 * bar closes it. ShShellOnActiveFileManager runs the same navigation against the active file
 * manager through ActiveListTarget.
 */
#include "frame/AddressBar_win.h"

#include <commctrl.h>

#include "base/Screen_win.h"
#include "base/Twips.h"
#include "controls/TabStrip_win.h"
#include "fm/AddressRules.h"
#include "fm/fFM_win.h"
#include "shell/ShList_win.h"
#include "shell/ShTree_win.h"
#include "slots/Arrangement_win.h"
#include "tools/mWinShell_win.h"

namespace zandor {

namespace {

constexpr int kShCId = 201, kPathId = 202;

// Open and Close show or hide the tab bar, and Esc and Enter decide whether to hide, by whether
// this count is exactly one.
int OpenCount() { return App().Slots.Count(); }

// nullptr when the frame has no active MDI child.
fFM* Active() {
    HWND child = ActiveChild();
    return child ? fFM::FromHwnd(child) : nullptr;
}

}  // namespace

// Returns false only when the bar window cannot be made; the two combos are not checked.
bool AddressBar::Create(HWND frame, ICommandFrame& host) {
    host_ = &host;
    if (!CreateWin(L"ZandorAddressBar", 0, L"", WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, 0, 0,
                   0, 0, frame, nullptr, CS_DBLCLKS, GetSysColorBrush(COLOR_BTNFACE)))
        return false;
    shC_.Create(hwnd(), kShCId);
    cboPath_ = CreateWindowExW(
        0, WC_COMBOBOXW, L"",
        WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL, 0, 0, 100,
        300, hwnd(), reinterpret_cast<HMENU>(kPathId), GetModuleHandleW(nullptr), nullptr);
    // The metrics serve only for the bold font that paints the close mark; the path combo keeps
    // the default GUI font.
    NONCLIENTMETRICSW ncm{sizeof(ncm)};
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(ncm), &ncm, 0);
    SendMessageW(cboPath_, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)),
                 FALSE);
    ncm.lfMessageFont.lfWeight = FW_BOLD;
    boldFont_.reset(CreateFontIndirectW(&ncm.lfMessageFont));
    // The edit inside the combo is subclassed so that EditProc sees Enter and Esc; `this` travels
    // as the reference data, so the bar must outlive that edit.
    if (HWND edit = FindWindowExW(cboPath_, nullptr, L"Edit", nullptr))
        SetWindowSubclass(edit, EditProc, 1, reinterpret_cast<DWORD_PTR>(this));
    shC_.OnSelEndOk = [this] { OnShCPick(); };
    // A selection change drops the tree link that OnShCPick set.
    shC_.OnAfterSelChange = [this] { shC_.SetLinkedTree(nullptr); };
    shC_.OnKeyDown = [this](int key, int) {
        if (key == VK_ESCAPE && !locked_) Close();
    };
    return true;
}

// Does nothing without an active file manager. The box starts with the list's folder path, and the
// list is refilled from the typed paths.
void AddressBar::Open(HWND picts) {
    fFM* fm = Active();
    if (!fm || !hwnd()) return;
    locked_ = false;
    SetBoxText(fm->ShL().Folder().PathName());
    FillList();
    Place(picts);
    InvalidateRect(hwnd(), nullptr, TRUE);
    SetWindowPos(hwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    host_->ShowOptions();
    // The tab bar is arranged in, and the bar placed again, because arranging can move `picts`.
    if (OpenCount() == 1 && !host_->TabBarVisible()) {
        host_->ShowTabBar(true);
        host_->ArrangeChildren();
        Place(picts);
    }
    SetFocus(cboPath_);
}

// Undoes Open's tab-bar change: with one file manager the tab bar is hidden again.
void AddressBar::Close() {
    if (!hwnd()) return;
    ShowWindow(hwnd(), SW_HIDE);
    if (OpenCount() == 1 && host_->TabBarVisible()) {
        host_->ShowTabBar(false);
        host_->ArrangeChildren();
    }
    host_->ShowOptions();
}

// The tab bar's screen rectangle is mapped into the bar's parent, and the combos are laid out in
// twips. With `picts` 600 px wide at 15 twips per pixel (9000 twips), cboPath starts at 3220 twips
// and gets 5550 twips (370 px), ending 230 twips short of the right edge. The 300 px heights are
// the drop-down heights.
void AddressBar::Place(HWND picts) {
    picts_ = picts;
    RECT r{};
    GetWindowRect(picts, &r);
    MapWindowPoints(nullptr, GetParent(hwnd()), reinterpret_cast<POINT*>(&r), 2);
    SetWindowPos(hwnd(), HWND_TOP, r.left, r.top, r.right - r.left, r.bottom - r.top,
                 SWP_NOACTIVATE);
    const int tx = TwipsPerPixelX(), ty = TwipsPerPixelY();
    const int widthTwips = (r.right - r.left) * tx;
    MoveWindow(shC_.hwnd(), TwipsToPixels(120, tx), TwipsToPixels(20, ty), TwipsToPixels(3000, tx),
               300, TRUE);
    MoveWindow(cboPath_, TwipsToPixels(3220, tx), TwipsToPixels(26, ty),
               TwipsToPixels(std::max(widthTwips - 3450, 0), tx), 300, TRUE);
}

void AddressBar::FollowTabBar(HWND picts) {
    if (IsOpen()) Place(picts);
}

// The combo is unlinked and reset to entry 0 even while closed. When open, the box shows the tab
// caption if it holds a backslash; otherwise it shows "Desktop" for the desktop folder, or stays
// empty.
void AddressBar::FileManagerActivated(HWND fmWindow) {
    if (!hwnd()) return;
    shC_.SetLinkedTree(nullptr);
    shC_.SetCurrentIndex(0);
    if (!IsOpen()) return;
    fFM* fm = fFM::FromHwnd(fmWindow);
    if (!fm) return;
    TabStrip* tabs = host_->Tabs();
    const std::wstring caption = tabs ? tabs->TabCaption(fm->TabIndex()) : L"";
    if (caption.find(L'\\') != std::wstring::npos)
        SetBoxText(caption);
    else
        SetBoxText(fm->ShL().Folder().IsDesktop() ? L"Desktop" : L"");
}

void AddressBar::FolderShown(const std::wstring& folder) {
    if (IsOpen()) SetBoxText(folder);
}

const std::vector<std::wstring>& AddressBar::TypedPaths() const { return App().Options.TypedPaths; }

// CB_RESETCONTENT clears the edit too, so the typed text is saved and put back.
void AddressBar::FillList() {
    const std::wstring text = BoxText();
    SendMessageW(cboPath_, CB_RESETCONTENT, 0, 0);
    for (const std::wstring& path : TypedPaths())
        SendMessageW(cboPath_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(path.c_str()));
    SetBoxText(text);
}

std::wstring AddressBar::BoxText() const { return GetWindowTextString(cboPath_); }

void AddressBar::SetBoxText(const std::wstring& text) { SetWindowTextW(cboPath_, text.c_str()); }

// ShShell returns true on failure and may rewrite `text`; the box shows the rewritten text either
// way.
bool AddressBar::Go(std::wstring& text) {
    std::wstring message;
    const bool failed = host_->ShShell(text, message);
    SetBoxText(text);
    if (failed) {
        host_->Beep();
        host_->ShowStatus(message);
    }
    return !failed;
}

// After a successful go, the bar hides only when more than one file manager is open. The path is
// saved and the list refilled only when AddTypedPath reports a change. Either way the caret ends
// at the end of the text.
void AddressBar::EnterTyped() {
    std::wstring path = BoxText();
    if (Go(path)) {
        if (OpenCount() > 1) {
            ShowWindow(hwnd(), SW_HIDE);
            host_->ShowOptions();
        }
        if (AddTypedPath(App().Options.TypedPaths, path)) {
            OptionsChanged();
            FillList();
        }
    }
    const auto end = static_cast<LPARAM>(BoxText().size());
    SendMessageW(cboPath_, CB_SETEDITSEL, 0, MAKELPARAM(end, end));
}

// CB_GETCURSEL gives CB_ERR (-1) with nothing selected; GoToTyped ignores it.
void AddressBar::PickTyped() { GoToTyped(SendMessageW(cboPath_, CB_GETCURSEL, 0, 0)); }

// The check rejects CB_ERR and any index past the list.
void AddressBar::GoToTyped(LRESULT index) {
    if (index < 0 || static_cast<size_t>(index) >= TypedPaths().size()) return;
    std::wstring path = TypedPaths()[static_cast<size_t>(index)];
    Go(path);
}

void AddressBar::OnShCPick() {
    fFM* fm = Active();
    if (!fm) return;
    ShTree& tree = fm->ShT();
    // Linking shows the tree's folder in the combo: the pick is taken first.
    UniqueIdList picked = sh::Clone(shC_.SelectedIdList());
    // A set base folder is cleared before the tree is linked and given the pick.
    if (tree.BaseFolder()) tree.BaseFolder().Clear();
    shC_.SetLinkedTree(&tree);
    tree.SelectedFolder().SetIdList(picked.get());
}

// Paints the close mark "x " 180 twips left of the right edge, in the bold font when it exists.
void AddressBar::Paint() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd(), &ps);
    RECT rc{};
    GetClientRect(hwnd(), &rc);
    FillRect(dc, &rc, GetSysColorBrush(COLOR_BTNFACE));
    HGDIOBJ old = SelectObject(dc, boldFont_ ? boldFont_.get() : GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    // The close mark: a click anywhere on the bar itself closes it.
    TextOutW(dc, rc.right - TwipsToPixels(180, TwipsPerPixelX()),
             TwipsToPixels(25, TwipsPerPixelY()), L"x ", 2);
    SelectObject(dc, old);
    EndPaint(hwnd(), &ps);
}

LRESULT AddressBar::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_PAINT: Paint(); return 0;
        // A click anywhere on the bar closes it, even when it is locked.
        case WM_LBUTTONUP: Close(); return 0;
        case WM_COMMAND:
            if (LOWORD(wp) == kPathId && HIWORD(wp) == CBN_SELENDOK) {
                // The box takes the picked text only after this notification.
                PostMessageW(hwnd(), WM_APP + 7, 0, 0);
                return 0;
            }
            break;
        case WM_APP + 7: PickTyped(); return 0;
    }
    return Default(msg, wp, lp);
}

// The bar comes from the subclass reference data set in Create.
LRESULT CALLBACK AddressBar::EditProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR,
                                      DWORD_PTR data) {
    auto* bar = reinterpret_cast<AddressBar*>(data);
    const bool enterOrEscape = wp == VK_RETURN || wp == VK_ESCAPE;
    if (msg == WM_CHAR && enterOrEscape) return 0;  // no edit beep
    // With the list dropped down the key is the list's: Enter takes the entry it shows, Esc
    // only closes it. Either acts once; its release does nothing more.
    if (msg == WM_KEYDOWN && enterOrEscape &&
        SendMessageW(bar->cboPath_, CB_GETDROPPEDSTATE, 0, 0)) {
        bar->listKey_ = wp;
        const LRESULT index = SendMessageW(bar->cboPath_, CB_GETCURSEL, 0, 0);
        SendMessageW(bar->cboPath_, CB_SHOWDROPDOWN, FALSE, 0);  // a cancel, not a pick
        if (wp == VK_RETURN) bar->GoToTyped(index);
        return 0;
    }
    if (msg == WM_KEYUP && enterOrEscape && bar->listKey_ == wp) {
        bar->listKey_ = 0;
        return 0;
    }
    // Enter without a dropped list acts on release.
    if (msg == WM_KEYUP && wp == VK_RETURN) {
        bar->EnterTyped();
        return 0;
    }
    // With one file manager open, or the bar locked, Esc leaves the bar open.
    if (msg == WM_KEYUP && wp == VK_ESCAPE) {
        if (OpenCount() > 1 && !bar->locked_) {
            ShowWindow(bar->hwnd(), SW_HIDE);
            bar->host_->ShowOptions();
        }
        return 0;
    }
    return DefSubclassProc(hwnd, msg, wp, lp);
}

}  // namespace zandor

namespace zandor {

namespace {

// The address navigation on the active file manager's list and tree.
class ActiveListTarget final : public IAddressTarget {
public:
    // `fm` may be nullptr; each member then answers empty or Refused.
    explicit ActiveListTarget(fFM* fm) : fm_(fm) {}
    bool IsFolder(const std::wstring& path) override { return sh::FolderExists(path); }
    std::wstring ListFolder() override { return fm_ ? fm_->ShL().Folder().PathName() : L""; }
    // The current ID list is saved before the change so that RestoreListFolder can go back.
    // E_UNEXPECTED maps to OutsideRoot, and any other failure to Refused.
    Change SetListFolder(const std::wstring& path) override {
        if (!fm_) return Change::Refused;
        old_ = sh::Clone(fm_->ShL().Folder().IdList());
        const HRESULT hr = fm_->ShL().Folder().SetPathName(path);
        if (SUCCEEDED(hr)) return Change::Done;
        return hr == E_UNEXPECTED ? Change::OutsideRoot : Change::Refused;
    }
    void RestoreListFolder() override {
        if (fm_) fm_->ShL().Folder().SetIdList(old_.get());
    }
    std::wstring RootPath() override { return fm_ ? fm_->ShT().BaseFolder().PathName() : L""; }
    std::wstring OpenDocument(const std::wstring& path) override {
        return mWinShell::ShellOpenMsg(path);
    }

private:
    fFM* fm_;
    UniqueIdList old_;
};

}  // namespace

// The target wraps whichever file manager is active at the moment of the call.
bool ShShellOnActiveFileManager(std::wstring& path, std::wstring& message) {
    ActiveListTarget target(Active());
    return ShShell(target, path, message);
}

}  // namespace zandor
