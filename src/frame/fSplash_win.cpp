/*
 * Builds and runs the modal About window from an in-memory dialog template that has no controls.
 * ShowSplash passes a SplashWindow as the dialog's init parameter; Proc stores it in DWLP_USER and
 * sends every later message to Handle. At WM_INITDIALOG the window starts the ticker timer, sizes
 * itself from twips at its monitor's DPI and centres on its owner. It then makes its labels and
 * two buttons and lays them out, and each timer tick asks SplashTicker for the next line of text.
 * Fonts and icons are rebuilt whenever the DPI changes, so every size follows dpi_, and the labels
 * are painted on a black brush with a colour chosen per control.
 */
#include "frame/fSplash_win.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "base/Handles_win.h"
#include "base/Screen_win.h"
#include "base/Twips.h"
#include "frame/SplashTicker.h"
#include "shell/ShGlobal_win.h"
#include "resource_ids.h"

namespace zandor {
namespace {

// The window's size in twips, turned into pixels at the window's own DPI in OnInit.
constexpr int kWidthTwips = 4485;
constexpr int kHeightTwips = 2070;
// Id of the ticker timer; WM_DESTROY kills it, and WM_TIMER ignores any other id.
constexpr UINT_PTR kTickerTimer = 1;
// Kept apart from IDOK and IDCANCEL so that a click on the icon button does not close the window.
constexpr int kSecondButtonId = 101;

// Black is both the dialog's background brush and the background behind the static text.
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kLightYellow = RGB(255, 255, 128);
constexpr COLORREF kDarkYellow = RGB(192, 192, 0);
constexpr COLORREF kLightBlue = RGB(128, 192, 255);
constexpr COLORREF kPaleYellow = RGB(255, 255, 192);

// Reads the fixed file version of the running executable and formats its first three parts,
// leaving out the fourth (the low word of dwFileVersionLS). Any failure along the way gives "1.0",
// the same text the version label starts with.
std::wstring ProgramVersion() {
    wchar_t path[MAX_PATH * 4];
    if (!GetModuleFileNameW(nullptr, path, static_cast<DWORD>(std::size(path)))) return L"1.0";
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(path, &ignored);
    if (size == 0) return L"1.0";
    std::vector<BYTE> data(size);
    VS_FIXEDFILEINFO* info = nullptr;
    UINT length = 0;
    if (!GetFileVersionInfoW(path, 0, size, data.data()) ||
        !VerQueryValueW(data.data(), L"\\", reinterpret_cast<void**>(&info), &length) || !info)
        return L"1.0";
    // For example, dwFileVersionMS 0x00020001 and dwFileVersionLS 0x00050003 give VersionText(2,
    // 1, 5).
    return VersionText(HIWORD(info->dwFileVersionMS), LOWORD(info->dwFileVersionMS),
                       HIWORD(info->dwFileVersionLS));
}

// Taken once per window, when facts_ is initialised, and handed to every ticker step.
SystemFacts FactsFromShellControls() {
    return {ShGlobal::IsWin95(), ShGlobal::IsWinNT(), ShGlobal::IsOSR2OrGreater(),
            ShGlobal::ComCtlVersion()};
}

// A negative height asks for the character height rather than the cell height; 9 points at 96 DPI
// gives -MulDiv(9, 96, 72) = -12, and at 144 DPI it gives -18.
int PointsToHeight(int points, int dpi) { return -MulDiv(points, dpi, 72); }

// Terminal is a raster font that may be missing; asking for a fixed pitch lets the font
// mapper pick the nearest fixed font then.
UniqueFont TickerFont(int dpi) {
    return UniqueFont(CreateFontW(PointsToHeight(9, dpi), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                                  OEM_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                  DEFAULT_QUALITY, FIXED_PITCH | FF_MODERN, L"Terminal"));
}

UniqueFont LabelFont(int points, int weight, int dpi) {
    // Starts from the system message font so the labels take its face, then overrides only the
    // height and weight; the zeroed struct is what remains if the query fails.
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    LOGFONTW font = metrics.lfMessageFont;
    font.lfHeight = PointsToHeight(points, dpi);
    font.lfWeight = weight;
    return UniqueFont(CreateFontIndirectW(&font));
}

// The program's icon at `size` pixels square, drawn from the icon's own images.
UniqueIcon ProgramIcon(int size) {
    // Asks for the resource at exactly the requested size so that the nearest image is picked.
    // Without the resource, the stock application icon is copied at that size, which gives an icon
    // of its own rather than the shared stock one.
    HANDLE icon =
        LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_APP), IMAGE_ICON, size, size, 0);
    if (!icon) icon = CopyImage(LoadIconW(nullptr, IDI_APPLICATION), IMAGE_ICON, size, size, 0);
    return UniqueIcon(static_cast<HICON>(icon));
}

// Height of a line of text in `font`.
int LineHeight(HWND window, HFONT font) {
    // The guard is declared after the DC, so it is destroyed before the DC is released.
    WindowDC dc(window);
    SelectIn select(dc.get(), font);
    TEXTMETRICW tm{};
    GetTextMetricsW(dc.get(), &tm);
    // External leading is added so that each label is as tall as the font's spacing from line to
    // line.
    return tm.tmHeight + tm.tmExternalLeading;
}

// A dialog template without controls: the dialog manager gives Enter and Esc to the
// default and cancel buttons; the controls are made at WM_INITDIALOG. A fixed dialog border
// and no caption, so there is no title bar and no caption buttons.
std::vector<WORD> EmptyDialogTemplate() {
    // DLGTEMPLATE plus three zero words for the menu, class and title fields. The item count and
    // the position and size fields also stay zero, because CentreOnOwner sets the real size.
    std::vector<WORD> words(sizeof(DLGTEMPLATE) / sizeof(WORD) + 3, 0);
    auto* dlg = reinterpret_cast<DLGTEMPLATE*>(words.data());
    // There is no DS_SETFONT, so no font fields follow the title.
    dlg->style = WS_POPUP | DS_MODALFRAME;
    dlg->dwExtendedStyle = WS_EX_DLGMODALFRAME;
    return words;  // no menu, default class, empty title
}

// Lives on ShowSplash's stack for the whole modal loop, so the pointer stored in DWLP_USER stays
// valid until DialogBoxIndirectParamW returns.
class SplashWindow {
public:
    static INT_PTR CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

private:
    INT_PTR Handle(UINT msg, WPARAM wp, LPARAM lp);
    void OnInit();
    void MakeFontsAndPictures();
    void ApplyFontsAndPictures();
    void OnDpiChanged(int dpi, const RECT& suggested);
    void Layout();
    HWND AddControl(const wchar_t* cls, const wchar_t* text, DWORD style, int id, HFONT font);
    void OnTick();
    void CentreOnOwner(int width, int height);

    HWND hwnd_ = nullptr;
    HWND logo_ = nullptr, product_ = nullptr, version_ = nullptr, maker_ = nullptr;
    HWND ticker_ = nullptr, ok_ = nullptr, second_ = nullptr;
    SplashTicker tickerSteps_;
    SystemFacts facts_ = FactsFromShellControls();
    int dpi_ = 96;  // of the monitor the window is on; every size follows it
    UniqueFont productFont_, versionFont_, makerFont_, tickerFont_, buttonFont_;
    UniqueIcon logoIcon_, buttonIcon_;
    UniqueBrush black_{CreateSolidBrush(kBlack)};
};

// Messages that arrive before WM_INITDIALOG find no pointer yet and get FALSE, which leaves them
// to the dialog manager.
INT_PTR CALLBACK SplashWindow::Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_INITDIALOG) {
        // lp is the SplashWindow passed to DialogBoxIndirectParamW; hwnd_ is set here so that
        // OnInit can use it.
        SetWindowLongPtrW(hwnd, DWLP_USER, lp);
        reinterpret_cast<SplashWindow*>(lp)->hwnd_ = hwnd;
    }
    auto* self = reinterpret_cast<SplashWindow*>(GetWindowLongPtrW(hwnd, DWLP_USER));
    return self ? self->Handle(msg, wp, lp) : FALSE;
}

INT_PTR SplashWindow::Handle(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_INITDIALOG:
            OnInit();
            // Returning FALSE after SetFocus stops the dialog manager from setting its own default
            // focus, so the focus stays on OK.
            SetFocus(ok_);
            return FALSE;
        case WM_TIMER:
            if (wp == kTickerTimer) OnTick();
            return TRUE;
        case WM_DPICHANGED:
            OnDpiChanged(HIWORD(wp), *reinterpret_cast<const RECT*>(lp));
            return TRUE;
        // The returned brush paints the dialog background and must outlive the window; black_, as
        // a member, does.
        case WM_CTLCOLORDLG: return reinterpret_cast<INT_PTR>(black_.get());
        // Each named label gets its own text colour; any other static, such as the ticker, stays
        // pale yellow. SetBkColor fills behind the text, and the returned brush fills the rest of
        // the control.
        case WM_CTLCOLORSTATIC: {
            HDC dc = reinterpret_cast<HDC>(wp);
            const HWND control = reinterpret_cast<HWND>(lp);
            COLORREF text = kPaleYellow;
            if (control == product_) text = kLightYellow;
            if (control == version_) text = kDarkYellow;
            if (control == maker_) text = kLightBlue;
            SetTextColor(dc, text);
            SetBkColor(dc, kBlack);
            return reinterpret_cast<INT_PTR>(black_.get());
        }
        case WM_COMMAND:
            // Enter reaches IDOK through the default button and Esc sends IDCANCEL; both end the
            // dialog with IDOK, a result ShowSplash does not read.
            if (LOWORD(wp) == IDOK || LOWORD(wp) == IDCANCEL) EndDialog(hwnd_, IDOK);
            // The second button does nothing; a click on it must not leave Enter with it.
            if (LOWORD(wp) == kSecondButtonId)
                SendMessageW(hwnd_, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(ok_), TRUE);
            return TRUE;
        // Stops the timer while the window handle is still valid; FALSE lets the default
        // destruction go on.
        case WM_DESTROY: KillTimer(hwnd_, kTickerTimer); return FALSE;
    }
    return FALSE;
}

HWND SplashWindow::AddControl(const wchar_t* cls, const wchar_t* text, DWORD style, int id,
                              HFONT font) {
    // Controls start at zero size at the origin and are placed by Layout; whether one is visible
    // comes only from `style`.
    HWND control = CreateWindowExW(0, cls, text, WS_CHILD | style, 0, 0, 0, 0, hwnd_,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                   GetModuleHandleW(nullptr), nullptr);
    // No redraw, because the control has not been placed yet.
    if (font) SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return control;
}

void SplashWindow::OnInit() {
    // The timer starts before ticker_ exists, but WM_TIMER is only taken from the message loop, so
    // no tick can arrive before this handler returns.
    SetTimer(hwnd_, kTickerTimer, kSplashTickMs, nullptr);
    // The DPI is read from the window rather than the system. For example, at 15 twips per pixel,
    // as at 96 DPI, the 4485 × 2070 twip window becomes 299 × 138 pixels.
    dpi_ = DpiOfWindow(hwnd_);
    const int tpp = TwipsPerPixelForDpi(dpi_);
    CentreOnOwner(TwipsToPixels(kWidthTwips, tpp), TwipsToPixels(kHeightTwips, tpp));

    MakeFontsAndPictures();
    // Labels are made without fonts, which ApplyFontsAndPictures sets all together; the ticker and
    // both buttons start hidden.
    logo_ = AddControl(L"STATIC", nullptr, WS_VISIBLE | SS_ICON | SS_REALSIZECONTROL, -1, nullptr);
    product_ = AddControl(L"STATIC", L"Zandor", WS_VISIBLE | SS_CENTER, -1, nullptr);
    version_ = AddControl(L"STATIC", L"1.0", WS_VISIBLE | SS_CENTER, -1, nullptr);
    maker_ = AddControl(L"STATIC", kMakerName, WS_VISIBLE | SS_CENTER, -1, nullptr);
    // SS_NOPREFIX keeps any & in the ticker text literal instead of turning it into an underline.
    ticker_ = AddControl(L"STATIC", L"", SS_LEFTNOWORDWRAP | SS_NOPREFIX, -1, nullptr);
    ok_ = AddControl(L"BUTTON", L"OK", WS_TABSTOP | BS_DEFPUSHBUTTON, IDOK, nullptr);
    // Not a tab stop: Tab must not take the focus (and Enter) away from OK.
    second_ = AddControl(L"BUTTON", nullptr, BS_ICON, kSecondButtonId, nullptr);
    // Layout measures the same font objects, so each label is as tall as the text it will draw.
    ApplyFontsAndPictures();
    Layout();

    // The load: show the buttons and the ticker, then the version.
    for (HWND shown : {second_, ok_, ticker_}) ShowWindow(shown, SW_SHOW);
    // The label shows "1.0" until this point; the read version may itself be "1.0" if the lookup
    // fails.
    SetWindowTextW(version_, ProgramVersion().c_str());
}

// Fonts in points and pictures in pixels at 96 DPI, made for the window's resolution.
void SplashWindow::MakeFontsAndPictures() {
    // New objects replace the ones held, so ApplyFontsAndPictures has to follow straight away to
    // hand every control the new handles.
    productFont_ = LabelFont(14, FW_BOLD, dpi_);
    versionFont_ = LabelFont(9, FW_BOLD, dpi_);
    makerFont_ = LabelFont(8, FW_NORMAL, dpi_);
    tickerFont_ = TickerFont(dpi_);
    buttonFont_ = LabelFont(8, FW_NORMAL, dpi_);
    logoIcon_ = ProgramIcon(ScaleForDpi(32, dpi_));
    buttonIcon_ = ProgramIcon(ScaleForDpi(16, dpi_));
}

void SplashWindow::ApplyFontsAndPictures() {
    // buttonFont_ goes only to OK; the second button shows an icon instead of text.
    const std::pair<HWND, HFONT> fonts[] = {{product_, productFont_.get()},
                                            {version_, versionFont_.get()},
                                            {maker_, makerFont_.get()},
                                            {ticker_, tickerFont_.get()},
                                            {ok_, buttonFont_.get()}};
    for (const auto& [control, font] : fonts)
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    // SS_REALSIZECONTROL scales the icon to the size Layout gives the static.
    SendMessageW(logo_, STM_SETICON, reinterpret_cast<WPARAM>(logoIcon_.get()), 0);
    SendMessageW(second_, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(buttonIcon_.get()));
}

// Moved to a monitor of another resolution: the window takes the size Windows suggests (the
// same twips there), the texts and pictures the new size.
void SplashWindow::OnDpiChanged(int dpi, const RECT& suggested) {
    // A DPI of zero or less would make every scaled size zero, so such a message is ignored.
    if (dpi <= 0) return;
    dpi_ = dpi;
    MakeFontsAndPictures();
    ApplyFontsAndPictures();
    // Resized before Layout, because Layout reads the new client rectangle.
    SetWindowPos(hwnd_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    Layout();
    // Layout moves the controls without repainting, so the whole window is invalidated once here.
    InvalidateRect(hwnd_, nullptr, TRUE);
}

// Labels from the top, each as high as its font's line, buttons at the bottom, the ticker line
// just above the buttons.
void SplashWindow::Layout() {
    RECT client{};
    GetClientRect(hwnd_, &client);
    const int w = client.right, h = client.bottom;
    // Sizes are pixels at 96 DPI scaled by px. At 96 DPI with a client 291 wide, margin is 4, icon
    // 32 and textLeft 40, so the labels are 211 wide, with a gap on the right equal to the logo's
    // column.
    const auto px = [this](int pixelsAt96) { return ScaleForDpi(pixelsAt96, dpi_); };
    const int margin = px(4), icon = px(32), okWidth = px(75);
    const int product = LineHeight(hwnd_, productFont_.get());
    const int version = LineHeight(hwnd_, versionFont_.get());
    const int maker = LineHeight(hwnd_, makerFont_.get());
    const int ticker = LineHeight(hwnd_, tickerFont_.get());
    // A button is at least 22 pixels high at 96 DPI, and taller when the button font's line plus 8
    // exceeds that.
    const int button = std::max(px(22), LineHeight(hwnd_, buttonFont_.get()) + px(8));
    const int textLeft = margin * 2 + icon, textWidth = w - 2 * textLeft;
    // The ticker and buttons are placed from the bottom, so any extra height goes into the gap
    // between the maker label and the ticker.
    const int buttonTop = h - margin - button;
    MoveWindow(logo_, margin * 2, margin * 2, icon, icon, FALSE);
    MoveWindow(product_, textLeft, margin, textWidth, product, FALSE);
    MoveWindow(version_, textLeft, margin + product, textWidth, version, FALSE);
    MoveWindow(maker_, textLeft, margin + product + version, textWidth, maker, FALSE);
    MoveWindow(ticker_, margin * 2, buttonTop - px(2) - ticker, w - 4 * margin, ticker, FALSE);
    // The icon button is as wide as it is high plus px(8).
    MoveWindow(second_, margin * 2, buttonTop, button + px(8), button, FALSE);
    MoveWindow(ok_, w - margin * 2 - okWidth, buttonTop, okWidth, button, FALSE);
}

void SplashWindow::CentreOnOwner(int width, int height) {
    RECT owner{};
    HWND ownerWindow = GetWindow(hwnd_, GW_OWNER);
    // Without an owner, or if the owner's rectangle cannot be read, the window centres on the
    // primary monitor's work area.
    if (!ownerWindow || !GetWindowRect(ownerWindow, &owner))
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &owner, 0);
    // With an owner smaller than the window, the offset is negative and the window overhangs it
    // evenly on both sides.
    const int x = owner.left + (owner.right - owner.left - width) / 2;
    const int y = owner.top + (owner.bottom - owner.top - height) / 2;
    SetWindowPos(hwnd_, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void SplashWindow::OnTick() {
    // No text from Tick leaves the line already shown unchanged.
    if (auto text = tickerSteps_.Tick(facts_)) SetWindowTextW(ticker_, text->c_str());
}

}  // namespace

void ShowSplash(HWND owner) {
    // Blocks until the dialog ends. The window object and the template both live in this frame
    // until then, and each call starts with a fresh SplashWindow and so a fresh ticker.
    SplashWindow window;
    std::vector<WORD> dialog = EmptyDialogTemplate();
    DialogBoxIndirectParamW(GetModuleHandleW(nullptr),
                            reinterpret_cast<const DLGTEMPLATE*>(dialog.data()), owner,
                            SplashWindow::Proc, reinterpret_cast<LPARAM>(&window));
}

}  // namespace zandor
