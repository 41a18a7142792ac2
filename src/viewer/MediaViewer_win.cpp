/*
 * Builds the media viewer's three child windows in the pane: a display static for video, a
 * play-time static, and a control holding Prev, Play and Stop buttons. A MediaPlayer drives an
 * MciDevice that draws into the display. Load picks the sound or media loader by viewer kind and
 * starts a once-a-second timer on the pane. The pane forwards its timer, command and static-colour
 * messages to OnPaneMessage, which updates the play-time text, runs the buttons and colours both
 * statics.
 */
#include "viewer/MediaViewer_win.h"

#include <commctrl.h>

#include "base/Window_win.h"
#include "viewer/ViewerChoice.h"

namespace zandor {

namespace {

constexpr UINT_PTR kStatusTimer = 0x4D4D;
constexpr UINT kStatusIntervalMs = 1000;
constexpr int kDisplayId = 204, kLcdId = 205, kControlId = 206;
constexpr int kPrevId = 301, kPlayId = 302, kStopId = 303;
constexpr long kLcdWidth = 1200, kLcdHeight = 420;  // twips

const wchar_t kMediaControlClass[] = L"ZandorMediaControl";

// The media control's three buttons hand their clicks to the pane.
LRESULT CALLBACK MediaControlProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        // Button clicks go unchanged to the pane, whose handler recognises them by the sender's
        // parent.
        case WM_COMMAND: return SendMessageW(GetParent(hwnd), msg, wp, lp);
        case WM_SIZE: {
            const int w = LOWORD(lp), h = HIWORD(lp);
            int i = 0;
            for (int id : {kPrevId, kPlayId, kStopId}) {
                // Each button gets a third of the control's width, in the order Prev, Play, Stop;
                // a width of 300 gives x = 0, 100 and 200.
                MoveWindow(GetDlgItem(hwnd, id), i * w / 3, 0, w / 3, h, TRUE);
                ++i;
            }
            return 0;
        }
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
}

}  // namespace

MediaViewer::MediaViewer(const PaneArea& area) : area_(area) {}

MediaViewer::~MediaViewer() { Close(); }

bool MediaViewer::Create(COLORREF back) {
    HINSTANCE inst = GetModuleHandleW(nullptr);
    auto child = [&](const wchar_t* cls, DWORD style, int id, HWND parent) {
        return CreateWindowExW(0, cls, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | style, 0, 0,
                               0, 0, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                               inst, nullptr);
    };
    backBrush_.reset(CreateSolidBrush(back));
    picMMFV_ = child(WC_STATICW, SS_LEFT, kDisplayId, area_.hwnd());
    lcd_ = child(WC_STATICW, SS_CENTER | SS_CENTERIMAGE, kLcdId, area_.hwnd());
    RegisterWindowClass(kMediaControlClass, MediaControlProc, 0, GetSysColorBrush(COLOR_BTNFACE));
    ctlMM_ = child(kMediaControlClass, WS_CLIPCHILDREN, kControlId, area_.hwnd());
    // The three windows are checked only after all are created; on failure the buttons, font and
    // device are never made.
    if (!picMMFV_ || !lcd_ || !ctlMM_) return false;
    const std::pair<int, const wchar_t*> buttons[] = {
        {kPrevId, L"Prev"}, {kPlayId, L"Play"}, {kStopId, L"Stop"}};
    for (const auto& [id, caption] : buttons) {
        child(WC_BUTTONW, BS_PUSHBUTTON, id, ctlMM_);
        SetDlgItemTextW(ctlMM_, id, caption);
    }
    SetWindowTextW(lcd_, L"00:00");
    // Arial 14.25 points bold.
    lcdFont_.reset(
        CreateFontW(-MulDiv(1425, GetDeviceCaps(WindowDC(nullptr).get(), LOGPIXELSY), 7200), 0, 0,
                    0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0, L"Arial"));
    SendMessageW(lcd_, WM_SETFONT, reinterpret_cast<WPARAM>(lcdFont_.get()), FALSE);
    lcdBrush_.reset(CreateSolidBrush(RGB(0, 64, 0)));
    device_ = std::make_unique<MciDevice>(picMMFV_);
    // The player keeps a reference to this device, so the device has to live as long as the
    // player.
    player_ = std::make_unique<MediaPlayer>(*device_);
    Park();
    return true;
}

IViewer::Loaded MediaViewer::Load(const std::wstring& path) {
    // The previous file's timer is stopped first, so no status update runs while the file is being
    // replaced.
    KillTimer(area_.hwnd(), kStatusTimer);
    const std::wstring ext = ViewExtOf(path);
    const bool ok = ChooseViewer(ext) == ViewerKind::Sound ? player_->LoadSound(path, ext)
                                                           : player_->LoadMedia(path, ext);
    SetWindowTextW(lcd_, player_->LcdText().c_str());
    if (!ok) {
        Park();
        return Loaded::Failed;
    }
    SetTimer(area_.hwnd(), kStatusTimer, kStatusIntervalMs, nullptr);
    Place();
    return Loaded::Shown;
}

void MediaViewer::Place() {
    const MediaLayout l = LayoutMedia(area_.Width(), area_.Height(), kLcdWidth, kLcdHeight);
    area_.Place(picMMFV_, l.display);
    area_.Place(lcd_, l.lcd);
    area_.Place(ctlMM_, l.control);
}

void MediaViewer::Park() {
    for (HWND h : {picMMFV_, lcd_, ctlMM_}) area_.Park(h);
}

void MediaViewer::Close() {
    // This also runs from the destructor, when the pane may already be gone, so the timer is
    // killed only on a live window.
    if (area_.hwnd() && IsWindow(area_.hwnd())) KillTimer(area_.hwnd(), kStatusTimer);
    if (device_) device_->Close();
}

void MediaViewer::SetBackColour(COLORREF colour) {
    backBrush_.reset(CreateSolidBrush(colour));
    InvalidateRect(picMMFV_, nullptr, TRUE);
}

void MediaViewer::OnStatusTimer() {
    if (!player_->IsOpen()) {
        KillTimer(area_.hwnd(), kStatusTimer);
        return;
    }
    wchar_t shown[32] = {};
    GetWindowTextW(lcd_, shown, 32);
    // A parked play-time box means another viewer took over. StatusUpdate then closes the device
    // once playback ends, and the check below kills the timer.
    const std::wstring text = player_->StatusUpdate(shown, area_.IsParked(lcd_));
    if (text != shown) SetWindowTextW(lcd_, text.c_str());
    if (!player_->IsOpen()) KillTimer(area_.hwnd(), kStatusTimer);
}

bool MediaViewer::OnPaneMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
    result = 0;
    switch (msg) {
        case WM_TIMER:
            if (wp != kStatusTimer) return false;
            OnStatusTimer();
            return true;
        case WM_COMMAND:
            // Only commands from the media control's buttons are handled; any other command is
            // left to the pane.
            if (!lp || GetParent(reinterpret_cast<HWND>(lp)) != ctlMM_) return false;
            switch (LOWORD(wp)) {
                case kPlayId:
                    player_->Play();
                    // The timer is restarted because a tick may have stopped it when playback
                    // ended.
                    SetTimer(area_.hwnd(), kStatusTimer, kStatusIntervalMs, nullptr);
                    return true;
                case kStopId: player_->Stop(); return true;
                case kPrevId: player_->Prev(); return true;
            }
            return false;
        case WM_CTLCOLORSTATIC:
            if (reinterpret_cast<HWND>(lp) == picMMFV_) {
                // The display static gets the background brush, and the play-time box gets green
                // text on dark green.
                result = reinterpret_cast<LRESULT>(backBrush_.get());
                return true;
            }
            if (reinterpret_cast<HWND>(lp) == lcd_) {
                auto dc = reinterpret_cast<HDC>(wp);
                SetTextColor(dc, RGB(0, 255, 0));
                SetBkColor(dc, RGB(0, 64, 0));
                result = reinterpret_cast<LRESULT>(lcdBrush_.get());
                return true;
            }
            return false;
    }
    return false;
}

}  // namespace zandor
