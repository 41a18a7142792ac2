// The frame as a whole: start-up from the store, the caption protocol, closing and saving.
#include "base/Window_win.h"
#include "commands/CommandHelpers_win.h"
#include "frame/fMDIApp_win.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cwchar>
#include <map>

#include "base/Screen_win.h"
#include "controls/TabStrip_win.h"
#include "fm/fFM_win.h"
#include "settings/RegistryStore_win.h"
#include "shell/ShTree_win.h"

using namespace zandor;

namespace {

// Runs the message loop for at least ms milliseconds, handling waiting messages every 5 ms. The
// do-while pumps at least once even for a short wait. The loop compares the signed difference of
// the tick counts, not the raw counts, so it still ends when GetTickCount wraps past its maximum
// between start and end.
void Pump(int ms) {
    DWORD end = GetTickCount() + static_cast<DWORD>(ms);
    do {
        PumpWaitingMessages();
        Sleep(5);
    } while (static_cast<int>(end - GetTickCount()) > 0);
}

// Each test starts with the test key's application data deleted and a fresh AppState. Its Store
// points at settings_, which sits over that key. store_ reads the raw registry values, so a test
// can check what was actually saved.
class FrameTest : public testing::Test {
protected:
    // The old data is deleted before App().Store is set, so nothing from an earlier test or run
    // reaches the frame's first read.
    void SetUp() override {
        store_.DeleteApp(kAppName);
        App() = AppState{};
        App().Store = &settings_;
    }
    // The frame is destroyed and the messages it leaves are pumped while App().Store still points
    // at settings_. Only after that are the store pointer cleared and the key deleted.
    void TearDown() override {
        frame_.reset();
        Pump(20);
        App().Store = nullptr;
        store_.DeleteApp(kAppName);
    }
    // Builds a new frame as a restart would. The previous frame is reset before AppState is
    // cleared, so it is torn down against the state it was built with. The 100 ms pump lets
    // messages posted during Create run before the test looks. The returned reference belongs to
    // frame_ and is valid until the next Start or reset.
    fMDIApp& Start() {
        frame_.reset();
        App() = AppState{};
        App().Store = &settings_;
        frame_ = std::make_unique<fMDIApp>();
        frame_->IsProgram = false;
        EXPECT_TRUE(frame_->Create());
        Pump(100);
        return *frame_;
    }
    // Reads the registry directly, past Settings. An empty optional means the key was never
    // written, which is how tests show that nothing was saved.
    std::optional<std::wstring> Stored(const std::wstring& key) {
        return store_.Get(kAppName, kSettingsSection, key);
    }
    // Screen rectangle of the frame in pixels. It stays all zero if GetWindowRect fails.
    RECT Place() {
        RECT r{};
        GetWindowRect(frame_->hwnd(), &r);
        return r;
    }

    // Members are built in declaration order, so store_ exists before settings_ uses it. frame_ is
    // declared last, so it is destroyed first.
    RegistrySettingsStore store_{L"Software\\ZandorFrameTest"};
    Settings settings_{store_};
    std::unique_ptr<fMDIApp> frame_;
};

}  // namespace

// With an empty store the defaults apply: left 1000 twips, top 0, two file managers, and a caption
// starting with "~". Width example at 96 DPI (15 twips per pixel) on a 1920-pixel screen:
// 1920*15-3000 = 25800 twips, and 25800/15 = 1720 pixels.
TEST_F(FrameTest, FirstStartPlacesTheFrameAndOpensTwoFileManagers) {
    fMDIApp& f = Start();
    RECT r = Place();
    int tx = TwipsPerPixelX();
    // Integer division: at 15 twips per pixel, 1000/15 = 66 pixels.
    EXPECT_EQ(r.left, 1000 / tx);
    EXPECT_EQ(r.top, 0);
    // The screen less 3000 twips, but at least the frame's minimum of 10000 twips.
    EXPECT_EQ(r.right - r.left, std::max(GetSystemMetrics(SM_CXSCREEN) * tx - 3000, 10000) / tx);
    EXPECT_EQ(App().Slots.Count(), 2);
    EXPECT_TRUE(IsWindowVisible(f.hwnd()));
    EXPECT_EQ(f.Caption().substr(0, 1), L"~");
    EXPECT_TRUE(ActiveFM(f) != nullptr);
    // The memory status comes back after the activation's two seconds.
    Pump(3200);
    EXPECT_NE(f.Caption().find(L"% MemoryLoad "), std::wstring::npos) << f.Caption();
    EXPECT_NE(f.Caption().find(L"KB AvailVirtual:"), std::wstring::npos) << f.Caption();
}

// The File menu has 33 items. Position 18 (zero-based, since the last flag says by position)
// carries the bar break that starts the second column, and that divider is disabled.
TEST_F(FrameTest, TheFileMenuHasItsSecondColumnAtTheHistory) {
    fMDIApp& f = Start();
    PopupMenu& m = f.MainMenu();
    HMENU file = m.MenuHandle(m.IndexOfKey(L"mnuF6"));
    ASSERT_TRUE(file);
    EXPECT_EQ(GetMenuItemCount(file), 33);
    MENUITEMINFOW mii{sizeof(mii)};
    mii.fMask = MIIM_FTYPE | MIIM_STATE;
    ASSERT_TRUE(GetMenuItemInfoW(file, 18, TRUE, &mii));
    EXPECT_TRUE(mii.fType & MFT_MENUBARBREAK);
    EXPECT_TRUE(mii.fState & MFS_DISABLED);
}

// Exit writes the history, the place, the state and the arrangement. History slots 3 to 9 are
// written as empty strings rather than left absent.
TEST_F(FrameTest, ExitSavesPlaceStateArrangementAndHistory) {
    settings_.Write(L"mnuFMRU1", L"C:\\one");
    settings_.Write(L"mnuFMRU2", L"C:\\two");
    settings_.Write(L"MainTop", L"1500");
    fMDIApp& f = Start();
    HWND hwnd = f.hwnd();
    f.Exit();
    Pump(50);
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(Stored(L"mnuFMRU1"), L"C:\\one");
    EXPECT_EQ(Stored(L"mnuFMRU2"), L"C:\\two");
    for (int i = 3; i <= 9; ++i) EXPECT_EQ(Stored(L"mnuFMRU" + std::to_wstring(i)), L"");
    EXPECT_EQ(Stored(L"MainTop"), L"1500");
    // MainLeft is saved from the window's pixel position, so the rounding shows. At 15 twips per
    // pixel: 1000/15 = 66 pixels, and 66*15 = 990 twips.
    EXPECT_EQ(Stored(L"MainLeft"), std::to_wstring(1000 / TwipsPerPixelX() * TwipsPerPixelX()));
    EXPECT_TRUE(Stored(L"MainWidth"));
    EXPECT_TRUE(Stored(L"MainHeight"));
    EXPECT_EQ(Stored(L"WindowState"), L"0");
    EXPECT_EQ(Stored(L"lArrange"), L"1");
    EXPECT_EQ(Stored(L"lState"), L"0");
    EXPECT_EQ(Stored(L"lFHAD"), L"5");
}

// With hiding to tray on by default, WM_CLOSE only hides the frame and saves nothing. After the
// caption is set to "Closing", the same message closes and saves.
TEST_F(FrameTest, TheCloseBoxHidesToTrayAndSavesNothingUnlessClosing) {
    fMDIApp& f = Start();
    HWND hwnd = f.hwnd();
    SendMessageW(hwnd, WM_CLOSE, 0, 0);
    Pump(50);
    EXPECT_TRUE(IsWindow(hwnd));
    EXPECT_FALSE(IsWindowVisible(hwnd));
    EXPECT_FALSE(Stored(L"MainLeft"));
    EXPECT_FALSE(Stored(L"WindowState"));

    // Another program marks a real close first.
    SetWindowTextW(hwnd, L"Closing");
    SendMessageW(hwnd, WM_CLOSE, 0, 0);
    Pump(50);
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(Stored(L"WindowState"), L"0");
}

// A WM_TIMER with id 1 arrives between the mark and the close. The test needs the "Closing"
// caption to survive that tick, or the close would only hide the frame.
TEST_F(FrameTest, AClosingMarkSurvivesACaptionTickBeforeTheCloseMessage) {
    fMDIApp& f = Start();
    HWND hwnd = f.hwnd();
    SetWindowTextW(hwnd, L"Closing");
    SendMessageW(hwnd, WM_TIMER, 1, 0);  // the memory status tick comes in between
    SendMessageW(hwnd, WM_CLOSE, 0, 0);
    Pump(50);
    EXPECT_FALSE(IsWindow(hwnd));
}

// With mnuCCTO stored as "False", the first WM_CLOSE destroys the frame.
TEST_F(FrameTest, WithoutHidesToTrayTheCloseBoxCloses) {
    settings_.Write(L"mnuCCTO", L"False");
    fMDIApp& f = Start();
    HWND hwnd = f.hwnd();
    SendMessageW(hwnd, WM_CLOSE, 0, 0);
    Pump(50);
    EXPECT_FALSE(IsWindow(hwnd));
}

// A left edge of -15000 twips is replaced by the 1000-twip default. A value that is not a number
// is reported in the caption, and the stored text stays unchanged.
TEST_F(FrameTest, ALeftEdgeFarOffScreenComesBackAndACorruptOneIsReported) {
    settings_.Write(L"MainLeft", L"-15000");
    Start();
    EXPECT_EQ(Place().left, 1000 / TwipsPerPixelX());
    frame_.reset();

    settings_.Write(L"MainLeft", L"far left");
    fMDIApp& g = Start();
    EXPECT_EQ(g.Caption(), L"~Type mismatch");
    EXPECT_EQ(Stored(L"MainLeft"), L"far left");  // nothing lost
}

// A bad MainTop read before the file managers exist leaves no report in the caption. Start-up
// still opens both file managers, and the bad value stays stored.
TEST_F(FrameTest, AFailureBeforeTheFileManagersAreCreatedIsNotReported) {
    settings_.Write(L"MainTop", L"top");
    fMDIApp& f = Start();
    EXPECT_NE(f.Caption(), L"~Type mismatch");
    EXPECT_EQ(App().Slots.Count(), 2);
    EXPECT_EQ(Stored(L"MainTop"), L"top");
}

// WindowState 2 starts the frame maximised. Exit then keeps the stored MainLeft, writes no
// MainWidth, and saves the state 2.
TEST_F(FrameTest, MinimisedOrMaximisedFramesKeepTheStoredPlace) {
    settings_.Write(L"WindowState", L"2");
    settings_.Write(L"MainLeft", L"3000");
    fMDIApp& f = Start();
    EXPECT_TRUE(IsZoomed(f.hwnd()));
    f.Exit();
    Pump(50);
    EXPECT_EQ(Stored(L"MainLeft"), L"3000");
    EXPECT_FALSE(Stored(L"MainWidth"));
    EXPECT_EQ(Stored(L"WindowState"), L"2");
}

// mnuCIMc 3 opens three file managers. With mnuCRF on, Exit writes mnuCRF1 to mnuCRF3 and no
// fourth key.
TEST_F(FrameTest, RememberFoldersWritesOneKeyPerOpenFileManager) {
    settings_.Write(L"mnuCRF", L"True");
    settings_.Write(L"mnuCIMc", L"3");
    fMDIApp& f = Start();
    EXPECT_EQ(App().Slots.Count(), 3);
    f.Exit();
    Pump(50);
    for (int n = 1; n <= 3; ++n) EXPECT_TRUE(Stored(L"mnuCRF" + std::to_wstring(n))) << n;
    EXPECT_FALSE(Stored(L"mnuCRF4"));
}

// The click goes through the menu's own Click path. Choosing delay option 2 sets a 10000 ms delay,
// stores "2", and moves the radio mark away from the default option 5. mnuFExit destroys the
// frame.
TEST_F(FrameTest, MenuChoicesReachTheirHandlers) {
    fMDIApp& f = Start();
    PopupMenu& m = f.MainMenu();
    m.RaiseClick(m.IndexOfKey(L"mnuFCFHADi(2)"));
    EXPECT_EQ(HistoryAddDelayMs(App().Options.AddDelayChoice), 10000);
    EXPECT_EQ(Stored(L"lFHAD"), L"2");
    EXPECT_TRUE(m.OptionMarked(m.IndexOfKey(L"mnuFCFHADi(2)")));
    EXPECT_FALSE(m.OptionMarked(m.IndexOfKey(L"mnuFCFHADi(5)")));
    HWND hwnd = f.hwnd();
    m.RaiseClick(m.IndexOfKey(L"mnuFExit"));
    Pump(50);
    EXPECT_FALSE(IsWindow(hwnd));
}

// F11 opens one file manager and F12 closes one; PreTranslate returns true when it takes a key. Of
// the four CLOSE clicks made on three open managers, the last does nothing, and the frame stays
// open when no file manager is left.
TEST_F(FrameTest, ShortcutsAndToolbarButtonsOpenAndCloseFileManagers) {
    fMDIApp& f = Start();
    SetFocus(f.hwnd());
    auto press = [&](UINT vk) {
        MSG msg{f.hwnd(), WM_KEYDOWN, vk, 0};
        EXPECT_TRUE(f.PreTranslate(msg));
        Pump(50);
    };
    press(VK_F11);
    EXPECT_EQ(App().Slots.Count(), 3);
    press(VK_F12);
    EXPECT_EQ(App().Slots.Count(), 2);
    cToolbar& tb = f.Toolbar();
    tb.ButtonClick(tb.ButtonIndex(L"NEW"));
    Pump(50);
    EXPECT_EQ(App().Slots.Count(), 3);
    tb.ButtonClick(tb.ButtonIndex(L"CLOSE"));
    tb.ButtonClick(tb.ButtonIndex(L"CLOSE"));
    tb.ButtonClick(tb.ButtonIndex(L"CLOSE"));
    Pump(50);
    EXPECT_EQ(App().Slots.Count(), 0);
    tb.ButtonClick(tb.ButtonIndex(L"CLOSE"));  // nothing left to close
    EXPECT_EQ(App().Slots.Count(), 0);
    EXPECT_TRUE(IsWindow(f.hwnd()));
}

TEST_F(FrameTest, ResizeKeepsTheMinimumStoresTheHeightAndShrinksWhenEmpty) {
    fMDIApp& f = Start();
    const int ty = TwipsPerPixelY();
    // Sets the outer height in twips and returns the height the frame took, in twips. The twips
    // are converted to pixels by integer division: 4005/15 = 267 pixels, and 267*15 = 4005 twips.
    auto resizeTo = [&](int twips) {
        RECT r = Place();
        SetWindowPos(f.hwnd(), nullptr, 0, 0, r.right - r.left, twips / ty,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        Pump(50);
        r = Place();
        return (r.bottom - r.top) * ty;
    };
    // With MainHeight removed, the test can show that a resize clamped to the 6000-twip minimum
    // writes nothing.
    store_.Remove(kAppName, kSettingsSection, L"MainHeight");
    EXPECT_EQ(resizeTo(4005), 6000);
    EXPECT_FALSE(Stored(L"MainHeight"));
    // 7020 twips are whole pixels at 96 and at 144 DPI.
    EXPECT_EQ(resizeTo(7020), 7020);
    EXPECT_EQ(Stored(L"MainHeight"), L"7020");

    cToolbar& tb = f.Toolbar();
    while (App().Slots.Count() > 0) tb.ButtonClick(tb.ButtonIndex(L"CLOSE"));
    Pump(50);
    // Height of the MDI client area in pixels. It is 0 when the frame has shrunk to its caption,
    // menu and bars.
    auto clientHeight = [&] {
        RECT client{};
        GetClientRect(f.MdiClient(), &client);
        return client.bottom;
    };
    EXPECT_EQ(clientHeight(), 0);  // shrunk to caption, menu and bars
    // Without file managers every resize keeps the frame at its bars.
    int barsOnly = resizeTo(9000);
    EXPECT_LT(barsOnly, 6000);
    EXPECT_EQ(clientHeight(), 0);
    EXPECT_TRUE(IsWindowVisible(f.MdiClient()));
    EXPECT_EQ(resizeTo(12000), barsOnly);
    EXPECT_EQ(Stored(L"MainHeight"), L"7020");
}

// Moved to a monitor of 144 DPI, the frame takes the place Windows suggests, and its menus,
// tab strip and file managers take that resolution's sizes. (The pictures are App.exe's
// resources, not this program's: their resizing is tested with the image strips.)
TEST_F(FrameTest, AChangeOfResolutionRescalesTheFrameAndItsParts) {
    // A DPI change to 144 with a suggested rectangle of 1000 by 760 at (40,30) is taken as it is.
    // The tab strip pictures become 16*144/96 = 24 pixels. Each file manager's twips per pixel
    // becomes 1440/144 = 10, so its tree width in twips divided by 10 gives the pixels.
    fMDIApp& f = Start();
    ASSERT_EQ(App().Slots.Count(), 2);
    const RECT suggested{40, 30, 40 + 1000, 30 + 760};
    SendMessageW(f.hwnd(), WM_DPICHANGED, MAKEWPARAM(144, 144),
                 reinterpret_cast<LPARAM>(&suggested));
    Pump(50);
    EXPECT_EQ(Place().left, suggested.left);
    EXPECT_EQ(Place().top, suggested.top);
    EXPECT_EQ(Place().right - Place().left, 1000);

    EXPECT_EQ(f.Tabs()->Dpi(), 144);
    EXPECT_EQ(f.Tabs()->PictureSize(), 24);
    EXPECT_EQ(f.MainMenu().Dpi(), 144);

    // Slots run from 1 to FMLimit inclusive. OfSlot returns null for an empty slot, which is
    // skipped.
    for (int id = 1; id <= colFM::FMLimit; ++id) {
        fFM* fm = fFM::OfSlot(id);
        if (!fm) continue;
        EXPECT_EQ(fm->TwipsPerPixel(), 10) << id;
        RECT tree{};
        GetWindowRect(fm->ShT().hwnd(), &tree);
        EXPECT_EQ(tree.right - tree.left, fm->TreeControlWidth() / 10) << id;
    }
}

// Every option chosen through the menus is shown the same after a restart: the menus' marks and
// the toolbar's pressed states are drawn from what was stored.
TEST_F(FrameTest, ARestartKeepsEveryOption) {
    // Each option is clicked through the menu and the shown marks are recorded. The test then
    // exits, restarts and compares. mnuCCTO reads "00" because the click turned off a default that
    // was on. mnuCIMc(3) gives three file managers after the restart.
    fMDIApp& f = Start();
    PopupMenu& m = f.MainMenu();
    for (const wchar_t* key :
         {L"mnuCTS", L"mnuCCTO", L"mnuCCSBar(1)", L"mnuCTTS", L"mnuCHT", L"mnuCRF", L"mnuLASI",
          L"mnuWHTV", L"mnuVTV", L"mnuFCFHADi(3)", L"mnuVCI(1)", L"mnuCITWV(7)", L"mnuCTLxCx(3)",
          L"mnuCIMc(3)", L"mnuWTV"})
        EXPECT_TRUE(m.RaiseClick(m.IndexOfKey(key))) << std::string(key, key + wcslen(key));
    Pump(50);
    // What a menu or the toolbar shows of the options (the Window menu's marks are the run's).
    auto shown = [](fMDIApp& frame) {
        std::map<std::wstring, std::wstring> out;
        PopupMenu& menu = frame.MainMenu();
        for (int i = 1; i <= menu.Count(); ++i) {
            const std::wstring key = menu.KeyOfItem(i);
            // rfind with start 0 is a prefix test. Window menu items other than mnuWHTV are
            // skipped because their marks belong to the run, not to the stored options.
            if (key.rfind(L"mnuW", 0) == 0 && key != L"mnuWHTV") continue;
            // Two digits, Checked then OptionMarked. For example "10" is a checked item and "01"
            // is the marked choice of an option group.
            out[key] = std::to_wstring(menu.Checked(i)) + std::to_wstring(menu.OptionMarked(i));
        }
        for (const wchar_t* button : {L"VIEWTH", L"VIEWTV", L"TH", L"TV", L"TREE"})
            out[button] = std::to_wstring(frame.Toolbar().Pressed(button));
        return out;
    };
    const auto before = shown(f);
    EXPECT_EQ(before.at(L"mnuCTS"), L"10");
    EXPECT_EQ(before.at(L"mnuCCTO"), L"00");
    EXPECT_EQ(before.at(L"mnuCIMc(3)"), L"01");
    EXPECT_EQ(before.at(L"TV"), L"1");
    EXPECT_EQ(before.at(L"TREE"), L"0");
    f.Exit();
    Pump(50);
    fMDIApp& again = Start();
    EXPECT_EQ(shown(again), before);
    EXPECT_EQ(App().Slots.Count(), 3);
    EXPECT_EQ(App().Slots.Spacer(), 3);
    EXPECT_EQ(App().Options.ArrangeMode, 2);
}
