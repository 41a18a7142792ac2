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
    // The list's folder as a path ("" for a virtual folder).
    virtual std::wstring ListFolderPath() = 0;
    // The file name of the list's current item when it is selected; "" otherwise.
    virtual std::wstring SelectedItemName() = 0;
    virtual ViewerSettings CurrentViewerSettings() const = 0;
    // "~" and the viewed file in the frame's caption, held there like a folder change.
    virtual void ShowCaption(const std::wstring& caption) = 0;
    virtual void SetBusyCursor(bool busy) = 0;
};

class IViewerPane {
public:
    virtual ~IViewerPane() = default;
    // The list's selection changed: `name` is the item's file name, "" when no item was given.
    virtual void SelectionChanged(const std::wstring& name, bool selected) = 0;
    // Shows the file `name` of the list's folder (FVFileView).
    virtual void FVFileView(const std::wstring& name) = 0;
    // The next view is a Clean Ascii view.
    virtual void RequestCleanAscii() = 0;
    virtual bool TextDirty() const = 0;
    // Closes the screen-saver previews running in the pane.
    virtual void CloseScreenSavers() = 0;
    // The viewer colours changed: the viewers take them from the host's settings again.
    virtual void ApplyColours() = 0;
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
