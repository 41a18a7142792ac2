#pragma once
// The picture viewer imgFV: a picture read and decoded away from the window, shown at its
// natural size or fitted into the pane ("AutoSize large images"), centred, and dragged.
#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>

#include "controls/PictureBox_win.h"
#include "slots/IViewerPane_win.h"
#include "viewer/PictureDecode_win.h"
#include "viewer/Viewer_win.h"

namespace zandor {

class PictureViewer final : public IViewer {
public:
    // Posted to the pane when a decode is done.
    static constexpr UINT kDecodedMessage = WM_APP + 0x50;

    PictureViewer(const PaneArea& area, IViewerHost& host);
    bool Create(int id);

    // The outcome of a load that answered Later.
    std::function<void(bool shown)> OnDecoded;

    Loaded Load(const std::wstring& path) override;
    // A picture keeps its place when the pane changes.
    void Place() override {}
    void Park() override { area_.Park(box_.hwnd()); }
    void Retire() override;
    bool OnPaneMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;

    HWND hwnd() const { return box_.hwnd(); }
    // The outcome of the load under way is dropped; what shows stays.
    void CancelDecode() { decoder_.Cancel(); }
    void SetBackColour(COLORREF colour);

private:
    void OnDropped(POINT pictureClient);

    const PaneArea& area_;
    IViewerHost& host_;
    PictureBox box_;
    PictureDecoder decoder_;
    uint64_t request_ = 0;
    long grabX_ = 0, grabY_ = 0;  // twips, in the picture's own coordinates
};

}  // namespace zandor
