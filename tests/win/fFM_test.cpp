// The file-manager window inside a small MDI frame of the test's own.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "base/Screen_win.h"
#include "base/TextUtil.h"
#include "base/Window_win.h"
#include "controls/TabStrip_win.h"
#include "fm/fFM_win.h"
#include "shell/ShList_win.h"
#include "shell/ShTree_win.h"
#include "slots/AppState_win.h"
#include "tools/mWinShell_win.h"

using namespace zandor;

namespace {

// The frame services a file manager uses, recorded for the assertions.
class FakeFrame final : public Window, public IFrame {
public:
    // Sizes the outer window so that its client area comes out at 800 by 600 pixels for the
    // overlapped style. The loaded icon is kept so a later test can compare it with the handle on
    // a tab that has no icon of its own.
    bool Create() {
        RECT r{0, 0, 800, 600};
        AdjustWindowRect(&r, WS_OVERLAPPEDWINDOW, FALSE);
        icon = LoadIconW(nullptr, IDI_APPLICATION);
        return CreateWin(L"ZandorTestFrame", 0, L"frame", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0,
                         0, r.right - r.left, r.bottom - r.top, nullptr, nullptr, CS_DBLCLKS,
                         nullptr, icon) != nullptr;
    }

    HWND Hwnd() const override { return hwnd(); }
    HWND MdiClient() const override { return client_; }
    // Builds a file-manager window inside the MDI client for the given slot, and returns null when
    // CreateFM fails.
    HWND CreateFileManagerWindow(int slot) override {
        fFM* fm = CreateFM(client_, slot);
        return fm ? fm->hwnd() : nullptr;
    }
    // Asks the MDI client which child is active and maps that handle back to its fFM. Returns null
    // when no child is active.
    fFM* ActiveFM() const {
        auto active = reinterpret_cast<HWND>(SendMessageW(client_, WM_MDIGETACTIVE, 0, 0));
        return active ? fFM::FromHwnd(active) : nullptr;
    }
    std::wstring Caption() const override { return GetWindowTextString(hwnd()); }
    void SetCaption(const std::wstring& text) override { SetWindowTextW(hwnd(), text.c_str()); }
    // Only counts the calls; the tests check that the count is above zero once a folder has been
    // shown.
    void HoldCaptionTwoSeconds() override { ++holds; }
    // Counted so the activation test can tell whether a change of window rearranged the children,
    // by comparing the count before and after.
    void ArrangeChildren() override { ++arranged; }
    TabStrip* Tabs() override { return &tabs_; }
    bool Minimised() const override { return false; }
    void SetBusyCursor(bool) override {}
    void ShowOptions() override { ++optionsShown; }
    bool AddressBarOpen() const override { return false; }
    // Every folder handed over is kept in order; the tests read the last entry to see what the
    // address box was last given.
    void FolderShown(const std::wstring& folder) override { shownFolders.push_back(folder); }
    void Beep() override {}
    bool TabBarVisible() const override { return false; }
    void ShowTabBar(bool) override {}
    void SetClientBackColour(COLORREF) override {}
    void ShowTabMenu(POINT) override {}
    void OpenAddressBar() override {}

    int optionsShown = 0;
    std::vector<std::wstring> shownFolders;  // what the address bar was given
    int holds = 0;
    int arranged = 0;
    HICON icon = nullptr;

protected:
    // On WM_CREATE this builds the MDI client, with no window menu and with child ids starting at
    // 50000, and then the tab strip. Returning -1 when the client could not be made fails the
    // creation, so Create() returns false and SetUp stops.
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override {
        if (msg == WM_CREATE) {
            CLIENTCREATESTRUCT ccs{nullptr, 50000};
            client_ =
                CreateWindowExW(0, L"MDICLIENT", nullptr, WS_CHILD | WS_CLIPCHILDREN | WS_VISIBLE,
                                0, 0, 800, 600, hwnd(), nullptr, GetModuleHandleW(nullptr), &ccs);
            // The strip is never sized or laid out; it exists only so that tab captions, pictures
            // and the current tab can be read back.
            tabs_.Create(hwnd(), 0, 0, 0, 0);
            return client_ ? 0 : -1;
        }
        return Default(msg, wp, lp);
    }
    // Unhandled messages go through DefFrameProcW with the MDI client, so the frame gets the
    // standard MDI default handling.
    LRESULT DefaultProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) override {
        return DefFrameProcW(h, client_, msg, wp, lp);
    }

private:
    HWND client_ = nullptr;
    TabStrip tabs_;
};

// Each round pumps the waiting messages and only then tests the condition, so a condition met by
// the last pump still counts. The wait grows by 10 ms per round. With a 100 ms timeout and a
// condition that is never true, the loop pumps 11 times and returns false, which the tests use as
// a timed settle.
template <typename Condition>
bool PumpUntil(Condition done, int timeoutMs = 5000) {
    for (int waited = 0;; waited += 10) {
        PumpWaitingMessages();
        if (done()) return true;
        if (waited >= timeoutMs) return false;
        Sleep(10);
    }
}

// Turns a possible short 8.3 temp path into its long form, so that comparisons with the folders
// the shell controls report can match. On failure the call returns 0, and when the buffer is too
// small it returns the size it needs, which is 1024 or more. In both cases the input is returned
// unchanged.
std::wstring LongName(const std::wstring& path) {
    wchar_t buffer[1024];
    DWORD n = GetLongPathNameW(path.c_str(), buffer, 1024);
    return n > 0 && n < 1024 ? std::wstring(buffer, n) : path;
}

// Takes the window rectangle in screen coordinates and maps it into the parent's client
// coordinates. The RECT is treated as two POINTs, which is why the count is 2.
RECT ChildRect(HWND child, HWND parent) {
    RECT r{};
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

class fFMTest : public testing::Test {
protected:
    // Each test gets its own folder tree, made of a root holding sub and an empty a.txt. The name
    // uses the process id and a counter, so runs and tests do not collide. The list in the root
    // therefore holds exactly two items, which later tests wait for.
    void SetUp() override {
        wchar_t temp[MAX_PATH];
        GetTempPathW(MAX_PATH, temp);
        root_ = LongName(std::wstring(temp)) + L"zandor-fm-" +
                std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(++counter_);
        sub_ = root_ + L"\\sub";
        CreateDirectoryW(root_.c_str(), nullptr);
        CreateDirectoryW(sub_.c_str(), nullptr);
        HANDLE f = CreateFileW((root_ + L"\\a.txt").c_str(), GENERIC_WRITE, 0, nullptr,
                               CREATE_ALWAYS, 0, nullptr);
        CloseHandle(f);

        // The global application state is reset before the frame exists, so no slot, window,
        // folder or option is left over from an earlier test.
        AppState& app = App();
        app.Slots = colFM();
        app.FMForms = {};
        app.FMWindows = {};
        app.LastFolder.clear();
        app.Options = UserSettings();
        app.StoredOptions = UserSettings();
        // Settings go to an in-memory store, so splitter positions written by the window can be
        // read back through settings_.
        app.Store = &settings_;
        app.Frame = &frame_;
        ASSERT_TRUE(frame_.Create());
        ShowWindow(frame_.hwnd(), SW_SHOW);
        // Real twips-per-pixel values replace the defaults of 15; every twips-to-pixel conversion
        // in the tests divides by these.
        tpx_ = TwipsPerPixelX();
        tpy_ = TwipsPerPixelY();
    }

    // Open windows are closed first, across every slot up to FMLimit, and then the frame is
    // destroyed. RemoveDirectoryW only removes empty folders, so sub and a.txt must go before the
    // root.
    void TearDown() override {
        for (int id = 1; id <= colFM::FMLimit; ++id)
            if (App().FMForms[id]) App().FMForms[id]->Close();
        DestroyWindow(frame_.hwnd());
        // Both pointers refer to fixture members that die with the fixture, so they are cleared
        // here.
        App().Frame = nullptr;
        App().Store = nullptr;
        RemoveDirectoryW(sub_.c_str());
        DeleteFileW((root_ + L"\\a.txt").c_str());
        RemoveDirectoryW(root_.c_str());
    }

    // What the creation routine does around the window's own load.
    fFM* Open(const std::wstring& initialFolder) {
        AppState& app = App();
        frame_.LayoutBusy = true;
        // The slot is reserved before the window exists, and the start folder is keyed by the slot
        // count as it stands after that reservation.
        app.LoadingSlot = app.Slots.PreLoadFM();
        app.Options.InitialFolders[app.Slots.Count()] = initialFolder;
        fFM* fm = CreateFM(frame_.MdiClient(), app.LoadingSlot);
        frame_.LayoutBusy = false;
        // The tests' W() and H() assume a 600 by 400 window.
        if (fm) MoveWindow(fm->hwnd(), 0, 0, 600, 400, TRUE);
        return fm;
    }

    // A twips rectangle as the window sees it in pixels.
    RECT Px(int left, int top, int width, int height) const {
        // Each term is truncated on its own, so right can fall one pixel short of
        // (left+width)/tpx. At 15, a left of 3072 and a width of 5928 give right = 204 + 395 =
        // 599, not 600.
        return {left / tpx_, top / tpy_, left / tpx_ + width / tpx_, top / tpy_ + height / tpy_};
    }

    void Relayout(fFM* fm) {
        // Sends a synthetic restore-size message so the layout reruns after an option change,
        // without the window changing size.
        SendMessageW(fm->hwnd(), WM_SIZE, SIZE_RESTORED, MAKELPARAM(600, 400));
    }

    // Coordinates arrive in twips and are sent in client pixels. Down and move carry MK_LBUTTON,
    // so a move looks like a drag with the button held; up carries no button.
    void Mouse(fFM* fm, UINT msg, int xTwips, int yTwips) {
        SendMessageW(fm->hwnd(), msg, msg == WM_LBUTTONUP ? 0 : MK_LBUTTON,
                     MAKELPARAM(xTwips / tpx_, yTwips / tpy_));
    }

    // The window size in twips; at 15 twips per pixel this gives 9000 by 6000.
    int W() const { return 600 * tpx_; }
    int H() const { return 400 * tpy_; }

    // Shared across all tests and bumped in each SetUp, so every test gets a fresh folder name.
    static inline int counter_ = 0;
    MemorySettingsStore store_;
    // store_ is declared first, so it is built before the settings object that wraps it.
    Settings settings_{store_};
    FakeFrame frame_;
    std::wstring root_, sub_;
    int tpx_ = 15, tpy_ = 15;
};

bool RectEq(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Compares all four edges; on failure gtest reports both rectangles as arguments.
#define EXPECT_RECT(actual, expected) EXPECT_PRED2(RectEq, actual, expected)

}  // namespace

TEST_F(fFMTest, LoadShowsTheStartFolderInSlotTabAndCaption) {
    fFM* fm = Open(root_);
    ASSERT_NE(fm, nullptr);
    const int slot = fm->SlotId();
    // The first window takes slot 1, with order and display order both 1.
    EXPECT_EQ(slot, 1);
    EXPECT_EQ(App().FMForms[1], fm);
    EXPECT_EQ(App().FMWindows[1], fm->hwnd());
    EXPECT_EQ(App().Slots.Item(1).Order, 1);
    EXPECT_EQ(App().Slots.Item(1).DisplayOrder, 1);
    // The folder arrives asynchronously, so the test pumps until the slot reports it. The tab, the
    // caption (prefixed with "~") and LastFolder are then checked.
    ASSERT_TRUE(PumpUntil([&] { return EqualsNoCase(App().Slots.Item(1).Folder, root_); }))
        << App().Slots.Item(1).Folder;
    EXPECT_TRUE(EqualsNoCase(frame_.Tabs()->TabCaption(0), root_));
    EXPECT_TRUE(EqualsNoCase(frame_.Caption(), L"~" + root_));
    EXPECT_TRUE(EqualsNoCase(App().LastFolder, root_));
    EXPECT_GT(frame_.optionsShown, 0);  // the current-folder item is drawn again
    EXPECT_TRUE(fm->HistoryTimerRunning());
    EXPECT_GT(frame_.holds, 0);
    EXPECT_EQ(fm->TreeControlWidth(), 3000);  // "mnuCITWV" default 5
    // The window has no caption of its own.
    EXPECT_EQ(GetWindowLongPtrW(fm->hwnd(), GWL_STYLE) & WS_CAPTION, 0);
    EXPECT_EQ(ListView_GetColumnWidth(fm->ShL().hwnd(), 2), 0);  // HideTypeColumn
}

TEST_F(fFMTest, LayoutWithTreeShownHiddenAndViewerAboveOrBeside) {
    fFM* fm = Open(root_);
    ASSERT_NE(fm, nullptr);
    // A tree of 3000 plus a splitter of 72 puts the list at 3072. The check leaves room for three
    // bar widths beyond that, so no limit clamps the layout below.
    ASSERT_GT(W(), 3072 + 3 * 72);  // room beside the tree at any resolution
    HWND list = fm->ShL().hwnd();
    HWND tree = fm->ShT().hwnd();
    EXPECT_RECT(ChildRect(list, fm->hwnd()), Px(3072, 58, W() - 3072, H() - 58));
    EXPECT_RECT(ChildRect(tree, fm->hwnd()), Px(0, 58, 3000, H() - 58));

    App().Options.TreesHidden = true;
    Relayout(fm);
    EXPECT_RECT(ChildRect(list, fm->hwnd()), Px(0, 58, W(), H() - 58));
    // A hidden tree is moved left by its own width, so the list can take the whole width from 0.
    EXPECT_EQ(ChildRect(tree, fm->hwnd()).left, -3000 / tpx_);
    App().Options.TreesHidden = false;

    fm->SetViewerVisible(true);
    EXPECT_TRUE(IsWindowVisible(fm->picDVFV()));
    // The viewer gets two thirds of the height below the 58-twip band. With H() = 6000: 5942 * 2 /
    // 3 = 3961, plus 58 gives 4019. The list then starts 72 below, past the bar.
    const int top = (H() - 58) * 2 / 3 + 58;
    EXPECT_EQ(fm->LayoutFields().ViewerSplitTop, top);
    EXPECT_RECT(ChildRect(fm->picDVFV(), fm->hwnd()), Px(3072, 58, W() - 3072, top - 58));
    EXPECT_RECT(ChildRect(list, fm->hwnd()), Px(3072, top + 72, W() - 3072, H() - top - 72));

    App().Options.ViewerBeside = true;
    Relayout(fm);
    // Beside the list, the split is one third of the width right of the tree. With W() = 9000:
    // 5928 / 3 = 1976, plus 3072 gives 5048. The viewer starts 72 further right.
    const int split = (W() - 3072) / 3 + 3072;
    EXPECT_RECT(ChildRect(list, fm->hwnd()), Px(3072, 58, split - 3072, H() - 58));
    EXPECT_RECT(ChildRect(fm->picDVFV(), fm->hwnd()),
                Px(split + 72, 58, W() - split - 72, H() - 58));

    fm->ToggleViewer();
    EXPECT_FALSE(IsWindowVisible(fm->picDVFV()));
    EXPECT_RECT(ChildRect(list, fm->hwnd()), Px(3072, 58, W() - 3072, H() - 58));
}

TEST_F(fFMTest, SplittersStopAtTheirLimits) {
    fFM* fm = Open(root_);
    ASSERT_NE(fm, nullptr);
    // Tree splitter: grab area starts at the tree's right edge.
    Mouse(fm, WM_LBUTTONDOWN, 3000 + 30, 1000);
    Mouse(fm, WM_MOUSEMOVE, 15, 1000);
    Mouse(fm, WM_LBUTTONUP, 15, 1000);
    EXPECT_EQ(fm->TreeControlWidth(), 72);
    EXPECT_EQ(settings_.Read(L"splFM"), L"72");
    EXPECT_EQ(fm->LayoutFields().TreeWidth, 72);

    Mouse(fm, WM_LBUTTONDOWN, 72 + 30, 1000);
    // Dragging far right clamps the tree to the window width less two bar widths, so 8856 when W()
    // is 9000.
    Mouse(fm, WM_MOUSEMOVE, W() - 15, 1000);
    Mouse(fm, WM_LBUTTONUP, W() - 15, 1000);
    EXPECT_EQ(fm->TreeControlWidth(), W() - 144);
    // A move without a press does nothing.
    Mouse(fm, WM_MOUSEMOVE, 1500, 1000);
    EXPECT_EQ(fm->TreeControlWidth(), W() - 144);

    // The tree is put back at 3000 so the viewer limits below start from the default layout.
    Mouse(fm, WM_LBUTTONDOWN, W() - 144 + 30, 1000);
    Mouse(fm, WM_MOUSEMOVE, 3000, 1000);
    Mouse(fm, WM_LBUTTONUP, 3000, 1000);
    ASSERT_EQ(fm->TreeControlWidth(), 3000);

    // Viewer above the list: the bar stops at 72 from the top and twice its height from the
    // bottom.
    fm->SetViewerVisible(true);
    int top = fm->LayoutFields().ViewerSplitTop;
    // The press lands 30 below the current bar top; dragging to 0 stops at 72, and a value is
    // written under "splFVy".
    Mouse(fm, WM_LBUTTONDOWN, 5000, top + 30);
    Mouse(fm, WM_MOUSEMOVE, 5000, 0);
    Mouse(fm, WM_LBUTTONUP, 5000, 0);
    EXPECT_EQ(fm->LayoutFields().ViewerSplitTop, 72);
    EXPECT_FALSE(settings_.Read(L"splFVy").empty());

    Mouse(fm, WM_LBUTTONDOWN, 5000, 72 + 30);
    // Dragging to the bottom stops at twice the bar height above it: 6000 - 144 = 5856.
    Mouse(fm, WM_MOUSEMOVE, 5000, H());
    Mouse(fm, WM_LBUTTONUP, 5000, H());
    EXPECT_EQ(fm->LayoutFields().ViewerSplitTop, H() - 144);

    // Beside the list: 72 right of the tree's splitter at least.
    App().Options.ViewerBeside = true;
    Relayout(fm);
    int left = fm->LayoutFields().ViewerSplitLeft;
    Mouse(fm, WM_LBUTTONDOWN, left + 30, 1000);
    Mouse(fm, WM_MOUSEMOVE, 0, 1000);
    Mouse(fm, WM_LBUTTONUP, 0, 1000);
    // The minimum is 72 right of the tree's splitter edge, 3072 + 72 = 3144. Child 105 is expected
    // hidden once the release ends the drag.
    EXPECT_EQ(fm->LayoutFields().ViewerSplitLeft, 3072 + 72);
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(fm->hwnd(), 105)));
}

// Losing the mouse mid-drag (Alt+Tab) ends the drag: the bar goes, nothing moves or is
// written, and the next moves and release do nothing.
TEST_F(fFMTest, SplitterDragEndsWhenTheCaptureIsLost) {
    fFM* fm = Open(root_);
    ASSERT_NE(fm, nullptr);
    // The stored width is captured before the drag, to prove later that nothing was written.
    const std::wstring stored = settings_.Read(L"splFM");
    Mouse(fm, WM_LBUTTONDOWN, 3000 + 30, 1000);
    ASSERT_TRUE(fm->Dragging());
    ASSERT_EQ(GetCapture(), fm->hwnd());
    Mouse(fm, WM_MOUSEMOVE, 1500, 1000);
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(fm->hwnd(), 104)));

    // Releasing the capture sends the window WM_CAPTURECHANGED; from then on the drag is over and
    // child 104 is hidden.
    ReleaseCapture();
    EXPECT_FALSE(fm->Dragging());
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(fm->hwnd(), 104)));
    Mouse(fm, WM_MOUSEMOVE, 1000, 1000);
    Mouse(fm, WM_LBUTTONUP, 1000, 1000);
    // The width stays at its default of 3000, because the later move and release came after the
    // drag had ended.
    EXPECT_EQ(fm->TreeControlWidth(), 3000);
    EXPECT_EQ(settings_.Read(L"splFM"), stored);
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(fm->hwnd(), 104)));
}

TEST_F(fFMTest, FolderChangeUpdatesSlotTabAndCaption) {
    fFM* fm = Open(root_);
    ASSERT_NE(fm, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return EqualsNoCase(App().Slots.Item(1).Folder, root_); }));

    // Selecting through the tree drives the change; the slot folder, tab, caption, LastFolder,
    // address box and current path all follow it.
    EXPECT_TRUE(SUCCEEDED(fm->ShT().SelectedFolder().SetPathName(sub_)));
    ASSERT_TRUE(PumpUntil([&] { return EqualsNoCase(App().Slots.Item(1).Folder, sub_); }));
    EXPECT_TRUE(EqualsNoCase(frame_.Tabs()->TabCaption(0), sub_));
    EXPECT_TRUE(EqualsNoCase(frame_.Caption(), L"~" + sub_));
    EXPECT_TRUE(EqualsNoCase(App().LastFolder, sub_));
    EXPECT_TRUE(EqualsNoCase(frame_.shownFolders.back(), sub_));
    EXPECT_TRUE(EqualsNoCase(fm->GetCurrentUNC(), sub_));
    // A real folder's icon is drawn onto a picture of the window's own.
    EXPECT_TRUE(frame_.Tabs()->Picture(0).IsBitmap);
    EXPECT_FALSE(frame_.Tabs()->Picture(0).Empty());

    // A virtual folder: its display name, an empty slot folder and no history timer.
    fm->SetROOT(L"\\Desktop");
    // A fixed pump of about 100 ms lets the new root settle before LastFolder is sampled.
    PumpUntil([] { return false; }, 100);
    const std::wstring last = App().LastFolder;
    // My Computer has no file-system path, so the slot folder becomes empty and the display name
    // is used for the tab and the caption.
    fm->ShT().SelectedFolder().SetCSIDL(kCsidlMyComputer);
    ASSERT_TRUE(PumpUntil([&] { return App().Slots.Item(1).Folder.empty(); }));
    EXPECT_EQ(fm->GetCurrentUNC(), L"");
    EXPECT_FALSE(fm->CurrentFolderText().empty());
    EXPECT_EQ(frame_.Tabs()->TabCaption(0), fm->CurrentFolderText());
    EXPECT_EQ(frame_.Caption(), L"~" + fm->CurrentFolderText());
    EXPECT_FALSE(fm->HistoryTimerRunning());
    EXPECT_EQ(App().LastFolder, last);
    // A visible address box is cleared rather than given a name it could not go to.
    EXPECT_EQ(frame_.shownFolders.back(), L"");
    // No icon: the tab shows the frame's icon.
    EXPECT_FALSE(frame_.Tabs()->Picture(0).IsBitmap);
    EXPECT_EQ(frame_.Tabs()->Picture(0).Handle, reinterpret_cast<std::uintptr_t>(frame_.icon));
}

// While no add delay is set (a stored choice outside the table) no folder is recorded.
TEST_F(fFMTest, WithoutAnAddDelayNoFolderIsRecorded) {
    // 9 is outside the delay table, so no history timer starts for the start folder.
    App().Options.AddDelayChoice = 9;
    fFM* fm = Open(root_);
    ASSERT_NE(fm, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return EqualsNoCase(App().Slots.Item(1).Folder, root_); }));
    EXPECT_FALSE(fm->HistoryTimerRunning());
    // Choice 1 is "instant", so after the next folder change the timer runs and exactly one
    // history entry appears.
    App().Options.AddDelayChoice = 1;  // "instant": the next folder is recorded
    ASSERT_TRUE(SUCCEEDED(fm->ShT().SelectedFolder().SetPathName(sub_)));
    ASSERT_TRUE(PumpUntil([&] { return EqualsNoCase(App().Slots.Item(1).Folder, sub_); }));
    EXPECT_TRUE(fm->HistoryTimerRunning());
    EXPECT_TRUE(PumpUntil([] { return App().Options.FolderHistory.size() == 1; }));
    EXPECT_TRUE(EqualsNoCase(App().Options.FolderHistory[0], sub_));
    EXPECT_TRUE(App().HistoryRecorded);
}

TEST_F(fFMTest, StartFolderThatNoLongerExistsLeavesAUsableWindow) {
    const std::wstring gone = root_ + L"\\gone";
    // Runs once without and once with remembered folders, both times pointing at a folder that
    // does not exist.
    for (bool remember : {false, true}) {
        App().Options.RememberFolders = remember;
        // The remembered entry is set to the missing path, so the remembered case also starts from
        // a folder that does not exist.
        App().Options.RememberedFolders[1] = gone;
        fFM* fm = Open(gone);
        ASSERT_NE(fm, nullptr) << remember;
        ASSERT_TRUE(IsWindow(fm->ShL().hwnd()));
        PumpUntil([] { return false; }, 200);
        EXPECT_TRUE(SUCCEEDED(fm->ShT().SelectedFolder().SetPathName(root_)));
        EXPECT_TRUE(PumpUntil([&] { return EqualsNoCase(App().Slots.Item(1).Folder, root_); }))
            << remember;
        const int slot = fm->SlotId();
        // The slot is released before the close, so the second pass reuses slot 1 and the caption
        // returns to the bare "~".
        App().Slots.PreUnloadFM(slot);
        fm->Close();
        EXPECT_EQ(App().FMForms[slot], nullptr);
        EXPECT_EQ(frame_.Caption(), L"~");
    }
}

TEST_F(fFMTest, DoubleClickOnEmptySpaceGoesUp) {
    fFM* fm = Open(sub_);
    ASSERT_NE(fm, nullptr);
    fm->SetROOT(L"\\Desktop");
    ASSERT_TRUE(SUCCEEDED(fm->ShT().SelectedFolder().SetPathName(sub_)));
    ASSERT_TRUE(PumpUntil([&] { return EqualsNoCase(fm->ShL().Folder().PathName(), sub_); }));
    HWND list = fm->ShL().hwnd();
    RECT rc{};
    GetClientRect(list, &rc);
    // The point sits 5 pixels inside the bottom-right corner of the list, and the real cursor is
    // moved to the same spot as the message's coordinates.
    POINT empty{rc.right - 5, rc.bottom - 5};
    ClientToScreen(list, &empty);
    SetCursorPos(empty.x, empty.y);
    POINT local{rc.right - 5, rc.bottom - 5};
    // The message is posted rather than sent, so it is handled while PumpUntil runs the queue.
    PostMessageW(list, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(local.x, local.y));
    EXPECT_TRUE(PumpUntil([&] { return EqualsNoCase(fm->ShL().Folder().PathName(), root_); }))
        << fm->ShL().Folder().PathName();
}

TEST_F(fFMTest, OpeningAFileGoesThroughTheShellWithThePathInTheCaption) {
    struct Recorder final : mWinShell::IShellExecutor {
        std::intptr_t Execute(const std::wstring& verb, const std::wstring& file,
                              const std::wstring&, const std::wstring&) override {
            calls.push_back(verb + L" " + file);
            // 42 is above 32, which ShellExecute treats as success.
            return 42;
        }
        std::vector<std::wstring> calls;
    } recorder;
    fFM* fm = Open(root_);
    ASSERT_NE(fm, nullptr);
    ShList& list = fm->ShL();
    ASSERT_TRUE(PumpUntil([&] { return !list.IsLoading() && list.ItemCount() == 2; }))
        << list.ItemCount() << " " << list.IsLoading() << " " << list.Folder().PathName();
    int file = -1;
    for (int i = 0; i < list.ItemCount(); ++i)
        if (list.Item(i).DisplayName() == L"a.txt") file = i;
    ASSERT_GE(file, 0);
    list.Item(file).SetSelected(true);
    // Both selection and focus are set on the file before Enter is sent.
    ListView_SetItemState(list.hwnd(), file, LVIS_FOCUSED, LVIS_FOCUSED);

    auto* previous = mWinShell::SetShell(&recorder);
    SendMessageW(list.hwnd(), WM_KEYDOWN, VK_RETURN, 0);
    PumpUntil([&] { return !recorder.calls.empty(); }, 1000);
    // The earlier executor is restored before any ASSERT can return early from the test.
    mWinShell::SetShell(previous);
    ASSERT_EQ(recorder.calls.size(), 1u);
    EXPECT_TRUE(EqualsNoCase(recorder.calls[0], L"Open " + root_ + L"\\a.txt"));
    // After the open, the caption shows the full path of the opened file.
    EXPECT_TRUE(EqualsNoCase(frame_.Caption(), L"~" + root_ + L"\\a.txt"));
}

TEST_F(fFMTest, AFailedLaunchLeavesTheOpenToTheList) {
    struct Shell final : mWinShell::IShellExecutor {
        std::intptr_t Execute(const std::wstring&, const std::wstring&, const std::wstring&,
                              const std::wstring&) override {
            return code;
        }
        std::intptr_t code = 0;
    } shell;
    fFM* fm = Open(root_);
    ASSERT_NE(fm, nullptr);
    ShList& list = fm->ShL();
    ASSERT_TRUE(PumpUntil([&] { return !list.IsLoading() && list.ItemCount() == 2; }));
    for (int i = 0; i < list.ItemCount(); ++i)
        if (list.Item(i).DisplayName() == L"a.txt") list.Item(i).SetSelected(true);
    ASSERT_TRUE(list.Selected());
    auto* previous = mWinShell::SetShell(&shell);
    // 2: the file was not found, as ShellExecute says of a path beyond MAX_PATH.
    for (std::intptr_t code : {2, 42}) {
        shell.code = code;
        bool handled = false;
        // Only a code above 32 marks the open handled. Code 2 leaves it unhandled, so the list
        // does the open itself.
        list.OnBeforeOpen(handled);
        EXPECT_EQ(handled, code > 32) << code;
    }
    mWinShell::SetShell(previous);
}

TEST_F(fFMTest, ActivationMovesTheTabAndTheTilingPlace) {
    fFM* first = Open(root_);
    fFM* second = Open(root_);
    fFM* third = Open(sub_);
    ASSERT_TRUE(first && second && third);
    // Each new window activates: the third took place 2 (Spacer), the second moved behind it.
    EXPECT_EQ(App().Slots.Item(3).DisplayOrder, 2);
    EXPECT_EQ(App().Slots.Item(2).DisplayOrder, 3);
    ASSERT_TRUE(PumpUntil([&] { return EqualsNoCase(App().Slots.Item(3).Folder, sub_); }));

    const int arranged = frame_.arranged;
    // Activating the second swaps it back to place 2, arranges the children once, selects its tab
    // and puts its tab caption in the frame caption.
    SendMessageW(frame_.MdiClient(), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(second->hwnd()), 0);
    EXPECT_EQ(frame_.ActiveFM(), second);
    EXPECT_EQ(App().Slots.Item(2).DisplayOrder, 2);
    EXPECT_EQ(App().Slots.Item(3).DisplayOrder, 3);
    EXPECT_EQ(frame_.arranged, arranged + 1);
    EXPECT_EQ(frame_.Tabs()->CurrentTab(), App().Slots.GettsFromFM(2));
    EXPECT_EQ(frame_.Caption(), L"~" + frame_.Tabs()->TabCaption(App().Slots.GettsFromFM(2)));

    // Below the spacer place: nothing moves, nothing is rearranged.
    SendMessageW(frame_.MdiClient(), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(first->hwnd()), 0);
    EXPECT_EQ(App().Slots.Item(1).DisplayOrder, 1);
    EXPECT_EQ(App().Slots.Item(2).DisplayOrder, 2);
    EXPECT_EQ(frame_.arranged, arranged + 1);
    EXPECT_EQ(frame_.Tabs()->CurrentTab(), 0);
}

TEST_F(fFMTest, CloseRequestFreesTheSlotLikeTheCloseCommand) {
    fFM* first = Open(root_);
    fFM* second = Open(sub_);
    ASSERT_TRUE(first && second);
    HWND firstWindow = first->hwnd();
    // Ctrl+F4 reaches an MDI child as WM_CLOSE; the window need not be the active one.
    SendMessageW(firstWindow, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(firstWindow));
    EXPECT_EQ(App().Slots.Count(), 1);
    EXPECT_EQ(App().Slots.Item(1).Order, 0);
    EXPECT_EQ(App().Slots.Item(2).Order, 1);
    EXPECT_EQ(App().FMForms[1], nullptr);
    EXPECT_EQ(App().FMForms[2], second);
}

TEST_F(fFMTest, ClosingTheActiveWindowLeavesTheNextOnesFolderInTheCaption) {
    fFM* first = Open(root_);
    fFM* second = Open(sub_);
    ASSERT_TRUE(first && second);
    ASSERT_TRUE(PumpUntil([&] { return EqualsNoCase(App().Slots.Item(1).Folder, root_); }));
    ASSERT_EQ(frame_.ActiveFM(), second);
    // The unload's "~" comes before the next window's activation, not after it.
    second->Close();
    EXPECT_EQ(frame_.ActiveFM(), first);
    EXPECT_TRUE(EqualsNoCase(frame_.Caption(), L"~" + root_));
}
