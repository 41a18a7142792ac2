#pragma once
// The sound and video viewer: the display pane picMMFV, the play-time box LCD and the multimedia
// control ctlMM with its Prev, Play and Stop buttons, over an MCI device. A sound plays on to its
// end after another viewer takes the pane; the status updates then close the device.
#include <windows.h>

#include <memory>
#include <string>

#include "base/Handles_win.h"
#include "viewer/MciDevice_win.h"
#include "viewer/MediaPlayer.h"
#include "viewer/Viewer_win.h"

namespace zandor {

class MediaViewer final : public IViewer {
public:
    explicit MediaViewer(const PaneArea& area);
    ~MediaViewer() override;
    MediaViewer(const MediaViewer&) = delete;
    MediaViewer& operator=(const MediaViewer&) = delete;
    bool Create(COLORREF back);

    // The sound loader for ".wav" and ".mid", the media loader for the other media files.
    Loaded Load(const std::wstring& path) override;
    void Place() override;
    void Park() override;
    void Retire() override { Park(); }
    bool OnPaneMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;
    // The window unloads: the device closes.
    void Close();

    HWND Display() const { return picMMFV_; }
    HWND Lcd() const { return lcd_; }
    HWND Control() const { return ctlMM_; }
    void SetBackColour(COLORREF colour);

private:
    void OnStatusTimer();

    const PaneArea& area_;
    HWND picMMFV_ = nullptr;
    HWND lcd_ = nullptr;
    HWND ctlMM_ = nullptr;
    std::unique_ptr<MciDevice> device_;
    std::unique_ptr<MediaPlayer> player_;
    UniqueFont lcdFont_;
    UniqueBrush lcdBrush_;
    UniqueBrush backBrush_;
};

}  // namespace zandor
