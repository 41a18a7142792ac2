// Drives App.exe and Kelvane.exe from outside, as a user and the shell would: through
// window captions, visibility, the icon's callback message, its tip in the notification
// area and the companion's registry settings. Runs inside a Wine virtual desktop.
//
// e2e_driver <App.exe> <Kelvane.exe> <log file>
#include <windows.h>
#include <commctrl.h>

#include <cstdarg>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

// IconEvent sends this message with wParam 1 and the mouse event in lParam, the same form that
// PopupMenu posts.
constexpr UINT kIconCallback = WM_MOUSEMOVE;  // the companion's callback message
constexpr UINT kMenuRollUp = 4;               // the companion's menu command identifiers
constexpr UINT kMenuClose = 5;
// Starting a program together with its companion gets 60 seconds; every other wait gets 15.
constexpr DWORD kStartTimeoutMs = 60000;
constexpr DWORD kTimeoutMs = 15000;

// Set in wmain and null when the log file cannot be opened; Log then writes to stdout only.
FILE* g_log = nullptr;
int g_failures = 0;

void Log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    char line[2048];
    // A line longer than 2047 characters is truncated.
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    std::fputs(line, stdout);
    std::fputc('\n', stdout);
    // Each line is flushed at once, so both outputs hold every result written before the driver
    // stops.
    std::fflush(stdout);
    if (g_log) {
        std::fputs(line, g_log);
        std::fputc('\n', g_log);
        std::fflush(g_log);
    }
}

std::string Narrow(const std::wstring& w) {
    std::string s;
    // Characters outside ASCII become '?', so the detail fits the narrow log.
    for (wchar_t c : w) s += c < 128 ? static_cast<char>(c) : '?';
    return s;
}

void Check(bool ok, const char* what, const std::wstring& detail = L"") {
    // Each failure is counted; wmain's exit code depends on the total.
    if (!ok) ++g_failures;
    Log("%s %s%s%s", ok ? "PASS" : "FAIL", what, detail.empty() ? "" : ": ",
        Narrow(detail).c_str());
}

// Waits on a condition over windows; every condition here changes within a second or two.
bool WaitFor(const std::function<bool()>& condition, DWORD timeoutMs = kTimeoutMs) {
    const DWORD start = GetTickCount();
    while (!condition()) {
        // Unsigned subtraction keeps the elapsed time correct even if the tick count wraps.
        if (GetTickCount() - start > timeoutMs) return false;
        // Sleeps at most 50 ms or until input arrives, then dispatches any messages for the
        // driver's thread before polling again.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    }
    return true;
}

std::wstring Caption(HWND hwnd) {
    wchar_t text[512] = {};
    GetWindowTextW(hwnd, text, 512);
    return text;
}

std::wstring ClassOf(HWND hwnd) {
    wchar_t name[256] = {};
    GetClassNameW(hwnd, name, 256);
    return name;
}

std::wstring Decimal(HWND hwnd) {
    // The handle is written as an unsigned 32-bit decimal, the same form the companions' captions
    // and tips carry; for example handle 0x1002A gives "65578".
    return std::to_wstring(static_cast<std::uint32_t>(reinterpret_cast<UINT_PTR>(hwnd)));
}

bool StartsWith(const std::wstring& text, const std::wstring& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

// Returning TRUE lets EnumWindows go on through every top-level window.
BOOL CALLBACK Collect(HWND w, LPARAM out) {
    reinterpret_cast<std::vector<HWND>*>(out)->push_back(w);
    return TRUE;
}

std::vector<HWND> TopLevelWindows() {
    std::vector<HWND> all;
    EnumWindows(Collect, reinterpret_cast<LPARAM>(&all));
    return all;
}

std::vector<HWND> Frames() {
    std::vector<HWND> found;
    for (HWND w : TopLevelWindows())
        if (StartsWith(Caption(w), L"~")) found.push_back(w);
    return found;
}

// Companions that carry their own handle in their caption.
std::vector<HWND> Companions() {
    std::vector<HWND> found;
    for (HWND w : TopLevelWindows())
        if (Caption(w) == L"enavleK" + Decimal(w)) found.push_back(w);
    return found;
}

HWND SoleOr0(const std::vector<HWND>& windows) {
    // Zero or several windows both give null, so a wait goes on until exactly one is left.
    return windows.size() == 1 ? windows[0] : nullptr;
}

// ---- Reading the icon's tip from the notification area ----
//
// Each icon in Wine's notification area has a tooltip window of its own, owned either by the
// taskbar (one tool: the taskbar, identifier 0) or, in later Wine, by an icon window (one
// tool: that window). The tip text is asked for with TTM_GETTEXTW on a buffer placed in the shell's
// process, since that message's pointers are not carried across processes.

struct ToolInfo32 {
    // TTTOOLINFOW as a 32-bit process lays it out; pointer-sized fields are fixed-width integers,
    // so the driver can build either layout whatever its own bitness.
    UINT cbSize, uFlags;
    std::uint32_t hwnd, uId;
    RECT rect;
    std::uint32_t hinst, lpszText, lParam, lpReserved;
};
struct ToolInfo64 {
    UINT cbSize, uFlags;
    std::uint64_t hwnd, uId;
    RECT rect;
    std::uint64_t hinst, lpszText, lParam, lpReserved;
};
// 4+4+4+4+16+16 gives 48 bytes; 4+4+8+8+16+32 gives 72, with no padding since the 8-byte fields
// start at offset 8.
static_assert(sizeof(ToolInfo32) == 48 && sizeof(ToolInfo64) == 72);

class RemoteBuffer {
public:
    // Memory is committed in the other process; a failed allocation leaves the address null, which
    // operator bool reports.
    RemoteBuffer(HANDLE process, SIZE_T size)
        : process_(process),
          address_(
              VirtualAllocEx(process, nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE)) {}
    ~RemoteBuffer() {
        if (address_) VirtualFreeEx(process_, address_, 0, MEM_RELEASE);
    }
    RemoteBuffer(const RemoteBuffer&) = delete;
    RemoteBuffer& operator=(const RemoteBuffer&) = delete;
    // Returned as a 64-bit integer, so the caller can test whether it fits in 32 bits.
    std::uint64_t address() const { return reinterpret_cast<UINT_PTR>(address_); }
    explicit operator bool() const { return address_ != nullptr; }

private:
    HANDLE process_;
    void* address_;
};

class ProcessHandle {
public:
    explicit ProcessHandle(HANDLE h) : h_(h) {}
    ~ProcessHandle() {
        if (h_) CloseHandle(h_);
    }
    ProcessHandle(const ProcessHandle&) = delete;
    ProcessHandle& operator=(const ProcessHandle&) = delete;
    HANDLE get() const { return h_; }

private:
    HANDLE h_;
};

// The other process is 64-bit only on a 64-bit system and only when it is not running under WOW64;
// the system is 64-bit when the driver itself is 64-bit or runs under WOW64.
bool Is64BitProcess(HANDLE process) {
    BOOL selfWow = FALSE, otherWow = FALSE;
    IsWow64Process(GetCurrentProcess(), &selfWow);
    IsWow64Process(process, &otherWow);
    const bool system64 = sizeof(void*) == 8 || selfWow;
    return system64 && !otherWow;
}

struct Tool {
    std::wstring text;
    RECT rect{};
};

// Asks the tooltip in `process` about its tool through a TTTOOLINFOW laid out as that
// process sees it, placed in its memory.
template <typename ToolInfo>
bool AskTool(HANDLE process, HWND tooltip, HWND toolWindow, bool idIsWindow, Tool& out) {
    // The remote block holds the tool structure at its start and the text buffer 4096 bytes in,
    // with room for 1024 wide characters.
    constexpr SIZE_T kTextChars = 1024;
    RemoteBuffer remote(process, 4096 + kTextChars * sizeof(wchar_t));
    // The address must fit in 32 bits: it becomes a pointer in this process and, for ToolInfo32,
    // goes into 32-bit fields.
    if (!remote || remote.address() > 0xFFFFFFFFull) return false;
    void* infoAt = reinterpret_cast<void*>(static_cast<UINT_PTR>(remote.address()));
    void* textAt = static_cast<char*>(infoAt) + 4096;
    using Field = decltype(ToolInfo::hwnd);
    ToolInfo ti{};
    ti.cbSize = sizeof ti;
    ti.uFlags = idIsWindow ? TTF_IDISHWND : 0;
    // Handles are 32-bit values, sign-extended in a 64-bit process.
    ti.hwnd = static_cast<Field>(static_cast<std::int64_t>(
        static_cast<std::int32_t>(reinterpret_cast<UINT_PTR>(toolWindow))));
    // With TTF_IDISHWND the identifier is the window handle itself; otherwise it is 0, the
    // taskbar's single tool.
    ti.uId = idIsWindow ? ti.hwnd : 0;
    ti.lpszText = static_cast<Field>(reinterpret_cast<UINT_PTR>(textAt));
    // The remote text starts as an empty string, so a tooltip that writes nothing reads back as
    // empty.
    const wchar_t empty[1] = {};
    DWORD_PTR ignored = 0;
    // wParam gives the buffer size in characters; SMTO_ABORTIFHUNG with 5 seconds keeps a hung
    // tooltip from stalling the driver.
    if (!WriteProcessMemory(process, infoAt, &ti, sizeof ti, nullptr) ||
        !WriteProcessMemory(process, textAt, empty, sizeof empty, nullptr) ||
        !SendMessageTimeoutW(tooltip, TTM_GETTEXTW, kTextChars, reinterpret_cast<LPARAM>(infoAt),
                             SMTO_ABORTIFHUNG, 5000, &ignored))
        return false;
    std::wstring text(kTextChars, L'\0');
    if (!ReadProcessMemory(process, textAt, text.data(), kTextChars * sizeof(wchar_t), nullptr))
        return false;
    // The text ends at the first null; wcsnlen caps it at 1024 characters if none is found.
    out.text.assign(text.c_str(), wcsnlen(text.c_str(), kTextChars));
    // TTM_GETTOOLINFOW fills the same remote structure in place; its rectangle lets TrayTips skip
    // icons with no place on the taskbar.
    if (!SendMessageTimeoutW(tooltip, TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(infoAt),
                             SMTO_ABORTIFHUNG, 5000, &ignored) ||
        !ReadProcessMemory(process, infoAt, &ti, sizeof ti, nullptr))
        return false;
    out.rect = ti.rect;
    return true;
}

// Any failure leaves the tool partly filled: empty if the process cannot be opened, or with text
// but an empty rectangle if only the second query fails.
Tool AskTool(HWND tooltip, HWND toolWindow, bool idIsWindow) {
    Tool tool;
    DWORD pid = 0;
    GetWindowThreadProcessId(tooltip, &pid);
    ProcessHandle process(OpenProcess(
        PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE | PROCESS_QUERY_INFORMATION,
        FALSE, pid));
    if (!process.get()) return tool;
    // The structure layout follows the tooltip process's bitness, not the driver's.
    if (Is64BitProcess(process.get()))
        AskTool<ToolInfo64>(process.get(), tooltip, toolWindow, idIsWindow, tool);
    else
        AskTool<ToolInfo32>(process.get(), tooltip, toolWindow, idIsWindow, tool);
    return tool;
}

// The tips of all icons in the notification area that name a frame handle.
std::vector<std::wstring> TrayTips() {
    std::vector<std::wstring> tips;
    for (HWND w : TopLevelWindows()) {
        // Only tooltip windows owned by the taskbar or by an icon window are looked at.
        if (ClassOf(w) != TOOLTIPS_CLASSW) continue;
        HWND owner = GetWindow(w, GW_OWNER);
        if (!owner) continue;
        const std::wstring ownerClass = ClassOf(owner);
        if (ownerClass != L"Shell_TrayWnd" && ownerClass != L"__wine_tray_icon") continue;
        // For an icon window the tool is that window; for the taskbar it is identifier 0.
        const bool ownWindow = ownerClass == L"__wine_tray_icon";
        const Tool tool = AskTool(w, owner, ownWindow);
        // Wine 8 keeps the tooltip of a deleted icon, with an empty place on the taskbar.
        if (!ownWindow && IsRectEmpty(&tool.rect)) continue;
        // Only tips containing "hWnd" are kept, so other programs' icons do not count.
        if (tool.text.find(L"hWnd") != std::wstring::npos) tips.push_back(tool.text);
    }
    return tips;
}

std::wstring SoleTip() {
    const auto tips = TrayTips();
    // For example, two matching icons give "<2 icons>", so a failed check logs how many there
    // were.
    return tips.size() == 1 ? tips[0] : L"<" + std::to_wstring(tips.size()) + L" icons>";
}

// The tip changes synchronously with the callback, but the icon may still be on its way in.
void CheckTipIs(const char* what, const std::wstring& want) {
    // The tip is read again after the wait, so the log shows the value that was last compared.
    const bool ok = WaitFor([&] { return SoleTip() == want; });
    Check(ok, what, SoleTip());
}

// ---- The programs ----

bool Start(const std::wstring& program, const std::wstring& arguments) {
    // The program path is quoted in the command line; arguments follow after one space.
    std::wstring line = L"\"" + program + L"\"" + (arguments.empty() ? L"" : L" " + arguments);
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    if (!CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &si, &pi))
        return false;
    // Both handles are closed at once; the driver follows the programs only through their windows.
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return true;
}

void IconEvent(HWND companion, UINT mouseEvent) {
    DWORD_PTR ignored = 0;
    // The call waits up to 20 seconds for the companion to handle the event, so the next check
    // sees its result.
    SendMessageTimeoutW(companion, kIconCallback, 1, mouseEvent, SMTO_NORMAL, 20000, &ignored);
}

void MenuCommand(HWND companion, UINT id) {
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(companion, WM_COMMAND, id, 0, SMTO_NORMAL, 20000, &ignored);
}

// The frame changes its caption every second; the hover tip must agree with one of them.
bool IsStatusTip(const std::wstring& tip, const std::wstring& state, HWND frame) {
    // The plain form is "Zandor <state> | hWnd:<handle>".
    const std::wstring tail = L"Zandor " + state + L" | hWnd:" + Decimal(frame);
    if (tip == tail) return true;
    const std::size_t ml = tip.find(L"% ML | ");
    // Otherwise one or two characters must come before "% ML | ", followed by exactly the plain
    // form; for example "42% ML | Zandor Visable | hWnd:65578" matches, while three digits or none
    // do not.
    if (ml == std::wstring::npos || ml == 0 || ml > 2 || tip.substr(ml + 7) != tail) return false;
    // The part before "%" must be digits only.
    return tip.find_first_not_of(L"0123456789") == ml;
}

constexpr wchar_t kSettingsKey[] = L"Software\\Kelvane\\Load";

std::wstring TimeStampText(const SYSTEMTIME& t) {
    wchar_t text[64];
    // Hour 0 becomes 12 AM and hour 13 becomes 01 PM.
    const int hour12 = t.wHour % 12 == 0 ? 12 : t.wHour % 12;
    // Written as day/month/year, then hours:minutes:seconds and AM or PM; for example hour 14 is
    // written as 02 followed by PM.
    swprintf(text, 64, L"%02d/%02d/%04d %02d:%02d:%02d %ls", t.wDay, t.wMonth, t.wYear, hour12,
             t.wMinute, t.wSecond, t.wHour < 12 ? L"AM" : L"PM");
    return text;
}

SYSTEMTIME SecondsFromNow(int seconds) {
    SYSTEMTIME now;
    GetLocalTime(&now);
    FILETIME ft;
    SystemTimeToFileTime(&now, &ft);
    ULARGE_INTEGER v{{ft.dwLowDateTime, ft.dwHighDateTime}};
    // FILETIME counts 100-nanosecond units, so each second is 10,000,000 of them; a negative count
    // moves the time back.
    v.QuadPart += static_cast<LONGLONG>(seconds) * 10000000LL;
    ft = {v.LowPart, v.HighPart};
    SYSTEMTIME out;
    FileTimeToSystemTime(&ft, &out);
    return out;
}

void WriteTimeStamp(const std::wstring& text) {
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, kSettingsKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                        &key, nullptr) != ERROR_SUCCESS)
        return;
    RegSetValueExW(key, L"TimeStamp", 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                   static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
}

std::wstring ReadTimeStamp() {
    wchar_t text[128] = {};
    // The buffer holds 128 characters; a longer value makes the read fail and gives an empty
    // string.
    DWORD bytes = sizeof text;
    if (RegGetValueW(HKEY_CURRENT_USER, kSettingsKey, L"TimeStamp", RRF_RT_REG_SZ, nullptr, text,
                     &bytes) != ERROR_SUCCESS)
        return L"";
    return text;
}

std::wstring RectText(const RECT& r) {
    return std::to_wstring(r.left) + L"," + std::to_wstring(r.top) + L" " +
           std::to_wstring(r.right - r.left) + L"x" + std::to_wstring(r.bottom - r.top);
}

// Twips per pixel, rounded: 96 dpi gives (1440+48)/96 = 15, and 120 dpi gives (1440+60)/120 = 12.
int TwipsPerPixel(int dpi) { return (1440 + dpi / 2) / dpi; }

struct Scenario {
    std::wstring app, kelvane;
    HWND frame = nullptr;
    HWND companion = nullptr;

    // Waits for one running frame and one companion for it.
    bool WaitForPair(const char* what) {
        HWND f = nullptr, k = nullptr;
        const bool ok = WaitFor(
            [&] {
                f = SoleOr0(Frames());
                k = SoleOr0(Companions());
                // A pair counts as found only when there is exactly one frame, exactly one
                // companion, and the frame is visible.
                return f && k && IsWindowVisible(f);
            },
            kStartTimeoutMs);
        Check(ok, what, ok ? L"frame " + Decimal(f) + L", companion " + Caption(k) : L"");
        frame = f;
        companion = k;
        return ok;
    }

    void StartOfBoth() {
        if (!Start(app, L"")) return Check(false, "App.exe starts");
        if (!WaitForPair("App starts its companion")) return;
        Check(!IsWindowVisible(companion), "companion window stays hidden");
        CheckTipIs("first tip names the frame handle",
                   L"Zandor not running | hWnd:" + Decimal(frame));
    }

    void HoverAndClicks() {
        IconEvent(companion, WM_MOUSEMOVE);
        const std::wstring hover = SoleTip();
        Check(IsStatusTip(hover, L"Visable", frame), "hover tip of a visible frame", hover);

        IconEvent(companion, WM_LBUTTONUP);
        Check(WaitFor([&] { return !IsWindowVisible(frame); }), "left click hides the frame");
        CheckTipIs("tip after hiding", L"Zandor Hidden | hWnd:" + Decimal(frame));
        IconEvent(companion, WM_MOUSEMOVE);
        const std::wstring hidden = SoleTip();
        Check(IsStatusTip(hidden, L"Hidden", frame), "hover tip of a hidden frame", hidden);

        IconEvent(companion, WM_LBUTTONUP);
        Check(WaitFor([&] { return IsWindowVisible(frame) != FALSE; }),
              "second left click shows the frame");
        CheckTipIs("tip after showing", L"Zandor Visable - hWnd" + Decimal(frame));
    }

    // The popup menu opens on a right click and closes on Esc, as for a user.
    void PopupMenu() {
        // The popup menu is recognised as a visible window of class "#32768" that belongs to the
        // companion's thread.
        const DWORD thread = GetWindowThreadProcessId(companion, nullptr);
        auto openMenu = [&]() -> HWND {
            for (HWND w : TopLevelWindows())
                if (ClassOf(w) == L"#32768" && IsWindowVisible(w) &&
                    GetWindowThreadProcessId(w, nullptr) == thread)
                    return w;
            return nullptr;
        };
        // Posting, unlike IconEvent's send, returns at once, so the driver can look for the menu
        // while the companion handles the click.
        PostMessageW(companion, kIconCallback, 1, WM_RBUTTONUP);
        HWND menu = nullptr;
        Check(WaitFor([&] { return (menu = openMenu()) != nullptr; }),
              "right click opens the menu");
        if (!menu) return;
        // Esc is sent to the menu window as both key down and key up.
        PostMessageW(menu, WM_KEYDOWN, VK_ESCAPE, 0);
        PostMessageW(menu, WM_KEYUP, VK_ESCAPE, 0);
        Check(WaitFor([&] { return openMenu() == nullptr; }), "Esc closes the menu");
    }

    // The frame keeps its own size rules (a strip collapses to its caption; a frame with
    // file managers is at least 6000 twips high), so it starts at a size those rules keep.
    void RollUpAndRestore() {
        ShowWindow(frame, SW_SHOWNORMAL);
        // The starting rectangle is 1000 by 500 pixels at 60,50.
        const RECT want{60, 50, 60 + 1000, 50 + 500};
        SetWindowPos(frame, nullptr, want.left, want.top, 1000, 500, SWP_NOZORDER);
        RECT before{}, rolled{}, after{};
        WaitFor([&] {
            GetWindowRect(frame, &before);
            return EqualRect(&before, &want) != FALSE;
        });
        // The rectangle is read again after the wait, so if the wait timed out, Restore is
        // compared against the real starting rectangle.
        GetWindowRect(frame, &before);

        MenuCommand(companion, kMenuRollUp);
        HDC screen = GetDC(nullptr);
        // Twips per pixel come from the screen's resolution, the same rounding the expected strip
        // uses.
        const int tx = TwipsPerPixel(GetDeviceCaps(screen, LOGPIXELSX));
        const int ty = TwipsPerPixel(GetDeviceCaps(screen, LOGPIXELSY));
        ReleaseDC(nullptr, screen);
        const bool rolledOk = WaitFor([&] {
            GetWindowRect(frame, &rolled);
            const int height = rolled.bottom - rolled.top;
            // At 96 dpi, 15 twips per pixel, the strip must have left 83, top -1, width 666 and a
            // height from 1 to 40 pixels.
            return rolled.left == 1250 / tx && rolled.top == -1 &&
                   rolled.right - rolled.left == 10000 / tx && height > 0 && height <= 600 / ty;
        });
        Check(rolledOk, "Roll Up makes the frame a strip at the top", RectText(rolled));

        // The same menu command, given a second time, restores the frame.
        MenuCommand(companion, kMenuRollUp);
        const bool restored = WaitFor([&] {
            GetWindowRect(frame, &after);
            return EqualRect(&after, &before) != FALSE;
        });
        Check(restored, "Restore returns the frame to its place and size",
              RectText(after) + L" was " + RectText(before));
    }

    void NewerCompanionClosesOlder() {
        HWND older = companion;
        // The new companion gets the current frame's handle in decimal as its argument.
        if (!Start(kelvane, Decimal(frame))) return Check(false, "second companion starts");
        HWND newer = nullptr;
        const bool ok = WaitFor([&] {
            newer = SoleOr0(Companions());
            return newer && newer != older && !IsWindow(older);
        });
        Check(ok, "a newer companion closes the older one");
        Check(IsWindow(frame) && StartsWith(Caption(frame), L"~"),
              "the frame it serves stays open");
        // One remaining tip shows that the older companion's icon is gone.
        CheckTipIs("only the newer companion's icon remains",
                   L"Zandor not running | hWnd:" + Decimal(frame));
        companion = newer;
    }

    void CompanionWithoutHandleAdoptsFrame() {
        // The frame is hidden first, so the adopter's showing of it can be seen.
        IconEvent(companion, WM_LBUTTONUP);
        Check(WaitFor([&] { return !IsWindowVisible(frame); }), "frame hidden before adoption");
        HWND older = companion;
        // The argument "0" gives the companion no frame handle.
        if (!Start(kelvane, L"0")) return Check(false, "companion with 0 starts");
        HWND adopter = nullptr;
        const bool ok = WaitFor([&] {
            adopter = SoleOr0(Companions());
            return adopter && adopter != older && IsWindowVisible(frame);
        });
        Check(ok, "a companion started with 0 adopts the frame and shows it");
        if (!ok) return;
        companion = adopter;
        IconEvent(companion, WM_MOUSEMOVE);
        const std::wstring tip = SoleTip();
        Check(IsStatusTip(tip, L"Visable", frame), "the adopter serves that frame", tip);
    }

    // A second main program's companion closes the first main program and its companion.
    void NewerMainProgramClosesOlder() {
        HWND olderFrame = frame, olderCompanion = companion;
        if (!Start(app, L"")) return Check(false, "second App.exe starts");
        HWND f = nullptr, k = nullptr;
        const bool ok = WaitFor(
            [&] {
                f = SoleOr0(Frames());
                k = SoleOr0(Companions());
                // Both new windows must exist and both old ones must be gone before the wait ends.
                return f && f != olderFrame && k && k != olderCompanion && !IsWindow(olderFrame) &&
                       !IsWindow(olderCompanion);
            },
            kStartTimeoutMs);
        Check(ok, "a newer main program's companion closes the older main program");
        if (!ok) return;
        frame = f;
        companion = k;
        CheckTipIs("the newer companion serves the newer frame",
                   L"Zandor not running | hWnd:" + Decimal(frame));
    }

    void CloseEndsBoth() {
        // Copies are kept because the checks below look at these windows after they close.
        HWND f = frame, k = companion;
        MenuCommand(k, kMenuClose);
        Check(WaitFor([&] { return !IsWindow(f) && !IsWindow(k); }),
              "Close closes the main program and the companion even while it hides to tray");
        Check(WaitFor([&] { return TrayTips().empty(); }), "Close removes the icon");
    }

    void RestartAndThrottle() {
        // A companion for the frame that has gone, as after the main program exited.
        const std::wstring goneFrame = Decimal(frame);
        if (!Start(kelvane, goneFrame)) return Check(false, "companion for a gone frame starts");
        HWND k = nullptr;
        Check(WaitFor([&] { return (k = SoleOr0(Companions())) != nullptr; }),
              "companion for a gone frame runs");
        if (!k) return;
        IconEvent(k, WM_MOUSEMOVE);
        CheckTipIs("hover marks the frame as gone", L"Zandor not running | hWnd:0");

        // A TimeStamp one second ago falls within the 5-second window; because IconEvent waits for
        // the click to be handled, the check can follow at once.
        WriteTimeStamp(TimeStampText(SecondsFromNow(-1)));
        IconEvent(k, WM_LBUTTONUP);
        Check(IsWindow(k) && Frames().empty(),
              "a click within 5 seconds of a restart does nothing");

        // A TimeStamp that is not a date lets the click restart the main program, and this
        // companion then closes.
        WriteTimeStamp(L"not a date");
        IconEvent(k, WM_LBUTTONUP);
        Check(!IsWindow(k), "a click with a TimeStamp that is no date restarts the main program");
        Check(!ReadTimeStamp().empty() && ReadTimeStamp() != L"not a date",
              "the restart writes a new TimeStamp", ReadTimeStamp());
        if (!WaitForPair("the restarted main program starts its own companion")) return;

        // The fresh TimeStamp throttles the next restart.
        CloseEndsBoth();
        if (!Start(kelvane, L"0")) return;
        Check(WaitFor([&] { return (k = SoleOr0(Companions())) != nullptr; }),
              "companion without a frame runs");
        WriteTimeStamp(TimeStampText(SecondsFromNow(0)));
        IconEvent(k, WM_LBUTTONUP);
        Check(IsWindow(k) && Frames().empty(), "TimeStamp of now throttles the restart");
        // Six seconds back is past the 5-second window.
        WriteTimeStamp(TimeStampText(SecondsFromNow(-6)));
        IconEvent(k, WM_LBUTTONUP);
        Check(!IsWindow(k), "six seconds later the click restarts the main program");
        if (WaitForPair("second restart brings frame and companion")) CloseEndsBoth();
    }
};

}  // namespace

int wmain(int argc, wchar_t** argv) {
    // Three arguments are needed after the program name.
    if (argc < 4) {
        std::fputs("usage: e2e_driver App.exe Kelvane.exe logfile\n", stderr);
        return 2;
    }
    g_log = _wfopen(argv[3], L"w");
    // The first two arguments fill app and kelvane in order.
    Scenario s{argv[1], argv[2]};
    s.StartOfBoth();
    // Every later step needs the frame and companion found at start; without them only the summary
    // is logged.
    if (s.frame && s.companion) {
        s.HoverAndClicks();
        s.PopupMenu();
        s.RollUpAndRestore();
        s.NewerCompanionClosesOlder();
        s.CompanionWithoutHandleAdoptsFrame();
        s.NewerMainProgramClosesOlder();
        s.CloseEndsBoth();
        s.RestartAndThrottle();
    }
    Log("%s: %d failure(s)", g_failures == 0 ? "OK" : "FAILED", g_failures);
    if (g_log) std::fclose(g_log);
    // The exit code is 0 when every check passed, 1 after any failure, and 2 for a usage error.
    return g_failures == 0 ? 0 : 1;
}
