#include "viewer/ViewerPane_win.h"

#include <commctrl.h>
#include <richedit.h>

#include <algorithm>
#include <chrono>
#include <utility>

#include "base/Screen_win.h"
#include "base/Twips.h"
#include "base/Window_win.h"
#include "viewer/CleanAscii.h"
#include "viewer/ViewerChoice.h"

namespace zandor {

namespace {

constexpr long kParkedLeft = -20000;         // twips; other code tests this position
constexpr UINT_PTR kViewTimer = 0x5646;      // tmrFV
constexpr UINT_PTR kMediaTimer = 0x4D4D;     // the multimedia control's status updates
constexpr UINT_PTR kTextLoadTimer = 0x544C;  // the rest of a long text goes into the box
constexpr UINT kViewDelayMs = 300;
constexpr UINT kMediaUpdateMs = 1000;
constexpr int kTextId = 201, kPictureId = 202, kGifId = 203, kMediaId = 204, kLcdId = 205,
              kControlId = 206, kSaverId = 207, kOleId = 208, kVBarId = 209, kHBarId = 210;
constexpr int kPrevId = 301, kPlayId = 302, kStopId = 303;
constexpr long kLcdWidth = 1200, kLcdHeight = 420;  // twips
constexpr int kOleScrollMax = 32767, kOleLargeChange = 4000, kOleSmallChange = 200;
constexpr size_t kReadChunk = 1 << 20;
// RichEdit lays out every line it is given before it returns (under Wine that costs far more than
// reading the file), so a long text goes in a piece at a time: the first screen at once, in pieces
// of a few lines until they reach the bottom of the pane, the rest from the message loop in larger
// pieces, each tick for a bounded time.
constexpr size_t kFirstScreenLines = 20;
constexpr size_t kPieceChars = 8192;
constexpr auto kTickBudget = std::chrono::milliseconds(100);

const wchar_t kMediaControlClass[] = L"ZandorMediaControl";

std::wstring ErrorText(DWORD error) {
    wchar_t* buffer = nullptr;
    const DWORD n = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::wstring text = n && buffer ? std::wstring(buffer, n) : std::wstring();
    if (buffer) LocalFree(buffer);
    while (!text.empty() && (text.back() == L'\r' || text.back() == L'\n' || text.back() == L' '))
        text.pop_back();
    if (text.empty()) text = L"Error " + std::to_wstring(error);
    return text;
}

HMODULE LoadRichEdit() {
    static HMODULE module = LoadLibraryW(L"msftedit.dll");
    return module;
}

// The media control's three buttons hand their clicks to the pane.
LRESULT CALLBACK MediaControlProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_COMMAND: return SendMessageW(GetParent(hwnd), msg, wp, lp);
        case WM_SIZE: {
            const int w = LOWORD(lp), h = HIWORD(lp);
            int i = 0;
            for (int id : {kPrevId, kPlayId, kStopId}) {
                MoveWindow(GetDlgItem(hwnd, id), i * w / 3, 0, w / 3, h, TRUE);
                ++i;
            }
            return 0;
        }
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
}

void RegisterMediaControlClass() {
    RegisterWindowClass(kMediaControlClass, MediaControlProc, 0, GetSysColorBrush(COLOR_BTNFACE));
}

struct StreamSource {
    const char* data;
    size_t size;
    size_t at = 0;
};

DWORD CALLBACK StreamFromMemory(DWORD_PTR cookie, LPBYTE buffer, LONG wanted, LONG* got) {
    auto* source = reinterpret_cast<StreamSource*>(cookie);
    const size_t n = std::min(static_cast<size_t>(wanted), source->size - source->at);
    std::copy_n(source->data + source->at, n, buffer);
    source->at += n;
    *got = static_cast<LONG>(n);
    return 0;
}

DWORD CALLBACK StreamFromFile(DWORD_PTR cookie, LPBYTE buffer, LONG wanted, LONG* got) {
    DWORD read = 0;
    if (!ReadFile(reinterpret_cast<HANDLE>(cookie), buffer, static_cast<DWORD>(wanted), &read,
                  nullptr))
        return 1;
    *got = static_cast<LONG>(read);
    return 0;
}

std::wstring FromCodePage(const std::string& bytes) {
    // One pass: no code page makes more UTF-16 units than bytes.
    std::wstring text(bytes.size(), L'\0');
    const int n = bytes.empty()
                      ? 0
                      : MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()),
                                            text.data(), static_cast<int>(text.size()));
    text.resize(static_cast<size_t>(n));
    return text;
}

std::string ToCodePage(const std::wstring& text) {
    if (text.empty()) return {};
    const int n = WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()),
                                      nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), bytes.data(), n,
                        nullptr, nullptr);
    return bytes;
}

bool WriteAll(HANDLE file, const std::string& bytes) {
    size_t at = 0;
    while (at < bytes.size()) {
        const DWORD n = static_cast<DWORD>(std::min<size_t>(bytes.size() - at, kReadChunk));
        DWORD written = 0;
        if (!WriteFile(file, bytes.data() + at, n, &written, nullptr) || written != n) return false;
        at += n;
    }
    return true;
}

LRESULT TextLength(HWND box) {
    GETTEXTLENGTHEX length{GTL_DEFAULT, 1200};
    return SendMessageW(box, EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&length), 0);
}

// A box whose redraw was off repaints nothing by itself when it comes back on, not even its
// scroll bars, which follow the text that went in meanwhile.
void RedrawScrollBars(HWND box) {
    RECT window{}, client{};
    GetWindowRect(box, &window);
    MapWindowPoints(nullptr, box, reinterpret_cast<POINT*>(&window), 2);
    GetClientRect(box, &client);
    UniqueRgn frame(CreateRectRgnIndirect(&window));
    UniqueRgn inside(CreateRectRgnIndirect(&client));
    CombineRgn(frame.get(), frame.get(), inside.get(), RGN_DIFF);
    RedrawWindow(box, nullptr, frame.get(), RDW_FRAME | RDW_INVALIDATE);
}

// The rich text shown before the first view.
const char kStartText[] =
    "{\\rtf1\\ansi{\\fonttbl{\\f0\\fmodern Terminal;}}\\f0\\fs12 File Viewer}";

}  // namespace

ViewerMessageBoxFn& ViewerMessageBox() {
    static ViewerMessageBoxFn box = [](HWND owner, const std::wstring& text,
                                       const std::wstring& title, UINT type) {
        return MessageBoxW(owner, text.c_str(), title.c_str(), type);
    };
    return box;
}

void ConnectViewerPanes() {
    ViewerPaneFactory() = [](IViewerHost& host) -> std::unique_ptr<IViewerPane> {
        auto pane = std::make_unique<ViewerPane>(host);
        if (!pane->Create()) return nullptr;
        return pane;
    };
}

ViewerPane::ViewerPane(IViewerHost& host) : host_(host) {}

ViewerPane::~ViewerPane() { Retire(); }

HWND ViewerPane::Owner() const { return pane_ ? GetAncestor(pane_, GA_ROOT) : nullptr; }

void ViewerPane::Message(const std::wstring& text, const std::wstring& title, UINT type) {
    ViewerMessageBox()(Owner(), text, title, type);
}

bool ViewerPane::Create() {
    pane_ = host_.ViewerPaneWindow();
    if (!pane_) return false;
    tppX_ = TwipsPerPixelX();
    tppY_ = TwipsPerPixelY();
    HINSTANCE inst = GetModuleHandleW(nullptr);
    auto child = [&](const wchar_t* cls, DWORD style, int id, HWND parent = nullptr) {
        return CreateWindowExW(0, cls, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | style, 0, 0,
                               0, 0, parent ? parent : pane_,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), inst, nullptr);
    };
    const ViewerSettings settings = host_.CurrentViewerSettings();

    txtFV_ = MakeTextBox();
    if (!txtFV_) return false;
    SETTEXTEX start{ST_DEFAULT, CP_ACP};
    SendMessageW(txtFV_, EM_SETTEXTEX, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(kStartText));

    if (!imgFV_.Create(pane_, kPictureId) || !gifFV_.Create(pane_, kGifId)) return false;
    imgFV_.SetBackColour(ResolveColour(settings.backColour));
    gifFV_.SetBackColour(ResolveColour(settings.backColour));
    imgFV_.OnMouseDown = [this](POINT p) {
        grabX_ = static_cast<long>(PixelsToTwips(p.x, tppX_));
        grabY_ = static_cast<long>(PixelsToTwips(p.y, tppY_));
    };
    imgFV_.OnMouseUp = [this](POINT p) { OnPictureDropped(p); };

    // The media and screen-saver panes show the viewer background colour.
    backBrush_.reset(CreateSolidBrush(ResolveColour(settings.backColour)));
    picMMFV_ = child(WC_STATICW, SS_LEFT, kMediaId);
    lcd_ = child(WC_STATICW, SS_CENTER | SS_CENTERIMAGE, kLcdId);
    RegisterMediaControlClass();
    ctlMM_ = child(kMediaControlClass, WS_CLIPCHILDREN, kControlId);
    if (ctlMM_) {
        child(WC_BUTTONW, BS_PUSHBUTTON, kPrevId, ctlMM_);
        child(WC_BUTTONW, BS_PUSHBUTTON, kPlayId, ctlMM_);
        child(WC_BUTTONW, BS_PUSHBUTTON, kStopId, ctlMM_);
        SetDlgItemTextW(ctlMM_, kPrevId, L"Prev");
        SetDlgItemTextW(ctlMM_, kPlayId, L"Play");
        SetDlgItemTextW(ctlMM_, kStopId, L"Stop");
    }
    SetWindowTextW(lcd_, L"00:00");
    // Arial 14.25 points bold.
    lcdFont_.reset(
        CreateFontW(-MulDiv(1425, GetDeviceCaps(WindowDC(nullptr).get(), LOGPIXELSY), 7200), 0, 0,
                    0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0, L"Arial"));
    SendMessageW(lcd_, WM_SETFONT, reinterpret_cast<WPARAM>(lcdFont_.get()), FALSE);
    lcdBrush_.reset(CreateSolidBrush(RGB(0, 64, 0)));
    device_ = std::make_unique<MciDevice>(picMMFV_);
    player_ = std::make_unique<MediaPlayer>(*device_);

    picSSFV_ = child(WC_STATICW, SS_LEFT | SS_NOTIFY | WS_CLIPCHILDREN, kSaverId);
    oleFV_ = child(WC_STATICW, SS_OWNERDRAW, kOleId);
    vScrollOle_ = child(WC_SCROLLBARW, SBS_VERT, kVBarId);
    hScrollOle_ = child(WC_SCROLLBARW, SBS_HORZ, kHBarId);
    if (!picMMFV_ || !lcd_ || !ctlMM_ || !picSSFV_ || !oleFV_ || !vScrollOle_ || !hScrollOle_)
        return false;

    SetWindowSubclass(pane_, &ViewerPane::PaneSubclass, 1, reinterpret_cast<DWORD_PTR>(this));
    ParkAll();
    return true;
}

// ---------------------------------------------------------------------------------------------
// Places

bool ViewerPane::IsParked(HWND control) const {
    RECT r{};
    GetWindowRect(control, &r);
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&r), 2);
    return r.left == TwipsToPixels(kParkedLeft, tppX_);
}

HWND ViewerPane::MakeTextBox() {
    HINSTANCE inst = GetModuleHandleW(nullptr);
    const auto id = reinterpret_cast<HMENU>(static_cast<INT_PTR>(kTextId));
    const DWORD common =
        WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL;
    LoadRichEdit();
    HWND box = CreateWindowExW(0, MSFTEDIT_CLASS, L"",
                               common | WS_HSCROLL | ES_AUTOHSCROLL | ES_NOHIDESEL | ES_SAVESEL, 0,
                               0, 0, 0, pane_, id, inst, nullptr);
    if (!box) box = CreateWindowExW(0, WC_EDITW, L"", common, 0, 0, 0, 0, pane_, id, inst, nullptr);
    if (!box) return nullptr;
    SendMessageW(box, EM_EXLIMITTEXT, 0, 0x7FFFFFFE);
    // Lines are not wrapped: wrapping makes loading a large file many times slower.
    SendMessageW(box, EM_SETTARGETDEVICE, 0, 1);
    SendMessageW(box, EM_SETEVENTMASK, 0, ENM_CHANGE);
    SendMessageW(box, EM_SETBKGNDCOLOR, 0, ResolveColour(host_.CurrentViewerSettings().backColour));
    return box;
}

// Leaves the box empty with its redraw off (ShowTextBox turns it on): a box that is drawn, moved or
// sized while it fills costs many times more.
void ViewerPane::EmptyTextBox() {
    // Deleting a long text takes RichEdit far longer than loading it (under Wine it grows faster
    // than the text), so a box holding one is replaced by a new, empty box in the same place. The
    // old box, hidden and without the box's id, is destroyed from the message loop: that takes
    // long too.
    constexpr int kReplaceAbove = 16 * 1024;
    HWND fresh = GetWindowTextLengthW(txtFV_) > kReplaceAbove ? MakeTextBox() : nullptr;
    if (!fresh) {
        SetWindowTextW(txtFV_, L"");
        SendMessageW(txtFV_, WM_SETREDRAW, FALSE, 0);
        return;
    }
    RECT r{};
    GetWindowRect(txtFV_, &r);
    MapWindowPoints(nullptr, pane_, reinterpret_cast<POINT*>(&r), 2);
    const bool focused = GetFocus() == txtFV_;
    // The old box's notifications while it goes no longer name the box.
    HWND old = std::exchange(txtFV_, fresh);
    if (focused) SetFocus(fresh);
    SendMessageW(fresh, WM_SETREDRAW, FALSE, 0);
    SetWindowPos(fresh, old, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOACTIVATE);
    ShowWindow(old, SW_HIDE);
    SetWindowLongPtrW(old, GWLP_ID, 0);
    retiredBoxes_.push_back(old);
}

// Appends the pending text up to `end` at the end of the box. Loading is no edit: it cannot be
// undone, and leaves the box unmodified unless the user has edited it meanwhile.
void ViewerPane::AppendPiece(size_t end) {
    const bool loading = std::exchange(loadingText_, true);
    const auto length = static_cast<LONG>(TextLength(txtFV_));
    CHARRANGE atEnd{length, length};
    SendMessageW(txtFV_, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&atEnd));
    StreamSource source{reinterpret_cast<const char*>(pendingText_.data() + pendingAt_),
                        (end - pendingAt_) * sizeof(wchar_t)};
    EDITSTREAM stream{reinterpret_cast<DWORD_PTR>(&source), 0, &StreamFromMemory};
    SendMessageW(txtFV_, EM_STREAMIN, SF_TEXT | SF_UNICODE | SFF_SELECTION,
                 reinterpret_cast<LPARAM>(&stream));
    SendMessageW(txtFV_, EM_EMPTYUNDOBUFFER, 0, 0);
    if (!txtFVIsDirty_) SendMessageW(txtFV_, EM_SETMODIFY, FALSE, 0);
    pendingAt_ = end;
    if (!TextLoading()) DropPendingText();
    loadingText_ = loading;
}

// Pieces of a few lines until the text reaches the bottom of the pane; the caret at the start.
void ViewerPane::ShowFirstScreen() {
    RECT pane{};
    GetClientRect(pane_, &pane);
    while (TextLoading()) {
        AppendPiece(PieceEnd(pendingText_, pendingAt_, kFirstScreenLines, kPieceChars));
        POINTL end{};
        POINT scroll{};
        SendMessageW(txtFV_, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&end), TextLength(txtFV_));
        SendMessageW(txtFV_, EM_GETSCROLLPOS, 0, reinterpret_cast<LPARAM>(&scroll));
        if (end.y + scroll.y >= pane.bottom) break;
    }
    SendMessageW(txtFV_, EM_SETSEL, 0, 0);
}

// Appends pieces (all that is left, or for one tick's time while no input waits); the selection
// and the part of the text in view stay as they were.
void ViewerPane::AppendRest(bool untilDone) {
    CHARRANGE selection{};
    POINT scroll{};
    SendMessageW(txtFV_, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&selection));
    SendMessageW(txtFV_, EM_GETSCROLLPOS, 0, reinterpret_cast<LPARAM>(&scroll));
    SendMessageW(txtFV_, WM_SETREDRAW, FALSE, 0);
    const auto until = std::chrono::steady_clock::now() + kTickBudget;
    do {
        AppendPiece(PieceEnd(pendingText_, pendingAt_, SIZE_MAX, kPieceChars));
    } while (TextLoading() && (untilDone || (std::chrono::steady_clock::now() < until &&
                                             !HIWORD(GetQueueStatus(QS_INPUT)))));
    SendMessageW(txtFV_, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&selection));
    SendMessageW(txtFV_, EM_SETSCROLLPOS, 0, reinterpret_cast<LPARAM>(&scroll));
    SendMessageW(txtFV_, WM_SETREDRAW, TRUE, 0);
    RedrawScrollBars(txtFV_);
}

void ViewerPane::FinishTextLoad() {
    if (TextLoading()) AppendRest(true);
}

// Another view replaces the text: the rest is dropped, unless the box was edited, when it goes in
// so that a save can only ever write the whole text.
void ViewerPane::StopTextLoad() {
    if (pane_) KillTimer(pane_, kTextLoadTimer);
    if (txtFVIsDirty_) FinishTextLoad();
    DropPendingText();
}

// Frees the text at once: a long one is megabytes.
void ViewerPane::DropPendingText() {
    pendingText_ = std::wstring();
    pendingAt_ = 0;
}

void ViewerPane::StartTextLoadTimer() {
    if (TextLoading() || !retiredBoxes_.empty())
        SetTimer(pane_, kTextLoadTimer, USER_TIMER_MINIMUM, nullptr);
}

// A replaced box is destroyed first, one a tick; then the text goes in.
void ViewerPane::OnTextLoadTick() {
    if (!retiredBoxes_.empty()) {
        DestroyWindow(retiredBoxes_.back());
        retiredBoxes_.pop_back();
    } else if (TextLoading()) {
        AppendRest(false);
    }
    if (retiredBoxes_.empty() && !TextLoading()) KillTimer(pane_, kTextLoadTimer);
}

void ViewerPane::Park(HWND control) const {
    if (!control) return;
    RECT r{};
    GetWindowRect(control, &r);
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&r), 2);
    SetWindowPos(control, nullptr, TwipsToPixels(kParkedLeft, tppX_), r.top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void ViewerPane::Place(HWND control, long left, long top, long width, long height) const {
    SetWindowPos(control, HWND_TOP, TwipsToPixels(left, tppX_), TwipsToPixels(top, tppY_),
                 TwipsToPixels(std::max(width, 0L), tppX_),
                 TwipsToPixels(std::max(height, 0L), tppY_), SWP_NOACTIVATE | SWP_NOCOPYBITS);
}

RECT ViewerPane::Inner() const {
    RECT rc{};
    GetClientRect(pane_, &rc);
    return {0, 0, static_cast<LONG>(PixelsToTwips(rc.right, tppX_)),
            static_cast<LONG>(PixelsToTwips(rc.bottom, tppY_))};
}

void ViewerPane::ParkAll() {
    currentViewer_.clear();
    if (host_.CurrentViewerSettings().keepScreenSavers) CloseScreenSavers();
    Park(picSSFV_);
    RetireViewer(L"oleFV");
    Park(imgFV_.hwnd());
    gifFV_.SetAnimate(false);
    Park(gifFV_.hwnd());
    for (HWND h : {picMMFV_, lcd_, ctlMM_, txtFV_}) Park(h);
    ShowWindow(vScrollOle_, SW_HIDE);
    ShowWindow(hScrollOle_, SW_HIDE);
}

void ViewerPane::SwitchTo(const std::wstring& name) {
    if (name == currentViewer_) return;
    RetireViewer(currentViewer_);
}

void ViewerPane::RetireViewer(const std::wstring& name) {
    if (name == L"picSSFV") {
        if (host_.CurrentViewerSettings().keepScreenSavers) CloseScreenSavers();
        Park(picSSFV_);
    } else if (name == L"oleFV") {
        if (ole_) {
            ole_->Close(OLECLOSE_NOSAVE);
            ole_.reset();
        }
        oleStorage_.reset();
        Park(oleFV_);
        ShowWindow(vScrollOle_, SW_HIDE);
        ShowWindow(hScrollOle_, SW_HIDE);
    } else if (name == L"imgFV") {
        Park(imgFV_.hwnd());
    } else if (name == L"gifFV") {
        gifFV_.SetAnimate(false);
        Park(gifFV_.hwnd());
    } else if (name == L"picMMFV") {
        // A sound plays on to its end; the status updates then close the device.
        Park(picMMFV_);
        Park(lcd_);
        Park(ctlMM_);
    }
}

// ---------------------------------------------------------------------------------------------
// Dispatch

void ViewerPane::StartViewTimer() {
    viewTimerOn_ = SetTimer(pane_, kViewTimer, kViewDelayMs, nullptr) != 0;
}

void ViewerPane::StopViewTimer() {
    if (pane_) KillTimer(pane_, kViewTimer);
    viewTimerOn_ = false;
}

void ViewerPane::SelectionChanged(const std::wstring& name, bool selected) {
    if (name.empty() || txtFVIsDirty_ || !host_.ViewerPaneVisible() || !selected) return;
    pendingViewFile_ = name;
    StopViewTimer();
    StartViewTimer();
}

void ViewerPane::PumpMessages() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

void ViewerPane::FVFileView(const std::wstring& name) {
    if (retired_) return;
    const std::wstring full = FullViewName(host_.ListFolderPath(), name);
    if (viewerBusy_ || TooShortToView(full)) return;
    const DWORD attributes = GetFileAttributesW(full.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return;
    viewerBusy_ = true;
    StopTextLoad();
    const ViewerSettings settings = host_.CurrentViewerSettings();
    if (!settings.keepScreenSavers) {
        host_.SetBusyCursor(true);
        CloseScreenSavers();
    }
    viewExt_ = ViewExtOf(full);

    bool shown = false;
    if (InOleList(viewExt_, settings.oleViewerExts)) {
        SwitchTo(L"oleFV");
        if (LoadOle(full)) {
            currentViewer_ = L"oleFV";
            shown = true;
        }
    }
    if (!shown) {
        const ViewerKind kind = ChooseViewer(viewExt_);
        SwitchTo(ViewerName(kind));
        bool ok = false;
        switch (kind) {
            case ViewerKind::Sound: ok = LoadSoundOrMedia(full, true); break;
            case ViewerKind::Media: ok = LoadSoundOrMedia(full, false); break;
            case ViewerKind::Gif: ok = LoadGif(full); break;
            case ViewerKind::ScreenSaver: ok = LoadScreenSaver(full); break;
            case ViewerKind::RichText: ok = LoadRichText(full); break;
            case ViewerKind::Picture: ok = LoadPicture(full); break;
        }
        if (ok) currentViewer_ = ViewerName(kind);
        shown = ok || !FallsBackToText(kind);
    }
    if (!shown) {
        txtFVIsDirty_ = false;
        SwitchTo(L"txtFV");
        if (LoadPlainText(full)) {
            currentViewer_ = L"txtFV";
        } else {
            SwitchTo(L"err");
            currentViewer_ = L"err";
        }
    }

    host_.ShowCaption(L"~" + full);
    if (HWND list = host_.ListWindow()) SetFocus(list);
    cleanAsciiRequested_ = false;
    PumpMessages();
    StartTextLoadTimer();
    host_.SetBusyCursor(false);
    viewerBusy_ = false;
}

// ---------------------------------------------------------------------------------------------
// Text viewer

void ViewerPane::SetTextFormat(COLORREF colour) {
    CHARFORMAT2W cf{};
    cf.cbSize = sizeof(cf);
    cf.dwMask = CFM_FACE | CFM_SIZE | CFM_BOLD | CFM_ITALIC | CFM_STRIKEOUT | CFM_UNDERLINE |
                CFM_COLOR | CFM_CHARSET;
    cf.yHeight = 6 * 20;
    cf.crTextColor = colour;
    cf.bCharSet = DEFAULT_CHARSET;
    wcscpy_s(cf.szFaceName, L"Terminal");
    SendMessageW(txtFV_, EM_SETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&cf));
    SendMessageW(txtFV_, EM_SETCHARFORMAT, SCF_ALL, reinterpret_cast<LPARAM>(&cf));
    PARAFORMAT2 pf{};
    pf.cbSize = sizeof(pf);
    pf.dwMask = PFM_ALIGNMENT | PFM_NUMBERING;
    pf.wAlignment = PFA_LEFT;
    SendMessageW(txtFV_, EM_SETSEL, 0, -1);
    SendMessageW(txtFV_, EM_SETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&pf));
    SendMessageW(txtFV_, EM_SETSEL, 0, 0);
}

void ViewerPane::FillPaneWithText() {
    const RECT inner = Inner();
    Place(txtFV_, 0, 0, inner.right, inner.bottom);
}

// The box filled in with its redraw off takes its place and is drawn whole, scroll bars too.
void ViewerPane::ShowTextBox() {
    FillPaneWithText();
    SendMessageW(txtFV_, WM_SETREDRAW, TRUE, 0);
    RedrawWindow(txtFV_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
}

bool ViewerPane::LoadPlainText(const std::wstring& path) {
    host_.SetBusyCursor(true);
    loadingText_ = true;
    const ViewerSettings settings = host_.CurrentViewerSettings();
    const size_t limit = static_cast<size_t>(std::max(settings.textLimit, 1L));
    auto fail = [&](DWORD error) {
        host_.SetBusyCursor(false);
        EmptyTextBox();
        SetTextFormat(ResolveColour(settings.foreColour));
        SetWindowTextW(txtFV_, (ErrorText(error) + L" " + path).c_str());
        txtTag_.clear();
        txtFVIsDirty_ = false;
        loadingText_ = false;
        ShowTextBox();
        return false;
    };
    UniqueHandle file(CreateFileW(path.c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!file || file.get() == INVALID_HANDLE_VALUE) return fail(GetLastError());
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file.get(), &size)) return fail(GetLastError());

    // Drawn once at the end: the box redraws after every change otherwise.
    EmptyTextBox();
    txtTag_.clear();
    SendMessageW(txtFV_, EM_SETREADONLY, FALSE, 0);
    SetTextFormat(ResolveColour(settings.foreColour));
    txtFVIsDirty_ = false;

    const TextLoadPlan plan =
        PlanTextLoad(static_cast<uint64_t>(size.QuadPart), limit, cleanAsciiRequested_);
    bool warning = plan.warning;
    std::string bytes;
    if (cleanAsciiRequested_) {
        // Every byte is read; the output stops at the limit.
        std::vector<char> chunk(kReadChunk);
        CleanAsciiCleaner cleaner(limit);
        for (;;) {
            DWORD read = 0;
            if (!ReadFile(file.get(), chunk.data(), static_cast<DWORD>(chunk.size()), &read,
                          nullptr))
                return fail(GetLastError());
            if (read == 0 || !cleaner.Feed(chunk.data(), read)) break;
        }
        if (cleaner.LimitReached())
            Message(L"Result length was > " + std::to_wstring(settings.textLimit), L"");
        bytes = cleaner.TakeOutput();
        encoding_ = TextEncoding::Ansi;
    } else {
        bytes.resize(static_cast<size_t>(plan.bytesToRead));
        size_t at = 0;
        while (at < bytes.size()) {
            DWORD read = 0;
            const DWORD want = static_cast<DWORD>(std::min(bytes.size() - at, kReadChunk));
            if (!ReadFile(file.get(), bytes.data() + at, want, &read, nullptr))
                return fail(GetLastError());
            if (read == 0) break;  // the file shrank meanwhile
            at += read;
        }
        bytes.resize(at);
        encoding_ = DetectEncoding(bytes, plan.warning);
        const bool utf16 = encoding_ == TextEncoding::Utf16LE || encoding_ == TextEncoding::Utf16BE;
        if (!utf16 && bytes.find('\0') != std::string::npos) encoding_ = TextEncoding::Ansi;
        if (encoding_ == TextEncoding::Ansi && ReplaceZeroBytes(bytes)) warning = true;
    }
    bareLineFeeds_ = UsesBareLineFeeds(bytes);
    pendingText_ =
        encoding_ == TextEncoding::Ansi ? FromCodePage(bytes) : DecodeUnicode(bytes, encoding_);
    pendingAt_ = 0;
    bytes.clear();
    bytes.shrink_to_fit();

    const COLORREF colour = warning ? kWarningColour : ResolveColour(settings.foreColour);
    SetTextFormat(colour);
    ShowFirstScreen();
    SendMessageW(txtFV_, EM_SETREADONLY, warning ? TRUE : FALSE, 0);
    SendMessageW(txtFV_, EM_SETMODIFY, FALSE, 0);
    txtTag_ = path;
    txtFVIsDirty_ = false;
    loadingText_ = false;
    host_.SetBusyCursor(false);
    ShowTextBox();
    return true;
}

bool ViewerPane::LoadRichText(const std::wstring& path) {
    host_.SetBusyCursor(true);
    loadingText_ = true;
    EmptyTextBox();
    txtTag_.clear();
    txtFVIsDirty_ = false;
    UniqueHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                  nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    bool ok = file && file.get() != INVALID_HANDLE_VALUE;
    if (ok) {
        // Only rich text is loaded as rich text: anything else goes to the plain-text viewer.
        char head[5] = {};
        DWORD read = 0;
        ok = ReadFile(file.get(), head, 5, &read, nullptr) && read == 5 &&
             std::string_view(head, 5) == "{\\rtf";
        SetFilePointer(file.get(), 0, nullptr, FILE_BEGIN);
    }
    if (ok) {
        SendMessageW(txtFV_, EM_SETREADONLY, FALSE, 0);
        EDITSTREAM stream{reinterpret_cast<DWORD_PTR>(file.get()), 0, &StreamFromFile};
        SendMessageW(txtFV_, EM_STREAMIN, SF_RTF, reinterpret_cast<LPARAM>(&stream));
        ok = stream.dwError == 0;
    }
    txtFVIsDirty_ = false;
    loadingText_ = false;
    host_.SetBusyCursor(false);
    if (!ok) {
        SendMessageW(txtFV_, WM_SETREDRAW, TRUE, 0);
        Park(txtFV_);
        return false;
    }
    ShowTextBox();
    return true;
}

bool ViewerPane::SaveText(const std::wstring& path) {
    // The new text goes to a temporary file beside the original, which then replaces it: a
    // failed write never leaves a half-written file.
    FinishTextLoad();
    std::wstring text(static_cast<size_t>(std::max<LRESULT>(TextLength(txtFV_), 0)) + 1, L'\0');
    GETTEXTEX get{static_cast<DWORD>(text.size() * sizeof(wchar_t)), GT_DEFAULT, 1200, nullptr,
                  nullptr};
    const auto got = SendMessageW(txtFV_, EM_GETTEXTEX, reinterpret_cast<WPARAM>(&get),
                                  reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(std::max<LRESULT>(got, 0)));
    text = WithLineEnds(text, bareLineFeeds_);
    const std::string bytes =
        encoding_ == TextEncoding::Ansi ? ToCodePage(text) : EncodeUnicode(text, encoding_);

    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return false;
    if (attributes & FILE_ATTRIBUTE_READONLY) {
        SetLastError(ERROR_ACCESS_DENIED);
        return false;
    }
    const size_t slash = path.rfind(L'\\');
    const std::wstring folder = slash == std::wstring::npos ? L"." : path.substr(0, slash + 1);
    wchar_t temp[MAX_PATH + 1] = {};
    if (!GetTempFileNameW(folder.c_str(), L"zvw", 0, temp)) return false;
    bool ok;
    {
        UniqueHandle out(CreateFileW(temp, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                     FILE_ATTRIBUTE_NORMAL, nullptr));
        ok = out && out.get() != INVALID_HANDLE_VALUE && WriteAll(out.get(), bytes) &&
             FlushFileBuffers(out.get());
    }
    ok = ok && MoveFileExW(temp, path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (!ok) {
        const DWORD error = GetLastError();
        DeleteFileW(temp);
        SetLastError(error);
        return false;
    }
    SetFileAttributesW(path.c_str(), attributes);
    return true;
}

void ViewerPane::OnTextLostFocus() {
    if (txtFVIsDirty_) {
        const std::wstring path = txtTag_;
        const DWORD attributes =
            path.empty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesW(path.c_str());
        const DWORD notOrdinary =
            FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
        if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & notOrdinary)) {
            txtFVIsDirty_ = false;
        } else if (ViewerMessageBox()(Owner(), path, L"Save File?", MB_YESNO) == IDYES) {
            if (!SaveText(path)) Message(ErrorText(GetLastError()), L"", MB_OK | MB_ICONERROR);
            txtFVIsDirty_ = false;
            StopViewTimer();
        } else {
            txtFVIsDirty_ = false;
        }
    }
    const std::wstring name = host_.SelectedItemName();
    if (!name.empty() && host_.ViewerPaneVisible()) {
        pendingViewFile_ = name;
        StopViewTimer();
        StartViewTimer();
    }
}

// ---------------------------------------------------------------------------------------------
// Pictures

bool ViewerPane::LoadPicture(const std::wstring& path) {
    Park(imgFV_.hwnd());
    if (!imgFV_.Load(path)) {
        Park(imgFV_.hwnd());
        return false;
    }
    const SIZE px = imgFV_.NaturalSize();
    const RECT inner = Inner();
    const PicturePlace place =
        PlacePicture(static_cast<long>(PixelsToTwips(px.cx, tppX_)),
                     static_cast<long>(PixelsToTwips(px.cy, tppY_)), inner.right, inner.bottom,
                     host_.CurrentViewerSettings().autoSizeImages);
    Place(imgFV_.hwnd(), place.box.left, place.box.top, place.box.width, place.box.height);
    Park(txtFV_);
    return true;
}

void ViewerPane::OnPictureDropped(POINT pictureClient) {
    RECT box{};
    GetWindowRect(imgFV_.hwnd(), &box);
    MapWindowPoints(nullptr, pane_, reinterpret_cast<POINT*>(&box), 2);
    const long left = static_cast<long>(PixelsToTwips(box.left, tppX_));
    const long top = static_cast<long>(PixelsToTwips(box.top, tppY_));
    const long x = static_cast<long>(PixelsToTwips(pictureClient.x, tppX_));
    const long y = static_cast<long>(PixelsToTwips(pictureClient.y, tppY_));
    RECT client{};
    GetClientRect(imgFV_.hwnd(), &client);
    DropPoint to{};
    if (PtInRect(&client, pictureClient)) {
        to = DropOnPicture(left, top, x, y, grabX_, grabY_);
    } else {
        POINT onPane = pictureClient;
        MapWindowPoints(imgFV_.hwnd(), pane_, &onPane, 1);
        RECT paneRect{};
        GetClientRect(pane_, &paneRect);
        if (!PtInRect(&paneRect, onPane)) return;  // dropped outside: no move
        to = DropOnPane(static_cast<long>(PixelsToTwips(onPane.x, tppX_)),
                        static_cast<long>(PixelsToTwips(onPane.y, tppY_)), grabX_, grabY_);
    }
    SetWindowPos(imgFV_.hwnd(), nullptr, TwipsToPixels(to.left, tppX_),
                 TwipsToPixels(to.top, tppY_), 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

bool ViewerPane::LoadGif(const std::wstring& path) {
    gifFV_.SetAnimate(false);
    if (!gifFV_.Load(path)) {
        Park(gifFV_.hwnd());
        return false;
    }
    gifFV_.SetAnimate(true);
    const SIZE px = gifFV_.NaturalSize();
    const RECT inner = Inner();
    const PicturePlace place = PlacePicture(static_cast<long>(PixelsToTwips(px.cx, tppX_)),
                                            static_cast<long>(PixelsToTwips(px.cy, tppY_)),
                                            inner.right, inner.bottom, false);
    Place(gifFV_.hwnd(), place.box.left, place.box.top, place.box.width, place.box.height);
    Park(txtFV_);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Sound and video

bool ViewerPane::LoadSoundOrMedia(const std::wstring& path, bool sound) {
    KillTimer(pane_, kMediaTimer);
    const bool ok = sound ? player_->LoadSound(path, viewExt_) : player_->LoadMedia(path, viewExt_);
    SetWindowTextW(lcd_, player_->LcdText().c_str());
    if (!ok) {
        Park(lcd_);
        Park(picMMFV_);
        Park(ctlMM_);
        return false;
    }
    SetTimer(pane_, kMediaTimer, kMediaUpdateMs, nullptr);
    LayoutMediaControls();
    Park(txtFV_);
    return true;
}

void ViewerPane::LayoutMediaControls() {
    const RECT inner = Inner();
    const MediaLayout l = LayoutMedia(inner.right, inner.bottom, kLcdWidth, kLcdHeight);
    Place(picMMFV_, l.display.left, l.display.top, l.display.width, l.display.height);
    Place(lcd_, l.lcd.left, l.lcd.top, l.lcd.width, l.lcd.height);
    Place(ctlMM_, l.control.left, l.control.top, l.control.width, l.control.height);
}

void ViewerPane::OnMediaStatus() {
    if (!player_->IsOpen()) {
        KillTimer(pane_, kMediaTimer);
        return;
    }
    wchar_t shown[32] = {};
    GetWindowTextW(lcd_, shown, 32);
    const std::wstring text = player_->StatusUpdate(shown, IsParked(lcd_));
    if (text != shown) SetWindowTextW(lcd_, text.c_str());
    if (!player_->IsOpen()) KillTimer(pane_, kMediaTimer);
}

// ---------------------------------------------------------------------------------------------
// Screen savers

bool ViewerPane::LoadScreenSaver(const std::wstring& path) {
    const RECT inner = Inner();
    // Sized while still parked, so the preview starts at the right size.
    SetWindowPos(picSSFV_, nullptr, TwipsToPixels(kParkedLeft, tppX_), 0,
                 TwipsToPixels(inner.right, tppX_), TwipsToPixels(inner.bottom, tppY_),
                 SWP_NOZORDER | SWP_NOACTIVATE);
    // The program path quoted: a path with spaces cannot start another program.
    std::wstring command =
        L"\"" + path + L"\" /p " + std::to_wstring(reinterpret_cast<uintptr_t>(picSSFV_));
    STARTUPINFOW si{sizeof(si)};
    si.dwFlags = STARTF_USESHOWWINDOW;
    si.wShowWindow = SW_SHOWMINNOACTIVE;
    PROCESS_INFORMATION pi{};
    if (!CreateProcessW(path.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &si, &pi)) {
        const DWORD error = GetLastError();
        Park(picSSFV_);
        Message(std::to_wstring(error) + L"\r\n" + ErrorText(error), L"", MB_OK | MB_ICONERROR);
        return false;
    }
    CloseHandle(pi.hThread);
    previews_.emplace_back(pi.hProcess);
    Place(picSSFV_, 0, 0, inner.right, inner.bottom);
    Park(txtFV_);
    return true;
}

void ViewerPane::ApplyColours() {
    if (!txtFV_) return;
    const ViewerSettings settings = host_.CurrentViewerSettings();
    const COLORREF back = ResolveColour(settings.backColour);
    SendMessageW(txtFV_, EM_SETBKGNDCOLOR, 0, back);
    imgFV_.SetBackColour(back);
    gifFV_.SetBackColour(back);
    backBrush_.reset(CreateSolidBrush(back));
    // Read-only text shows the warning colour, which stays.
    if (!(GetWindowLongW(txtFV_, GWL_STYLE) & ES_READONLY))
        SetTextFormat(ResolveColour(settings.foreColour));
    RedrawWindow(pane_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void ViewerPane::CloseScreenSavers() {
    if (!picSSFV_ || !IsWindow(picSSFV_)) return;
    // Bounded: a preview that ignores the close message cannot hang the window.
    for (int attempt = 0; attempt < 20; ++attempt) {
        HWND first = GetWindow(picSSFV_, GW_CHILD);
        if (!first) break;
        DWORD_PTR result = 0;
        SendMessageTimeoutW(first, WM_CLOSE, 0, 0, SMTO_ABORTIFHUNG, 100, &result);
        PumpMessages();
        if (GetWindow(picSSFV_, GW_CHILD) == first) Sleep(20);
    }
    // Previews that are still running after that are ended.
    for (auto& process : previews_) {
        if (WaitForSingleObject(process.get(), 0) == WAIT_TIMEOUT && !GetWindow(picSSFV_, GW_CHILD))
            continue;  // closing, no window left
        if (WaitForSingleObject(process.get(), 0) == WAIT_TIMEOUT)
            TerminateProcess(process.get(), 0);
    }
    previews_.clear();
}

// ---------------------------------------------------------------------------------------------
// OLE documents

bool ViewerPane::LoadOle(const std::wstring& path) {
    const RECT inner = Inner();
    const long barW = static_cast<long>(PixelsToTwips(GetSystemMetrics(SM_CXVSCROLL), tppX_));
    const long barH = static_cast<long>(PixelsToTwips(GetSystemMetrics(SM_CYHSCROLL), tppY_));
    const OleLayout l = LayoutOle(inner.right, inner.bottom, barW, barH);
    Place(oleFV_, l.object.left, l.object.top, l.object.width, l.object.height);
    Place(vScrollOle_, l.vertical.left, l.vertical.top, l.vertical.width, l.vertical.height);
    Place(hScrollOle_, l.horizontal.left, l.horizontal.top, l.horizontal.width,
          l.horizontal.height);
    SCROLLINFO si{sizeof(si), SIF_RANGE | SIF_PAGE | SIF_POS, 0, kOleScrollMax, kOleLargeChange, 0,
                  0};
    SetScrollInfo(vScrollOle_, SB_CTL, &si, TRUE);
    SetScrollInfo(hScrollOle_, SB_CTL, &si, TRUE);
    ShowWindow(vScrollOle_, SW_SHOW);
    ShowWindow(hScrollOle_, SW_SHOW);

    ComPtr<IStorage> storage;
    HRESULT hr = StgCreateDocfile(
        nullptr, STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_CREATE | STGM_DELETEONRELEASE, 0,
        storage.put());
    ComPtr<IOleObject> object;
    if (SUCCEEDED(hr))
        hr = OleCreateFromFile(CLSID_NULL, path.c_str(), IID_IOleObject, OLERENDER_DRAW, nullptr,
                               nullptr, storage.get(), object.put_void());
    if (FAILED(hr) || !object) {
        if (SUCCEEDED(hr)) hr = E_FAIL;
        Park(oleFV_);
        ShowWindow(vScrollOle_, SW_HIDE);
        ShowWindow(hScrollOle_, SW_HIDE);
        Message(L"MS Error Number: " + std::to_wstring(static_cast<long>(hr)) + L"\r\n" +
                    L"Description: " + ErrorText(static_cast<DWORD>(hr)),
                L"", MB_OK | MB_ICONERROR);
        return false;
    }
    // The container sizes itself to its object.
    SIZEL himetric{};
    if (SUCCEEDED(object->GetExtent(DVASPECT_CONTENT, &himetric))) {
        WindowDC screen(nullptr);
        oleSize_ = {MulDiv(himetric.cx, GetDeviceCaps(screen.get(), LOGPIXELSX), 2540),
                    MulDiv(himetric.cy, GetDeviceCaps(screen.get(), LOGPIXELSY), 2540)};
        SetWindowPos(oleFV_, nullptr, 0, 0, oleSize_.cx, oleSize_.cy,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    ole_ = std::move(object);
    oleStorage_ = std::move(storage);
    InvalidateRect(oleFV_, nullptr, TRUE);
    Park(txtFV_);
    return true;
}

void ViewerPane::OnOleScroll(HWND bar, int code) {
    SCROLLINFO si{sizeof(si), SIF_ALL};
    GetScrollInfo(bar, SB_CTL, &si);
    int value = si.nPos;
    switch (code) {
        case SB_LINEUP: value -= kOleSmallChange; break;
        case SB_LINEDOWN: value += kOleSmallChange; break;
        case SB_PAGEUP: value -= kOleLargeChange; break;
        case SB_PAGEDOWN: value += kOleLargeChange; break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: value = si.nTrackPos; break;
        case SB_TOP: value = 0; break;
        case SB_BOTTOM: value = kOleScrollMax; break;
        default: return;
    }
    value = std::clamp(value, 0, kOleScrollMax);
    SCROLLINFO set{sizeof(set), SIF_POS | SIF_PAGE, 0, 0, kOleLargeChange, value, 0};
    SetScrollInfo(bar, SB_CTL, &set, TRUE);
    RECT r{};
    GetWindowRect(oleFV_, &r);
    MapWindowPoints(nullptr, pane_, reinterpret_cast<POINT*>(&r), 2);
    if (bar == vScrollOle_) {
        const long top = OleScrollOffset(value, kOleScrollMax, r.bottom - r.top);
        SetWindowPos(oleFV_, nullptr, r.left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    } else {
        const long left = OleScrollOffset(value, kOleScrollMax, r.right - r.left);
        SetWindowPos(oleFV_, nullptr, left, r.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    }
}

// ---------------------------------------------------------------------------------------------
// Pane events

void ViewerPane::Relayout() {
    if (resizing_) return;
    resizing_ = true;
    const RECT inner = Inner();
    if (!IsParked(txtFV_)) {
        FillPaneWithText();
    } else if (!IsParked(lcd_)) {
        LayoutMediaControls();
    } else if (!IsParked(picMMFV_)) {
        Place(picMMFV_, 0, 0, inner.right, inner.bottom);
    } else if (!IsParked(picSSFV_)) {
        Place(picSSFV_, 0, 0, inner.right, inner.bottom);
    } else if (!IsParked(oleFV_)) {
        SetWindowPos(oleFV_, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        const long barW = static_cast<long>(PixelsToTwips(GetSystemMetrics(SM_CXVSCROLL), tppX_));
        const long barH = static_cast<long>(PixelsToTwips(GetSystemMetrics(SM_CYHSCROLL), tppY_));
        const OleLayout l = LayoutOle(inner.right, inner.bottom, barW, barH);
        Place(vScrollOle_, l.vertical.left, l.vertical.top, l.vertical.width, l.vertical.height);
        Place(hScrollOle_, l.horizontal.left, l.horizontal.top, l.horizontal.width,
              l.horizontal.height);
    }
    resizing_ = false;
}

LRESULT CALLBACK ViewerPane::PaneSubclass(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR,
                                          DWORD_PTR data) {
    auto* self = reinterpret_cast<ViewerPane*>(data);
    bool handled = false;
    LRESULT result = self->OnPaneMessage(msg, wp, lp, handled);
    if (msg == WM_NCDESTROY) {
        RemoveWindowSubclass(hwnd, &ViewerPane::PaneSubclass, 1);
        self->pane_ = nullptr;
    }
    return handled ? result : DefSubclassProc(hwnd, msg, wp, lp);
}

LRESULT ViewerPane::OnPaneMessage(UINT msg, WPARAM wp, LPARAM lp, bool& handled) {
    switch (msg) {
        case WM_TIMER:
            if (wp == kViewTimer) {
                handled = true;
                StopViewTimer();
                FVFileView(pendingViewFile_);
            } else if (wp == kMediaTimer) {
                handled = true;
                OnMediaStatus();
            } else if (wp == kTextLoadTimer) {
                handled = true;
                OnTextLoadTick();
            }
            return 0;
        case WM_SIZE: Relayout(); return 0;
        case WM_COMMAND: {
            const auto from = reinterpret_cast<HWND>(lp);
            const int code = HIWORD(wp), id = LOWORD(wp);
            if (from == txtFV_ && code == EN_CHANGE) {
                if (!loadingText_) txtFVIsDirty_ = true;
                handled = true;
            } else if (from == txtFV_ && code == EN_KILLFOCUS) {
                handled = true;
                OnTextLostFocus();
            } else if (from == picSSFV_ && code == STN_CLICKED) {
                handled = true;
                MessageBeep(MB_OK);
            } else if (id == kPlayId) {
                handled = true;
                player_->Play();
                SetTimer(pane_, kMediaTimer, kMediaUpdateMs, nullptr);
            } else if (id == kStopId) {
                handled = true;
                player_->Stop();
            } else if (id == kPrevId) {
                handled = true;
                player_->Prev();
            }
            return 0;
        }
        case WM_CTLCOLORSTATIC:
            if (reinterpret_cast<HWND>(lp) == picMMFV_ || reinterpret_cast<HWND>(lp) == picSSFV_) {
                handled = true;
                return reinterpret_cast<LRESULT>(backBrush_.get());
            }
            if (reinterpret_cast<HWND>(lp) == lcd_) {
                handled = true;
                auto dc = reinterpret_cast<HDC>(wp);
                SetTextColor(dc, RGB(0, 255, 0));
                SetBkColor(dc, RGB(0, 64, 0));
                return reinterpret_cast<LRESULT>(lcdBrush_.get());
            }
            return 0;
        case WM_VSCROLL:
        case WM_HSCROLL:
            if (reinterpret_cast<HWND>(lp) == vScrollOle_ ||
                reinterpret_cast<HWND>(lp) == hScrollOle_) {
                handled = true;
                OnOleScroll(reinterpret_cast<HWND>(lp), LOWORD(wp));
            }
            return 0;
        case WM_DRAWITEM: {
            const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lp);
            if (item->hwndItem != oleFV_) return 0;
            handled = true;
            FillRect(item->hDC, &item->rcItem, GetSysColorBrush(COLOR_WINDOW));
            if (ole_) OleDraw(ole_.get(), DVASPECT_CONTENT, item->hDC, &item->rcItem);
            return TRUE;
        }
    }
    return 0;
}

void ViewerPane::Retire() {
    if (retired_) return;
    retired_ = true;
    StopViewTimer();
    gifFV_.SetAnimate(false);
    DropPendingText();
    if (pane_ && IsWindow(pane_)) {
        KillTimer(pane_, kMediaTimer);
        KillTimer(pane_, kTextLoadTimer);
        for (HWND box : retiredBoxes_) DestroyWindow(box);
        CloseScreenSavers();
        RemoveWindowSubclass(pane_, &ViewerPane::PaneSubclass, 1);
    }
    if (ole_) {
        ole_->Close(OLECLOSE_NOSAVE);
        ole_.reset();
    }
    oleStorage_.reset();
    if (device_) device_->Close();
    retiredBoxes_.clear();
}

}  // namespace zandor
