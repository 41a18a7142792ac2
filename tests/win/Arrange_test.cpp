// Window tests of the arrangement, creation, closing and tab gestures on a real MDI frame,
// with plain MDI children standing in for file managers: their load sets the slot's orders,
// their folder change names their tab "F<slot>", their activation does what a file manager's
// does to the tabs and the tiling.
#include <windows.h>

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <vector>

#include "base/Screen_win.h"
#include "controls/TabStrip_win.h"
#include "slots/AppState_win.h"
#include "slots/Arrange.h"
#include "slots/Arrangement_win.h"

namespace zandor::test {

// Stands for a file manager: closing destroys its window, grab pointers are recorded.
class FakeFM final : public IFileManager {
public:
    HWND Hwnd() const override { return window; }
    void Close() override;
    void SetViewerGrabVertical(bool vertical) override;

    // Slot number this fake stands for. It is also its index in FakeFrame::fms.
    int slot = 0;
    HWND window = nullptr;
    // Points at the owning frame's grabPointers, so calls from every fake land in one vector in
    // call order.
    std::vector<std::pair<int, bool>>* grabPointers = nullptr;
};

// A real top-level window with an MDI client and a tab strip. Each IFrame request is answered by a
// counter, flag or list that the tests read back. Construction resets the global App() and
// installs this frame as App().Frame, and destruction resets App() again, so only one FakeFrame
// may be live at a time.
class FakeFrame final : public IFrame {
public:
    // The client area of the file managers is `width` x `height` pixels.
    FakeFrame(int width, int height);
    ~FakeFrame() override;

    HWND Hwnd() const override { return frame_; }
    HWND MdiClient() const override { return client_; }
    HWND CreateFileManagerWindow(int slot) override;
    std::wstring Caption() const override { return caption; }
    void SetCaption(const std::wstring& text) override { caption = text; }
    void HoldCaptionTwoSeconds() override {}
    void ArrangeChildren() override;
    TabStrip* Tabs() override { return &strip; }
    bool Minimised() const override { return false; }
    void SetBusyCursor(bool) override {}
    void ShowOptions() override { ++optionsShown; }
    bool AddressBarOpen() const override { return addressBarOpen; }
    void Beep() override { ++beeps; }
    bool TabBarVisible() const override { return tabBarVisible; }
    void ShowTabBar(bool show) override { tabBarVisible = show; }
    void SetClientBackColour(COLORREF colour) override { clientColour = colour; }
    void ShowTabMenu(POINT screen) override { tabMenuAt.push_back(screen); }
    void OpenAddressBar() override { ++addressBarOpens; }

    // Opens file managers through the creation routine; returns their windows.
    std::vector<HWND> Open(int count);
    // Each window's rectangle in client pixels.
    RECT RectOf(HWND window) const;
    HWND WindowOfSlot(int slot) const { return App().FMWindows[slot]; }
    HWND Active() const;
    void Activate(HWND window);
    std::vector<std::wstring> VisibleTabs() const;
    int SizeMessages(HWND window) const;

    TabStrip strip;
    std::wstring caption;
    int optionsShown = 0;
    bool addressBarOpen = false;
    int beeps = 0;
    bool tabBarVisible = false;
    COLORREF clientColour = 0;
    std::vector<POINT> tabMenuAt;
    int addressBarOpens = 0;
    // Indexed directly by slot number, so seven entries cover slots 1 to 6. App().FMForms points
    // into it, which ties those pointers to this frame's lifetime.
    std::array<FakeFM, 7> fms;
    std::vector<std::pair<int, bool>> grabPointers;
    int creations = 0;
    // When set, CreateFileManagerWindow still counts the attempt but returns no window.
    bool refuseCreation = false;
    MemorySettingsStore memory;
    // Settings write to an in-memory store, so stored values never leave the fixture.
    Settings settings{memory};

private:
    HWND frame_ = nullptr;
    HWND client_ = nullptr;
};

namespace {

const wchar_t kFrameClass[] = L"ZandorTestFrame";
const wchar_t kChildClass[] = L"ZandorTestFM";
// WM_SIZE count per child, filled by ChildProc. HWND values can be reused, so the destructor
// clears it.
std::map<HWND, int> g_sizeMessages;
// A child window learns its slot only through this global, which must be set just before
// CreateWindowExW.
int g_creatingSlot = 0;

// WM_SIZE is swallowed so DefFrameProcW does not stretch the MDI client over the frame. That keeps
// the client at the exact size the constructor gave it.
LRESULT CALLBACK FrameProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    // The client window keeps the size the test gives it.
    if (msg == WM_SIZE) return 0;
    HWND client = FindWindowExW(hwnd, nullptr, L"MDICLIENT", nullptr);
    return DefFrameProcW(hwnd, client, msg, wp, lp);
}

// The file manager's activation as far as tabs and tiling go, for the plain stand-in windows.
void SyncActivatedFileManager(int slotId) {
    AppState& app = App();
    if (TabStrip* strip = app.Frame->Tabs()) {
        const bool wasBusy = app.Frame->TabSyncBusy;
        app.Frame->TabSyncBusy = true;
        strip->SetCurrentTab(app.Slots.GettsFromFM(slotId));
        app.Frame->TabSyncBusy = wasBusy;
    }
    if (TakeTilingRecency(app.Slots, slotId) && app.Options.ChildWindowState != 2)
        ArrangeChildren();
}

LRESULT CALLBACK ChildProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    // WM_NCCREATE arrives before any activation, so the slot is stored before WM_MDIACTIVATE can
    // read it.
    if (msg == WM_NCCREATE) SetWindowLongPtrW(hwnd, GWLP_USERDATA, g_creatingSlot);
    if (msg == WM_SIZE) ++g_sizeMessages[hwnd];
    // The lParam of WM_MDIACTIVATE is the window gaining activation, so only the newly active
    // child syncs. A zero slot means none was stored.
    if (msg == WM_MDIACTIVATE && reinterpret_cast<HWND>(lp) == hwnd) {
        int slot = static_cast<int>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
        if (slot) SyncActivatedFileManager(slot);
    }
    return DefMDIChildProcW(hwnd, msg, wp, lp);
}

// The static flag registers both classes once per process. The child class copies the frame's and
// changes only the procedure and name.
void RegisterClasses() {
    static bool done = false;
    if (done) return;
    WNDCLASSW frame{};
    frame.lpfnWndProc = FrameProc;
    frame.hInstance = GetModuleHandleW(nullptr);
    frame.lpszClassName = kFrameClass;
    frame.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    RegisterClassW(&frame);
    WNDCLASSW child = frame;
    child.lpfnWndProc = ChildProc;
    child.lpszClassName = kChildClass;
    RegisterClassW(&child);
    done = true;
}

}  // namespace

FakeFrame::FakeFrame(int width, int height) {
    RegisterClasses();
    // App() is reset before any window exists, so each frame starts with no slots and default
    // options.
    App() = AppState{};
    frame_ = CreateWindowExW(0, kFrameClass, L"~", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, 0,
                             width + 200, height + 200, nullptr, nullptr, GetModuleHandleW(nullptr),
                             nullptr);
    CLIENTCREATESTRUCT ccs{};
    ccs.idFirstChild = 1000;
    // The client sits at y 40, directly below the 40-pixel strip created next.
    client_ = CreateWindowExW(0, L"MDICLIENT", nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0,
                              40, width, height, frame_, nullptr, GetModuleHandleW(nullptr), &ccs);
    // The MDI client has no border, so its client area is exactly width x height.
    strip.Create(frame_, 0, 0, width, 40);
    // SW_SHOWNOACTIVATE shows the frame without taking activation.
    ShowWindow(frame_, SW_SHOWNOACTIVATE);

    AppState& app = App();
    app.Frame = this;
    app.Store = &settings;
    // Installing the frame and store last means App() refers to a fully built frame.
    ConnectTabStrip(strip);
}

// Plays the part of a file manager's load and folder change around a real MDI child. The slot's
// Order and DisplayOrder both take the slot count at this moment. Activation at the end runs
// ChildProc's sync, which may re-tile.
HWND FakeFrame::CreateFileManagerWindow(int slot) {
    ++creations;
    if (refuseCreation) return nullptr;
    AppState& a = App();
    // The file manager's load.
    a.Slots.Item(slot).Order = a.Slots.Count();
    a.Slots.Item(slot).DisplayOrder = a.Slots.Count();
    // Read by ChildProc during the CreateWindowExW call that follows.
    g_creatingSlot = slot;
    HWND w = CreateWindowExW(WS_EX_MDICHILD, kChildClass, L"", WS_CHILD | WS_CLIPCHILDREN, 0, 0,
                             100, 100, client_, nullptr, GetModuleHandleW(nullptr), nullptr);
    // Its folder change names the tab.
    strip.SetTabCaption(a.Slots.GettsFromFM(slot), L"F" + std::to_wstring(slot));
    ShowWindow(w, SW_SHOW);
    SendMessageW(client_, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(w), 0);
    // The fake is rebuilt so a slot reused after a close carries no old window.
    fms[slot] = FakeFM{};
    fms[slot].slot = slot;
    fms[slot].window = w;
    fms[slot].grabPointers = &grabPointers;
    a.FMForms[slot] = &fms[slot];
    return w;
}

// WM_MDIDESTROY goes to the MDI client, the child's parent. Clearing FMForms afterwards marks the
// slot empty for App().
void FakeFM::Close() {
    SendMessageW(GetParent(window), WM_MDIDESTROY, reinterpret_cast<WPARAM>(window), 0);
    App().FMForms[slot] = nullptr;
}

void FakeFM::SetViewerGrabVertical(bool vertical) { grabPointers->push_back({slot, vertical}); }

FakeFrame::~FakeFrame() {
    // App() is reset before the windows are destroyed, so the global state no longer refers to
    // this frame or its fakes.
    App() = AppState{};
    DestroyWindow(frame_);
    g_sizeMessages.clear();
}

// The qualified name calls the free arrangement routine, not this member, so there is no
// recursion.
void FakeFrame::ArrangeChildren() { zandor::ArrangeChildren(); }

// Each creation activates its new window, so Active() right after it returns that window.
std::vector<HWND> FakeFrame::Open(int count) {
    std::vector<HWND> windows;
    for (int i = 0; i < count; ++i) {
        CreateFileManager();
        windows.push_back(Active());
    }
    return windows;
}

RECT FakeFrame::RectOf(HWND window) const {
    RECT r{};
    GetWindowRect(window, &r);
    // A RECT's two corners are passed as two POINTs and converted from screen to MDI-client
    // coordinates.
    MapWindowPoints(nullptr, client_, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

HWND FakeFrame::Active() const {
    // WM_MDIGETACTIVE returns the active child, or null when none is open.
    return reinterpret_cast<HWND>(SendMessageW(client_, WM_MDIGETACTIVE, 0, 0));
}

void FakeFrame::Activate(HWND window) {
    SendMessageW(client_, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(window), 0);
}

std::vector<std::wstring> FakeFrame::VisibleTabs() const {
    std::vector<std::wstring> shown;
    // Walks all TabCount tabs and keeps only the visible ones in order, including the "-sp" spacer
    // wherever it is shown.
    for (int t = 0; t < TabStrip::TabCount; ++t)
        if (strip.TabVisible(t)) shown.push_back(strip.TabCaption(t));
    return shown;
}

int FakeFrame::SizeMessages(HWND window) const {
    auto it = g_sizeMessages.find(window);
    // A window that never received WM_SIZE counts as 0.
    return it == g_sizeMessages.end() ? 0 : it->second;
}

}  // namespace zandor::test

using namespace zandor;
using namespace zandor::test;
using Captions = std::vector<std::wstring>;

// RECT has no equality or stream operator, so these let EXPECT_EQ compare rectangles and print
// them on failure.
static bool operator==(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

static std::ostream& operator<<(std::ostream& os, const RECT& r) {
    return os << "{" << r.left << "," << r.top << "," << r.right << "," << r.bottom << "}";
}

namespace {

// 600 x 400 pixels: 9000 x 6000 twips at 96 DPI.
class Arrangement : public ::testing::Test {
protected:
    // Expected rectangles are converted from twips at 15 per pixel. At any other DPI they would be
    // off, so the fixture stops early.
    void SetUp() override { ASSERT_EQ(TwipsPerPixelX(), 15) << "tests assume 96 DPI"; }
    static WindowMarks& Marks() { return App().Options.Marks; }
    static bool Pressed(WindowMarks::Tile button) { return Marks().TileButton == button; }
    static bool Pressed(WindowMarks::Size button) { return Marks().SizeButton == button; }
    FakeFrame frame{600, 400};
};

}  // namespace

TEST_F(Arrangement, TileHorizontalShowsTheSpacerCountAndParksTheOthersBelow) {
    // With two visible rows, each window is 200 pixels high; places 3 and 4 lie beyond the
    // client's 400-pixel bottom edge.
    frame.Open(4);
    ASSERT_EQ(App().Slots.Count(), 4);
    // Each new window took tiling place 2 on activation: places are 1, 4, 3, 2 by slot.
    EXPECT_EQ(frame.RectOf(frame.WindowOfSlot(1)), (RECT{0, 0, 600, 200}));
    EXPECT_EQ(frame.RectOf(frame.WindowOfSlot(4)), (RECT{0, 200, 600, 400}));
    EXPECT_EQ(frame.RectOf(frame.WindowOfSlot(3)), (RECT{0, 400, 600, 600}));
    EXPECT_EQ(frame.RectOf(frame.WindowOfSlot(2)), (RECT{0, 600, 600, 800}));
    // Activating a parked window brings it to place 2.
    frame.Activate(frame.WindowOfSlot(2));
    // Slot 2 takes place 2, and slot 4 moves down to place 3 at y 400.
    EXPECT_EQ(frame.RectOf(frame.WindowOfSlot(2)), (RECT{0, 200, 600, 400}));
    EXPECT_EQ(frame.RectOf(frame.WindowOfSlot(4)), (RECT{0, 400, 600, 600}));
    EXPECT_TRUE(Pressed(WindowMarks::Tile::Horizontal));
    EXPECT_TRUE(Pressed(WindowMarks::Size::Restore));
}

TEST_F(Arrangement, TileVerticalColumnsAndAToggledCheckMark) {
    App().Slots.SetSpacer(4);
    auto w = frame.Open(3);
    // The mark is forced off so the first TileVertical toggles it on.
    Marks().TileVertical = false;
    const int shown = frame.optionsShown;
    TileVertical();
    EXPECT_GT(frame.optionsShown, shown);  // the menus and the toolbar are drawn again
    EXPECT_TRUE(Marks().TileVertical);
    EXPECT_FALSE(Marks().TileHorizontal);
    EXPECT_TRUE(Marks().Restore);
    // (9000 - 50) / 3 = 2983 twips a column, 25 between.
    EXPECT_EQ(frame.RectOf(w[0]), (RECT{0, 0, 198, 400}));
    EXPECT_EQ(frame.RectOf(w[1]), (RECT{200, 0, 398, 400}));
    // The third column starts at 2 × (2983 + 25) = 6016 twips, which is 401 pixels.
    EXPECT_EQ(frame.RectOf(w[2]), (RECT{401, 0, 599, 400}));
    EXPECT_EQ(App().Options.ArrangeMode, 2);
    EXPECT_TRUE(Pressed(WindowMarks::Tile::Vertical));
    // Changing the mode does not write lArrange at once.
    EXPECT_FALSE(frame.settings.Stored(L"lArrange"));  // stored when the frame unloads

    // Chosen twice: no check mark, but tiled both times.
    MoveWindow(w[1], 5, 5, 50, 50, TRUE);
    TileVertical();
    EXPECT_FALSE(Marks().TileVertical);
    EXPECT_EQ(frame.RectOf(w[1]), (RECT{200, 0, 398, 400}));
}

TEST_F(Arrangement, OneFileManagerFillsTheClientArea) {
    // A single window fills 600 × 400 whether tiled by rows or, with ArrangeMode 2, by columns.
    auto w = frame.Open(1);
    EXPECT_EQ(frame.RectOf(w[0]), (RECT{0, 0, 600, 400}));
    App().Options.ArrangeMode = 2;
    ArrangeChildren();
    EXPECT_EQ(frame.RectOf(w[0]), (RECT{0, 0, 600, 400}));
}

TEST_F(Arrangement, MaximiseCoversTheAreaWithTheActiveOnTopAndRestoreTilesAgain) {
    auto w = frame.Open(3);
    frame.Activate(w[0]);
    MaximiseChildren();
    EXPECT_EQ(App().Options.ChildWindowState, 2);
    for (HWND window : w) EXPECT_EQ(frame.RectOf(window), (RECT{0, 0, 600, 400}));
    // GW_CHILD gives the top of the z-order, so the active w[0] is drawn over the others.
    EXPECT_EQ(GetWindow(frame.MdiClient(), GW_CHILD), w[0]);
    EXPECT_EQ(frame.Active(), w[0]);
    EXPECT_TRUE(Pressed(WindowMarks::Size::Maximise));
    EXPECT_FALSE(Marks().Restore);
    // Activation while maximised moves tiling places but does not re-tile.
    frame.Activate(w[2]);
    EXPECT_EQ(frame.RectOf(w[2]), (RECT{0, 0, 600, 400}));

    RestoreChildren();
    EXPECT_EQ(App().Options.ChildWindowState, 0);
    EXPECT_FALSE(Marks().Maximise);
    EXPECT_TRUE(Pressed(WindowMarks::Size::Restore));
    // After restoring, w[0] keeps place 1 and w[2], activated last, has place 2, which parks w[1]
    // below.
    EXPECT_EQ(frame.RectOf(w[0]), (RECT{0, 0, 600, 200}));
    EXPECT_EQ(frame.RectOf(w[2]), (RECT{0, 200, 600, 400}));
    EXPECT_EQ(frame.RectOf(w[1]), (RECT{0, 400, 600, 600}));
}

// With no child open, the mark and ArrangeMode change but the toolbar button is not pressed.
TEST_F(Arrangement, WithoutAnActiveChildOnlyTheMarksChange) {
    TileHorizontal();
    EXPECT_TRUE(Marks().TileHorizontal);
    EXPECT_EQ(App().Options.ArrangeMode, 1);
    EXPECT_FALSE(Pressed(WindowMarks::Tile::Horizontal));
}

TEST_F(Arrangement, ASeventhFileManagerIsRefusedWithABeep) {
    frame.Open(6);
    ASSERT_EQ(App().Slots.Count(), 6);
    const Captions tabs = frame.VisibleTabs();
    const int creations = frame.creations;
    HWND active = frame.Active();
    RECT place = frame.RectOf(active);

    // Six slots are full, so the request is refused before the frame is asked. The attempt count,
    // tabs, active window and its place all stay as they were.
    CreateFileManager();
    EXPECT_EQ(frame.beeps, 1);
    EXPECT_EQ(frame.creations, creations);
    EXPECT_EQ(App().Slots.Count(), 6);
    EXPECT_EQ(frame.VisibleTabs(), tabs);
    EXPECT_EQ(frame.Active(), active);
    EXPECT_EQ(frame.RectOf(active), place);
}

// A refused window must hand its slot back: count 2, slot 3's Order 0, tabs unchanged. Both
// LayoutBusy and Arranging are left false, so later layouts are not blocked.
TEST_F(Arrangement, AWindowThatCannotBeMadeGivesItsSlotBack) {
    frame.Open(2);
    frame.refuseCreation = true;
    CreateFileManager();
    EXPECT_EQ(App().Slots.Count(), 2);
    EXPECT_EQ(App().Slots.Item(3).Order, 0);
    EXPECT_EQ(frame.VisibleTabs(), (Captions{L"F1", L"-sp", L"F2"}));
    EXPECT_FALSE(frame.LayoutBusy);
    EXPECT_FALSE(frame.Arranging);
}

TEST_F(Arrangement, CreationShowsTabsTheBarAndTheListColour) {
    App().Options.ListBackColour = 0x123456;
    frame.Open(1);
    // One file manager shows its tab and the spacer but keeps the bar hidden, and the MDI client
    // takes the list colour.
    EXPECT_EQ(frame.VisibleTabs(), (Captions{L"F1", L"-sp"}));
    EXPECT_FALSE(frame.tabBarVisible);
    EXPECT_EQ(frame.clientColour, 0x123456u);
    frame.Open(1);
    EXPECT_EQ(frame.VisibleTabs(), (Captions{L"F1", L"-sp", L"F2"}));
    EXPECT_TRUE(frame.tabBarVisible);
    // Tab indexes are F1 = 0, spacer = 1, F2 = 2, so the new window's tab is current.
    EXPECT_EQ(frame.strip.CurrentTab(), 2);
}

TEST_F(Arrangement, ClosingShiftsTabsAndHidesTheBarAtTheEnd) {
    auto w = frame.Open(4);
    frame.Activate(w[0]);
    CloseActiveFileManager();
    EXPECT_FALSE(IsWindow(w[0]));
    // Closing slot 1 shifts every tab left by one and keeps the spacer second.
    EXPECT_EQ(frame.VisibleTabs(), (Captions{L"F2", L"-sp", L"F3", L"F4"}));
    EXPECT_EQ(App().Slots.Count(), 3);
    EXPECT_TRUE(frame.tabBarVisible);
    // The next active window's tab is current.
    EXPECT_EQ(App().Slots.GetFMFromts(frame.strip.CurrentTab()), SlotOfWindow(frame.Active()));

    frame.Activate(w[2]);
    CloseActiveFileManager();
    EXPECT_EQ(frame.VisibleTabs(), (Captions{L"F2", L"-sp", L"F4"}));
    frame.Activate(w[1]);
    CloseActiveFileManager();
    EXPECT_EQ(frame.VisibleTabs(), (Captions{L"F4", L"-sp"}));
    EXPECT_FALSE(frame.tabBarVisible);
    EXPECT_EQ(frame.RectOf(w[3]), (RECT{0, 0, 600, 400}));

    CloseActiveFileManager();
    EXPECT_EQ(App().Slots.Count(), 0);
    EXPECT_EQ(frame.VisibleTabs(), (Captions{L"-sp"}));
    // With no file manager left, the client's colour is set to this fixed value instead of the
    // list colour.
    EXPECT_EQ(frame.clientColour, 0x8000000Fu);
    EXPECT_FALSE(frame.tabBarVisible);
    CloseActiveFileManager();  // nothing left: nothing happens
    EXPECT_EQ(App().Slots.Count(), 0);
}

TEST_F(Arrangement, ClosingDownToOneKeepsTheBarWhileTheAddressBarIsOpen) {
    frame.Open(2);
    frame.addressBarOpen = true;
    CloseActiveFileManager();
    // The bar would hide at one file manager, but an open address bar keeps it shown.
    EXPECT_TRUE(frame.tabBarVisible);
}

TEST_F(Arrangement, SwapToFirstPositionKeepsTheSwappedWindowActive) {
    auto w = frame.Open(3);
    frame.Activate(w[2]);
    SwapActiveToFirstPosition();
    // The active F3 moves to the first tab, and the others follow in reverse order.
    EXPECT_EQ(frame.VisibleTabs(), (Captions{L"F3", L"-sp", L"F2", L"F1"}));
    EXPECT_EQ(frame.strip.CurrentTab(), 0);
    EXPECT_EQ(frame.Active(), w[2]);
    EXPECT_EQ(App().Slots.Item(3).Order, 1);
    EXPECT_EQ(frame.RectOf(w[2]), (RECT{0, 0, 600, 200}));  // it took the first tiling place
}

TEST_F(Arrangement, ChangingTheTileNumberMovesTheSpacerAndTheCurrentTab) {
    auto w = frame.Open(4);
    frame.Activate(w[1]);  // tab 2
    ASSERT_EQ(frame.strip.CurrentTab(), 2);
    ChangeTileNumber(3);
    // Tile number 3 moves the spacer behind the second tab. F2's tab index falls from 2 to 1, and
    // it stays current and active.
    EXPECT_EQ(frame.VisibleTabs(), (Captions{L"F1", L"F2", L"-sp", L"F3", L"F4"}));
    EXPECT_EQ(frame.strip.CurrentTab(), 1);
    EXPECT_EQ(frame.Active(), w[1]);
    EXPECT_EQ(App().Options.TileCount, 3);
    EXPECT_EQ(frame.settings.Read(L"mnuVTLxC"), L"3");
    // Three rows now.
    EXPECT_EQ(frame.RectOf(w[0]).bottom, 133);
}

TEST_F(Arrangement, TabClicksActivateTheirFileManager) {
    auto w = frame.Open(3);
    frame.strip.SetCurrentTab(0);
    EXPECT_EQ(frame.Active(), w[0]);
    // Choosing the spacer activates the file manager whose tab follows it, here w[1].
    frame.strip.SetCurrentTab(1);  // the spacer: the one whose tab follows it
    EXPECT_EQ(frame.Active(), w[1]);
    frame.strip.SetCurrentTab(5);  // no file manager there
    EXPECT_EQ(frame.Active(), w[1]);
    // The program's own tab changes are not clicks.
    frame.TabSyncBusy = true;
    frame.strip.SetCurrentTab(0);
    frame.TabSyncBusy = false;
    EXPECT_EQ(frame.Active(), w[1]);
}

TEST_F(Arrangement, SpacerTabWithOneFileManagerActivatesNothing) {
    auto w = frame.Open(1);
    // With one file manager nothing follows the spacer, so choosing it changes neither the active
    // window nor slot 1's DisplayOrder.
    frame.strip.SetCurrentTab(1);
    EXPECT_EQ(frame.Active(), w[0]);
    EXPECT_EQ(App().Slots.Item(1).DisplayOrder, 1);
}

TEST_F(Arrangement, RightButtonSelectsTheTabThenOpensTheMenuThere) {
    auto w = frame.Open(3);
    RECT first = frame.strip.TabRect(0);
    POINT inside{(first.left + first.right) / 2, (first.top + first.bottom) / 2};
    // Button down on the first tab selects it and activates w[0], but the menu waits for button
    // up.
    SendMessageW(frame.strip.hwnd(), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(inside.x, inside.y));
    EXPECT_EQ(frame.Active(), w[0]);
    EXPECT_TRUE(frame.tabMenuAt.empty());
    SendMessageW(frame.strip.hwnd(), WM_RBUTTONUP, 0, MAKELPARAM(inside.x, inside.y));
    ASSERT_EQ(frame.tabMenuAt.size(), 1u);
    POINT screen = inside;
    ClientToScreen(frame.strip.hwnd(), &screen);
    // The menu opens at the release point converted to screen coordinates.
    EXPECT_EQ(frame.tabMenuAt[0].x, screen.x);
    EXPECT_EQ(frame.tabMenuAt[0].y, screen.y);

    // Closing now removes w[0], which shows the right click left it active.
    CloseActiveFileManager();
    EXPECT_FALSE(IsWindow(w[0]));
}

TEST_F(Arrangement, TreesAndViewerOptionsRelayEveryWindowAndStore) {
    auto w = frame.Open(2);
    int before = frame.SizeMessages(w[0]);
    int shown = frame.optionsShown;
    // Hiding trees resends sizes to every child, which raises w[0]'s WM_SIZE count, redraws the
    // options and stores mnuWHTV.
    HideOrShowTrees();
    EXPECT_TRUE(App().Options.TreesHidden);
    EXPECT_GT(frame.optionsShown, shown);
    EXPECT_EQ(frame.settings.ReadBool(L"mnuWHTV"), true);
    EXPECT_GT(frame.SizeMessages(w[0]), before);
    HideOrShowTrees();
    EXPECT_FALSE(App().Options.TreesHidden);
    EXPECT_EQ(frame.settings.ReadBool(L"mnuWHTV"), false);

    std::vector<std::pair<int, bool>>& pointers = frame.grabPointers;
    pointers.clear();
    shown = frame.optionsShown;
    ToggleViewerBeside();
    // Each file manager is told in slot order, with vertical true while the viewer sits beside.
    EXPECT_EQ(pointers, (std::vector<std::pair<int, bool>>{{1, true}, {2, true}}));
    EXPECT_TRUE(App().Options.ViewerBeside);
    EXPECT_GT(frame.optionsShown, shown);
    EXPECT_EQ(frame.settings.ReadBool(L"mnuVTV"), true);
    ToggleViewerBeside();
    EXPECT_FALSE(App().Options.ViewerBeside);
    EXPECT_EQ(frame.settings.ReadBool(L"mnuVTV"), false);
}
