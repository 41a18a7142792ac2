#pragma once
// A picture control: shows a GDI+ image drawn to its client area (so stretching is a matter of
// its size), animates the frames of an animated GIF with their own delays, and reports mouse
// presses and releases for dragging.
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Gdiplus {
class Image;
}

namespace zandor {

// GDI+ for the life of the program, started on first use.
bool EnsureGdiplus();

class PictureBox {
public:
    PictureBox();
    ~PictureBox();
    PictureBox(const PictureBox&) = delete;
    PictureBox& operator=(const PictureBox&) = delete;

    bool Create(HWND parent, int id);
    HWND hwnd() const { return hwnd_; }

    // Shows a picture (decoded by its owner, on any thread); the frames of an animation with
    // their own delays.
    void SetImage(std::unique_ptr<Gdiplus::Image> image);
    void Clear();
    // Shown around a picture with transparent parts.
    void SetBackColour(COLORREF colour) { back_ = colour; }
    bool HasPicture() const { return image_ != nullptr; }
    // Natural size in pixels.
    SIZE NaturalSize() const;

    // Animation of a multi-frame picture (a GIF); a single frame is shown still.
    void SetAnimate(bool on);
    bool Animating() const { return animating_; }
    size_t FrameCount() const { return delays_.size(); }
    size_t CurrentFrame() const { return frame_; }

    // Left button pressed and released on the picture (client pixels); the control captures
    // the mouse in between.
    std::function<void(POINT)> OnMouseDown;
    std::function<void(POINT)> OnMouseUp;

private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    void Paint();
    void NextFrame();

    HWND hwnd_ = nullptr;
    std::unique_ptr<Gdiplus::Image> image_;
    COLORREF back_ = RGB(0, 0, 0);
    std::vector<UINT> delays_;  // per frame, milliseconds
    size_t frame_ = 0;
    bool animating_ = false;
    bool dragging_ = false;
};

}  // namespace zandor
