/*
 * Builds and runs the program's MDI frame: a rebar with menu bar and toolbar, a tab-strip panel,
 * an address bar and the MDI client holding the file-manager windows. Create registers the frame
 * as the message-loop key translator and creates the window. Load then reads settings, builds bars
 * and menus, opens the first file managers while the frame sits off-screen, and restores the
 * stored place. Settings pass through App().Options: LoadOptions reads them, ShowOptions draws
 * menus and toolbar checks from them, and closing writes the place, window state and folders back.
 * A one-second timer writes memory status into the caption until a close marks it.
 */
#include "frame/fMDIApp_win.h"

#include <commctrl.h>

#include <algorithm>
#include <string_view>
#include <vector>

#include "base/PathText.h"
#include "base/Program_win.h"
#include "base/Screen_win.h"
#include "base/StartupTrace_win.h"
#include "base/TextUtil.h"
#include "base/Twips.h"
#include "commands/Dispatch_win.h"
#include "commands/MenuKeys.h"
#include "commands/MenuState.h"
#include "commands/ToolbarCatalogue.h"
#include "controls/ImageStrips_win.h"
#include "fm/fFM_win.h"
#include "frame/CompanionLaunch.h"
#include "frame/FrameSizing.h"
#include "frame/MemoryCaption.h"
#include "frame/fSplash_win.h"
#include "shell/ShGlobal_win.h"
#include "shell/ShList_win.h"
#include "resource_ids.h"
#include "slots/Arrangement_win.h"
#include "viewer/ViewerPane_win.h"

namespace zandor {

namespace {

// Every SetTimer and KillTimer on the frame uses this id, so setting it again replaces the running
// period.
constexpr UINT_PTR kMemoryTimer = 1;
// The MDI client numbers its child windows upward from this id.
constexpr UINT kFirstChildId = 50000;
const wchar_t kLoadingCaption[] = L"Zandor Loading";
// Exit and CloseForReal write this caption, and WM_SETTEXT compares against it to set
// closeMarked_.
const wchar_t kClosingCaption[] = L"Closing";

// The ref value carries the address of the frame's clientBrush_, so a colour change needs only a
// new brush and a repaint. Returning 1 tells Windows the background is erased; with no brush, the
// default handling erases.
LRESULT CALLBACK ClientProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR ref) {
    if (msg == WM_ERASEBKGND) {
        auto* brush = reinterpret_cast<UniqueBrush*>(ref);
        if (*brush) {
            RECT rc;
            GetClientRect(hwnd, &rc);
            FillRect(reinterpret_cast<HDC>(wp), &rc, brush->get());
            return 1;
        }
    }
    return DefSubclassProc(hwnd, msg, wp, lp);
}

std::wstring ThousandsSeparator() {
    wchar_t sep[8] = L",";
    // If the call fails, the buffer keeps the comma it started with, so the caption still groups
    // digits.
    GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_STHOUSAND, sep, 8);
    return sep;
}

// This is valid only while RunApp's settings object lives, which spans the whole message loop.
Settings& Store() { return *App().Store; }

}  // namespace

// Creates a child panel in the bar-face colour; target_ then receives what the panel's child
// controls report.
HWND ForwardingPanel::Create(HWND parent, HWND target) {
    target_ = target;
    return CreateWin(L"ZandorPanel", 0, L"",
                     WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, 0, 0, 0, 0, parent,
                     nullptr, CS_DBLCLKS, GetSysColorBrush(COLOR_BTNFACE));
}

// Child controls send notifications, commands and owner-draw menu messages to their parent, which
// is this panel. They are passed on to target_ and its result is returned, so the frame handles
// them as if the controls were its own.
LRESULT ForwardingPanel::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_NOTIFY:
        case WM_COMMAND:
        case WM_MEASUREITEM:
        case WM_DRAWITEM:
        case WM_MENUCHAR:
        case WM_INITMENUPOPUP: return SendMessageW(target_, msg, wp, lp);
        case WM_LBUTTONUP:  // a click on the bar's free part
            // The message is sent, not posted, and carries the panel's own handle, so the target
            // knows which bar was clicked.
            SendMessageW(target_, WM_APP + 1, reinterpret_cast<WPARAM>(hwnd()), 0);
            return 0;
    }
    return Default(msg, wp, lp);
}

// The size rules of the frame applied to the real window.
class FrameSizer final : public IFrameSizer {
public:
    explicit FrameSizer(fMDIApp& f) : f_(f) {}
    int OpenCount() const override { return App().Slots.Count(); }
    // Pixels become twips by multiplying by the per-pixel factor. At 15 twips a pixel, an
    // 800-pixel frame is 12000 twips, above kMinFrameWidth.
    long Width() const override {
        RECT r = f_.WindowRectPx();
        return (r.right - r.left) * TwipsPerPixelX(f_.hwnd());
    }
    long Height() const override {
        RECT r = f_.WindowRectPx();
        return (r.bottom - r.top) * TwipsPerPixelY(f_.hwnd());
    }
    long ClientHeight() const override { return f_.ClientHeightTwips(); }
    void SetWidth(long t) override { f_.MoveFrameTwips({}, {}, t, {}); }
    void SetHeight(long t) override { f_.MoveFrameTwips({}, {}, {}, t); }
    // This is a caption button plus one border, in the frame's monitor metrics, converted to
    // twips. ResizeNormalFrame uses it for a frame dragged below kCollapseBelow.
    long CollapsedHeight() const override {
        return (SystemMetricFor(f_.hwnd(), SM_CYSIZE) + SystemMetricFor(f_.hwnd(), SM_CYBORDER)) *
               TwipsPerPixelY(f_.hwnd());
    }
    void ShowTabBar() override { f_.ShowTabBar(true); }
    // Writes the height into the options and saves that one key at once.
    void StoreHeight(long t) override {
        App().Options.MainHeight = t;
        SaveOptions({L"MainHeight"});
    }
    void ArrangeChildren() override { f_.ArrangeChildren(); }

private:
    fMDIApp& f_;
};

fMDIApp::fMDIApp() = default;

// Removing the translator stops the loop from calling PreTranslate on a destroyed object.
// App().Frame is cleared only if it still points here.
fMDIApp::~fMDIApp() {
    RemoveMessageTranslator(this);
    if (App().Frame == this) App().Frame = nullptr;
}

// Call this once, before the message loop. App().Frame and the translator are set before
// CreateWin, because WM_CREATE and Load already rely on them. It returns false only when the
// window cannot be created.
bool fMDIApp::Create() {
    App().Frame = this;
    // Every message of the program, the loop's and those let through meanwhile, meets the
    // frame's keys first.
    SetMessageTranslator(
        [](void* frame, MSG& msg) {
            auto* self = static_cast<fMDIApp*>(frame);
            // Before the window exists, or after it is gone, hwnd() is empty and every message
            // passes untranslated.
            return self->hwnd() && self->PreTranslate(msg);
        },
        this);
    ConnectViewerPanes();
    // LR_DEFAULTSIZE loads the system's default icon size. If the resource fails to load, the
    // stock application icon is used when the window is created.
    icon_.reset(static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_APP),
                                              IMAGE_ICON, 0, 0, LR_DEFAULTSIZE)));
    HWND hwnd = CreateWin(L"ZandorFrame", WS_EX_APPWINDOW, kLoadingCaption,
                          WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CW_USEDEFAULT, CW_USEDEFAULT, 800,
                          600, nullptr, nullptr, CS_DBLCLKS, nullptr,
                          icon_ ? icon_.get() : LoadIconW(nullptr, IDI_APPLICATION));
    if (!hwnd) return false;
    TraceStartup("frame window");
    Load();
    return true;
}

// An MDI frame must default through DefFrameProcW with its client window, so that child maximising
// and the window keys behave.
LRESULT fMDIApp::DefaultProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    return DefFrameProcW(hwnd, mdiClient_, msg, wp, lp);
}

LRESULT fMDIApp::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    LRESULT result = 0;
    // The three owner-drawn popup menus see every message first, and one that claims a message
    // ends the handling with its result.
    for (PopupMenu* menu : {&m_Main, &m_fmRC, &m_tsRC})
        if (menu->HandleOwnerMessage(msg, wp, lp, result)) return result;
    switch (msg) {
        case WM_CREATE: {
            // No window menu is given, and child windows get ids from kFirstChildId upward.
            CLIENTCREATESTRUCT ccs{nullptr, kFirstChildId};
            mdiClient_ = CreateWindowExW(
                0, L"MDICLIENT", nullptr, WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | WS_VISIBLE,
                0, 0, 0, 0, hwnd(), nullptr, GetModuleHandleW(nullptr), &ccs);
            // The brush pointer stays valid because clientBrush_ lives as long as the frame.
            SetWindowSubclass(mdiClient_, ClientProc, 1,
                              reinterpret_cast<DWORD_PTR>(&clientBrush_));
            picHolder_.Create(hwnd(), hwnd());
            picts_.Create(hwnd(), hwnd());
            // The tab panel starts hidden. ShowTabBar reveals it, and LayoutBars gives room only
            // to a visible panel.
            ShowWindow(picts_.hwnd(), SW_HIDE);
            picPath_.Create(hwnd(), *this);
            return 0;
        }
        // The bars are laid out first, so the size rules in OnSize read the MDI client height of
        // the new layout.
        case WM_SIZE:
            LayoutBars();
            OnSize();
            return 0;
        case WM_NOTIFY: {
            auto* hdr = reinterpret_cast<NMHDR*>(lp);
            // Notifications the rebar claims end here, and the rest go to the default frame
            // procedure.
            if (rbstd_.HandleNotify(hdr, result)) return result;
            break;
        }
        // A click on the free part of the bar holder toggles the band named tbstd. If no such band
        // exists, BandIndex is negative and nothing happens.
        case WM_APP + 1:  // click on the free part of a bar
            if (reinterpret_cast<HWND>(wp) == picHolder_.hwnd()) {
                int band = rbstd_.BandIndex(L"tbstd");
                if (band >= 0) rbstd_.ToggleBand(band);
            }
            return 0;
        case WM_TIMER:
            if (wp == kMemoryTimer) OnMemoryTimer();
            return 0;
        // HIWORD of wParam is the new vertical DPI, and lParam points at the rectangle Windows
        // suggests.
        case WM_DPICHANGED: OnDpiChanged(HIWORD(wp), *reinterpret_cast<const RECT*>(lp)); return 0;
        case WM_SETTEXT:
            // "Closing" marks a real close, whoever writes it; the caption status written
            // afterwards (a timer tick before the close message arrives) must not undo that.
            if (lp && std::wstring_view(reinterpret_cast<const wchar_t*>(lp)) == kClosingCaption)
                closeMarked_ = true;
            if (!runningCaptionTraced_ && lp && *reinterpret_cast<const wchar_t*>(lp) == L'~') {
                runningCaptionTraced_ = true;
                TraceStartup("first \"~\" caption");
            }
            // This breaks rather than returns, so the text still reaches the default procedure,
            // which sets the caption.
            break;
        // The close box and Alt+F4 arrive here as user closes, so they may hide the frame to the
        // tray instead of closing it.
        case WM_CLOSE: QueryClose(true); return 0;
        case WM_QUERYENDSESSION: return TRUE;
        // A nonzero wParam means the session really ends, so settings are saved and the frame
        // destroyed before the process stops.
        case WM_ENDSESSION:
            if (wp) CloseForReal();
            return 0;
        case WM_DESTROY:
            // Destroying the frame ends the message loop only when IsProgram is set.
            if (IsProgram) PostQuitMessage(0);
            return 0;
    }
    return Default(msg, wp, lp);
}

// Clearing the handle stops LayoutBars, ClientHeightTwips and SetClientBackColour from using the
// destroyed client.
void fMDIApp::OnDestroyed() { mdiClient_ = nullptr; }

// ---- Load ----

void fMDIApp::Load() {
    // LayoutBusy stays set while building, and RestorePlace clears it once the frame is placed.
    LayoutBusy = true;
    // Options must be read before anything below draws from them.
    LoadOptions();
    BuildToolbar();
    TraceStartup("toolbar");
    BuildMainMenu();
    TraceStartup("main menu");
    BuildContextMenus();
    ShowOptions();
    TraceStartup("context menus");
    BuildRebar();
    TraceStartup("rebar");
    // This runs after the main menu exists, so the File menu can be found by its key.
    SplitFileMenu();
    BuildAccelerators();
    TraceStartup("accelerators");

    ShGlobal::SetChangeNotifyDelay(300);
    ShGlobal::SetBatchInterval(200);
    for (int i = 0; i < TabStrip::TabCount; ++i) tsFM_.SetTabVisible(i, false);
    // The frame is shown off-screen while the first file managers are created in it. It is then
    // hidden and placed where the settings say.
    PlaceOffScreen();
    ShowWindow(hwnd(), SW_SHOW);
    TraceStartup("off-screen frame shown");
    OpenInitialFileManagers();
    ShowWindow(hwnd(), SW_HIDE);
    RestorePlace();
    TraceStartup("frame placed");
    // A failure noted during start-up beeps and shows once the frame is in place. It is then
    // cleared so it shows only once.
    if (App().PendingFailure) {
        Beep();
        ShowStatus(*App().PendingFailure);
        App().PendingFailure.reset();
    }
    // The companion starts last, so it receives the handle of a fully placed frame.
    if (IsProgram) StartCompanion();
    TraceStartup("companion started");
}

void fMDIApp::BuildToolbar() {
    // Toolbar images are 24 pixels in the strip and are scaled to the frame's DPI.
    toolbarIcons_ = LoadImageStrip(IDB_TOOLBAR_ICONS, 24, ScaleForDpi(24, DpiOfWindow(hwnd())));
    tbstd_.Create(picHolder_.hwnd(), toolbarIcons_.get());
    for (const ToolbarButtonRow& row : ToolbarRows())
        tbstd_.AddButton(row.key ? row.key : L"", row.style, row.image,
                         row.tooltip ? row.tooltip : L"");
    tbstd_.ButtonClick = [this](int index) { OnToolbarClick(index); };
}

// The settings are read in one place, before anything is built from them.
void fMDIApp::LoadOptions() {
    AppState& app = App();
    // The list is cleared first, so keys reported by an earlier load do not linger.
    unreadable_.clear();
    app.Options = UserSettings::Load(Store(), &unreadable_);
    // A copy of the options as read is kept beside the working set.
    app.StoredOptions = app.Options;
    // The add delay is written back at once; a text that is no number stays as it is.
    SaveOptions({L"lFHAD"});
    app.Slots.SetSpacer(app.Options.TileCount);
}

// Reports whether Load found this key's stored text unreadable, using a linear search of the
// reported keys.
bool fMDIApp::Unreadable(const wchar_t* key) const {
    return std::find(unreadable_.begin(), unreadable_.end(), key) != unreadable_.end();
}

void fMDIApp::BuildMainMenu() {
    menuIcons_ = LoadImageStrip(IDB_MENU_ICONS, 16, ScaleForDpi(16, DpiOfWindow(hwnd())));
    m_Main.SetOwner(hwnd());
    m_Main.SetImageList(menuIcons_.get());
    // ApplyOptions runs right after the menu is built, so the tab strip, timer and colours exist
    // before ShowOptions draws.
    BuildMenu(m_Main, MainMenuRows());
    ApplyOptions();
    m_Main.SetSidePicture(JoinPath(ProgramFolder(), L"zandor.bmp"));
    // Menu indexes map back to commands through the same rows the menu was built from.
    m_Main.Click = [this](int index) {
        DispatchMainMenu(*this, CommandOfItem(MainMenuRows(), index));
    };
}

// What the frame's own windows take from the settings at start.
void fMDIApp::ApplyOptions() {
    const UserSettings& v = App().Options;
    // The size here is only a placeholder; LayoutBars gives the strip its real place inside the
    // tab panel.
    tsFM_.Create(picts_.hwnd(), 0, 0, 100, 20);
    ConnectTabStrip(tsFM_);
    ApplyTabAppearance(v.TabsOnBottom, v.ShadowTabText);
    // The timer runs only while the memory caption is chosen, and HoldCaptionTwoSeconds checks
    // this flag.
    memoryTimerOn_ = v.MemoryInCaption;
    if (memoryTimerOn_) SetTimer(hwnd(), kMemoryTimer, 1000, nullptr);
    SetTabColours(v.TabForeColour, v.TabBackColour, v.SelectedTabForeColour, v.BehindTabColour);
    SetClientBackColour(v.ListBackColour);
}

void fMDIApp::ApplyTabAppearance(bool onBottom, bool shadow) {
    // LayoutBars reads tabsOnBottom_ and is called at the end, so the strip moves to the chosen
    // edge at once.
    tsFM_.SetPlacement(onBottom ? TabStrip::PlacementBottom : TabStrip::PlacementTop);
    tabsOnBottom_ = onBottom;
    tsFM_.SetTextEffect(shadow ? TabStrip::TextEffectShadow : TabStrip::TextEffectPlain);
    LayoutBars();
}

void fMDIApp::BuildContextMenus() {
    struct {
        PopupMenu* menu;
        std::span<const MenuRow> rows;
    } menus[] = {{&m_tsRC, TabMenuRows()}, {&m_fmRC, FileManagerMenuRows()}};
    for (auto& m : menus) {
        m.menu->SetOwner(hwnd());
        m.menu->SetImageList(menuIcons_.get());
        BuildMenu(*m.menu, m.rows);
        m.menu->SetSidePicture(JoinPath(ProgramFolder(), L"zandor.bmp"));
    }
    m_tsRC.Click = [this](int index) {
        DispatchTabMenu(*this, CommandOfItem(TabMenuRows(), index));
    };
    m_fmRC.Click = [this](int index) {
        DispatchFileManagerMenu(*this, CommandOfItem(FileManagerMenuRows(), index));
    };
}

void fMDIApp::BuildRebar() {
    rbstd_.SetBackgroundPicture(JoinPath(ProgramFolder(), L"zandor.bmp"));
    rbstd_.Create(picHolder_.hwnd());
    // If the rebar could not be created, the menu bar goes into the bar holder instead.
    tbMenu_.Create(rbstd_.hwnd() ? rbstd_.hwnd() : picHolder_.hwnd());
    tbMenu_.SetMenu(&m_Main);
    rbstd_.AddBand(tbMenu_.hwnd(), L"MenuBar", L"", true, false);
    rbstd_.AddBand(tbstd_.hwnd(), L"tbstd", L"", true, false);
    // Any change in rebar height lays out the bars and the MDI client again.
    rbstd_.HeightChanged = [this](int) { LayoutBars(); };
    LayoutBars();
}

void fMDIApp::SplitFileMenu() {
    int index = m_Main.IndexOfKey(L"mnuF6");
    HMENU menu = m_Main.MenuHandle(index);
    if (!menu) return;
    // The history section starts at the 15th item from the end of the File menu.
    int position = GetMenuItemCount(menu) - 15;
    MENUITEMINFOW mii{sizeof(mii)};
    mii.fMask = MIIM_FTYPE;
    if (!GetMenuItemInfoW(menu, static_cast<UINT>(position), TRUE, &mii)) return;
    mii.fType |= MFT_MENUBARBREAK;
    SetMenuItemInfoW(menu, static_cast<UINT>(position), TRUE, &mii);
}

void fMDIApp::BuildAccelerators() {
    std::vector<ACCEL> table;
    auto add = [&](const std::wstring& shortcut, const wchar_t* key) {
        auto s = ParseShortcut(shortcut);
        int index = m_Main.IndexOfKey(key);
        // A shortcut text that does not parse, or a key whose index is zero, adds no entry.
        if (!s || !index) return;
        // Only Ctrl is carried from the parsed shortcut, and the key is always a virtual-key code.
        BYTE flags = FVIRTKEY | (s->ctrl ? FCONTROL : 0);
        table.push_back(
            {flags, static_cast<WORD>(s->virtualKey), static_cast<WORD>(m_Main.CommandId(index))});
    };
    for (const MenuRow& row : MainMenuRows())
        if (row.shortcut) add(row.shortcut, row.key);
    add(L"F5", L"mnuVRef");  // shown inside the Refresh caption
    // The entries use the menu's own command ids, so a key press arrives as the same WM_COMMAND
    // the menu item sends.
    accelerators_.reset(CreateAcceleratorTableW(table.data(), static_cast<int>(table.size())));
}

void fMDIApp::PlaceOffScreen() {
    const UserSettings& v = App().Options;
    // The screen width in twips feeds the default width below, which is 3000 twips narrower than
    // the screen.
    long screenWidth = GetSystemMetrics(SM_CXSCREEN) * TwipsPerPixelX(hwnd());
    // A stored text that is no place is reported, and its default is used, so that the
    // frame still comes up where it can be seen.
    if (Unreadable(L"MainTop") || Unreadable(L"MainWidth")) App().PendingFailure = L"Type mismatch";
    RECT r = WindowRectPx();
    // Window height minus client height leaves the frame holding only its bars, with no room for
    // file managers.
    long height = (r.bottom - r.top) * TwipsPerPixelY(hwnd()) - ClientHeightTwips();
    // A left edge of -20000 twips puts the frame far off the screen; the top and width come from
    // the settings.
    MoveFrameTwips(-20000, static_cast<long>(v.MainTop),
                   static_cast<long>(v.MainWidth.value_or(screenWidth - 3000)), height);
}

void fMDIApp::OpenInitialFileManagers() {
    // Creates InitialFMCount file managers, then activates the window at that index of FMWindows.
    // With a count of 3, the window at index 3 is activated.
    int n = App().Options.InitialFMCount;
    for (int i = 1; i <= n; ++i) {
        CreateFileManager();
        TraceStartup("file manager created");
    }
    HWND last = App().FMWindows[static_cast<size_t>(n)];
    if (last) {
        int zero = 0;
        // lParam points at a zero int. The message is sent, not posted, so the child is active
        // before the frame is hidden again.
        SendMessageW(last, WM_CHILDACTIVATE, 0, reinterpret_cast<LPARAM>(&zero));
    }
}

void fMDIApp::RestorePlace() {
    const UserSettings& v = App().Options;
    LayoutBusy = false;
    // Unreadable is reported and, like a left edge far off the screen, counts as 1000: the
    // frame stays off-screen otherwise.
    if (Unreadable(L"MainLeft")) App().PendingFailure = L"Type mismatch";
    MoveFrameTwips(static_cast<long>(v.MainLeft), {}, {}, {});
    // With no stored state, the current state is used. A state of 1 shows minimised, 2 shows
    // maximised and anything else shows normal, matching WindowState.
    const int state = v.WindowState.value_or(WindowState());
    int show = SW_SHOWNORMAL;
    if (state == 1)
        show = SW_SHOWMINIMIZED;
    else if (state == 2)
        show = SW_SHOWMAXIMIZED;
    if (Unreadable(L"WindowState")) App().PendingFailure = L"Type mismatch";
    ShowWindow(hwnd(), show);
}

// The frame handle goes into the command line as a number, and the companion reads the caption
// through it. The program is named by its full path.
void fMDIApp::StartCompanion() {
    CompanionLaunch launch =
        MakeCompanionLaunch(ProgramFolder(), reinterpret_cast<uintptr_t>(hwnd()));
    STARTUPINFOW si{sizeof(si)};
    si.dwFlags = STARTF_USESHOWWINDOW;
    si.wShowWindow = SW_HIDE;
    PROCESS_INFORMATION pi{};
    // commandLine.data() is passed because CreateProcessW may write into the command-line buffer.
    // Both handles are closed at once, since the frame keeps none.
    if (CreateProcessW(launch.program.c_str(), launch.commandLine.data(), nullptr, nullptr, FALSE,
                       0, nullptr, nullptr, &si, &pi)) {
        CloseHandle(pi.hThread);
        CloseHandle(pi.hProcess);
    }
}

// ---- Closing ----

bool fMDIApp::QueryClose(bool fromUser) {
    // A user close with HidesToTray set only hides the frame, unless a "Closing" caption has
    // already marked a real close. The result tells whether the frame closed.
    if (fromUser && !closeMarked_ && App().Options.HidesToTray) {
        ShowWindow(hwnd(), SW_HIDE);
        return false;
    }
    CloseForReal();
    return true;
}

void fMDIApp::Exit() {
    // Writing the caption first sets closeMarked_ in WM_SETTEXT, so a timer tick before the close
    // cannot overwrite it.
    SetCaption(kClosingCaption);
    CloseForReal();
}

void fMDIApp::CloseForReal() {
    // Exit, WM_CLOSE and WM_ENDSESSION can all reach here, and closing_ keeps the shutdown and
    // DestroyWindow to a single run.
    if (closing_) return;
    closing_ = true;
    SetCaption(kClosingCaption);
    // Folders are read before the file managers close, while their lists still exist.
    RememberFolders();
    for (int id = 1; id <= colFM::FMLimit; ++id)
        if (IFileManager* fm = FileManagerOfSlot(id)) fm->Close();
    // The place and options are saved before DestroyWindow, while the window rectangle can still
    // be read.
    Unload();
    DestroyWindow(hwnd());
}

void fMDIApp::RememberFolders() {
    UserSettings& v = App().Options;
    if (!v.RememberFolders) return;
    std::vector<std::wstring> named;
    for (int id = 1; id <= colFM::FMLimit; ++id) {
        // DisplayOrder decides where each folder is stored. A slot shown second stores its folder
        // at index 2 and saves key mnuCRF2. Slots whose order is outside 1..FMLimit, or that have
        // no file manager, are skipped.
        const int d = App().Slots.Item(id).DisplayOrder;
        fFM* fm = fFM::OfSlot(id);
        if (d < 1 || d > colFM::FMLimit || !fm) continue;
        v.RememberedFolders[d] = fm->ShL().Folder().PathName();
        named.push_back(L"mnuCRF" + std::to_wstring(d));
    }
    SaveOptions(named);
}

void fMDIApp::Unload() {
    // unloaded_ keeps the save and rebar teardown to a single run.
    if (unloaded_) return;
    unloaded_ = true;
    KillTimer(hwnd(), kMemoryTimer);
    LayoutBusy = true;
    // SavePlace appends the place keys to these, so one SaveOptions call writes them all.
    std::vector<std::wstring> named = {L"mnuFMRU", L"WindowState", L"lArrange", L"lState"};
    SavePlace(named);
    // The state is set after SavePlace, which records the place only in normal state.
    App().Options.WindowState = WindowState();
    SaveOptions(named);
    rbstd_.RemoveAllBands();
    rbstd_.Destroy();
}

void fMDIApp::SavePlace(std::vector<std::wstring>& named) {
    // Only the normal state has a usable rectangle; when minimised or maximised, the last stored
    // place stays.
    if (WindowState() != 0) return;
    UserSettings& v = App().Options;
    RECT r = WindowRectPx();
    const long left = r.left * TwipsPerPixelX(hwnd());
    // A left edge at or beyond the screen's left side, such as the -20000 used while loading, is
    // not saved.
    if (left > 0) {
        v.MainLeft = left;
        named.push_back(L"MainLeft");
    }
    v.MainTop = r.top * TwipsPerPixelY(hwnd());
    v.MainWidth = (r.right - r.left) * TwipsPerPixelX(hwnd());
    named.insert(named.end(), {L"MainTop", L"MainWidth"});
    // A collapsed frame, with no client room, keeps the stored full height.
    if (ClientHeightTwips() != 0) {
        v.MainHeight = (r.bottom - r.top) * TwipsPerPixelY(hwnd());
        named.push_back(L"MainHeight");
    }
}

// ---- Layout ----

void fMDIApp::OnSize() {
    // Arranging blocks reentry, because the size rules move the frame and that sends WM_SIZE
    // again.
    if (Arranging) return;
    Arranging = true;
    // When minimised, nothing is resized; when maximised, only the children are arranged. The size
    // rules run only in normal state.
    if (IsIconic(hwnd())) {
    } else if (IsZoomed(hwnd())) {
        LayoutBusy = false;
        ArrangeChildren();
    } else {
        LayoutBusy = false;
        FrameSizer sizer(*this);
        ResizeNormalFrame(sizer);
    }
    Arranging = false;
}

void fMDIApp::LayoutBars() {
    // There is nothing to lay out before WM_CREATE makes the MDI client or after it is destroyed.
    if (!hwnd() || !mdiClient_) return;
    RECT rc;
    GetClientRect(hwnd(), &rc);
    int width = rc.right, height = rc.bottom;
    rbstd_.SizeToParent();
    // Take a client 800 by 600 pixels, a 50-pixel rebar and a 24-pixel tab bar. With tabs on the
    // bottom, the strip goes to y 576 and the MDI client to y 50 with height 526. With tabs on
    // top, the client starts at 74, height 526.
    int holder = rbstd_.hwnd() ? rbstd_.Height() : 0;
    MoveWindow(picHolder_.hwnd(), 0, 0, width, holder, TRUE);
    if (rbstd_.hwnd()) MoveWindow(rbstd_.hwnd(), 0, 0, width, holder, TRUE);
    int top = holder, bottom = height;
    if (TabBarVisible()) {
        int bar = tsFM_.hwnd() ? tsFM_.IdealHeight() : 0;
        // max keeps the tab bar from rising over the rebar in a very short frame.
        int y = tabsOnBottom_ ? std::max(top, bottom - bar) : top;
        MoveWindow(picts_.hwnd(), 0, y, width, bar, TRUE);
        LayoutTabBar(picts_.hwnd());
        picPath_.FollowTabBar(picts_.hwnd());
        if (tabsOnBottom_)
            bottom = y;
        else
            top += bar;
    }
    // The height is clamped to zero when the bars fill the window.
    MoveWindow(mdiClient_, 0, top, width, std::max(0, bottom - top), TRUE);
}

RECT fMDIApp::WindowRectPx() const {
    RECT r{};
    GetWindowRect(hwnd(), &r);
    return r;
}

long fMDIApp::ClientHeightTwips() const {
    RECT r{};
    if (mdiClient_) GetClientRect(mdiClient_, &r);
    // The result is zero when the MDI client is missing or empty, and the size rules treat zero as
    // a frame shrunk to its bars.
    return r.bottom * TwipsPerPixelY(hwnd());
}

void fMDIApp::MoveFrameTwips(std::optional<long> left, std::optional<long> top,
                             std::optional<long> width, std::optional<long> height) {
    RECT r = WindowRectPx();
    int tx = TwipsPerPixelX(hwnd()), ty = TwipsPerPixelY(hwnd());
    // Each empty value keeps its current pixel value, so one edge or size can change alone.
    int x = left ? TwipsToPixels(*left, tx) : static_cast<int>(r.left);
    int y = top ? TwipsToPixels(*top, ty) : static_cast<int>(r.top);
    int w = width ? TwipsToPixels(*width, tx) : static_cast<int>(r.right - r.left);
    int h = height ? TwipsToPixels(*height, ty) : static_cast<int>(r.bottom - r.top);
    SetWindowPos(hwnd(), nullptr, x, y, w, h, SWP_NOZORDER | SWP_NOACTIVATE);
}

int fMDIApp::WindowState() const {
    if (IsIconic(hwnd())) return 1;
    if (IsZoomed(hwnd())) return 2;
    return 0;
}

// ---- Resolution ----

// The frame moved to a monitor of another resolution: pictures, menus, the tab strip and the
// file managers take the new size first, so that the move's own layout already uses it.
void fMDIApp::OnDpiChanged(int dpi, const RECT& suggested) {
    if (dpi <= 0) return;
    // New images are loaded first and handed out before the old lists are released.
    UniqueImageList menuIcons = LoadImageStrip(IDB_MENU_ICONS, 16, ScaleForDpi(16, dpi));
    UniqueImageList toolbarIcons = LoadImageStrip(IDB_TOOLBAR_ICONS, 24, ScaleForDpi(24, dpi));
    for (PopupMenu* menu : {&m_Main, &m_fmRC, &m_tsRC}) {
        menu->SetDpi(dpi);
        // If a strip fails to load, the old images stay in use.
        if (menuIcons) menu->SetImageList(menuIcons.get());
    }
    if (toolbarIcons) tbstd_.SetImages(toolbarIcons.get());
    // The old lists go only once nothing draws from them.
    if (menuIcons) menuIcons_ = std::move(menuIcons);
    if (toolbarIcons) toolbarIcons_ = std::move(toolbarIcons);
    tbMenu_.SetDpi(dpi);
    rbstd_.RefreshBandSizes();
    tsFM_.SetDpi(dpi);
    for (int id = 1; id <= colFM::FMLimit; ++id)
        if (fFM* fm = fFM::OfSlot(id)) fm->SetDpi(dpi);
    // The frame moves to the suggested rectangle only after everything has its new size.
    SetWindowPos(hwnd(), nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    LayoutBars();
    ArrangeChildren();
}

// ---- Caption status ----

void fMDIApp::OnMemoryTimer() {
    // Each tick sets the period back to one second, ending the two-second hold.
    SetTimer(hwnd(), kMemoryTimer, 1000, nullptr);
    // Once a close is marked, the caption keeps "Closing", though the timer runs until Unload
    // kills it.
    if (closeMarked_) return;
    MEMORYSTATUSEX ms{sizeof(ms)};
    if (!GlobalMemoryStatusEx(&ms)) return;
    MemoryFigures m{ms.dwMemoryLoad,     ms.ullTotalPhys,    ms.ullAvailPhys,   ms.ullTotalPageFile,
                    ms.ullAvailPageFile, ms.ullTotalVirtual, ms.ullAvailVirtual};
    SetCaption(MemoryCaption(m, App().StartupMemoryText, ThousandsSeparator()));
}

// Delays the next memory tick so the current caption stays at least two seconds. It does nothing
// while the memory caption is off.
void fMDIApp::HoldCaptionTwoSeconds() {
    if (memoryTimerOn_) SetTimer(hwnd(), kMemoryTimer, 2000, nullptr);
}

void fMDIApp::SetMemoryTimer(bool on) {
    memoryTimerOn_ = on;
    if (on)
        SetTimer(hwnd(), kMemoryTimer, 1000, nullptr);
    else
        KillTimer(hwnd(), kMemoryTimer);
}

std::wstring fMDIApp::Caption() const { return GetWindowTextString(hwnd()); }

void fMDIApp::SetCaption(const std::wstring& text) { SetWindowTextW(hwnd(), text.c_str()); }

// ---- IFrame services ----

HWND fMDIApp::CreateFileManagerWindow(int slot) {
    // A failure to create the file manager gives no window.
    fFM* fm = CreateFM(mdiClient_, slot);
    return fm ? fm->hwnd() : nullptr;
}

// The one place where the menus and the toolbar take what they show.
void fMDIApp::ShowOptions() {
    // The main and tab menus are drawn without the file-list context. Only the file-list menu gets
    // the viewer and paste state gathered when it opened.
    const AppState& app = App();
    MenuInputs in{app.Options, app.LastFolder, app.HistoryRecorded, picPath_.IsOpen()};
    DrawMenu(m_Main, MainMenuRows(), in);
    DrawMenu(m_tsRC, TabMenuRows(), in);
    for (const ToolbarButtonRow& row : ToolbarRows()) {
        if (row.style != cToolbar::Check && row.style != cToolbar::CheckGroup) continue;
        const bool pressed = ButtonPressed(row, in);
        // Only buttons whose pressed state differs are touched.
        if (tbstd_.Pressed(row.key) != pressed) tbstd_.SetPressed(row.key, pressed);
    }
    in.viewerShown = contextViewerShown_;
    in.canPaste = contextCanPaste_;
    DrawMenu(m_fmRC, FileManagerMenuRows(), in);
}

void fMDIApp::ArrangeChildren() { zandor::ArrangeChildren(); }

bool fMDIApp::Minimised() const { return IsIconic(hwnd()) != FALSE; }

void fMDIApp::SetBusyCursor(bool busy) {
    SetCursor(LoadCursorW(nullptr, busy ? IDC_WAIT : IDC_ARROW));
}

void fMDIApp::Beep() { MessageBeep(MB_OK); }

// The tab panel's visibility is the tab bar's, and it decides whether LayoutBars gives the bar
// room.
bool fMDIApp::TabBarVisible() const { return IsWindowVisible(picts_.hwnd()) != FALSE; }

void fMDIApp::ShowTabBar(bool show) {
    // No change means no relayout.
    if (show == TabBarVisible()) return;
    ShowWindow(picts_.hwnd(), show ? SW_SHOWNA : SW_HIDE);
    LayoutBars();
}

void fMDIApp::SetClientBackColour(COLORREF colour) {
    // The reset frees the old brush, and ClientProc reads the new one on the next erase.
    clientBrush_.reset(CreateSolidBrush(ResolveColour(colour)));
    if (mdiClient_) InvalidateRect(mdiClient_, nullptr, TRUE);
}

void fMDIApp::ShowTabMenu(POINT screen) {
    ScreenToClient(hwnd(), &screen);
    // Popup positions are in twips relative to the frame's client area.
    m_tsRC.ShowAt(screen.x * TwipsPerPixelX(hwnd()), screen.y * TwipsPerPixelY(hwnd()));
}

void fMDIApp::ShowAbout() { ShowSplash(hwnd()); }

// ---- Address bar ----

void fMDIApp::OpenAddressBar() {
    // With no active file manager, the address bar stays closed.
    if (ActiveChild()) picPath_.Open(picts_.hwnd());
}

void fMDIApp::ToggleAddressBarLocked() {
    if (picPath_.IsOpen()) {
        picPath_.Close();
        return;
    }
    OpenAddressBar();
    // The bar is locked only if it opened.
    if (picPath_.IsOpen())
        picPath_.Lock();
    else
        ShowOptions();  // no file manager: the button the click pressed goes up again
}

bool fMDIApp::ShShell(std::wstring& path, std::wstring& message) {
    return ShShellOnActiveFileManager(path, message);
}

void fMDIApp::SetTabColours(COLORREF fore, COLORREF back, COLORREF selectedFore, COLORREF behind) {
    tsFM_.SetForeColor(ResolveColour(fore));
    tsFM_.SetBackTabColor(ResolveColour(back));
    // The selected tab uses the same back colour as the others; only its text colour differs.
    tsFM_.SetFrontTabColor(ResolveColour(back));
    tsFM_.SetFrontTabForeColor(ResolveColour(selectedFore));
    tsFM_.SetBackColor(ResolveColour(behind));
}

// ---- File-list menu ----

void fMDIApp::ShowFileManagerMenu(POINT screen) {
    PrepareFileManagerMenu();
    ScreenToClient(hwnd(), &screen);
    m_fmRC.ShowAt(screen.x * TwipsPerPixelX(), screen.y * TwipsPerPixelY());
}

void fMDIApp::PrepareFileManagerMenu() {
    fFM* fm = fFM::FromHwnd(ActiveChild());
    // History folders 1 to 9 are copied when the menu opens, so a chosen item opens the folder it
    // showed.
    for (int n = 1; n <= 9; ++n)
        contextFolders_[n] = HistoryFolderOfItem(App().Options.FolderHistory, n);
    // A CF_HDROP file list on the clipboard is what makes paste available.
    contextCanPaste_ = IsClipboardFormatAvailable(CF_HDROP) != FALSE;
    contextViewerShown_ = fm && fm->ViewerVisible();
    ShowOptions();
    // The last twelve items form a second column.
    if (HMENU menu = m_fmRC.RootMenu()) {
        // With 30 items, the break goes before zero-based item 18, leaving the last 12 in the
        // second column. With fewer than 12 items there is no break.
        const int position = GetMenuItemCount(menu) - 12;
        MENUITEMINFOW mii{sizeof(mii)};
        mii.fMask = MIIM_FTYPE;
        if (position >= 0 && GetMenuItemInfoW(menu, static_cast<UINT>(position), TRUE, &mii)) {
            mii.fType |= MFT_MENUBARBREAK;
            SetMenuItemInfoW(menu, static_cast<UINT>(position), TRUE, &mii);
        }
    }
}

std::wstring fMDIApp::ContextHistoryFolder(int n) const {
    // Numbers outside 1 to 9 give an empty path.
    return n >= 1 && n <= 9 ? contextFolders_[static_cast<size_t>(n)] : std::wstring();
}

// ---- Message loop hook ----

bool fMDIApp::PreTranslate(MSG& msg) {
    // The order matters: menu-bar keys come first, then MDI keys such as Ctrl+F4 and Ctrl+F6, then
    // the program's accelerators.
    if (tbMenu_.TranslateMenuKey(msg)) return true;
    if (mdiClient_ && TranslateMDISysAccel(mdiClient_, &msg)) return true;
    // Text being edited (a rename, the address bar) keeps its own keys.
    wchar_t cls[16] = L"";
    // The class name is cut to 15 characters, which is enough to match Edit, case ignored.
    GetClassNameW(GetFocus(), cls, 16);
    if (EqualsNoCase(cls, L"Edit")) return false;
    // A true result means the key became a command, and the loop must not dispatch it again.
    return accelerators_ && TranslateAcceleratorW(hwnd(), accelerators_.get(), &msg);
}

// ---- Toolbar ----

void fMDIApp::OnToolbarClick(int index) { DispatchToolbar(*this, CommandOfButton(index)); }

}  // namespace zandor
