/*
 * Hosts a GDI+ image in a child window that stretches it over its whole client area, drawn through
 * an off-screen bitmap. SetImage reads the frame count and per-frame delays, and SetAnimate and
 * NextFrame step the active frame on a window timer. Proc routes painting, timer ticks and
 * left-button capture to the object stored in the window's user data. That pointer is cleared when
 * either the object or the window goes, so later messages reach only DefWindowProcW.
 */
#include "controls/PictureBox_win.h"

#include <objidl.h>
// GDI+ wants min and max.
#include <algorithm>
namespace Gdiplus {
using std::max;
using std::min;
}  // namespace Gdiplus
#include <gdiplus.h>

#include "base/Handles_win.h"
#include "base/Window_win.h"

namespace zandor {

namespace {

const wchar_t kClassName[] = L"ZandorPictureBox";
constexpr UINT_PTR kFrameTimer = 1;

void RegisterClassOnce() { RegisterWindowClass(kClassName, DefWindowProcW); }

}  // namespace

bool EnsureGdiplus() {
    // Never shut down: images may live until the program ends.
    static const bool started = [] {
        Gdiplus::GdiplusStartupInput input;
        ULONG_PTR token = 0;
        return Gdiplus::GdiplusStartup(&token, &input, nullptr) == Gdiplus::Ok;
    }();
    return started;
}

PictureBox::PictureBox() = default;

// Leaves the window alive but unhooked: from now on Proc finds a null pointer and hands everything
// to DefWindowProcW.
PictureBox::~PictureBox() {
    if (hwnd_ && IsWindow(hwnd_)) {
        KillTimer(hwnd_, kFrameTimer);
        SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    }
}

bool PictureBox::Create(HWND parent, int id) {
    RegisterClassOnce();
    hwnd_ = CreateWindowExW(0, kClassName, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, 0, 0, 0,
                            parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                            GetModuleHandleW(nullptr), nullptr);
    if (!hwnd_) return false;
    // User data is set before the procedure is swapped in, so Proc never runs without its object;
    // messages sent during CreateWindowExW went to DefWindowProcW.
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetWindowLongPtrW(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&PictureBox::Proc));
    return true;
}

void PictureBox::Clear() {
    // Stops the timer while the old image is still set; animation must be started again after a
    // new SetImage.
    SetAnimate(false);
    image_.reset();
    delays_.clear();
    frame_ = 0;
    if (hwnd_) InvalidateRect(hwnd_, nullptr, TRUE);
}

void PictureBox::SetImage(std::unique_ptr<Gdiplus::Image> image) {
    Clear();
    if (!image) return;
    // Frame delays of an animation, in hundredths of a second.
    UINT frames = 1;
    GUID dimension = Gdiplus::FrameDimensionTime;
    if (image->GetFrameDimensionsCount() > 0) frames = image->GetFrameCount(&dimension);
    // A still image can report no time frames; it is then treated as one frame of 100 ms.
    if (frames == 0) frames = 1;
    delays_.assign(frames, 100);
    UINT propSize = image->GetPropertyItemSize(PropertyTagFrameDelay);
    if (frames > 1 && propSize > 0) {
        std::vector<char> buffer(propSize);
        auto* item = reinterpret_cast<Gdiplus::PropertyItem*>(buffer.data());
        if (image->GetPropertyItem(PropertyTagFrameDelay, propSize, item) == Gdiplus::Ok) {
            const auto* values = static_cast<const UINT*>(item->value);
            const size_t count = std::min<size_t>(item->length / sizeof(UINT), frames);
            // Browsers show very short delays as 100 ms; so do we.
            for (size_t i = 0; i < count; ++i) delays_[i] = values[i] < 2 ? 100 : values[i] * 10;
        }
    }
    image_ = std::move(image);
    InvalidateRect(hwnd_, nullptr, TRUE);
}

SIZE PictureBox::NaturalSize() const {
    if (!image_) return {0, 0};
    return {static_cast<LONG>(image_->GetWidth()), static_cast<LONG>(image_->GetHeight())};
}

void PictureBox::SetAnimate(bool on) {
    // Single-frame pictures never start the timer; the interval is the current frame's delay, so
    // the animation resumes where it stopped.
    animating_ = on && image_ && delays_.size() > 1;
    if (!hwnd_) return;
    if (animating_)
        SetTimer(hwnd_, kFrameTimer, delays_[frame_], nullptr);
    else
        KillTimer(hwnd_, kFrameTimer);
}

void PictureBox::NextFrame() {
    if (!animating_ || !image_) return;
    // Wraps to frame 0 after the last, and the timer is set again with the new frame's own delay.
    frame_ = (frame_ + 1) % delays_.size();
    GUID dimension = Gdiplus::FrameDimensionTime;
    image_->SelectActiveFrame(&dimension, static_cast<UINT>(frame_));
    SetTimer(hwnd_, kFrameTimer, delays_[frame_], nullptr);
    InvalidateRect(hwnd_, nullptr, FALSE);
}

void PictureBox::Paint() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd_, &ps);
    RECT rc{};
    GetClientRect(hwnd_, &rc);
    // Drawn off-screen first so that an animation does not flicker.
    MemoryDC memory(dc);
    UniqueBitmap canvas(
        CreateCompatibleBitmap(dc, std::max<LONG>(rc.right, 1), std::max<LONG>(rc.bottom, 1)));
    if (canvas) {
        SelectIn select(memory.get(), canvas.get());
        UniqueBrush back(CreateSolidBrush(back_));
        FillRect(memory.get(), &rc, back.get());
        if (image_) {
            Gdiplus::Graphics graphics(memory.get());
            graphics.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
            graphics.DrawImage(image_.get(), 0, 0, rc.right, rc.bottom);
        }
        BitBlt(dc, 0, 0, rc.right, rc.bottom, memory.get(), 0, 0, SRCCOPY);
    }
    EndPaint(hwnd_, &ps);
}

LRESULT CALLBACK PictureBox::Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    auto* self = reinterpret_cast<PictureBox*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (!self) return DefWindowProcW(hwnd, msg, wp, lp);
    switch (msg) {
        // Paint fills the whole client area itself, so erasing first would only add flicker.
        case WM_ERASEBKGND: return 1;
        case WM_PAINT: self->Paint(); return 0;
        case WM_TIMER:
            if (wp == kFrameTimer) self->NextFrame();
            return 0;
        case WM_LBUTTONDOWN:
            self->dragging_ = true;
            SetCapture(hwnd);
            if (self->OnMouseDown)
                self->OnMouseDown({static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))});
            return 0;
        case WM_LBUTTONUP:
            // A release without a press that started here is ignored.
            if (!self->dragging_) return 0;
            self->dragging_ = false;
            if (GetCapture() == hwnd) ReleaseCapture();
            if (self->OnMouseUp)
                self->OnMouseUp({static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))});
            return 0;
        // Losing capture to another window ends the drag without calling OnMouseUp.
        case WM_CAPTURECHANGED: self->dragging_ = false; return 0;
        case WM_NCDESTROY:
            KillTimer(hwnd, kFrameTimer);
            // The last message a window gets; the destructor and SetAnimate then skip the window.
            self->hwnd_ = nullptr;
            SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
            break;
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
}

}  // namespace zandor
