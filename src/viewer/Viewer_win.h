#pragma once
// What the viewers of a pane share: the pane's area and resolution, the parked place of a viewer
// not in use, the small interface every viewer offers the pane, and the viewers' message boxes.
#include <windows.h>

#include <functional>
#include <string>

#include "viewer/ViewerChoice.h"

namespace zandor {

// A viewer not in use is parked: its left edge at -20000 twips, never hidden. Other code and
// outside tools rely on the place.
constexpr long kParkedLeft = -20000;

// The pane picDVFV as its viewers see it: its inner area in twips, converted at its resolution.
class PaneArea {
public:
    explicit PaneArea(HWND pane);
    HWND hwnd() const { return pane_; }
    int TwipsPerPixelX() const { return tppX_; }
    int TwipsPerPixelY() const { return tppY_; }
    // The resolution of the pane's window changed.
    void SetDpi(int dpi);

    // The inner area: left and top 0, width and height in twips.
    long Width() const;
    long Height() const;
    long ToTwipsX(int pixels) const;
    long ToTwipsY(int pixels) const;
    int ToPixelsX(long twips) const;
    int ToPixelsY(long twips) const;

    void Place(HWND control, const TwipsBox& box) const;
    void Park(HWND control) const;
    // The one reading of the convention: parked while the left edge is at the parked place.
    bool IsParked(HWND control) const;

private:
    HWND pane_;
    int tppX_ = 15, tppY_ = 15;
};

// A viewer of one kind of file. The pane chooses it, switches to it, and asks it to load.
class IViewer {
public:
    enum class Loaded { Shown, Failed, Later };

    virtual ~IViewer() = default;
    // Shows the file at `path`. Later: it is being read away from the window, and the viewer
    // tells the pane the outcome when it is known; until then nothing of it shows.
    virtual Loaded Load(const std::wstring& path) = 0;
    // Lays itself out in the pane again (the pane's size or resolution changed).
    virtual void Place() = 0;
    // Moves its controls to the parked place.
    virtual void Park() = 0;
    // Another viewer takes the pane: what runs stops and its controls are parked.
    virtual void Retire() = 0;
    // A message of the pane (its controls' notifications, its timers); true when taken.
    virtual bool OnPaneMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) = 0;
};

// The viewers' message boxes; a test replaces it to answer them. Returns the button pressed.
using ViewerMessageBoxFn =
    std::function<int(HWND owner, const std::wstring& text, const std::wstring& title, UINT type)>;
ViewerMessageBoxFn& ViewerMessageBox();
// A message box owned by the pane's top-level window.
int ShowViewerMessage(HWND pane, const std::wstring& text, const std::wstring& title,
                      UINT type = MB_OK);

// The system's description of an error code.
std::wstring ErrorText(DWORD error);

}  // namespace zandor
