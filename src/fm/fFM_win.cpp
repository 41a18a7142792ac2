/*
 * A file manager MDI child window. CreateFM places it in a numbered slot. Its WM_CREATE strips
 * frame styles, makes the shell tree, shell list, viewer pane and two owner-drawn splitter bars,
 * then loads colours and a start folder from the user settings. Folder changes from the tree
 * update the slot, tab caption, tab icon and status, and start a timer whose expiry records the
 * folder in the history. Layout converts the twips rectangles from LayoutFM into pixel positions
 * for the controls, and splitter drags show a bar painted from an inverted snapshot of the MDI
 * client. State is shared through App() (slots, FMForms, FMWindows, options) and Frame().
 */
#include "fm/fFM_win.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>

#include "base/Screen_win.h"
#include "base/StartupTrace_win.h"
#include "base/Window_win.h"
#include "base/Twips.h"
#include "shell/ShGlobal_win.h"
#include "shell/ShList_win.h"
#include "shell/ShTree_win.h"
#include "controls/TabStrip_win.h"
#include "fm/History_win.h"
#include "slots/AppState_win.h"
#include "slots/Arrange.h"
#include "slots/Arrangement_win.h"
#include "tools/mWinShell_win.h"

namespace zandor {

namespace {

const wchar_t kClassName[] = L"ZandorFileManager";
const wchar_t kPaneClassName[] = L"ZandorViewerPane";
// There is one history timer per window. HandleMessage stops it on its first tick, so each start
// gives at most one recording.
constexpr UINT_PTR kHistoryTimer = 1;  // tmrMRU
// HandleMessage tells the two bars apart in WM_DRAWITEM by their handles, not by these ids.
constexpr int kTreeId = 101, kListId = 102, kPaneId = 103, kSplitBarId = 104,
              kViewerSplitBarId = 105;
// This is the side of the square tab picture in twips. UpdateTabIcon converts it with the window's
// twips per pixel on each axis.
constexpr int kTabPictureTwips = 240;

// The test is half-open: a point at left + width or top + height lies outside, so two touching
// boxes never both claim it. A zero or negative size contains nothing.
bool Contains(const TwipsRect& r, int x, int y) {
    return x >= r.left && x < r.left + r.width && y >= r.top && y < r.top + r.height;
}

// Packs the node's path, caption, shell name and desktop flag into the plain value that
// GetCurrentUNC hands to ResolveCurrentUNC.
FolderNodeInfo InfoOf(const ShTreeNode& node) {
    return {node.Path(), node.DisplayText(), node.ShellName(), node.IsDesktop()};
}

// This window property carries the pane's background brush. The file manager keeps the brush in
// viewerBackground_; the pane only reads it.
const wchar_t kPaneBrushProp[] = L"ZandorPaneBrush";

// The viewer pane fills itself with the brush its file manager gave it.
LRESULT CALLBACK PaneProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    // Returning 1 reports the background as erased. With no brush set, the default handling runs
    // instead.
    if (msg == WM_ERASEBKGND) {
        auto brush = static_cast<HBRUSH>(GetPropW(hwnd, kPaneBrushProp));
        if (!brush) return DefWindowProcW(hwnd, msg, wp, lp);
        RECT rc{};
        GetClientRect(hwnd, &rc);
        FillRect(reinterpret_cast<HDC>(wp), &rc, brush);
        return 1;
    }
    // The property is removed as the window goes. The brush is not freed here, because
    // viewerBackground_ owns it.
    if (msg == WM_NCDESTROY) RemovePropW(hwnd, kPaneBrushProp);
    return DefWindowProcW(hwnd, msg, wp, lp);
}

void RegisterPaneClass() { RegisterWindowClass(kPaneClassName, PaneProc); }

// Tries the icon set on the frame window, then the class's small icon, then its large icon.
// Returns null with no frame or no icon. UpdateTabIcon uses it for folders without their own
// picture.
HICON FrameIcon() {
    if (!Frame()) return nullptr;
    HWND frame = Frame()->Hwnd();
    auto icon = reinterpret_cast<HICON>(SendMessageW(frame, WM_GETICON, ICON_SMALL, 0));
    if (!icon) icon = reinterpret_cast<HICON>(GetClassLongPtrW(frame, GCLP_HICONSM));
    if (!icon) icon = reinterpret_cast<HICON>(GetClassLongPtrW(frame, GCLP_HICON));
    return icon;
}

}  // namespace

// slotId_ stays 0 until Load copies loadingSlot_ into it. Before that, OnFolderChanged and
// Activate do little or nothing.
fFM::fFM(int slotId) : loadingSlot_(slotId) {}

fFM::~fFM() = default;

fFM* fFM::FromHwnd(HWND hwnd) { return dynamic_cast<fFM*>(Window::FromHwnd(hwnd)); }

int fFM::TabIndex() const { return App().Slots.GettsFromFM(slotId_); }

// Both W and H read the client size in pixels and convert it with the window's twips per pixel for
// that axis.
int fFM::W() const {
    RECT rc{};
    GetClientRect(hwnd(), &rc);
    return static_cast<int>(PixelsToTwips(rc.right, tppX_));
}

int fFM::H() const {
    RECT rc{};
    GetClientRect(hwnd(), &rc);
    return static_cast<int>(PixelsToTwips(rc.bottom, tppY_));
}

// Negative sizes are taken as zero, so a collapsed area gives an empty rectangle rather than an
// inverted one. Right and bottom are built from the converted left/top plus the converted size.
RECT fFM::PixelRect(const TwipsRect& r) const {
    RECT px;
    px.left = TwipsToPixels(r.left, tppX_);
    px.top = TwipsToPixels(r.top, tppY_);
    px.right = px.left + TwipsToPixels(std::max(r.width, 0), tppX_);
    px.bottom = px.top + TwipsToPixels(std::max(r.height, 0), tppY_);
    return px;
}

void fFM::MoveTwips(HWND control, const TwipsRect& r) const {
    RECT px = PixelRect(r);
    // No copied bits: the old place may hold the pane's paint, which the moved control would
    // then keep as its own.
    SetWindowPos(control, nullptr, px.left, px.top, px.right - px.left, px.bottom - px.top,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
}

// ---------------------------------------------------------------------------------------------
// Creation and load

fFM* CreateFM(HWND mdiClient, int slotId) {
    // Slot ids run from 1 to colFM::FMLimit; any other id fails before anything is made.
    if (slotId < 1 || slotId > colFM::FMLimit) return nullptr;
    RECT client{};
    GetClientRect(mdiClient, &client);
    // The form is entered in FMForms before CreateWin, so it is already registered while WM_CREATE
    // runs inside that call.
    auto* fm = new fFM(slotId);
    App().FMForms[slotId] = fm;
    // Just below the visible client area until the arrangement places it.
    HWND hwnd = fm->CreateWin(kClassName, WS_EX_MDICHILD, L"",
                              WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, 0,
                              client.bottom, client.right, client.bottom, mdiClient, nullptr);
    // ownsItself_ is set only after a complete WM_CREATE. After a failed creation OnDestroyed
    // therefore does not delete the object, and this branch clears the entry and deletes it once.
    if (!hwnd) {
        App().FMForms[slotId] = nullptr;
        delete fm;
        return nullptr;
    }
    // FMWindows is filled only once creation has succeeded.
    App().FMWindows[slotId] = hwnd;
    return fm;
}

void fFM::Close() {
    if (!hwnd()) return;
    // The unload runs before the MDI client activates the next file manager, so that the
    // caption ends with the next one's folder rather than the unload's "~".
    Unload();
    // WM_MDIDESTROY goes to the MDI client, the parent window. The WM_DESTROY that follows calls
    // Unload again, which returns at once because unloaded_ is set.
    SendMessageW(GetParent(hwnd()), WM_MDIDESTROY, reinterpret_cast<WPARAM>(hwnd()), 0);
}

void fFM::StripCaptionStyles() {
    // The MDI client may add a caption and sizing border; a file manager has neither.
    LONG_PTR style = GetWindowLongPtrW(hwnd(), GWL_STYLE);
    style &= ~static_cast<LONG_PTR>(WS_CAPTION | WS_THICKFRAME | WS_SYSMENU | WS_MINIMIZEBOX |
                                    WS_MAXIMIZEBOX | WS_BORDER | WS_DLGFRAME);
    SetWindowLongPtrW(hwnd(), GWL_STYLE, style);
    LONG_PTR ex = GetWindowLongPtrW(hwnd(), GWL_EXSTYLE);
    ex &= ~static_cast<LONG_PTR>(WS_EX_WINDOWEDGE | WS_EX_CLIENTEDGE | WS_EX_DLGMODALFRAME);
    SetWindowLongPtrW(hwnd(), GWL_EXSTYLE, ex);
    // SWP_FRAMECHANGED makes the system recompute the frame, so the removed styles take effect now
    // rather than at some later resize.
    SetWindowPos(hwnd(), nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

// One value from the dpi serves both axes. If it equals both current values, the call returns
// before touching the viewer or the layout.
void fFM::SetDpi(int dpi) {
    const int tpp = TwipsPerPixelForDpi(dpi);
    if (tpp == tppX_ && tpp == tppY_) return;
    tppX_ = tppY_ = tpp;
    if (viewer_) viewer_->SetDpi(dpi);
    Layout();
}

// The initial twips per pixel are read before anything is placed. If the tree or list fails to
// create, the call returns false, which makes WM_CREATE return -1.
bool fFM::CreateControls() {
    tppX_ = TwipsPerPixelX(hwnd());
    tppY_ = TwipsPerPixelY(hwnd());
    shT_ = std::make_unique<ShTree>();
    shL_ = std::make_unique<ShList>();
    if (!shT_->Create(hwnd(), kTreeId) || !shL_->Create(hwnd(), kListId)) return false;
    // These callbacks capture this. They are stored in the tree and list, which this object owns
    // through shT_ and shL_.
    shT_->OnAfterSelChange = [this](ShTreeNode node) { OnFolderChanged(&node); };
    shL_->OnBeforeOpen = [this](bool& handled) { OnBeforeOpen(handled); };
    shL_->OnDblClick = [this] { OnListDblClick(); };
    shL_->OnAfterSelectionChange = [this](std::optional<ShListItem> item) {
        // The item's full path goes with the selection to the view, 300 ms later.
        if (viewer_ && item) viewer_->SelectionChanged(item->PathName(), item->Selected());
    };
    // Only the button number is passed on; the coordinates are dropped.
    shL_->OnMouseDown = [this](int button, int, int, int) { OnListMouseDown(button); };

    RegisterPaneClass();
    HINSTANCE inst = GetModuleHandleW(nullptr);
    // The pane is created without WS_VISIBLE and at zero size. SetViewerVisible shows it and
    // Layout places it.
    picDVFV_ = CreateWindowExW(0, kPaneClassName, L"", WS_CHILD | WS_CLIPCHILDREN, 0, 0, 0, 0,
                               hwnd(), reinterpret_cast<HMENU>(kPaneId), inst, nullptr);
    // The bars are owner-drawn statics, hidden until a drag shows one. They paint a slice of the
    // drag snapshot through WM_DRAWITEM.
    picSpl_ = CreateWindowExW(0, WC_STATICW, L"", WS_CHILD | SS_OWNERDRAW, 0, 0, 0, 0, hwnd(),
                              reinterpret_cast<HMENU>(kSplitBarId), inst, nullptr);
    picFVSpl_ = CreateWindowExW(0, WC_STATICW, L"", WS_CHILD | SS_OWNERDRAW, 0, 0, 0, 0, hwnd(),
                                reinterpret_cast<HMENU>(kViewerSplitBarId), inst, nullptr);
    return picDVFV_ && picSpl_ && picFVSpl_;
}

void fFM::Load() {
    // A failing step is skipped; the next one runs.
    AppState& app = App();
    const UserSettings& values = app.Options;
    // This brush takes the list's colour before the settings' list colours are applied below.
    // Paint fills the client with it.
    background_.reset(CreateSolidBrush(shL_->BackColor()));
    shL_->SetShowHidden(false);
    // While LayoutBusy is set, Layout returns at once, so the steps below trigger no layouts. It
    // is cleared at the end of Load.
    if (Frame()) Frame()->LayoutBusy = true;

    shT_->SetForeColor(ResolveColour(values.TreeForeColour));
    shT_->SetBackColor(ResolveColour(values.TreeBackColour));
    shL_->SetViewStyle(values.InitialViewStyle);
    shL_->SetForeColor(ResolveColour(values.ListForeColour));
    shL_->SetBackColor(ResolveColour(values.ListBackColour));
    viewerBackground_.reset(CreateSolidBrush(ResolveColour(values.ViewerBackColour)));
    // The pane borrows the brush through its property; viewerBackground_ keeps it alive.
    SetPropW(picDVFV_, kPaneBrushProp, viewerBackground_.get());

    viewerGrabVertical_ = values.ViewerBeside;
    treeWidth_ = InitialTreeWidth(values.TreeWidthChoice);

    // From here on, folder changes raised by the refreshes below reach the slot and the tab.
    slotId_ = loadingSlot_;
    cFM& slot = app.Slots.Item(slotId_);
    // Order and DisplayOrder are both set to the current count of slots.
    slot.Order = app.Slots.Count();
    slot.DisplayOrder = app.Slots.Count();

    PickStartFolder();
    shT_->SetLinkedList(shL_.get());
    shT_->SetShowHidden(true);
    shL_->SetAutoRefresh(true);
    RefreshAtLoad();
    TraceStartup("  file manager: folders shown");
    if (values.HideTypeColumn) shL_->SetColumnWidth(2, 0);
    if (Frame()) Frame()->LayoutBusy = false;
}

// The count of slots, not this window's slot id, picks the remembered and initial folder entries.
// A count outside 1..FMLimit leaves the tree where it is.
void fFM::PickStartFolder() {
    AppState& app = App();
    const int n = app.Slots.Count();
    if (n < 1 || n > colFM::FMLimit) return;
    const UserSettings& options = app.Options;
    // A folder from RememberedStartFolder is selected directly. Otherwise the initial folder
    // becomes the root through SetROOT.
    if (auto folder = RememberedStartFolder(options.RememberFolders, options.RememberedFolders[n]))
        shT_->SelectedFolder().SetPathName(*folder);
    else
        SetROOT(options.InitialFolders[n]);
}

// At most three tree refreshes run. A first failure retries at once; a second failure pumps
// waiting messages and tries once more. After each retry the selected node is passed straight to
// OnFolderChanged.
void fFM::RefreshAtLoad() {
    if (!shT_->Refresh()) {
        bool ok = shT_->Refresh();
        if (auto node = shT_->SelectedNode()) OnFolderChanged(&*node);
        if (!ok) {
            PumpWaitingMessages();
            shT_->Refresh();
            if (auto node = shT_->SelectedNode()) OnFolderChanged(&*node);
        }
    }
    shT_->ShowSelected(true);
    // A list still loading its folder is fresh already.
    if (!shL_->IsLoading()) shL_->Refresh();
}

// ---------------------------------------------------------------------------------------------
// Root and folder

void fFM::SetROOT(const std::wstring& root) {
    // Each step's failure is ignored: a path the controls refuse leaves the earlier state.
    switch (ClassifyRoot(root)) {
        case RootKind::Desktop: shT_->BaseFolder().Clear(); break;
        case RootKind::MyComputer: shT_->BaseFolder().SetCSIDL(kCsidlMyComputer); break;
        // A plain path sets the tree's base, the list's folder and the tree's selection to the
        // same path, in that order.
        case RootKind::Path:
            shT_->BaseFolder().SetPathName(root);
            shL_->Folder().SetPathName(root);
            shT_->SelectedFolder().SetPathName(root);
            break;
    }
}

// With a node, its path and facts go to ResolveCurrentUNC. Without one, the list's folder is the
// start, and only when that is empty are the facts of the tree's selected node passed along.
std::wstring fFM::GetCurrentUNC(const ShTreeNode* node) {
    std::optional<FolderNodeInfo> info;
    std::wstring start;
    if (node) {
        start = node->Path();
        info = InfoOf(*node);
    } else {
        start = shL_->Folder().PathName();
        if (start.empty()) {
            if (auto selected = shT_->SelectedNode()) info = InfoOf(*selected);
        }
    }
    return ResolveCurrentUNC(start, info);
}

// KillTimer runs only while a window exists. The flag is cleared either way, so a call with no
// timer running only clears it.
void fFM::StopHistoryTimer() {
    if (hwnd()) KillTimer(hwnd(), kHistoryTimer);
    historyTimerOn_ = false;
}

// Every change stops the pending timer first. A folder is therefore recorded only if it stays
// current for the whole delay, and folders passed through quickly are never recorded.
void fFM::OnFolderChanged(const ShTreeNode* node) {
    StopHistoryTimer();
    // Before Load has set slotId_, a change only stops the timer.
    if (slotId_ == 0) return;
    AppState& app = App();
    cFM& slot = app.Slots.Item(slotId_);
    currentFolderText_ = GetCurrentUNC(node);
    // A non-empty resolved path goes to the slot, LastFolder and the tab icon. An empty one shows
    // the node's caption instead and clears the slot's folder and the tab icon.
    if (!currentFolderText_.empty()) {
        slot.Folder = currentFolderText_;
        app.LastFolder = currentFolderText_;
        // The delay is read at each start, so a changed choice reaches open windows; while no
        // delay is set nothing is recorded.
        if (auto delay = HistoryAddDelayMs(app.Options.AddDelayChoice))
            historyTimerOn_ =
                SetTimer(hwnd(), kHistoryTimer, static_cast<UINT>(*delay), nullptr) != 0;
        UpdateTabIcon(currentFolderText_);
        if (Frame()) Frame()->ShowOptions();  // the current-folder item
    } else {
        currentFolderText_ = node ? node->DisplayText() : std::wstring();
        slot.Folder.clear();
        UpdateTabIcon(L"");
    }
    if (!Frame()) return;
    // The tab caption, the folder shown by the frame and the status all come from this one change.
    if (TabStrip* tabs = Frame()->Tabs()) tabs->SetTabCaption(TabIndex(), currentFolderText_);
    // A virtual folder clears the address box: its display name is no path to go to.
    Frame()->FolderShown(slot.Folder);
    Frame()->ShowStatus(currentFolderText_);
    Frame()->HoldCaptionTwoSeconds();
}

// The index -1 stands for no folder. An unchanged index returns early, so moving between folders
// with the same icon rebuilds no picture.
void fFM::UpdateTabIcon(const std::wstring& folderText) {
    HIMAGELIST images = TreeView_GetImageList(shT_->hwnd(), TVSIL_NORMAL);
    if (!images) return;
    const int index = folderText.empty() ? -1 : ShGlobal::IconIndexOfPath(folderText);
    if (index == lastTabIcon_) return;
    lastTabIcon_ = index;
    TabStrip* tabs = Frame() ? Frame()->Tabs() : nullptr;
    if (!tabs) return;
    const int tab = TabIndex();
    // Indexes below 1, which includes 0 as well as -1, use the frame icon and free the last built
    // picture.
    if (index < 1) {
        tabs->SetTabPicture(tab, FrameIcon());
        tabPicture_.reset();
        return;
    }
    const int cx = TwipsToPixels(kTabPictureTwips, tppX_);
    const int cy = TwipsToPixels(kTabPictureTwips, tppY_);
    WindowDC screen(nullptr);
    UniqueBitmap picture(CreateCompatibleBitmap(screen.get(), cx, cy));
    if (!picture) return;
    {
        MemoryDC dc(screen.get());
        SelectIn select(dc.get(), picture.get());
        UniqueBrush back(CreateSolidBrush(ResolveColour(App().Options.TabBackColour)));
        RECT all{0, 0, cx, cy};
        FillRect(dc.get(), &all, back.get());
        // The folder picture fills the square, whatever size the tree's pictures are.
        UniqueIcon icon(ImageList_GetIcon(images, index, ILD_TRANSPARENT));
        if (icon) DrawIconEx(dc.get(), 0, 0, icon.get(), cx, cy, 0, nullptr, DI_NORMAL);
    }
    // The tab holds the new picture before the old one goes.
    tabs->SetTabPicture(tab, picture.get());
    // The previous picture is freed only here, after the tab already shows the new one.
    tabPicture_ = std::move(picture);
}

// Only the list's single Selected() item is opened. With no item or an empty path, handled stays
// false and the list opens the item itself. A ShellOpen result above 32 counts as success, as with
// ShellExecute.
void fFM::OnBeforeOpen(bool& handled) {
    auto item = shL_->Selected();
    if (!item) return;
    const std::wstring path = item->PathName();
    if (path.empty()) return;
    if (Frame()) Frame()->ShowStatus(path);
    // A launch that failed (a path beyond MAX_PATH) leaves the list to open the item by its
    // identifier list.
    handled = mWinShell::ShellOpen(path) > 32;
}

// The hit test uses the position of the message that caused the double click, not where the cursor
// is now. A double click on empty space or on an unselected item goes up one folder.
void fFM::OnListDblClick() {
    DWORD pos = GetMessagePos();
    LVHITTESTINFO hit{};
    hit.pt = {GET_X_LPARAM(pos), GET_Y_LPARAM(pos)};
    ScreenToClient(shL_->hwnd(), &hit.pt);
    int index = ListView_HitTest(shL_->hwnd(), &hit);
    bool onSelectedItem =
        index >= 0 && (ListView_GetItemState(shL_->hwnd(), index, LVIS_SELECTED) & LVIS_SELECTED);
    if (!onSelectedItem) shL_->GoUp(1);
}

void fFM::OnListMouseDown(int button) {
    // Over an item the list shows the item's own shell menu.
    if (button != kShRight || shL_->Selected() || !Frame()) return;
    BringWindowToTop(hwnd());
    POINT at{};
    GetCursorPos(&at);
    Frame()->ShowFileManagerMenu(at);
}

// ---------------------------------------------------------------------------------------------
// Activation and unload

void fFM::Activate() {
    // active_ and the repaint switch the top strip's colour. The early return comes before the
    // busy cursor and TabSyncBusy are set, so neither is left on.
    AppState& app = App();
    active_ = true;
    InvalidateRect(hwnd(), nullptr, FALSE);
    if (!Frame() || slotId_ == 0) return;
    Frame()->SetBusyCursor(true);
    Frame()->TabSyncBusy = true;
    TabStrip* tabs = Frame()->Tabs();
    if (tabs) tabs->SetCurrentTab(TabIndex());
    Frame()->HoldCaptionTwoSeconds();
    // The status shows the tab's caption when there is a tab strip, else this window's folder
    // text.
    Frame()->ShowStatus(tabs ? tabs->TabCaption(TabIndex()) : currentFolderText_);
    Frame()->FileManagerActivated(hwnd());
    // TakeTilingRecency is called on every activation, even when ChildWindowState is 2 and no
    // arrangement follows.
    if (TakeTilingRecency(app.Slots, slotId_) && app.Options.ChildWindowState != 2)
        Frame()->ArrangeChildren();
    Frame()->SetBusyCursor(false);
    // Both flags set above are cleared here, at the end of the frame updates.
    Frame()->TabSyncBusy = false;
}

void fFM::Deactivate() {
    active_ = false;
    InvalidateRect(hwnd(), nullptr, FALSE);
}

// Runs at most once: from Close before the MDI destroy, and again from WM_DESTROY, where the flag
// makes it return. Stopping the timer means no history is recorded afterwards. After Retire,
// Viewer() makes no new pane.
void fFM::Unload() {
    if (unloaded_) return;
    unloaded_ = true;
    if (Frame()) Frame()->ShowStatus(L"");
    StopHistoryTimer();
    if (viewer_) viewer_->Retire();
}

bool fFM::CloseLikeTheCloseCommand() {
    // Ctrl+F4 (the MDI client's own close key) takes the way of the Close command, so the
    // slot registry and the tabs follow.
    AppState& app = App();
    // The call refuses when there is no frame, before Load, or when the slot's entry is another
    // form. WM_CLOSE then falls to the default handling.
    if (!Frame() || slotId_ == 0 || app.FMForms[slotId_] != this) return false;
    HWND client = GetParent(hwnd());
    // The window is activated first, so that it is the active child when CloseActiveFileManager
    // runs.
    if (reinterpret_cast<HWND>(SendMessageW(client, WM_MDIGETACTIVE, 0, 0)) != hwnd())
        SendMessageW(client, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(hwnd()), 0);
    CloseActiveFileManager();
    return true;
}

// loadingSlot_ is used because slotId_ may still be 0. The registry entries are cleared only while
// they still point at this form, so a slot taken by another form is left alone.
void fFM::OnDestroyed() {
    AppState& app = App();
    if (loadingSlot_ >= 1 && loadingSlot_ <= colFM::FMLimit && app.FMForms[loadingSlot_] == this) {
        app.FMForms[loadingSlot_] = nullptr;
        app.FMWindows[loadingSlot_] = nullptr;
    }
    // Nothing of this object may be touched after this line.
    if (ownsItself_) delete this;
}

// ---------------------------------------------------------------------------------------------
// Viewer pane services

HWND fFM::ListWindow() const { return shL_ ? shL_->hwnd() : nullptr; }

// Returns empty unless the list has a Selected() item whose own Selected() is true.
std::wstring fFM::SelectedItemPath() {
    auto item = shL_ ? shL_->Selected() : std::nullopt;
    return item && item->Selected() ? item->PathName() : std::wstring();
}

ViewerSettings fFM::CurrentViewerSettings() const {
    const UserSettings& values = App().Options;
    ViewerSettings s;
    s.textLimit = values.TextLimit;
    s.oleViewerExts = values.OleViewerExts;
    s.foreColour = values.ViewerForeColour;
    s.backColour = values.ViewerBackColour;
    s.autoSizeImages = values.AutoSizeImages;
    s.keepScreenSavers = values.KeepScreenSavers;
    return s;
}

void fFM::ShowCaption(const std::wstring& caption) {
    if (!Frame()) return;
    Frame()->HoldCaptionTwoSeconds();
    Frame()->SetCaption(caption);
}

void fFM::SetBusyCursor(bool busy) {
    if (Frame()) Frame()->SetBusyCursor(busy);
}

// ---------------------------------------------------------------------------------------------
// Layout and painting

IViewerPane* fFM::Viewer() {
    // Once unloaded, a retired pane stays retired and none is made.
    if (!viewerTried_ && !unloaded_ && picDVFV_) {
        // The pane is tried once only. If there is no factory or it returns no pane, later calls
        // return null without trying again.
        viewerTried_ = true;
        if (ViewerPaneFactory()) viewer_ = ViewerPaneFactory()(*this);
    }
    return viewer_.get();
}

void fFM::SetViewerVisible(bool visible) {
    if (visible) Viewer();  // its controls exist before the pane first shows
    viewerVisible_ = visible;
    ShowWindow(picDVFV_, visible ? SW_SHOW : SW_HIDE);
    Layout();
}

// A failed brush leaves the old one in place. The property switches to the new brush before the
// move frees the old one, so the pane never reads a freed handle.
void fFM::SetViewerBackColour(COLORREF colour) {
    UniqueBrush brush(CreateSolidBrush(ResolveColour(colour)));
    if (!brush) return;
    SetPropW(picDVFV_, kPaneBrushProp, brush.get());
    viewerBackground_ = std::move(brush);
    InvalidateRect(picDVFV_, nullptr, TRUE);
}

void fFM::Layout() {
    IFrame* frame = Frame();
    if (!frame || frame->LayoutBusy) return;
    frame->LayoutBusy = true;
    // Left set on purpose: the frame's own resize clears it.
    if (!ActiveChild() || frame->Minimised()) return;

    // These options are read from the settings on every layout, so a change takes effect at the
    // next one.
    FMLayoutOptions options;
    options.hideTrees = App().Options.TreesHidden;
    options.viewerVisible = viewerVisible_;
    options.viewerVertical = App().Options.ViewerBeside;
    FMLayoutResult r = LayoutFM(layout_, W(), H(), treeWidth_, options);
    // Grab and bar boxes that LayoutFM did not move keep their last placed values.
    // OnLeftButtonDown, OnSetCursor and Paint read them from placed_.
    if (!r.treeGrabMoved) {
        r.treeGrab = placed_.treeGrab;
        r.treeBarBox = placed_.treeBarBox;
    }
    if (!r.paneMoved) {
        r.viewerGrab = placed_.viewerGrab;
        r.viewerBarBox = placed_.viewerBarBox;
    } else {
        MoveTwips(picDVFV_, r.pane);
    }
    // The tree sits just under the strip at kStripHeight. Its width comes from treeWidth_, not
    // from the layout result.
    MoveTwips(shT_->hwnd(), {r.treeLeft, kStripHeight, treeWidth_, r.treeHeight});
    MoveTwips(shL_->hwnd(), r.list);
    placed_ = r;
    // laidOut_ tells WM_WINDOWPOSCHANGED that the first layout has been done.
    laidOut_ = true;
    InvalidateRect(hwnd(), nullptr, FALSE);
    frame->LayoutBusy = false;
}

// Fills the whole client with the background, then the top strip in the active or inactive caption
// colour, then the splitter bar boxes. WM_ERASEBKGND returns 1, so all the painting happens here.
void fFM::Paint() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd(), &ps);
    RECT client{};
    GetClientRect(hwnd(), &client);
    FillRect(dc, &client, background_ ? background_.get() : GetSysColorBrush(COLOR_WINDOW));
    RECT strip = client;
    strip.bottom = TwipsToPixels(kStripHeight, tppY_);
    FillRect(dc, &strip, GetSysColorBrush(active_ ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
    for (const TwipsRect* box : {&placed_.treeBarBox, &placed_.viewerBarBox}) {
        // The viewer bar is drawn only while the pane is shown.
        if (box == &placed_.viewerBarBox && !viewerVisible_) continue;
        // The box may run right-to-left: a bar narrower than 10 twips.
        TwipsRect normal = *box;
        // For example, left 100 and width -6 become left 94 and width 6.
        if (normal.width < 0) {
            normal.left += normal.width;
            normal.width = -normal.width;
        }
        RECT px = PixelRect(normal);
        FillRect(dc, &px, GetSysColorBrush(COLOR_BTNFACE));
    }
    EndPaint(hwnd(), &ps);
}

// ---------------------------------------------------------------------------------------------
// Splitters

HWND fFM::DragBar() const { return drag_.SplitDragging ? picSpl_ : picFVSpl_; }

// Takes an inverted snapshot of the MDI client's whole client area. WHITENESS XOR the screen gives
// each pixel's complement. dragOrigin_ is this window's origin in the client's coordinates.
void fFM::TakeDragImage() {
    HWND client = GetParent(hwnd());
    RECT rc{};
    GetClientRect(client, &rc);
    POINT origin{0, 0};
    MapWindowPoints(hwnd(), client, &origin, 1);
    dragOrigin_ = origin;
    WindowDC source(client);
    UniqueBitmap image(CreateCompatibleBitmap(source.get(), rc.right, rc.bottom));
    // If the bitmap fails, dragImage_ stays as it was, which is null after a finished drag, and
    // OnDrawDragBar then draws nothing.
    if (!image) return;
    {
        MemoryDC dc(source.get());
        SelectIn select(dc.get(), image.get());
        PatBlt(dc.get(), 0, 0, rc.right, rc.bottom, WHITENESS);
        BitBlt(dc.get(), 0, 0, rc.right, rc.bottom, source.get(), 0, 0, SRCINVERT);
    }
    dragImage_ = std::move(image);
}

// Places the dragged bar at drag_.bar, raises it above its siblings and shows it. UpdateWindow
// paints it at once rather than when the queue gets to it.
void fFM::ShowDragBar() {
    HWND bar = DragBar();
    MoveTwips(bar, drag_.bar);
    SetWindowPos(bar, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    InvalidateRect(bar, nullptr, FALSE);
    UpdateWindow(bar);
}

// The bar's rectangle in this window plus dragOrigin_ gives its place in the snapshot. For
// example, a bar at (200, 30) here, with this window at (0, 50) in the client, copies from (200,
// 80).
void fFM::OnDrawDragBar(const DRAWITEMSTRUCT& item) {
    if (!dragImage_) return;
    RECT bar{};
    GetWindowRect(item.hwndItem, &bar);
    MapWindowPoints(nullptr, hwnd(), reinterpret_cast<POINT*>(&bar), 2);
    MemoryDC dc(item.hDC);
    SelectIn select(dc.get(), dragImage_.get());
    BitBlt(item.hDC, 0, 0, bar.right - bar.left, bar.bottom - bar.top, dc.get(),
           bar.left + dragOrigin_.x, bar.top + dragOrigin_.y, SRCCOPY);
}

// The viewer grab is tested first, so where the two grabs overlap the viewer drag wins. A press
// anywhere else starts nothing.
void fFM::OnLeftButtonDown(POINT px) {
    const int x = static_cast<int>(PixelsToTwips(px.x, tppX_));
    const int y = static_cast<int>(PixelsToTwips(px.y, tppY_));
    if (viewerVisible_ && Contains(placed_.viewerGrab, x, y)) {
        BeginViewerDrag(drag_, placed_.viewerGrab);
    } else if (Contains(placed_.treeGrab, x, y)) {
        BeginTreeDrag(drag_, placed_.treeGrab);
    } else {
        return;
    }
    // Capture is taken before the snapshot, so pointer moves outside the window still reach
    // OnMouseMove.
    SetCapture(hwnd());
    TakeDragImage();
    ShowDragBar();
}

void fFM::OnMouseMove(POINT px) {
    if (!drag_.active()) return;
    // MoveDrag receives the pointer in twips minus drag_.grab's left and top.
    const int x = static_cast<int>(PixelsToTwips(px.x, tppX_)) - drag_.grab.left;
    const int y = static_cast<int>(PixelsToTwips(px.y, tppY_)) - drag_.grab.top;
    MoveDrag(drag_, x, y, W(), H(), ListLeft(layout_));
    ShowDragBar();
}

void fFM::OnLeftButtonUp(POINT px) {
    if (!drag_.active()) return;
    HWND bar = DragBar();
    const int x = static_cast<int>(PixelsToTwips(px.x, tppX_)) - drag_.grab.left;
    const int y = static_cast<int>(PixelsToTwips(px.y, tppY_)) - drag_.grab.top;
    FMDragResult result = EndDrag(drag_, layout_, treeWidth_, x, y);
    // The bar is hidden and the snapshot freed before the capture is released.
    ShowWindow(bar, SW_HIDE);
    dragImage_.reset();
    if (GetCapture() == hwnd()) ReleaseCapture();
    // A non-empty key names the setting to write. "splFM" means the tree split, "splFVx" the
    // horizontal viewer split, and any other key the vertical one. The options are then saved.
    if (!result.settingKey.empty()) {
        UserSettings& options = App().Options;
        (result.settingKey == L"splFM"    ? options.TreeSplit
         : result.settingKey == L"splFVx" ? options.ViewerSplitX
                                          : options.ViewerSplitY) = result.settingValue;
        SaveOptions();
    }
    Layout();
}

// The capture can go elsewhere mid-drag (Alt+Tab, a window that takes it): the drag is
// dropped, with nothing moved or written.
void fFM::OnCaptureLost() {
    if (!drag_.active()) return;
    // The bar is fetched before drag_ is reset, because DragBar picks the bar by
    // drag_.SplitDragging.
    HWND bar = DragBar();
    drag_ = {};
    ShowWindow(bar, SW_HIDE);
    dragImage_.reset();
}

// Over the tree grab, and over the viewer grab when viewerGrabVertical_ is set, the cursor is a
// left-right arrow. Over a viewer grab otherwise it is up-down. It returns false elsewhere so the
// default cursor handling runs.
bool fFM::OnSetCursor() {
    POINT pt;
    GetCursorPos(&pt);
    ScreenToClient(hwnd(), &pt);
    const int x = static_cast<int>(PixelsToTwips(pt.x, tppX_));
    const int y = static_cast<int>(PixelsToTwips(pt.y, tppY_));
    const wchar_t* cursor = nullptr;
    if (viewerVisible_ && Contains(placed_.viewerGrab, x, y))
        cursor = viewerGrabVertical_ ? IDC_SIZEWE : IDC_SIZENS;
    else if (Contains(placed_.treeGrab, x, y))
        cursor = IDC_SIZEWE;
    if (!cursor) return false;
    SetCursor(LoadCursorW(nullptr, cursor));
    return true;
}

// ---------------------------------------------------------------------------------------------
// Messages

LRESULT fFM::DefaultProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    // Unhandled messages go to DefMDIChildProcW, which MDI children need for their activation and
    // sizing handling.
    return DefMDIChildProcW(hwnd, msg, wp, lp);
}

LRESULT fFM::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        // ownsItself_ is set last. If a step above fails, deletion stays with CreateFM.
        case WM_CREATE:
            StripCaptionStyles();
            if (!CreateControls()) return -1;
            TraceStartup("  file manager: tree and list made");
            Load();
            ownsItself_ = true;
            return 0;
        case WM_SIZE: Layout(); break;
        case kDpiChangedAfterParent: SetDpi(DpiOfWindow(hwnd())); return 0;
        case WM_WINDOWPOSCHANGED: {
            // Placed by the arrangement at the size it was created with, the window gets no
            // WM_SIZE; it still needs its first layout.
            LRESULT result = Default(msg, wp, lp);
            if (!laidOut_) Layout();
            return result;
        }
        // lParam names the child being activated and wParam the one being deactivated.
        case WM_MDIACTIVATE:
            if (reinterpret_cast<HWND>(lp) == hwnd()) Activate();
            if (reinterpret_cast<HWND>(wp) == hwnd()) Deactivate();
            return 0;
        case WM_SETFOCUS: {
            // The default handling runs first. Focus then goes to the viewer's text box if it
            // returns one, else to the list.
            LRESULT result = Default(msg, wp, lp);
            // Back from another program, the viewer's text box has the focus it had.
            if (HWND text = viewer_ ? viewer_->FocusToRestore() : nullptr)
                SetFocus(text);
            else if (shL_ && shL_->hwnd())
                SetFocus(shL_->hwnd());
            return result;
        }
        // Erasing is left to Paint, which fills the whole client.
        case WM_ERASEBKGND: return 1;
        case WM_PAINT: Paint(); return 0;
        case WM_DRAWITEM: {
            const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lp);
            // Draw-item messages from other controls go to the default handling.
            if (item->hwndItem != picSpl_ && item->hwndItem != picFVSpl_) break;
            OnDrawDragBar(*item);
            return TRUE;
        }
        case WM_LBUTTONDOWN: OnLeftButtonDown({GET_X_LPARAM(lp), GET_Y_LPARAM(lp)}); return 0;
        case WM_MOUSEMOVE: OnMouseMove({GET_X_LPARAM(lp), GET_Y_LPARAM(lp)}); return 0;
        case WM_LBUTTONUP: OnLeftButtonUp({GET_X_LPARAM(lp), GET_Y_LPARAM(lp)}); return 0;
        case WM_CAPTURECHANGED:
            // Losing the capture to another window drops the drag. A capture change to this window
            // itself is ignored.
            if (reinterpret_cast<HWND>(lp) != hwnd()) OnCaptureLost();
            return 0;
        case WM_SETCURSOR:
            // Only client-area hits on this window itself count. Children and borders keep their
            // own cursors.
            if (reinterpret_cast<HWND>(wp) == hwnd() && LOWORD(lp) == HTCLIENT && OnSetCursor())
                return TRUE;
            break;
        case WM_TIMER:
            // The timer works as one-shot: it is stopped before the current folder text is
            // recorded.
            if (wp == kHistoryTimer) {
                StopHistoryTimer();
                RecordFolderHistory(currentFolderText_);
            }
            return 0;
        case WM_CLOSE:
            if (CloseLikeTheCloseCommand()) return 0;
            break;
        // This covers a window destroyed other than through Close. If Close already ran Unload, it
        // returns at once.
        case WM_DESTROY: Unload(); break;
    }
    return Default(msg, wp, lp);
}

}  // namespace zandor
