/*
 * Runs the companion's hidden window on Windows. It implements TrayPlatform with real window,
 * registry, process and shell calls, and routes the icon's mouse events and menu commands to the
 * TrayController. Start must come first: it creates the window, takes over running main programs,
 * closes older companions, gives itself its full caption, builds the menu and adds the icon. Proc
 * links each message to its TrayWindow through GWLP_USERDATA. WM_NCDESTROY clears that link and
 * hwnd_, and Start checks hwnd_ to learn whether it was closed during its searches.
 */
#include "TrayWindow_win.h"

#include <vector>

#include "RollUp.h"
#include "Takeover.h"
#include "WindowSearch.h"
#include "resource_ids.h"

extern const wchar_t kTrayProgramName[];

namespace kelvane {
namespace {

enum MenuId : UINT { mSC = 1, mRC, mRW, mRU, mC };
constexpr UINT_PTR kRetryIconTimer = 1;
constexpr UINT kRetryIconMs = 2000;
constexpr int kCompanionCaptionChars = 63;
constexpr wchar_t kSettingsKey[] = L"Software\\Kelvane\\Load";
constexpr wchar_t kTimeStampValue[] = L"TimeStamp";

// The buffer holds maxChars characters plus the NUL, so at most maxChars come back. A failed read
// gives an empty string.
std::wstring WindowText(HWND hwnd, std::size_t maxChars) {
    std::wstring text(maxChars + 1, L'\0');
    const int n = GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()));
    text.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    return text;
}

// Pumps queued messages while a search waits. A WM_QUIT found here is posted again, so the main
// loop still sees it and ends.
void LetWaitingMessagesThrough() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

// Exposes the real window tree to FindWindowsByPattern. A WindowId carries the HWND's bits
// directly.
class DesktopTree : public WindowTree {
public:
    std::vector<WindowId> Children(WindowId parent) const override {
        std::vector<WindowId> children;
        // Walks the children from the first child through each next sibling.
        for (HWND w = GetWindow(reinterpret_cast<HWND>(parent), GW_CHILD); w;
             w = GetWindow(w, GW_HWNDNEXT))
            children.push_back(reinterpret_cast<WindowId>(w));
        return children;
    }
    std::wstring Caption(WindowId w) const override { return WindowText(Hwnd(w), 255); }
    std::wstring ClassName(WindowId w) const override {
        wchar_t name[256];
        const int n = GetClassNameW(Hwnd(w), name, 256);
        return std::wstring(name, n > 0 ? n : 0);
    }
    long ControlId(WindowId w) const override { return GetDlgCtrlID(Hwnd(w)); }
    void LetMessagesThrough() const override { LetWaitingMessagesThrough(); }

private:
    static HWND Hwnd(WindowId w) { return reinterpret_cast<HWND>(w); }
};

std::vector<HWND> FindWindows(const wchar_t* captionPattern) {
    std::vector<HWND> found;
    for (WindowId w : FindWindowsByPattern(
             DesktopTree{}, reinterpret_cast<WindowId>(GetDesktopWindow()), captionPattern, L"*"))
        found.push_back(reinterpret_cast<HWND>(w));
    return found;
}

// A window counts as top-level only when its parent is the desktop window itself.
bool IsTopLevel(HWND hwnd) { return GetAncestor(hwnd, GA_PARENT) == GetDesktopWindow(); }

// A result that fills the whole buffer may be cut short, so the buffer doubles and the read
// repeats. A return of 0 gives an empty path.
std::wstring ModulePath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (n == 0) return L"";
        if (n < path.size()) {
            path.resize(n);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

// CreateProcessW may write into its command line, so it is given a writable copy.
bool StartProcess(const std::wstring& commandLine, WORD show) {
    STARTUPINFOW si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESHOWWINDOW;
    si.wShowWindow = show;
    PROCESS_INFORMATION pi{};
    std::wstring line = commandLine;
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                        &pi))
        return false;
    // Both returned handles are closed at once. The started program keeps running.
    OwnedHandle process(pi.hProcess), thread(pi.hThread);
    return true;
}

// Shutting down needs this privilege on the NT family; without it ExitWindowsEx fails.
void RequestShutdownPrivilege() {
    HANDLE raw = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &raw)) return;
    OwnedHandle token(raw);
    TOKEN_PRIVILEGES privileges{};
    privileges.PrivilegeCount = 1;
    privileges.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
    if (LookupPrivilegeValueW(nullptr, SE_SHUTDOWN_NAME, &privileges.Privileges[0].Luid))
        AdjustTokenPrivileges(token.get(), FALSE, &privileges, 0, nullptr, nullptr);
}

// The notification area shows small icons: load that size rather than let the shell shrink
// the large one.
HICON LoadSmallIcon(HINSTANCE instance) {
    const int cx = GetSystemMetrics(SM_CXSMICON), cy = GetSystemMetrics(SM_CYSMICON);
    if (HANDLE own = LoadImageW(instance, MAKEINTRESOURCEW(IDI_APP), IMAGE_ICON, cx, cy, 0))
        return static_cast<HICON>(own);
    return static_cast<HICON>(LoadImageW(nullptr, IDI_APPLICATION, IMAGE_ICON, cx, cy, LR_SHARED));
}

bool SendWithTimeout(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    DWORD_PTR ignored = 0;
    // Returns false on failure or timeout. The reply value is discarded.
    return SendMessageTimeoutW(hwnd, msg, wp, lp, SMTO_NORMAL, kSendTimeoutMs, &ignored) != 0;
}

// A window that does not answer in time may drop the sent message; the posted one waits in
// its queue until it wakes.
void SendCloseWithTimeout(HWND hwnd) {
    if (!SendWithTimeout(hwnd, WM_CLOSE, 0, 0) && IsWindow(hwnd))
        PostMessageW(hwnd, WM_CLOSE, 0, 0);
}

// EnumWindows callback. It skips hidden windows and those whose caption does not start with the
// running mark. The first match is brought forward, and returning FALSE ends the enumeration
// there.
BOOL CALLBACK ActivateIfRunning(HWND hwnd, LPARAM found) {
    if (!IsWindowVisible(hwnd) || !IsRunningCaption(WindowText(hwnd, 1))) return TRUE;
    SetForegroundWindow(hwnd);
    *reinterpret_cast<bool*>(found) = true;
    return FALSE;
}

}  // namespace

TrayWindow::~TrayWindow() {
    // Destroying the window runs WM_DESTROY, which removes the icon and posts the quit message.
    if (hwnd_) DestroyWindow(hwnd_);
}

bool TrayWindow::Start(HINSTANCE instance, HandleValue givenFrame) {
    instance_ = instance;
    // icon_ owns the small icon, and every icon record reuses it.
    icon_ = OwnedIcon(LoadSmallIcon(instance));
    HICON classIcon = LoadIconW(instance, MAKEINTRESOURCEW(IDI_APP));

    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = Proc;
    wc.hInstance = instance;
    wc.hIcon = classIcon ? classIcon : LoadIconW(nullptr, IDI_APPLICATION);
    wc.lpszClassName = kTrayClassName;
    RegisterClassExW(&wc);
    // Never shown; it stays far off-screen so that nothing of it can appear.
    hwnd_ = CreateWindowExW(WS_EX_TOOLWINDOW, kTrayClassName, kCaptionPrefix, WS_POPUP, -20000,
                            -20000, 10, 10, nullptr, nullptr, instance, this);
    if (!hwnd_) return false;
    // The shell broadcasts this registered message when the taskbar is created again.
    // HandleMessage adds the icon again when it arrives.
    taskbarCreated_ = RegisterWindowMessageW(L"TaskbarCreated");

    TakeOverMainPrograms(givenFrame);
    CloseOlderCompanions();
    // The searches let messages through; a newer companion may have closed this one.
    if (!hwnd_) return false;
    // Until this line the caption is the bare prefix, which IsCompanionCaption never matches.
    // Another companion starting at the same time therefore cannot close this one halfway through
    // its start.
    SetWindowTextW(hwnd_, CompanionCaption(ToValue(hwnd_)).c_str());
    BuildMenu();
    AddIcon();
    return true;
}

// Only top-level windows can be main programs: a child control whose text starts with "~"
// (a text box, a viewer) must never be told to close.
void TrayWindow::TakeOverMainPrograms(HandleValue givenFrame) {
    std::vector<HandleValue> running;
    for (HWND w : FindWindows(L"~*"))
        if (IsTopLevel(w)) running.push_back(ToValue(w));
    // The plan's frame becomes the controller's frame. An adopted frame is brought forward and
    // shown, and every frame in toClose is renamed and told to close.
    const TakeoverPlan plan = PlanTakeover(givenFrame, running);
    controller_ = std::make_unique<TrayController>(static_cast<TrayPlatform&>(*this), plan.frame);
    if (plan.adopted) {
        SetForegroundWindow(ToHwnd(plan.frame));
        ShowWindow(ToHwnd(plan.frame), SW_SHOWNORMAL);
    }
    for (HandleValue other : plan.toClose) {
        // The new caption no longer starts with the running mark, so probes and searches stop
        // counting this frame as running while it closes.
        SetFrameCaption(other, kClosingCaption);
        SendClose(other);
    }
}

void TrayWindow::CloseOlderCompanions() {
    // The pattern matches any caption beginning with the prefix. Only windows whose caption is
    // exactly the prefix plus their own handle are closed, and this window is skipped.
    for (HWND w : FindWindows(L"enavleK*")) {
        if (w == hwnd_) continue;
        if (IsCompanionCaption(WindowText(w, kCompanionCaptionChars), ToValue(w)))
            SendCloseWithTimeout(w);
    }
}

void TrayWindow::BuildMenu() {
    menu_ = OwnedMenu(CreatePopupMenu());
    HMENU m = menu_.get();
    AppendMenuW(m, MF_STRING, mSC, L"ShutDown PC");
    AppendMenuW(m, MF_STRING, mRC, L"Restart PC");
    AppendMenuW(m, MF_STRING, mRW, L"Restart Windows");
    AppendMenuW(m, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(m, MF_STRING, mRU, kRollUpCaption);
    AppendMenuW(m, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(m, MF_STRING, mC, L"Close");
    // Close becomes the default item, drawn in bold.
    SetMenuDefaultItem(m, mC, FALSE);
}

NOTIFYICONDATAW TrayWindow::IconRecord(const std::wstring& tip) const {
    NOTIFYICONDATAW nid{};
    // The version-1 record holds a 64-character tip including the NUL, which matches kTipCapacity.
    nid.cbSize = NOTIFYICONDATAW_V1_SIZE;
    nid.hWnd = hwnd_;
    nid.uID = kIconId;
    nid.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    nid.uCallbackMessage = kIconCallback;
    nid.hIcon = icon_.get();
    // Copies at most kTipCapacity characters and the NUL, so a longer tip is cut.
    lstrcpynW(nid.szTip, tip.c_str(), static_cast<int>(kTipCapacity + 1));
    return nid;
}

// Without a notification area the icon cannot be added; keep trying, since a hidden frame
// is reachable only through it. An icon that is there already (a retry that won against the
// taskbar's own announcement) is updated instead. The taskbar can announce itself while the
// start is still searching windows, before there is a tip: the start adds the icon then.
void TrayWindow::AddIcon() {
    // Before the controller exists there is no tip. Start calls this again once it has one.
    if (!controller_ || !hwnd_) return;
    NOTIFYICONDATAW nid = IconRecord(controller_->Tip());
    // NIM_ADD fails when the icon is already there, so NIM_MODIFY is tried next. Either success
    // stops the retry timer; if both fail, the timer starts.
    if (iconArea_.Notify(NIM_ADD, nid) || iconArea_.Notify(NIM_MODIFY, nid))
        KillTimer(hwnd_, kRetryIconTimer);
    else
        SetTimer(hwnd_, kRetryIconTimer, kRetryIconMs, nullptr);
}

LRESULT CALLBACK TrayWindow::Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    // This is the first message that carries the create parameter. Earlier messages find no
    // pointer and go to DefWindowProcW.
    if (msg == WM_NCCREATE) {
        auto* self = static_cast<TrayWindow*>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams);
        self->hwnd_ = hwnd;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<TrayWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (!self) return DefWindowProcW(hwnd, msg, wp, lp);
    return self->HandleMessage(msg, wp, lp);
}

LRESULT TrayWindow::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    // The registered id cannot be a case label. Without the check against 0, the WM_NULL that
    // ShowMenu posts would match a failed registration and add the icon again.
    if (msg == taskbarCreated_ && taskbarCreated_ != 0) {
        AddIcon();
        return 0;
    }
    switch (msg) {
        case kIconCallback:
            // The mouse event sits in the low word of lp.
            if (controller_) OnIconEvent(LOWORD(lp));
            return 0;
        case WM_COMMAND: OnCommand(LOWORD(wp)); return 0;
        case WM_TIMER:
            if (wp == kRetryIconTimer) AddIcon();
            return 0;
        // Close requests from this companion or a newer one both end here and destroy the window.
        case WM_CLOSE: Unload(); return 0;
        case WM_DESTROY: {
            KillTimer(hwnd_, kRetryIconTimer);
            // Deletion identifies the icon by hWnd and uID alone, so the tip does not matter.
            NOTIFYICONDATAW nid = IconRecord(L"");
            iconArea_.Notify(NIM_DELETE, nid);
            // Ends the message loop and with it the companion.
            PostQuitMessage(0);
            return 0;
        }
        case WM_NCDESTROY: {
            // This is the last message. Clearing the link and hwnd_ makes later calls, and Start's
            // check, see the window as gone.
            HWND gone = hwnd_;
            SetWindowLongPtrW(gone, GWLP_USERDATA, 0);
            hwnd_ = nullptr;
            return DefWindowProcW(gone, msg, wp, lp);
        }
    }
    return DefWindowProcW(hwnd_, msg, wp, lp);
}

void TrayWindow::OnIconEvent(UINT mouseEvent) {
    switch (mouseEvent) {
        case WM_MOUSEMOVE: controller_->OnMouseMove(); break;
        case WM_LBUTTONUP: controller_->OnLeftButtonUp(); break;
        case WM_RBUTTONUP: ShowMenu(); break;
    }
}

void TrayWindow::ShowMenu() {
    // Roll up is greyed out while no frame is known.
    EnableMenuItem(menu_.get(), mRU, controller_->RollUpEnabled() ? MF_ENABLED : MF_GRAYED);
    // The menu closes on a click elsewhere only when this window is in the foreground.
    SetForegroundWindow(hwnd_);
    POINT at{};
    GetCursorPos(&at);
    // The chosen item arrives as WM_COMMAND.
    TrackPopupMenu(menu_.get(), TPM_RIGHTALIGN | TPM_RIGHTBUTTON, at.x, at.y, 0, hwnd_, nullptr);
    // Lets the menu close when the user clicks elsewhere next time.
    PostMessageW(hwnd_, WM_NULL, 0, 0);
}

void TrayWindow::OnCommand(UINT id) {
    switch (id) {
        case mSC: controller_->ExitSystem(kExitShutDown); break;
        case mRC: controller_->ExitSystem(kExitReboot); break;
        case mRW: controller_->RestartWindows(); break;
        case mRU:
            if (controller_->RollUpEnabled()) ToggleRollUp();
            break;
        case mC: controller_->Close(); break;
    }
}

// Switches the frame between a strip and its saved rectangle. Rolling up saves the current
// rectangle first, and restoring puts it back. The menu text swaps between kRollUpCaption and
// kRestoreCaption to match.
void TrayWindow::ToggleRollUp() {
    HWND frame = ToHwnd(controller_->Frame());
    rolledUp_ = !rolledUp_;
    ModifyMenuW(menu_.get(), mRU, MF_BYCOMMAND | MF_STRING, mRU,
                rolledUp_ ? kRestoreCaption : kRollUpCaption);
    SetForegroundWindow(frame);
    ShowWindow(frame, SW_SHOWNORMAL);
    if (rolledUp_) {
        GetWindowRect(frame, &savedFrameRect_);
        ScreenDC screen;
        // The screen's logical dots per inch on each axis feed the strip's size.
        const PixelRect strip =
            RolledUpRect(TwipsPerPixel(GetDeviceCaps(screen.get(), LOGPIXELSX)),
                         TwipsPerPixel(GetDeviceCaps(screen.get(), LOGPIXELSY)));
        SetWindowPos(frame, HWND_TOP, strip.x, strip.y, strip.width, strip.height, SWP_SHOWWINDOW);
    } else {
        const RECT& r = savedFrameRect_;
        SetWindowPos(frame, HWND_TOP, r.left, r.top, r.right - r.left, r.bottom - r.top,
                     SWP_SHOWWINDOW);
    }
}

std::wstring TrayWindow::FrameCaption(HandleValue frame, std::size_t maxChars) {
    HWND hwnd = ToHwnd(frame);
    // Frame 0 or a window that no longer exists reads as empty, which IsRunningCaption counts as
    // not running.
    if (frame == 0 || !IsWindow(hwnd)) return L"";
    return WindowText(hwnd, maxChars);
}

bool TrayWindow::FrameVisible(HandleValue frame) { return IsWindowVisible(ToHwnd(frame)) != FALSE; }

void TrayWindow::HideFrame(HandleValue frame) { ShowWindow(ToHwnd(frame), SW_HIDE); }

void TrayWindow::ShowFrame(HandleValue frame) {
    SetForegroundWindow(ToHwnd(frame));
    ShowWindow(ToHwnd(frame), SW_SHOW);
}

void TrayWindow::ActivateRunningApp() {
    bool found = false;
    // Stops at the first visible top-level window whose caption begins with the running mark.
    EnumWindows(ActivateIfRunning, reinterpret_cast<LPARAM>(&found));
}

// SetWindowText waits on the window like SendMessage does.
void TrayWindow::SetFrameCaption(HandleValue frame, const std::wstring& caption) {
    SendWithTimeout(ToHwnd(frame), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(caption.c_str()));
}

void TrayWindow::SendClose(HandleValue frame) { SendCloseWithTimeout(ToHwnd(frame)); }

void TrayWindow::SetTip(const std::wstring& tip) {
    NOTIFYICONDATAW nid = IconRecord(tip);
    iconArea_.Notify(NIM_MODIFY, nid);
}

std::wstring TrayWindow::ReadTimeStamp() {
    // Reads at most 64 characters including the NUL. A missing, non-string or longer value gives
    // an empty text, which RestartAllowed counts as long ago.
    wchar_t text[64] = {};
    DWORD bytes = sizeof text;
    if (RegGetValueW(HKEY_CURRENT_USER, kSettingsKey, kTimeStampValue, RRF_RT_REG_SZ, nullptr, text,
                     &bytes) != ERROR_SUCCESS)
        return L"";
    return text;
}

void TrayWindow::WriteTimeStamp(const std::wstring& text) {
    OwnedKey key;
    // Creates the key on first use. If that fails, no stamp is written.
    if (RegCreateKeyExW(HKEY_CURRENT_USER, kSettingsKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                        key.put(), nullptr) != ERROR_SUCCESS)
        return;
    RegSetValueExW(key.get(), kTimeStampValue, 0, REG_SZ,
                   reinterpret_cast<const BYTE*>(text.c_str()),
                   static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
}

LocalTime TrayWindow::Now() {
    SYSTEMTIME st;
    GetLocalTime(&st);
    return {st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond};
}

bool TrayWindow::StartApp() {
    // The quotes keep a folder name with spaces from being split into another program.
    return StartProcess(L"\"" + AppPathBeside(ModulePath()) + L"\"", SW_SHOWNORMAL);
}

void TrayWindow::EndSession(unsigned flags) {
    RequestShutdownPrivilege();
    // kExitShutDown and kExitReboot have the values of EWX_SHUTDOWN and EWX_REBOOT, so the flags
    // pass through unchanged.
    ExitWindowsEx(flags, 0);
}

bool TrayWindow::StartCommand(const std::wstring& commandLine) {
    // The command is started minimized.
    return StartProcess(commandLine, SW_SHOWMINIMIZED);
}

void TrayWindow::ShowMessage(const std::wstring& text) {
    MessageBoxW(hwnd_, text.c_str(), kTrayProgramName, MB_OK);
}

void TrayWindow::Unload() {
    // hwnd_ is null after WM_NCDESTROY, so a second Unload does nothing.
    if (hwnd_) DestroyWindow(hwnd_);
}

}  // namespace kelvane
