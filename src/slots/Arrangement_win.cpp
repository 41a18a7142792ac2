/*
 * Carries out the Window menu's arrangements, the opening and closing of file managers and the tab
 * strip's events on the process-wide AppState. Each arrangement updates the marks and modes in the
 * settings object. It moves windows and presses buttons only when an MDI child is active, and it
 * ends in OptionsChanged. ArrangeChildren replays the saved mode after each change of the open
 * set, with Arranging and TabSyncBusy raised so that the events the moves cause are not taken as
 * new requests.
 */
#include "slots/Arrangement_win.h"

#include <vector>

#include "base/Screen_win.h"
#include "controls/TabStrip_win.h"
#include "slots/AppState_win.h"
#include "slots/Arrange.h"
#include "slots/TabMoves.h"

namespace zandor {

namespace {

// The top bit makes SetClientBackColour take this as a system colour: the button face that the
// empty client area returns to.
constexpr COLORREF kButtonFace = 0x8000000F;

TabStrip* Strip() { return Frame() ? Frame()->Tabs() : nullptr; }

// Minimised and maximised frames keep their size; Frame() must be set.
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
        // Pixels become twips here so that Arrange can work in twips: 800 pixels at 15 twips per
        // pixel give 12000. A failed GetClientRect leaves W and H at 0.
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
        // Only the maximised active window may be activated by its move.
        const UINT flags = SWP_NOOWNERZORDER | (p.Activate ? 0 : SWP_NOACTIVATE);
        const PixelRect& r = p.Rect;
        // Once the batch is gone, whether BeginDeferWindowPos failed or a later call did, each
        // remaining window moves at once through SetWindowPos.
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

// Steps shared by the arrangement routines: the marks and the modes.
void BeginArrangement(ArrangeCommand command) {
    UserSettings& options = App().Options;
    MarkArrangement(options.Marks, command);
    const ArrangeModes modes = ModesOf(command);
    // Maximise and Restore carry ArrangeMode 0, so the tiling chosen before is kept for a later
    // restore.
    if (modes.ArrangeMode != 0) options.ArrangeMode = modes.ArrangeMode;
    options.ChildWindowState = modes.ChildWindowState;
}

void Tile(ArrangeCommand command) {
    if (!Frame()) return;
    BeginArrangement(command);
    // With no active child, the marks and modes still change and are saved, but no window moves.
    if (ActiveChild()) {
        const ClientArea area = FrameClientArea();
        PlaceWindows(command == ArrangeCommand::TileHorizontal
                         ? TileHorizontalPlaces(App().Slots, area)
                         : TileVerticalPlaces(App().Slots, area));
        PressArrangementButtons(App().Options.Marks, command);
    }
    OptionsChanged();
}

// A layout of every open file manager, as after a resize to its own size.
void RelayoutFileManagers(const std::function<void(int slot)>& before = nullptr) {
    for (int id = 1; id <= colFM::FMLimit; ++id) {
        HWND window = App().FMWindows[id];
        if (App().Slots.Item(id).Order == 0 || !window) continue;
        // `before` runs first so that the window already has its new state when it lays out.
        if (before) before(id);
        RECT client{};
        GetClientRect(window, &client);
        // Resending WM_SIZE with the unchanged client size makes the window lay itself out again
        // for the new tree or viewer setting.
        SendMessageW(window, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
    }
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
    const UserSettings& options = App().Options;
    if (FrameInNormalState())
        SetFrameHeight(static_cast<int>(static_cast<long long>(options.MainHeight) /
                                        TwipsPerPixelY(Frame()->Hwnd())));
    Frame()->SetClientBackColour(options.ListBackColour);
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
    // Takes the MDI client's height off the frame so that the empty client area uses no room.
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
    IFrame* frame = Frame();
    if (!frame) return;
    const UserSettings& options = App().Options;
    frame->Arranging = true;
    frame->TabSyncBusy = true;
    // A maximised state wins over the tiling mode; ArrangeMode 0 with ChildWindowState 0 moves
    // nothing.
    if (options.ChildWindowState != 0)
        MaximiseChildren();
    else if (options.ArrangeMode == 2)
        TileVertical();
    else if (options.ArrangeMode == 1)
        TileHorizontal();
    frame->TabSyncBusy = false;
    frame->Arranging = false;
}

void TileHorizontal() { Tile(ArrangeCommand::TileHorizontal); }

void TileVertical() { Tile(ArrangeCommand::TileVertical); }

void MaximiseChildren() {
    IFrame* frame = Frame();
    if (!frame) return;
    BeginArrangement(ArrangeCommand::Maximise);
    if (HWND active = ActiveChild()) {
        frame->TabSyncBusy = true;
        PlaceWindows(MaximisePlaces(App().Slots, SlotOfWindow(active), FrameClientArea()));
        PressArrangementButtons(App().Options.Marks, ArrangeCommand::Maximise);
        frame->TabSyncBusy = false;
    }
    OptionsChanged();
}

void RestoreChildren() {
    IFrame* frame = Frame();
    if (!frame) return;
    BeginArrangement(ArrangeCommand::Restore);
    if (ActiveChild()) {
        frame->TabSyncBusy = true;
        // BeginArrangement has just set ChildWindowState to 0, so this tiles again by the stored
        // ArrangeMode.
        ArrangeChildren();
        PressArrangementButtons(App().Options.Marks, ArrangeCommand::Restore);
        frame->TabSyncBusy = false;
    }
    OptionsChanged();
}

void HideOrShowTrees() {
    if (!Frame()) return;
    App().Options.TreesHidden = !App().Options.TreesHidden;
    OptionsChanged();
    RelayoutFileManagers();
}

void ToggleViewerBeside() {
    if (!Frame()) return;
    const bool beside = App().Options.ViewerBeside = !App().Options.ViewerBeside;
    RelayoutFileManagers([beside](int slot) {
        if (IFileManager* fm = FileManagerOfSlot(slot)) fm->SetViewerGrabVertical(beside);
    });
    OptionsChanged();
}

void CreateFileManager() {
    AppState& app = App();
    // This is cleared before the count check, so even a refused creation drops an earlier start-up
    // failure.
    app.PendingFailure.reset();
    IFrame* frame = Frame();
    if (!frame) return;
    if (app.Slots.Count() >= colFM::FMLimit) {
        frame->Beep();
        return;
    }
    // The new window's layout and the frame's arranging are held off while it is made; one
    // ArrangeChildren at the end places everything.
    frame->LayoutBusy = true;
    frame->Arranging = true;
    PrepareFrameForFirstWindows();
    const int slot = app.Slots.PreLoadFM();
    // Set before the window is made, since the frame builds the file manager of LoadingSlot.
    app.LoadingSlot = slot;
    HWND window = frame->CreateFileManagerWindow(slot);
    if (window) {
        app.FMWindows[slot] = window;
        if (TabStrip* strip = Strip()) {
            ShowNewFM(strip->Model(), app.Slots, slot);
            strip->Refresh();
        }
        // The tab bar appears with a second file manager, or at once when the address bar, which
        // opens over the strip, is open.
        if (app.Slots.Count() > 1 || frame->AddressBarOpen()) frame->ShowTabBar(true);
    } else {
        ReleaseReservedSlot(slot);
    }
    frame->LayoutBusy = false;
    frame->Arranging = false;
    ArrangeChildren();
}

void CloseActiveFileManager() {
    AppState& app = App();
    const int slot = SlotOfWindow(ActiveChild());
    if (slot == 0) return;
    // The tab model and the registry let go of the slot before the window closes; without a strip,
    // only the registry does.
    if (TabStrip* strip = Strip()) {
        CloseFM(strip->Model(), app.Slots, slot);
        strip->Refresh();
    } else {
        app.Slots.PreUnloadFM(slot);
    }
    if (IFileManager* fm = FileManagerOfSlot(slot)) fm->Close();
    app.FMWindows[slot] = nullptr;
    // With no child left active, focus goes to the frame window.
    if (!ActiveChild()) SetFocus(Frame()->Hwnd());
    // When down to one file manager, the tab bar stays only while the address bar needs it.
    if (app.Slots.Count() == 1) Frame()->ShowTabBar(Frame()->AddressBarOpen());
    if (app.Slots.Count() == 0) AfterLastClosed();
    ArrangeChildren();
}

void SwapActiveToFirstPosition() {
    AppState& app = App();
    TabStrip* strip = Strip();
    const int slot = SlotOfWindow(ActiveChild());
    if (slot == 0 || !strip) return;
    Frame()->TabSyncBusy = true;
    SwapToFirst(strip->Model(), app.Slots, slot);
    strip->Refresh();
    // The flag drops before SetCurrentTab(0), so any click that this raises reaches OnTabClick and
    // activates the file manager now in the first tab.
    Frame()->TabSyncBusy = false;
    strip->SetCurrentTab(0);
    ArrangeChildren();
}

void ChangeTileNumber(int n) {
    AppState& app = App();
    TabStrip* strip = Strip();
    // Only tile numbers 2 to 4 are taken; any other n is ignored.
    if (!strip || n < 2 || n > 4) return;
    const int current = strip->CurrentTab();
    const int next = ChangeSpacer(strip->Model(), app.Slots, n, current);
    strip->Refresh();
    // ChangeSpacer returns the tab that should be current; it is set only when it differs.
    if (next != current) strip->SetCurrentTab(next);
    app.Options.TileCount = app.Slots.Spacer();
    OptionsChanged();
    ArrangeChildren();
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
    // Clicks raised by the program's own tab moves, or made with no active child, are ignored; the
    // flag stays up during the activation so that it cannot re-enter.
    if (!strip || !ActiveChild() || Frame()->TabSyncBusy) return;
    Frame()->TabSyncBusy = true;
    const int tab = strip->CurrentTab();
    if (tab >= 0) {
        // GetFMFromts maps the tab index to a slot; 0 means none.
        const int slot = app.Slots.GetFMFromts(tab);
        if (slot != 0 && app.FMWindows[slot]) {
            INT32 zero = 0;
            SendMessageW(app.FMWindows[slot], WM_CHILDACTIVATE, 0, reinterpret_cast<LPARAM>(&zero));
        }
    }
    Frame()->TabSyncBusy = false;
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
    // The strip fills the bar; nothing happens until the strip's window exists.
    MoveWindow(strip->hwnd(), 0, 0, inner.right, inner.bottom, TRUE);
}

}  // namespace zandor
