/*
 * Runs a modal two-pane synchronise form over two root folders. Preview starts a worker thread
 * that scans one or both sides, as the direction label says, with the option boxes and match
 * pattern; the worker writes progress into mutex-guarded status_ and found_, which a 100 ms timer
 * copies to labels, then posts kPreviewDone so the UI thread joins it and fills the lists. CopyRun
 * starts a second worker that copies each listed entry to the other root, queuing CopyEvent
 * records in events_ and posting kCopyEvents; the UI thread drains them to select, remove or step
 * past rows. Replace questions are sent back with kConfirm so dialogs run on the UI thread, and
 * cancel_ stops either run. Settings are read in OnCreate and written in WM_DESTROY.
 */
#include "tools/fSync_win.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>

#include "base/Screen_win.h"

namespace zandor {

namespace {

// Posted by the preview worker when both scans are over.
constexpr UINT kPreviewDone = WM_APP + 1;
constexpr UINT kCopyEvents = WM_APP + 2;
constexpr UINT kCopyDone = WM_APP + 3;
constexpr UINT kConfirm = WM_APP + 4;  // answers ReplaceAnswer + 1; 0 means no answer
// Id of the 100 ms timer that shows scan progress.
constexpr UINT_PTR kStatusTimer = 1;
constexpr wchar_t kTitle[] = L"Zandor";

// Index i captions checkbox chkSync0 + i; box 0 is three-state, held indeterminate and disabled.
const wchar_t* const kBoxCaptions[7] = {L"Modified",        L"Created", L"Accessed",
                                        L"SubFolders",      L"Size",    L"Only non-existant",
                                        L"Only if existant"};

// Where each control sits at 96 DPI: left, top, width, height.
struct Place {
    int id;
    int x, y, w, h;
};
// Client size at 96 DPI; kPanelTop is the top of the shared bottom panel.
constexpr int kWidth = 720, kHeight = 480, kPanelTop = 356;
constexpr Place kPlaces[] = {
    {fSync::lblDir0, 8, 8, 348, 18},
    {fSync::lblDir1, 364, 8, 348, 18},
    {fSync::lstFiles0, 8, 28, 348, 290},
    {fSync::lstFiles1, 364, 28, 348, 290},
    {fSync::lblDirection1, 8, 328, 170, 20},
    {fSync::lblDirection0, 180, 322, 60, 30},
    {fSync::chkSync0 + 0, 8, kPanelTop, 96, 20},
    {fSync::chkSync0 + 1, 108, kPanelTop, 96, 20},
    {fSync::chkSync0 + 2, 208, kPanelTop, 96, 20},
    {fSync::chkSync0 + 3, 308, kPanelTop, 96, 20},
    {fSync::chkSync0 + 4, 8, kPanelTop + 24, 96, 20},
    {fSync::chkSync0 + 5, 108, kPanelTop + 24, 140, 20},
    {fSync::chkSync0 + 6, 252, kPanelTop + 24, 140, 20},
    {fSync::txtMatch, 470, kPanelTop, 120, 22},
    {fSync::chkConfirm, 420, kPanelTop + 26, 120, 20},
    {fSync::chkClrRO, 560, kPanelTop + 26, 120, 20},
    {fSync::cmdSync, 8, kPanelTop + 64, 100, 28},
    {fSync::cmdCopy, 116, kPanelTop + 64, 180, 28},
    {fSync::cmdRemove, 304, kPanelTop + 64, 130, 28},
    {fSync::lblFile0, 8, kPanelTop, 600, 18},
    {fSync::lblFile1, 8, kPanelTop + 22, 600, 18},
    {fSync::lblCount0, 616, kPanelTop, 96, 18},
    {fSync::lblCount1, 616, kPanelTop + 22, 96, 18},
    {fSync::lblMess, 8, kPanelTop + 44, 400, 18},
    {fSync::cmdCancel, 8, kPanelTop + 66, 100, 28},
};
// An id outside fSync's own ids, placed and shown with the options panel.
constexpr int kMatchLabel = 143;
constexpr Place kMatchLabelPlace = {kMatchLabel, 420, kPanelTop + 3, 48, 18};

// Hidden during a run; SetFormEnabled also enables and disables these, except chkSync0.
constexpr int kOptionsPanel[] = {fSync::chkSync0,     fSync::chkSync0 + 1, fSync::chkSync0 + 2,
                                 fSync::chkSync0 + 3, fSync::chkSync0 + 4, fSync::chkSync0 + 5,
                                 fSync::chkSync0 + 6, fSync::txtMatch,     kMatchLabel,
                                 fSync::chkConfirm,   fSync::chkClrRO,     fSync::cmdSync,
                                 fSync::cmdCopy,      fSync::cmdRemove};
// Shown only while a preview or copy runs.
constexpr int kProgressPanel[] = {fSync::lblFile0, fSync::lblFile1, fSync::lblCount0,
                                  fSync::lblCount1, fSync::cmdCancel};

std::wstring FilesText(int n) {
    // 1 gives "1 file could not be copied.", 3 gives "3 files could not be copied.".
    return std::to_wstring(n) + (n == 1 ? L" file" : L" files") + L" could not be copied.";
}

// Yes, Yes to All, No, Cancel as the shell asks before replacing a file.
sync::ReplaceAnswer AskReplace(HWND owner, const std::wstring& target) {
    using TaskDialogFn = HRESULT(WINAPI*)(const TASKDIALOGCONFIG*, int*, int*, BOOL*);
    const std::wstring text = L"The folder already contains a file named\n" + target +
                              L"\n\nWould you like to replace the existing file?";
    // TaskDialogIndirect is looked up at run time; when comctl32 is not loaded or lacks it, the
    // message box below is used.
    HMODULE comctl = GetModuleHandleW(L"comctl32.dll");
    auto taskDialog = comctl ? reinterpret_cast<TaskDialogFn>(reinterpret_cast<void*>(
                                   GetProcAddress(comctl, "TaskDialogIndirect")))
                             : nullptr;
    if (taskDialog) {
        const TASKDIALOG_BUTTON buttons[] = {
            {IDYES, L"Yes"}, {IDTRYAGAIN, L"Yes to All"}, {IDNO, L"No"}, {IDCANCEL, L"Cancel"}};
        TASKDIALOGCONFIG config{sizeof(config)};
        config.hwndParent = owner;
        config.pszWindowTitle = L"Confirm File Replace";
        config.pszContent = text.c_str();
        config.pButtons = buttons;
        config.cButtons = 4;
        // Lets Escape or the close button end the dialog; that result falls to Cancel.
        config.dwFlags = TDF_ALLOW_DIALOG_CANCELLATION;
        int pressed = 0;
        if (SUCCEEDED(taskDialog(&config, &pressed, nullptr, nullptr))) {
            if (pressed == IDYES) return sync::ReplaceAnswer::Yes;
            if (pressed == IDTRYAGAIN) return sync::ReplaceAnswer::YesToAll;
            if (pressed == IDNO) return sync::ReplaceAnswer::No;
            return sync::ReplaceAnswer::Cancel;
        }
    }
    // The fallback has no "Yes to All"; any answer but Yes or No counts as Cancel.
    switch (MessageBoxW(owner, text.c_str(), L"Confirm File Replace",
                        MB_YESNOCANCEL | MB_ICONQUESTION)) {
        case IDYES: return sync::ReplaceAnswer::Yes;
        case IDNO: return sync::ReplaceAnswer::No;
        default: return sync::ReplaceAnswer::Cancel;
    }
}

// True when `font` draws both characters (a symbol font answers for them in U+F000..F0FF too).
bool DrawsGlyphs(HFONT font, const wchar_t* chars) {
    // Glyph lookups are made on a screen DC with the font selected, which is put back afterwards.
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    bool all = true;
    for (const wchar_t* c = chars; *c && all; ++c) {
        WORD index[2] = {};
        // Each character is checked as itself and at 0xF000 | itself, e.g. 0xC5 and 0xF0C5; it is
        // missing only when both indices come back 0xFFFF.
        const wchar_t both[2] = {*c, static_cast<wchar_t>(0xF000 | *c)};
        if (GetGlyphIndicesW(dc, both, 2, index, GGI_MARK_NONEXISTING_GLYPHS) == GDI_ERROR ||
            (index[0] == 0xFFFF && index[1] == 0xFFFF))
            all = false;
    }
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return all;
}

}  // namespace

// The direction text in Wingdings, where 0xC6 and 0xC5 are the right and left arrows; where that
// font lacks them (Wine's), Marlett's arrows. The label's text stays the direction text.
void fSync::DrawDirection(const DRAWITEMSTRUCT& item) {
    const std::wstring text = GetWindowTextString(item.hwndItem);
    HDC dc = item.hDC;
    RECT r = item.rcItem;
    FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(IsWindowEnabled(item.hwndItem) ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    HGDIOBJ old = SelectObject(dc, hasWingdings_ ? wingdings_.get() : arrowFont_.get());
    // One cell per character, so that a lone arrow keeps its side; blanks are left empty.
    const int n = std::max<int>(1, static_cast<int>(text.size()));
    // E.g. a 60-px label with three characters gets 20-px cells.
    const int cell = (r.right - r.left) / n;
    for (int i = 0; i < static_cast<int>(text.size()); ++i) {
        wchar_t c = text[static_cast<size_t>(i)];
        if (c == L' ') continue;
        // In Marlett 0xC6 becomes '4' and 0xC5 '3'; other characters are drawn unchanged.
        if (!hasWingdings_) c = c == 0xC6 ? L'4' : c == 0xC5 ? L'3' : c;
        RECT box{r.left + i * cell, r.top, r.left + (i + 1) * cell, r.bottom};
        DrawTextW(dc, &c, 1, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    SelectObject(dc, old);
}

fSync::fSync(SyncLaunch launch) : launch_(std::move(launch)) {
    // Roots are normalised once; Preview does nothing when either is empty.
    roots_[0] = sync::NormaliseRoot(launch_.leftRoot);
    roots_[1] = sync::NormaliseRoot(launch_.rightRoot);
}

fSync::~fSync() {
    // Destroyed here, while the whole object still answers: the settings are written.
    if (hwnd() && IsWindow(hwnd())) DestroyWindow(hwnd());
    // WM_DESTROY has usually joined the worker already; this covers a form whose window never
    // existed.
    StopWorker();
}

bool fSync::Create(HWND owner) {
    HDC screen = GetDC(nullptr);
    // Without a screen DC the layout stays at 96 DPI.
    dpi_ = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
    if (screen) ReleaseDC(nullptr, screen);
    // The client area scales with the DPI, e.g. 1080x720 at 144 DPI; AdjustWindowRectEx adds the
    // frame.
    RECT r{0, 0, MulDiv(kWidth, dpi_, 96), MulDiv(kHeight, dpi_, 96)};
    const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
    AdjustWindowRectEx(&r, style, FALSE, WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT);
    RECT o{};
    if (owner) GetWindowRect(owner, &o);
    const int w = r.right - r.left, h = r.bottom - r.top;
    // Centred over the owner's rectangle but never above or left of 0; with no owner the system
    // places it.
    const int x = owner ? std::max<int>(0, (o.left + o.right - w) / 2) : CW_USEDEFAULT;
    const int y = owner ? std::max<int>(0, (o.top + o.bottom - h) / 2) : CW_USEDEFAULT;
    if (!CreateWin(L"ZandorSync", WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT, L"Syncronize", style,
                   x, y, w, h, owner, nullptr, CS_DBLCLKS,
                   reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)))
        return false;
    // The form is shown here; ShowSync's loop keeps it modal.
    ShowWindow(hwnd(), SW_SHOW);
    SetFocus(Control(cmdSync));
    UpdateWindow(hwnd());
    return true;
}

// Runs from WM_CREATE inside CreateWin, after Create has set dpi_.
void fSync::OnCreate() {
    NONCLIENTMETRICSW metrics{sizeof(metrics)};
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
    font_.reset(CreateFontIndirectW(&metrics.lfMessageFont));
    // Marlett at 16 px and Wingdings at 20 px at 96 DPI, both scaled with dpi_.
    arrowFont_.reset(CreateFontW(-MulDiv(16, dpi_, 96), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                                 SYMBOL_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                 DEFAULT_QUALITY, DEFAULT_PITCH, L"Marlett"));
    wingdings_.reset(CreateFontW(-MulDiv(20, dpi_, 96), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                                 SYMBOL_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                 DEFAULT_QUALITY, DEFAULT_PITCH, L"Wingdings"));
    // Chooses the font DrawDirection uses.
    hasWingdings_ = wingdings_ && DrawsGlyphs(wingdings_.get(), L"\u00C5\u00C6");
    listFore_ = ResolveColour(launch_.listFore);
    listBack_ = ResolveColour(launch_.listBack);
    // Returned for WM_CTLCOLORLISTBOX so both lists use the launch colours.
    listBrush_.reset(CreateSolidBrush(listBack_));

    HINSTANCE inst = GetModuleHandleW(nullptr);
    // Children are made at zero size; Layout gives them their places.
    auto make = [&](int id, const wchar_t* cls, const wchar_t* text, DWORD style, DWORD ex = 0) {
        HWND c = CreateWindowExW(ex, cls, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, hwnd(),
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), inst, nullptr);
        SendMessageW(c, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
        return c;
    };
    make(lblDir0, L"STATIC", roots_[0].c_str(), SS_PATHELLIPSIS | SS_NOPREFIX);
    make(lblDir1, L"STATIC", roots_[1].c_str(), SS_PATHELLIPSIS | SS_NOPREFIX);
    const DWORD listStyle = WS_TABSTOP | WS_VSCROLL | WS_HSCROLL | LBS_EXTENDEDSEL |
                            LBS_NOINTEGRALHEIGHT | LBS_HASSTRINGS | LBS_NOTIFY;
    make(lstFiles0, L"LISTBOX", L"", listStyle, WS_EX_CLIENTEDGE);
    make(lstFiles1, L"LISTBOX", L"", listStyle, WS_EX_CLIENTEDGE);
    make(lblDirection1, L"STATIC", L"Direction (click to change) :", SS_NOTIFY | SS_RIGHT);
    // SS_OWNERDRAW sends WM_DRAWITEM to the form, which draws the direction text as arrows.
    make(lblDirection0, L"STATIC", sync::kLeftToRight.c_str(), SS_NOTIFY | SS_OWNERDRAW);
    for (int i = 0; i < 7; ++i)
        make(chkSync0 + i, L"BUTTON", kBoxCaptions[i],
             WS_TABSTOP | (i == 0 ? BS_AUTO3STATE : BS_AUTOCHECKBOX));
    make(kMatchLabel, L"STATIC", L"Match :", SS_RIGHT);
    make(txtMatch, L"EDIT", L"*", WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE);
    make(chkConfirm, L"BUTTON", L"Confirmations", WS_TABSTOP | BS_AUTOCHECKBOX);
    make(chkClrRO, L"BUTTON", L"Clr ReadOnly", WS_TABSTOP | BS_AUTOCHECKBOX);
    make(cmdSync, L"BUTTON", L"Preview", WS_TABSTOP | BS_DEFPUSHBUTTON);
    make(cmdCopy, L"BUTTON", L"Sync Selected Files Now", WS_TABSTOP);
    make(cmdRemove, L"BUTTON", L"Remove Selected", WS_TABSTOP);
    make(lblFile0, L"STATIC", L"", SS_PATHELLIPSIS | SS_NOPREFIX);
    make(lblFile1, L"STATIC", L"", SS_PATHELLIPSIS | SS_NOPREFIX);
    make(lblCount0, L"STATIC", L"0", SS_RIGHT);
    make(lblCount1, L"STATIC", L"0", SS_RIGHT);
    make(lblMess, L"STATIC", L"Processing Request Please Wait..", 0);
    make(cmdCancel, L"BUTTON", L"Cancel", WS_TABSTOP);
    // The wait message appears only while Preview prepares.
    ShowWindow(Control(lblMess), SW_HIDE);
    Layout();

    // Load: options in front, no usable preview, then the kept settings.
    ShowOptionsPanel(true);
    // Nothing to copy until a preview completes.
    EnableWindow(Control(cmdCopy), FALSE);
    SendMessageW(Control(chkSync0), BM_SETCHECK, BST_INDETERMINATE, 0);
    EnableWindow(Control(chkSync0), FALSE);
    // The match pattern is limited to 260 characters.
    SendMessageW(Control(txtMatch), EM_SETLIMITTEXT, 260, 0);
    if (launch_.readSetting) ApplySettings(sync::ReadSyncSettings(launch_.readSetting));
}

void fSync::Layout() {
    auto px = [&](int v) { return MulDiv(v, dpi_, 96); };
    for (const Place& p : kPlaces)
        MoveWindow(Control(p.id), px(p.x), px(p.y), px(p.w), px(p.h), FALSE);
    const Place& m = kMatchLabelPlace;
    MoveWindow(Control(m.id), px(m.x), px(m.y), px(m.w), px(m.h), FALSE);
}

void fSync::ApplySettings(const sync::SyncSettings& s) {
    // Box 0 is never read from settings; it stays indeterminate.
    SetText(lblDirection0, s.direction);
    SendMessageW(Control(chkConfirm), BM_SETCHECK, s.confirm ? BST_CHECKED : BST_UNCHECKED, 0);
    SendMessageW(Control(chkClrRO), BM_SETCHECK, s.clearReadOnly ? BST_CHECKED : BST_UNCHECKED, 0);
    SetText(txtMatch, s.match);
    for (int i = 1; i < 7; ++i)
        SendMessageW(Control(chkSync0 + i), BM_SETCHECK, s.boxes[i] ? BST_CHECKED : BST_UNCHECKED,
                     0);
    // Any earlier preview no longer matches the options, so the lists are emptied.
    EmptyLists();
}

sync::SyncSettings fSync::CurrentSettings() const {
    sync::SyncSettings s;
    s.direction = GetWindowTextString(Control(lblDirection0));
    s.confirm = Checked(chkConfirm) ? 1 : 0;
    s.clearReadOnly = Checked(chkClrRO) ? 1 : 0;
    s.match = GetWindowTextString(Control(txtMatch));
    // Always stored as 2, the indeterminate state box 0 is held in.
    s.boxes[0] = 2;
    for (int i = 1; i < 7; ++i) s.boxes[i] = Checked(chkSync0 + i) ? 1 : 0;
    return s;
}

LRESULT fSync::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_CREATE: OnCreate(); return 0;
        case WM_COMMAND: OnCommand(LOWORD(wp), HIWORD(wp)); return 0;
        case WM_DRAWITEM:
            // For WM_DRAWITEM wp is the control id.
            if (wp == lblDirection0) {
                DrawDirection(*reinterpret_cast<const DRAWITEMSTRUCT*>(lp));
                return TRUE;
            }
            break;
        case WM_CTLCOLORLISTBOX:
            SetTextColor(reinterpret_cast<HDC>(wp), listFore_);
            SetBkColor(reinterpret_cast<HDC>(wp), listBack_);
            return reinterpret_cast<LRESULT>(listBrush_.get());
        case WM_TIMER:
            if (wp == kStatusTimer) {
                // Reads what the worker wrote under the same lock.
                std::lock_guard lock(mutex_);
                for (int side = 0; side < 2; ++side) {
                    SetText(lblFile0 + side, status_[side]);
                    SetText(lblCount0 + side, std::to_wstring(found_[side]));
                }
            }
            return 0;
        case kPreviewDone: OnPreviewDone(); return 0;
        case kCopyEvents: OnCopyEvents(); return 0;
        case kCopyDone: OnCopyDone(); return 0;
        // lp points at a string on the worker's stack; it stays valid because SendMessage blocks
        // the worker until this returns.
        case kConfirm: return OnConfirm(*reinterpret_cast<const std::wstring*>(lp));
        case WM_CLOSE:
            // A run ends first: its files are never left half-done.
            if (Busy()) {
                // OnPreviewDone or OnCopyDone posts WM_CLOSE again once the run has stopped.
                closeWhenDone_ = true;
                cancel_ = true;
                return 0;
            }
            // The owner is enabled before destruction so that activation can go back to it.
            if (HWND owner = GetWindow(hwnd(), GW_OWNER)) EnableWindow(owner, TRUE);
            DestroyWindow(hwnd());
            return 0;
        case WM_DESTROY:
            KillTimer(hwnd(), kStatusTimer);
            // The worker is joined before the settings are read from the controls and written.
            StopWorker();
            if (launch_.writeSetting)
                sync::WriteSyncSettings(CurrentSettings(), launch_.writeSetting);
            return 0;
    }
    return Default(msg, wp, lp);
}

void fSync::OnCommand(int id, int code) {
    // Any option change empties the preview; boxes 5 and 6 exclude each other, so ticking "Only
    // non-existant" unticks "Only if existant".
    if (id >= chkSync0 && id <= chkSync0 + 6 && code == BN_CLICKED) {
        EmptyLists();
        if ((id == chkSync0 + 5 || id == chkSync0 + 6) && Checked(id))
            SendMessageW(Control(id == chkSync0 + 5 ? chkSync0 + 6 : chkSync0 + 5), BM_SETCHECK,
                         BST_UNCHECKED, 0);
        return;
    }
    switch (id) {
        case lblDirection0:
        case lblDirection1:
            // Either label steps the direction, but not while the form is disabled for a run.
            if (code == STN_CLICKED && IsWindowEnabled(Control(lblDirection0))) {
                EmptyLists();
                SetText(lblDirection0,
                        sync::NextDirection(GetWindowTextString(Control(lblDirection0))));
            }
            break;
        case txtMatch:
            if (code == EN_CHANGE) EmptyLists();
            break;
        case cmdSync:
            // Each run button is ignored while a worker runs.
            if (code == BN_CLICKED && !Busy()) Preview();
            break;
        case cmdCopy:
            if (code == BN_CLICKED && !Busy()) CopyRun();
            break;
        case cmdRemove:
            if (code == BN_CLICKED && !Busy()) RemoveSelected();
            break;
        case cmdCancel:
        case IDCANCEL:
            // IDCANCEL comes from Escape through IsDialogMessageW in ShowSync.
            if (code == BN_CLICKED) CancelClicked();
            break;
    }
}

bool fSync::Checked(int id) const {
    // Any state but unchecked counts, so the indeterminate box 0 reads as checked.
    return SendMessageW(Control(id), BM_GETCHECK, 0, 0) != BST_UNCHECKED;
}

void fSync::SetText(int id, const std::wstring& text) {
    HWND c = Control(id);
    // Unchanged text is not rewritten, so the status timer causes no flicker.
    if (GetWindowTextString(c) == text) return;
    SetWindowTextW(c, text.c_str());
    if (id == lblDirection0) InvalidateRect(c, nullptr, TRUE);  // drawn by the form
}

void fSync::SetCount(int side, size_t n) { SetText(lblCount0 + side, std::to_wstring(n)); }

void fSync::EmptyLists() {
    for (int side = 0; side < 2; ++side) {
        entries_[side].clear();
        SendMessageW(Control(lstFiles0 + side), LB_RESETCONTENT, 0, 0);
    }
    EnableWindow(Control(cmdCopy), FALSE);
}

void fSync::FillList(int side) {
    HWND list = Control(lstFiles0 + side);
    const auto& items = entries_[side];
    // Redraw stays off while the strings go in, and is turned back on with a full invalidate at
    // the end.
    SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    SendMessageW(list, LB_RESETCONTENT, 0, 0);
    size_t chars = 0;
    for (const auto& e : items) chars += e.size() + 1;
    // Preallocates room: e.g. entries "a" and "bc" give 2 items and 5 characters, 10 bytes.
    SendMessageW(list, LB_INITSTORAGE, items.size(), chars * sizeof(wchar_t));
    int widest = 0;
    HDC dc = GetDC(list);
    HGDIOBJ old = SelectObject(dc, font_.get());
    size_t longest = 0;
    for (const auto& e : items) {
        SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(e.c_str()));
        longest = std::max(longest, e.size());
    }
    // The horizontal extent from the longest texts only: measuring every line costs too much.
    for (const auto& e : items) {
        // Only entries within 8 characters of the longest are measured: with a longest of 50, an
        // entry of 41 is skipped and one of 42 is measured.
        if (e.size() + 8 < longest) continue;
        SIZE sz{};
        GetTextExtentPoint32W(dc, e.c_str(), static_cast<int>(e.size()), &sz);
        widest = std::max<int>(widest, sz.cx);
    }
    SelectObject(dc, old);
    ReleaseDC(list, dc);
    // 8 px of margin beyond the widest measured text.
    SendMessageW(list, LB_SETHORIZONTALEXTENT, widest + 8, 0);
    SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, nullptr, TRUE);
}

void fSync::ShowOptionsPanel(bool options) {
    for (int id : kOptionsPanel) ShowWindow(Control(id), options ? SW_SHOW : SW_HIDE);
    for (int id : kProgressPanel) ShowWindow(Control(id), options ? SW_HIDE : SW_SHOW);
}

void fSync::SetFormEnabled(bool enabled) {
    for (int id : kOptionsPanel) {
        // chkSync0 is never enabled.
        if (id != chkSync0) EnableWindow(Control(id), enabled);
    }
    for (int id : {lstFiles0, lstFiles1, lblDirection0, lblDirection1})
        EnableWindow(Control(id), enabled);
}

int fSync::Message(const std::wstring& text, UINT type) {
    // A launch hook, when given, answers instead of a message box.
    if (launch_.message) return launch_.message(text, type);
    return MessageBoxW(hwnd(), text.c_str(), kTitle, type);
}

void fSync::StopWorker() {
    if (!worker_.joinable()) return;
    cancel_ = true;
    // The worker may be waiting on a question sent to this window: answer sent messages.
    while (!workerDone_.load()) {
        // Waits up to 20 ms for sent messages; PeekMessageW with PM_QS_SENDMESSAGE dispatches
        // them, so a worker blocked in SendMessage gets its answer and can finish.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_SENDMESSAGE);
        MSG m;
        PeekMessageW(&m, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
    // workerDone_ was set just before the worker's last post, so this join returns promptly.
    worker_.join();
}

void fSync::Preview() {
    sync::ScanOptions options;
    // Modified dates are always compared.
    options.modified = true;
    options.created = Checked(chkSync0 + 1);
    options.accessed = Checked(chkSync0 + 2);
    options.subFolders = Checked(chkSync0 + 3);
    options.size = Checked(chkSync0 + 4);
    // The two exclusive boxes pick one scan mode.
    options.mode = sync::ScanModeOf(Checked(chkSync0 + 5), Checked(chkSync0 + 6));
    options.pattern = GetWindowTextString(Control(txtMatch));
    options.limit = launch_.limit;

    for (int side = 0; side < 2; ++side) {
        ShowWindow(Control(lstFiles0 + side), SW_HIDE);
        SetCount(side, 0);
    }
    EmptyLists();
    ShowOptionsPanel(false);
    ShowWindow(Control(lblMess), SW_SHOW);
    // With an empty root the panels are restored and no worker starts.
    if (roots_[0].empty() || roots_[1].empty()) {
        ShowWindow(Control(lblMess), SW_HIDE);
        for (int side = 0; side < 2; ++side) ShowWindow(Control(lstFiles0 + side), SW_SHOW);
        ShowOptionsPanel(true);
        return;
    }
    SetFormEnabled(false);
    SetFocus(Control(cmdCancel));
    {
        // Shared progress and results are reset under the lock before the thread exists.
        std::lock_guard lock(mutex_);
        for (int side = 0; side < 2; ++side) {
            status_[side].clear();
            found_[side] = 0;
            results_[side] = {};
            scanned_[side] = false;
        }
    }
    cancel_ = false;
    workerDone_ = false;
    SetTimer(hwnd(), kStatusTimer, 100, nullptr);
    // Direction and options go by value, so the worker never reads controls.
    worker_ = std::thread(&fSync::PreviewWork, this, GetWindowTextString(Control(lblDirection0)),
                          std::move(options));
}

void fSync::PreviewWork(std::wstring direction, sync::ScanOptions options) {
    sync::WinDirectoryLister lister;
    // Scans one side against the other; progress callbacks only touch mutex-guarded fields.
    auto scan = [&](int side) {
        sync::ScanProgress progress;
        progress.showFile = [&](const std::wstring& text) {
            std::lock_guard lock(mutex_);
            status_[side] = text;
        };
        progress.appendEntries = [&](const std::vector<std::wstring>& entries) {
            std::lock_guard lock(mutex_);
            found_[side] += entries.size();
        };
        sync::ScanResult r =
            sync::ScanSide(lister, roots_[side], roots_[1 - side], options, progress, &cancel_);
        std::lock_guard lock(mutex_);
        status_[side].clear();
        results_[side] = std::move(r);
        scanned_[side] = true;
        // True only on a complete scan, so in the two-way case the right side is scanned only
        // after the left completes.
        return results_[side].end == sync::ScanEnd::Complete;
    };
    if (direction == sync::kLeftToRight)
        scan(0);
    else if (direction == sync::kRightToLeft)
        scan(1);
    else if (scan(0))
        scan(1);
    // Set before the post so that StopWorker's wait loop ends.
    workerDone_ = true;
    PostMessageW(hwnd(), kPreviewDone, 0, 0);
}

void fSync::OnPreviewDone() {
    // The message can arrive after StopWorker has joined the thread; then nothing is left to do.
    if (!worker_.joinable()) return;
    worker_.join();
    KillTimer(hwnd(), kStatusTimer);
    bool aborted = false;
    bool overflow = false;
    for (int side = 0; side < 2; ++side) {
        SetText(lblFile0 + side, L"");
        // An unscanned side keeps the empty list EmptyLists left.
        if (!scanned_[side]) continue;
        const sync::ScanResult& r = results_[side];
        if (r.end == sync::ScanEnd::Overflow) overflow = true;
        if (r.end != sync::ScanEnd::Complete) aborted = true;
        entries_[side] = std::move(results_[side].entries);
    }
    // No message box when the form is closing.
    if (overflow && !closeWhenDone_) Message(L"Number of possible finds exceeds 32000", MB_OK);
    // A cancelled or overflowing preview leaves nothing to copy.
    if (overflow || cancel_) {
        aborted = true;
        for (auto& e : entries_) e.clear();
    }
    for (int side = 0; side < 2; ++side) {
        FillList(side);
        SetCount(side, entries_[side].size());
    }
    // Reset so the next run starts uncancelled.
    cancel_ = false;
    ShowWindow(Control(lblMess), SW_HIDE);
    for (int side = 0; side < 2; ++side) ShowWindow(Control(lstFiles0 + side), SW_SHOW);
    ShowOptionsPanel(true);
    SetFormEnabled(true);
    // Copy is allowed only after a complete, uncancelled preview.
    EnableWindow(Control(cmdCopy), !aborted);
    SetFocus(Control(cmdSync));
    // A close deferred by WM_CLOSE during the run happens now.
    if (closeWhenDone_) PostMessageW(hwnd(), WM_CLOSE, 0, 0);
}

void fSync::CopyRun() {
    const bool confirm = Checked(chkConfirm);
    const bool clearReadOnly = Checked(chkClrRO);
    // Lists and direction stay locked until OnCopyDone.
    for (int id : {lblDirection0, lblDirection1, lstFiles0, lstFiles1})
        EnableWindow(Control(id), FALSE);
    for (int side = 0; side < 2; ++side) {
        SetCount(side, entries_[side].size());
        // Index -1 deselects every line.
        SendMessageW(Control(lstFiles0 + side), LB_SETSEL, FALSE, -1);
        // position_ is the row of each side's current entry as OnCopyEvents consumes events.
        position_[side] = 0;
    }
    failed_ = 0;
    ShowOptionsPanel(false);
    ShowWindow(Control(lblMess), SW_HIDE);
    SetFocus(Control(cmdCancel));
    RedrawWindow(hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    copying_ = true;
    cancel_ = false;
    workerDone_ = false;
    {
        std::lock_guard lock(mutex_);
        events_.clear();
    }
    // The worker gets copies because the UI thread edits entries_ as events arrive.
    std::vector<std::wstring> lists[2] = {entries_[0], entries_[1]};
    worker_ = std::thread([this, lists, confirm, clearReadOnly]() mutable {
        CopyWork(lists, confirm, clearReadOnly);
    });
}

void fSync::CopyWork(std::vector<std::wstring> lists[2], bool confirm, bool clearReadOnly) {
    bool yesToAll = false;
    sync::ConfirmReplace ask = [&](const std::wstring& target) {
        // After "Yes to All" the worker answers Yes itself without asking again.
        if (yesToAll) return sync::ReplaceAnswer::Yes;
        LRESULT answer = SendMessageW(hwnd(), kConfirm, 0, reinterpret_cast<LPARAM>(&target));
        if (answer == 0) return sync::ReplaceAnswer::Cancel;
        // Undoes the +1 that OnConfirm adds.
        auto a = static_cast<sync::ReplaceAnswer>(answer - 1);
        if (a == sync::ReplaceAnswer::YesToAll) yesToAll = true;
        return a;
    };
    auto post = [&](CopyEvent e) {
        {
            std::lock_guard lock(mutex_);
            events_.push_back(e);
        }
        PostMessageW(hwnd(), kCopyEvents, 0, 0);
    };
    // Left entries are copied to the right root first, then right entries to the left.
    for (int s = 0; s < 2 && !cancel_; ++s) {
        const int t = 1 - s;
        for (const std::wstring& entry : lists[s]) {
            if (cancel_) break;
            // A start event first, so the UI selects the row being copied.
            post({s, true, sync::CopyOutcome::Copied});
            sync::CopyRequest request{sync::JoinEntry(roots_[s], entry),
                                      sync::JoinEntry(roots_[t], entry),
                                      sync::EntryFolder(roots_[t], entry), clearReadOnly};
            sync::CopyOutcome outcome =
                sync::CopyEntry(request, cancel_, confirm ? ask : sync::ConfirmReplace());
            // A cancelled entry stops the remaining ones on both sides.
            if (outcome == sync::CopyOutcome::Cancelled) cancel_ = true;
            post({s, false, outcome});
        }
    }
    workerDone_ = true;
    PostMessageW(hwnd(), kCopyDone, 0, 0);
}

LRESULT fSync::OnConfirm(const std::wstring& target) {
    sync::ReplaceAnswer a =
        launch_.askReplace ? launch_.askReplace(target) : AskReplace(hwnd(), target);
    // The +1 keeps 0 free to mean no answer.
    return static_cast<LRESULT>(a) + 1;
}

void fSync::OnCopyEvents() {
    std::deque<CopyEvent> events;
    {
        std::lock_guard lock(mutex_);
        // Swapping drains the whole queue under a single lock.
        events.swap(events_);
    }
    for (const CopyEvent& e : events) {
        HWND list = Control(lstFiles0 + e.side);
        auto& items = entries_[e.side];
        size_t& at = position_[e.side];
        // Events past the list's end are ignored.
        if (at >= items.size()) continue;
        if (e.started) {
            // Only the entry before can still be selected (it failed); deselecting every line
            // per entry would cost the whole list each time.
            if (at > 0) SendMessageW(list, LB_SETSEL, FALSE, static_cast<LPARAM>(at - 1));
            SendMessageW(list, LB_SETSEL, TRUE, static_cast<LPARAM>(at));
            SetText(lblFile0 + e.side, items[at]);
            continue;
        }
        switch (e.outcome) {
            case sync::CopyOutcome::Copied:
            case sync::CopyOutcome::TargetNewer:
            case sync::CopyOutcome::Declined:
                // A finished row is removed, so position stays and now names the next entry;
                // Failed and Cancelled rows stay and position steps past them.
                items.erase(items.begin() + static_cast<std::ptrdiff_t>(at));
                SendMessageW(list, LB_DELETESTRING, at, 0);
                break;
            case sync::CopyOutcome::Failed:
                ++failed_;
                ++at;
                break;
            case sync::CopyOutcome::Cancelled: ++at; break;
        }
        // The count shows rows not yet done: with 10 rows left and 2 failed ones behind position,
        // it shows 8.
        SetCount(e.side, items.size() - std::min(items.size(), at));
    }
    UpdateWindow(hwnd());
}

void fSync::OnCopyDone() {
    if (!worker_.joinable()) return;
    // Drains events still queued before the join; later kCopyEvents messages find an empty queue.
    OnCopyEvents();
    worker_.join();
    copying_ = false;
    cancel_ = false;
    for (int side = 0; side < 2; ++side) {
        SetText(lblFile0 + side, L"");
        SendMessageW(Control(lstFiles0 + side), LB_SETSEL, FALSE, -1);
        SetCount(side, entries_[side].size());
    }
    ShowOptionsPanel(true);
    // Copy stays disabled until a new preview.
    EnableWindow(Control(cmdCopy), FALSE);
    for (int id : {lblDirection0, lblDirection1, lstFiles0, lstFiles1})
        EnableWindow(Control(id), TRUE);
    SetFocus(Control(cmdSync));
    // What is still listed was not copied; say so rather than look like success.
    if (failed_ > 0 && !closeWhenDone_) Message(FilesText(failed_), MB_OK | MB_ICONWARNING);
    if (closeWhenDone_) PostMessageW(hwnd(), WM_CLOSE, 0, 0);
}

void fSync::CancelClicked() {
    if (Busy()) {
        // During a run this only requests a stop; otherwise it empties the lists.
        cancel_ = true;
        return;
    }
    EmptyLists();
}

void fSync::RemoveSelected() {
    for (int side = 0; side < 2; ++side) {
        HWND list = Control(lstFiles0 + side);
        const int count = static_cast<int>(SendMessageW(list, LB_GETSELCOUNT, 0, 0));
        if (count <= 0) continue;
        // Indices come from the list box and are bounded by entries_, so a stray index is ignored.
        std::vector<int> selected(static_cast<size_t>(count));
        SendMessageW(list, LB_GETSELITEMS, count, reinterpret_cast<LPARAM>(selected.data()));
        std::vector<char> drop(entries_[side].size(), 0);
        for (int i : selected) {
            if (i >= 0 && static_cast<size_t>(i) < drop.size()) drop[static_cast<size_t>(i)] = 1;
        }
        std::vector<std::wstring> kept;
        kept.reserve(entries_[side].size());
        for (size_t i = 0; i < entries_[side].size(); ++i)
            if (!drop[i]) kept.push_back(std::move(entries_[side][i]));
        entries_[side] = std::move(kept);
        FillList(side);
        SetCount(side, entries_[side].size());
    }
}

void ShowSync(HWND owner, const SyncLaunch& launch) {
    // The form runs its own loop; the owner is disabled before Create and re-enabled if Create
    // fails.
    fSync form(launch);
    if (owner) EnableWindow(owner, FALSE);
    if (!form.Create(owner)) {
        if (owner) EnableWindow(owner, TRUE);
        return;
    }
    HWND window = form.hwnd();
    MSG msg;
    while (IsWindow(window)) {
        BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        if (got == 0) {
            // WM_QUIT is posted again so that the outer loop also ends.
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (got < 0) break;
        // Gives the form tab, Enter and Escape handling.
        if (IsDialogMessageW(window, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    if (owner) {
        // The owner is enabled and activated again after the window is gone.
        EnableWindow(owner, TRUE);
        SetActiveWindow(owner);
    }
}

}  // namespace zandor
