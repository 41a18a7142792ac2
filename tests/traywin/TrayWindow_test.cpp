// The companion's window in-process, with a notification area that records what it is told.
#include "TrayWindow_win.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

using namespace kelvane;

namespace {

class RecordingArea : public IconArea {
public:
    struct Call {
        DWORD message;
        HWND hwnd;
        UINT id;
        HICON icon;
    };
    std::vector<Call> calls;

    bool Notify(DWORD message, NOTIFYICONDATAW& r) override {
        calls.push_back({message, r.hWnd, r.uID, r.hIcon});
        return true;
    }
    int Count(DWORD message) const {
        int n = 0;
        for (const Call& c : calls) n += c.message == message;
        return n;
    }
};

// The window's end posts WM_QUIT to this thread; it must not reach the next test's loops.
void DropQuit() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
}

HINSTANCE Instance() { return GetModuleHandleW(nullptr); }

// Posts the taskbar's announcement to the companion's window the moment it is created, as a
// shell restarting during the companion's start would.
HHOOK g_hook = nullptr;
LRESULT CALLBACK AnnounceTaskbarOnCreate(int code, WPARAM wp, LPARAM lp) {
    if (code == HCBT_CREATEWND) {
        wchar_t name[64] = {};
        GetClassNameW(reinterpret_cast<HWND>(wp), name, 64);
        if (std::wstring(name) == kTrayClassName)
            PostMessageW(reinterpret_cast<HWND>(wp), RegisterWindowMessageW(L"TaskbarCreated"), 0,
                         0);
    }
    return CallNextHookEx(g_hook, code, wp, lp);
}

}  // namespace

TEST(TrayWindow, TaskbarAnnouncedDuringStartAddsTheIconOnceItsTipExists) {
    RecordingArea area;
    {
        TrayWindow tray(area);
        g_hook = SetWindowsHookExW(WH_CBT, AnnounceTaskbarOnCreate, nullptr, GetCurrentThreadId());
        ASSERT_NE(g_hook, nullptr);
        const bool started = tray.Start(Instance(), 0);
        UnhookWindowsHookEx(g_hook);
        ASSERT_TRUE(started);
        EXPECT_EQ(area.Count(NIM_ADD), 1);

        // A later announcement adds it again, as after the shell restarts.
        SendMessageW(tray.Window(), RegisterWindowMessageW(L"TaskbarCreated"), 0, 0);
        EXPECT_EQ(area.Count(NIM_ADD), 2);
    }
    DropQuit();
}

TEST(TrayWindow, IconIsSmallAndGoesWithTheWindow) {
    RecordingArea area;
    HWND hwnd = nullptr;
    {
        TrayWindow tray(area);
        ASSERT_TRUE(tray.Start(Instance(), 0));
        hwnd = tray.Window();
        ASSERT_EQ(area.Count(NIM_ADD), 1);
        HICON icon = area.calls.front().icon;
        ICONINFO info{};
        ASSERT_TRUE(GetIconInfo(icon, &info));
        BITMAP bm{};
        GetObjectW(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bm, &bm);
        EXPECT_EQ(bm.bmWidth, GetSystemMetrics(SM_CXSMICON));
        if (info.hbmColor) DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
        EXPECT_EQ(area.Count(NIM_DELETE), 0);
    }
    DropQuit();
    ASSERT_EQ(area.Count(NIM_DELETE), 1);
    EXPECT_EQ(area.calls.back().message, static_cast<DWORD>(NIM_DELETE));
    EXPECT_EQ(area.calls.back().hwnd, hwnd);
    EXPECT_EQ(area.calls.back().id, kIconId);
}

// Another main program that has stopped answering must not stop the companion's start; the
// caption and the close still reach it when it wakes.
TEST(TrayWindow, HungMainProgramDoesNotBlockTheStart) {
    wchar_t exe[MAX_PATH];
    GetModuleFileNameW(nullptr, exe, MAX_PATH);
    std::wstring helper = exe;
    helper = helper.substr(0, helper.rfind(L'\\') + 1) + L"hung_window.exe";
    const std::wstring event = L"ZandorHungRelease" + std::to_wstring(GetCurrentProcessId());
    std::wstring line = L"\"" + helper + L"\" \"~hung frame\" " + event;
    STARTUPINFOW si{sizeof si};
    PROCESS_INFORMATION pi{};
    ASSERT_TRUE(CreateProcessW(helper.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                               nullptr, &si, &pi));
    CloseHandle(pi.hThread);
    HWND hung = nullptr;
    for (int i = 0; i < 400 && !hung; ++i, Sleep(50))
        hung = FindWindowW(L"ZandorHungWindow", L"~hung frame");
    ASSERT_NE(hung, nullptr);
    HANDLE release = CreateEventW(nullptr, TRUE, FALSE, event.c_str());

    // Wakes the helper should the start block, so that the test fails instead of hanging.
    std::atomic<bool> started{false}, watchdogFired{false};
    std::thread watchdog([&] {
        for (int i = 0; i < 600 && !started; ++i) Sleep(50);
        if (!started) watchdogFired = true;
        SetEvent(release);
    });
    RecordingArea area;
    {
        TrayWindow tray(area);
        EXPECT_TRUE(tray.Start(Instance(), 1));
        started = true;
        watchdog.join();
        EXPECT_FALSE(watchdogFired);
        EXPECT_EQ(WaitForSingleObject(pi.hProcess, 20000), static_cast<DWORD>(WAIT_OBJECT_0))
            << "the hung program never received its close";
    }
    DropQuit();
    TerminateProcess(pi.hProcess, 1);
    CloseHandle(pi.hProcess);
    CloseHandle(release);
}
