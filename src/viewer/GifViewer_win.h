#pragma once
// The animated-GIF viewer gifFV: the file read and decoded away from the window, centred at its
// natural size, its frames shown with their own delays.
#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>

#include "controls/PictureBox_win.h"
#include "viewer/PictureDecode_win.h"
#include "viewer/Viewer_win.h"

namespace zandor {

class GifViewer final : public IViewer {
public:
    // Posted to the pane when a decode is done.
    static constexpr UINT kDecodedMessage = WM_APP + 0x51;

    explicit GifViewer(const PaneArea& area);
    bool Create(int id, COLORREF back);

    // The outcome of a load that answered Later.
    std::function<void(bool shown)> OnDecoded;

    Loaded Load(const std::wstring& path) override;
    // An animation keeps its place when the pane changes.
    void Place() override {}
    void Park() override { area_.Park(box_.hwnd()); }
    // The animation stops.
    void Retire() override;
    bool OnPaneMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;

    HWND hwnd() const { return box_.hwnd(); }
    const PictureBox& Box() const { return box_; }
    // The outcome of the load under way is dropped; what shows stays.
    void CancelDecode() { decoder_.Cancel(); }
    void SetBackColour(COLORREF colour);

private:
    const PaneArea& area_;
    PictureBox box_;
    PictureDecoder decoder_;
    uint64_t request_ = 0;
};

}  // namespace zandor
