#pragma once
// The viewer pane as the file-manager window sees it, and what the pane asks of its window. The
// viewers live beside the file manager, not under it: the program's wiring installs a maker,
// and each file manager creates its pane through it at the end of its load.
#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>

namespace zandor {

// The program-wide values the viewers read.
struct ViewerSettings {
    long textLimit = 640000;                         // "LLimit"
    std::wstring oleViewerExts = L".wri .doc .xls";  // "OLEViewer"
    uint32_t foreColour = 0xFFFFFF;                  // "mnuCCCVf"
    uint32_t backColour = 0x404040;                  // "mnuCCCVb"
    bool autoSizeImages = true;                      // "AutoSize large images"
    bool keepScreenSavers = false;                   // "dont clear ScreenSavers"
};

// What the viewer pane asks of its file manager.
class IViewerHost {
public:
    virtual ~IViewerHost() = default;
    virtual HWND ViewerPaneWindow() const = 0;  // picDVFV
    virtual HWND ListWindow() const = 0;
    virtual bool ViewerPaneVisible() const = 0;
    // The full path of the list's current item when it is selected; "" otherwise.
    virtual std::wstring SelectedItemPath() = 0;
    virtual ViewerSettings CurrentViewerSettings() const = 0;
    // "~" and the viewed file in the frame's caption, held there like a folder change.
    virtual void ShowCaption(const std::wstring& caption) = 0;
    virtual void SetBusyCursor(bool busy) = 0;
};

class IViewerPane {
public:
    virtual ~IViewerPane() = default;
    // The list's selection changed: `path` is the item's full path, "" when no item was given
    // (or it has no path). The path goes with the selection: a folder change before the view
    // cannot change which file is shown.
    virtual void SelectionChanged(const std::wstring& path, bool selected) = 0;
    // Shows the file at `path` (FVFileView).
    virtual void FVFileView(const std::wstring& path) = 0;
    // The next view is a Clean Ascii view.
    virtual void RequestCleanAscii() = 0;
    virtual bool TextDirty() const = 0;
    // The text box txtFV while it shows (its left edge not at the parked place); else nullptr.
    virtual HWND ShownTextBox() const = 0;
    // Where the focus goes back when the file manager gets it: the text box when it had the
    // focus as another program took it; else nullptr.
    virtual HWND FocusToRestore() const = 0;
    // The resolution of the pane's window changed.
    virtual void SetDpi(int dpi) = 0;
    // Closes the screen-saver previews running in the pane.
    virtual void CloseScreenSavers() = 0;
    // The colour dialog shows a viewer colour on the text box (the text, or its background);
    // previewing the text colour clears the edit mark.
    virtual void PreviewForeColour(COLORREF colour) = 0;
    virtual void PreviewBackColour(COLORREF colour) = 0;
    // A viewer colour changed: the viewers take it from the host's settings again. The text
    // colour clears the edit mark.
    virtual void ApplyForeColour() = 0;
    virtual void ApplyBackColour() = 0;
    // The window unloads: timers stop, animations and previews end.
    virtual void Retire() = 0;
};

using ViewerPaneMaker = std::unique_ptr<IViewerPane> (*)(IViewerHost& host);

// Empty until the program installs the viewers; a file manager then has an empty pane.
inline ViewerPaneMaker& ViewerPaneFactory() {
    static ViewerPaneMaker maker = nullptr;
    return maker;
}

}  // namespace zandor
