/*
 * Tests TrayController, which manages a tray icon for the main program's frame window through a
 * TrayPlatform. FakePlatform holds the frame's caption and visibility, the stored time stamp and
 * the clock, and it logs each side effect as a short string, so the tests check both which actions
 * happen and their order. A caption starting with "~" marks a running frame and "Closing" one that
 * is not running. A "Zandor Loading" caption makes the controller drop the frame handle to 0.
 */
#include "TrayController.h"

#include <gtest/gtest.h>

#include <vector>

using namespace kelvane;

namespace {

// A frame and a system that record what the companion does to them, in order.
class FakePlatform : public TrayPlatform {
public:
    std::wstring caption = L"~45% MemoryLoad and more";
    bool visible = true;
    std::wstring timeStamp;
    LocalTime now{2026, 12, 13, 10, 0, 0};
    bool commandStarts = true;
    std::vector<std::wstring> log;

    // Frame 0 reads as an empty caption; any other frame gets the caption cut to maxChars.
    std::wstring FrameCaption(HandleValue frame, std::size_t maxChars) override {
        return frame == 0 ? L"" : caption.substr(0, maxChars);
    }
    bool FrameVisible(HandleValue) override { return visible; }
    void HideFrame(HandleValue) override { visible = false, log.push_back(L"hide"); }
    void ShowFrame(HandleValue) override { visible = true, log.push_back(L"show"); }
    void ActivateRunningApp() override { log.push_back(L"activate"); }
    void SetFrameCaption(HandleValue, const std::wstring& c) override {
        caption = c;
        log.push_back(L"caption " + c);
    }
    void SendClose(HandleValue) override { log.push_back(L"WM_CLOSE"); }
    void SetTip(const std::wstring& tip) override { log.push_back(L"tip " + tip); }
    std::wstring ReadTimeStamp() override { return timeStamp; }
    void WriteTimeStamp(const std::wstring& text) override {
        timeStamp = text;
        log.push_back(L"stamp " + text);
    }
    LocalTime Now() override { return now; }
    // This always reports success, unlike StartCommand, whose result each test sets.
    bool StartApp() override {
        log.push_back(L"start App");
        return true;
    }
    void EndSession(unsigned flags) override { log.push_back(L"exit " + std::to_wstring(flags)); }
    bool StartCommand(const std::wstring& line) override {
        log.push_back(L"run " + line);
        return commandStarts;
    }
    void ShowMessage(const std::wstring& text) override { log.push_back(L"message " + text); }
    void Unload() override { log.push_back(L"unload"); }
};

using Log = std::vector<std::wstring>;

}  // namespace

TEST(TrayController, HoverShowsStateAndLoad) {
    FakePlatform p;
    TrayController tray(p, 77);
    tray.OnMouseMove();
    p.visible = false;
    p.caption = L"~C:\\Windows";
    // The second hover finds a hidden frame whose caption carries no load figure, so the tip shows
    // only the state and the handle.
    tray.OnMouseMove();
    EXPECT_EQ(p.log,
              (Log{L"tip 45% ML | Zandor Visable | hWnd:77", L"tip Zandor Hidden | hWnd:77"}));
    EXPECT_EQ(tray.Tip(), L"Zandor Hidden | hWnd:77");
}

TEST(TrayController, HoverOverAFrameThatIsNotRunningForgetsItForGood) {
    FakePlatform p;
    p.caption = L"Zandor Loading";
    TrayController tray(p, 77);
    tray.OnMouseMove();
    // The frame is forgotten and roll-up is disabled. The second hover adds no log entry at all,
    // despite its "~" caption.
    EXPECT_EQ(tray.Frame(), 0u);
    EXPECT_FALSE(tray.RollUpEnabled());
    p.caption = L"~45% MemoryLoad";  // a later "~" caption does not bring it back
    tray.OnMouseMove();
    EXPECT_EQ(p.log, (Log{L"tip Zandor not running | hWnd:0"}));
}

TEST(TrayController, LeftClickHidesThenShows) {
    FakePlatform p;
    TrayController tray(p, 9);
    tray.OnLeftButtonUp();
    tray.OnLeftButtonUp();
    // Showing sets a tip in its own form, "Visable - hWnd9", and activates the running app after
    // the frame is shown.
    EXPECT_EQ(p.log, (Log{L"hide", L"tip Zandor Hidden | hWnd:9", L"show",
                          L"tip Zandor Visable - hWnd9", L"activate"}));
}

TEST(TrayController, LeftClickRestartsTheMainProgramOncePerFiveSeconds) {
    FakePlatform p;
    p.caption = L"Closing";
    p.timeStamp = L"not a date";
    TrayController tray(p, 9);
    tray.OnLeftButtonUp();
    // With an unreadable stamp, the click writes the current time first, then starts the app and
    // unloads the companion.
    EXPECT_EQ(p.log, (Log{L"stamp 13/12/2026 10:00:00 AM", L"start App", L"unload"}));

    p.log.clear();
    // Five seconds later the restart is refused, and the click only refreshes the tip.
    p.now.second = 5;
    tray.OnLeftButtonUp();
    EXPECT_EQ(p.log, (Log{L"tip Zandor not running | hWnd:9"}));  // only refreshed

    p.log.clear();
    // At six seconds the gap exceeds five, so the click stamps the time and restarts again.
    p.now.second = 6;
    tray.OnLeftButtonUp();
    EXPECT_EQ(p.log, (Log{L"stamp 13/12/2026 10:00:06 AM", L"start App", L"unload"}));
}

TEST(TrayController, CloseClosesALiveFrameForReal) {
    FakePlatform p;
    TrayController alive(p, 9);
    alive.Close();
    // A live frame is captioned "Closing" before WM_CLOSE is sent, and the companion unloads last.
    EXPECT_EQ(p.log, (Log{L"caption Closing", L"WM_CLOSE", L"unload"}));

    p.log.clear();
    // The caption now reads "Closing", so this controller sees no live frame and only unloads.
    TrayController gone(p, 9);  // caption now "Closing"
    gone.Close();
    EXPECT_EQ(p.log, (Log{L"unload"}));
}

TEST(TrayController, PowerCommandsCloseTheFrameBeforeTheSystemExits) {
    FakePlatform p;
    TrayController alive(p, 9);
    alive.ExitSystem(kExitReboot);
    // The frame is closed before EndSession receives the flags, and the caption is left as it was.
    EXPECT_EQ(p.log, (Log{L"WM_CLOSE", L"exit 2", L"unload"}));
    EXPECT_EQ(p.caption, L"~45% MemoryLoad and more");  // no "Closing": a hiding frame only hides

    p.log.clear();
    TrayController none(p, 0);
    none.ExitSystem(kExitShutDown);
    // With frame handle 0, no WM_CLOSE is sent.
    EXPECT_EQ(p.log, (Log{L"exit 1", L"unload"}));
}

TEST(TrayController, RestartWindowsReportsAMissingShortcut) {
    FakePlatform p;
    TrayController tray(p, 9);
    tray.RestartWindows();
    p.commandStarts = false;
    tray.RestartWindows();
    // The same command line runs both times; only the failed start shows a message naming the
    // shortcut.
    const std::wstring run = L"run \"C:\\Windows\\Exit To Dos.pif\" /K exit";
    EXPECT_EQ(p.log, (Log{run, run, L"message \"Exit To Dos.pif\" not found.."}));
}
