#pragma once
// The screen-saver viewer picSSFV: a screen saver started with "/p" and the box's window handle
// draws its preview as a child window of the box.
#include <windows.h>

#include <string>
#include <vector>

#include "base/Handles_win.h"
#include "slots/IViewerPane_win.h"
#include "viewer/Viewer_win.h"

namespace zandor {

class ScreenSaverViewer final : public IViewer {
public:
    ScreenSaverViewer(const PaneArea& area, IViewerHost& host);
    bool Create(COLORREF back);

    Loaded Load(const std::wstring& path) override;
    void Place() override;
    void Park() override { area_.Park(picSSFV_); }
    // Another viewer takes the pane: the previews close here only if "dont clear ScreenSavers"
    // is ticked (otherwise every view has closed them already).
    void Retire() override;
    bool OnPaneMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;

    // Closes the running previews: each child window of the box is sent a close message, for a
    // bounded time; a preview still running after that is ended.
    void CloseScreenSavers();

    HWND hwnd() const { return picSSFV_; }
    void SetBackColour(COLORREF colour);

private:
    const PaneArea& area_;
    IViewerHost& host_;
    HWND picSSFV_ = nullptr;
    UniqueBrush backBrush_;
    std::vector<UniqueHandle> previews_;  // the preview processes started here
};

}  // namespace zandor
