#include "slots/Arrangement_win.h"

#include <vector>

#include "base/Screen_win.h"
#include "controls/TabStrip_win.h"
#include "slots/AppState_win.h"
#include "slots/Arrange.h"
#include "slots/TabMoves.h"

namespace zandor {

namespace {

constexpr COLORREF kButtonFace = 0x8000000F;

TabStrip* Strip() { return Frame() ? Frame()->Tabs() : nullptr; }

bool FrameInNormalState() {
    HWND frame = Frame()->Hwnd();
    return frame && !IsIconic(frame) && !IsZoomed(frame);
}

ClientArea FrameClientArea() {
    ClientArea area;
    area.TwipsPerPixelX = TwipsPerPixelX(Frame()->Hwnd());
    area.TwipsPerPixelY = TwipsPerPixelY(Frame()->Hwnd());
    RECT client{};
    if (GetClientRect(Frame()->MdiClient(), &client)) {
        area.W = static_cast<long long>(client.right) * area.TwipsPerPixelX;
        area.H = static_cast<long long>(client.bottom) * area.TwipsPerPixelY;
    }
    return area;
}

// Every window moves in one step; a window that refuses is skipped.
void PlaceWindows(const std::vector<Placement>& places) {
    HDWP batch = BeginDeferWindowPos(static_cast<int>(places.size()));
    for (const Placement& p : places) {
        HWND window = App().FMWindows[p.SlotID];
        if (!window) continue;
        const UINT flags = SWP_NOOWNERZORDER | (p.Activate ? 0 : SWP_NOACTIVATE);
        const PixelRect& r = p.Rect;
        if (batch) {
            HDWP next =
                DeferWindowPos(batch, window, HWND_BOTTOM, r.Left, r.Top, r.Width, r.Height, flags);
            if (next) {
                batch = next;
                continue;
            }
            batch = nullptr;  // the failed call freed the batch
        }
        SetWindowPos(window, HWND_BOTTOM, r.Left, r.Top, r.Width, r.Height, flags);
    }
    if (batch) EndDeferWindowPos(batch);
}

void InvertCheck(const std::wstring& key) {
    Frame()->SetMenuChecked(key, !Frame()->MenuChecked(key));
}

// Steps shared by the arrangement routines: the item's mark, the other marks, the modes.
ArrangeEffects BeginArrangement(ArrangeCommand command, const std::wstring& itemKey) {
    ArrangeEffects effects = EffectsOf(command);
    InvertCheck(itemKey);
    for (const MenuMark& mark : effects.OtherMarks) Frame()->SetMenuChecked(mark.Key, mark.Checked);
    if (effects.ArrangeMode != 0) App().Values.ArrangeMode = effects.ArrangeMode;
    App().ChildWindowState = effects.ChildWindowState;
    return effects;
}

void ShowButtons(const ArrangeEffects& effects) {
    for (const auto& key : effects.ReleasedButtons) Frame()->SetToolbarPressed(key, false);
    for (const auto& key : effects.PressedButtons) Frame()->SetToolbarPressed(key, true);
}

void Tile(ArrangeCommand command, const std::wstring& itemKey) {
    if (!Frame()) return;
    ArrangeEffects effects = BeginArrangement(command, itemKey);
    if (!ActiveChild()) return;
    const ClientArea area = FrameClientArea();
    PlaceWindows(command == ArrangeCommand::TileHorizontal ? TileHorizontalPlaces(App().Slots, area)
                                                           : TileVerticalPlaces(App().Slots, area));
    ShowButtons(effects);
}

// A layout of every open file manager, as after a resize to its own size.
void RelayoutFileManagers(const std::function<void(int slot)>& before = nullptr) {
    for (int id = 1; id <= colFM::FMLimit; ++id) {
        HWND window = App().FMWindows[id];
        if (App().Slots.Item(id).Order == 0 || !window) continue;
        if (before) before(id);
        RECT client{};
        GetClientRect(window, &client);
        SendMessageW(window, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
    }
}

void StoreBool(const wchar_t* key, bool value) {
    if (App().Store) App().Store->WriteBool(key, value);
}

void SetFrameHeight(int pixels) {
    RECT r{};
    HWND frame = Frame()->Hwnd();
    if (!GetWindowRect(frame, &r)) return;
    SetWindowPos(frame, nullptr, 0, 0, r.right - r.left, pixels,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

int FrameHeight() {
    RECT r{};
    GetWindowRect(Frame()->Hwnd(), &r);
    return r.bottom - r.top;
}

int MdiClientHeight() {
    RECT r{};
    GetClientRect(Frame()->MdiClient(), &r);
    return r.bottom;
}

void PrepareFrameForFirstWindows() {
    if (FrameInNormalState()) {
        // An unreadable height or colour counts as its default.
        auto height = App().Store ? App().Store->PlaceOrDefault(L"MainHeight") : 4500.0;
        SetFrameHeight(
            static_cast<int>(static_cast<long long>(height) / TwipsPerPixelY(Frame()->Hwnd())));
    }
    if (App().Store)
        Frame()->SetClientBackColour(
            static_cast<COLORREF>(App().Store->IntOrDefault(L"mnuCCCSHLb")));
}

// A window could not be made for a reserved slot: give the slot back so that the registry
// keeps counting only real file managers.
void ReleaseReservedSlot(int slotId) {
    colFM& slots = App().Slots;
    if (slots.Item(slotId).Order == 0) return;
    slots.Item(slotId).DisplayOrder = slots.Count();
    slots.PreUnloadFM(slotId);
}

void AfterLastClosed() {
    Frame()->ShowTabBar(false);
    Frame()->SetClientBackColour(kButtonFace);
    if (FrameInNormalState()) SetFrameHeight(FrameHeight() - MdiClientHeight());
}

}  // namespace

HWND ActiveChild() {
    if (!Frame() || !Frame()->MdiClient()) return nullptr;
    return reinterpret_cast<HWND>(SendMessageW(Frame()->MdiClient(), WM_MDIGETACTIVE, 0, 0));
}

int SlotOfWindow(HWND window) {
    if (!window) return 0;
    for (int id = 1; id <= colFM::FMLimit; ++id)
        if (App().FMWindows[id] == window) return id;
    return 0;
}

void ArrangeChildren() {
    AppState& app = App();
    app.Arranging = true;
    app.TabSyncBusy = true;
    if (app.ChildWindowState != 0)
        MaximiseChildren(L"mnuWMax");
    else if (app.Values.ArrangeMode == 2)
        TileVertical(L"mnuWTV");
    else if (app.Values.ArrangeMode == 1)
        TileHorizontal(L"mnuWTH");
    app.TabSyncBusy = false;
    app.Arranging = false;
}

void TileHorizontal(const std::wstring& itemKey) { Tile(ArrangeCommand::TileHorizontal, itemKey); }

void TileVertical(const std::wstring& itemKey) { Tile(ArrangeCommand::TileVertical, itemKey); }

void MaximiseChildren(const std::wstring& itemKey) {
    if (!Frame()) return;
    ArrangeEffects effects = BeginArrangement(ArrangeCommand::Maximise, itemKey);
    HWND active = ActiveChild();
    if (!active) return;
    App().TabSyncBusy = true;
    PlaceWindows(MaximisePlaces(App().Slots, SlotOfWindow(active), FrameClientArea()));
    ShowButtons(effects);
    App().TabSyncBusy = false;
}

void RestoreChildren(const std::wstring& itemKey) {
    if (!Frame()) return;
    ArrangeEffects effects = BeginArrangement(ArrangeCommand::Restore, itemKey);
    if (!ActiveChild()) return;
    App().TabSyncBusy = true;
    ArrangeChildren();
    ShowButtons(effects);
    App().TabSyncBusy = false;
}

void HideOrShowTrees(const std::wstring& itemKey) {
    if (!Frame()) return;
    InvertCheck(itemKey);
    const bool hidden = Frame()->MenuChecked(itemKey);
    Frame()->SetToolbarPressed(L"TREE", !hidden);
    StoreBool(L"mnuWHTV", hidden);
    RelayoutFileManagers();
}

void ToggleViewerBeside(const std::wstring& itemKey) {
    if (!Frame()) return;
    InvertCheck(itemKey);
    const bool beside = Frame()->MenuChecked(itemKey);
    RelayoutFileManagers([beside](int slot) {
        if (IFileManager* fm = FileManagerOfSlot(slot)) fm->SetViewerGrabVertical(beside);
    });
    Frame()->SetToolbarPressed(beside ? L"VIEWTH" : L"VIEWTV", false);
    Frame()->SetToolbarPressed(beside ? L"VIEWTV" : L"VIEWTH", true);
    StoreBool(L"mnuVTV", beside);
}

void CreateFileManager() {
    AppState& app = App();
    app.PendingFailure.reset();
    if (!Frame()) return;
    if (app.Slots.Count() >= colFM::FMLimit) {
        Frame()->Beep();
        return;
    }
    app.LayoutBusy = true;
    app.Arranging = true;
    PrepareFrameForFirstWindows();
    const int slot = app.Slots.PreLoadFM();
    app.LoadingSlot = slot;
    HWND window = Frame()->CreateFileManagerWindow(slot);
    if (window) {
        app.FMWindows[slot] = window;
        if (TabStrip* strip = Strip()) {
            ShowNewFM(strip->Model(), app.Slots, slot);
            strip->Refresh();
        }
        if (app.Slots.Count() > 1 || Frame()->ToolbarPressed(L"ADDRESS")) Frame()->ShowTabBar(true);
    } else {
        ReleaseReservedSlot(slot);
    }
    app.LayoutBusy = false;
    app.Arranging = false;
    ArrangeChildren();
}

void CloseActiveFileManager() {
    AppState& app = App();
    const int slot = SlotOfWindow(ActiveChild());
    if (slot == 0) return;
    if (TabStrip* strip = Strip()) {
        CloseFM(strip->Model(), app.Slots, slot);
        strip->Refresh();
    } else {
        app.Slots.PreUnloadFM(slot);
    }
    if (IFileManager* fm = FileManagerOfSlot(slot)) fm->Close();
    app.FMWindows[slot] = nullptr;
    if (!ActiveChild()) SetFocus(Frame()->Hwnd());
    if (app.Slots.Count() == 1) Frame()->ShowTabBar(Frame()->ToolbarPressed(L"ADDRESS"));
    if (app.Slots.Count() == 0) AfterLastClosed();
    ArrangeChildren();
}

void SwapActiveToFirstPosition() {
    AppState& app = App();
    TabStrip* strip = Strip();
    const int slot = SlotOfWindow(ActiveChild());
    if (slot == 0 || !strip) return;
    app.TabSyncBusy = true;
    SwapToFirst(strip->Model(), app.Slots, slot);
    strip->Refresh();
    app.TabSyncBusy = false;
    strip->SetCurrentTab(0);
    ArrangeChildren();
}

void ChangeTileNumber(int n, const std::wstring& itemKey) {
    AppState& app = App();
    TabStrip* strip = Strip();
    if (!strip || n < 2 || n > 4) return;
    const int current = strip->CurrentTab();
    const int next = ChangeSpacer(strip->Model(), app.Slots, n, current);
    strip->Refresh();
    if (next != current) strip->SetCurrentTab(next);
    Frame()->ChooseMenuOption(itemKey);
    if (app.Store) app.Store->WriteInt(L"mnuVTLxC", app.Slots.Spacer());
    ArrangeChildren();
}

void WindowMenuCommand(const std::wstring& key) {
    if (key == L"mnuWTH")
        TileHorizontal(key);
    else if (key == L"mnuWTV")
        TileVertical(key);
    else if (key == L"mnuWHTV")
        HideOrShowTrees(key);
    else if (key == L"mnuWMax")
        MaximiseChildren(key);
    else if (key == L"mnuWRst")
        RestoreChildren(key);
    else if (key == L"mnuWNewFM")
        CreateFileManager();
    else if (key == L"mnuWCloseFM")
        CloseActiveFileManager();
}

void TabMenuCommand(const std::wstring& key) {
    if (!ActiveChild()) return;
    if (key == L"tsRCV")
        Frame()->RunViewCommand(L"mnuVFV");
    else if (key == L"tsRCSto1")
        SwapActiveToFirstPosition();
    else if (key == L"tsRCC")
        CloseActiveFileManager();
}

void ConnectTabStrip(TabStrip& strip) {
    strip.Click = OnTabClick;
    strip.DblClick = OnTabDblClick;
    strip.MouseDown = OnTabMouseDown;
    strip.MouseUp = OnTabMouseUp;
}

void OnTabClick() {
    AppState& app = App();
    TabStrip* strip = Strip();
    if (!strip || !ActiveChild() || app.TabSyncBusy) return;
    app.TabSyncBusy = true;
    const int tab = strip->CurrentTab();
    if (tab >= 0) {
        const int slot = app.Slots.GetFMFromts(tab);
        if (slot != 0 && app.FMWindows[slot]) {
            INT32 zero = 0;
            SendMessageW(app.FMWindows[slot], WM_CHILDACTIVATE, 0, reinterpret_cast<LPARAM>(&zero));
        }
    }
    app.TabSyncBusy = false;
}

void OnTabDblClick() {
    if (Frame()) Frame()->OpenAddressBar();
}

void OnTabMouseDown(int button, int x, int y) {
    // The right button first makes the tab under the pointer current, as a left click would,
    // so that the tab menu acts on that tab's file manager.
    TabStrip* strip = Strip();
    if (button != 2 || !strip) return;
    const int tab = strip->TabAt(POINT{x, y});
    if (tab >= 0) strip->SetCurrentTab(tab);
}

void OnTabMouseUp(int button, int x, int y) {
    TabStrip* strip = Strip();
    if (button != 2 || !strip) return;
    POINT at{x, y};
    ClientToScreen(strip->hwnd(), &at);
    Frame()->ShowTabMenu(at);
}

void LayoutTabBar(HWND picts) {
    TabStrip* strip = Strip();
    RECT inner{};
    if (!strip || !strip->hwnd() || !GetClientRect(picts, &inner)) return;
    MoveWindow(strip->hwnd(), 0, 0, inner.right, inner.bottom, TRUE);
}

}  // namespace zandor
