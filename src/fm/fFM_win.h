#pragma once
// The file-manager window: an MDI child of the frame holding the activity strip, the folder
// tree, the tree splitter, the file list and the viewer pane with its splitter.
#include <windows.h>

#include <climits>
#include <memory>
#include <string>

#include "base/Handles_win.h"
#include "base/Window_win.h"
#include "fm/FMLayout.h"
#include "slots/AppState_win.h"
#include "slots/IViewerPane_win.h"

namespace zandor {

class ShTree;
class ShList;
class ShTreeNode;

class fFM final : public Window, public IFileManager, public IViewerHost {
public:
    ~fFM() override;

    // Slot ID from the window's tag; 0 while the window is still loading.
    int SlotId() const { return slotId_; }

    ShTree& ShT() { return *shT_; }
    ShList& ShL() { return *shL_; }

    // The viewer pane (the viewers are its children).
    HWND picDVFV() const { return picDVFV_; }
    bool ViewerVisible() const { return viewerVisible_; }
    void SetViewerVisible(bool visible);
    void ToggleViewer() { SetViewerVisible(!ViewerVisible()); }

    // The viewers inside the pane, made on first use (the first screen does not show them);
    // nullptr when the program installed none.
    IViewerPane* Viewer();
    // The viewers when they have been made; nullptr otherwise (nothing is made).
    IViewerPane* ViewerIfMade() const { return viewer_.get(); }
    // Shows the file at `path` in the viewer pane.
    void FVFileView(const std::wstring& path) {
        if (IViewerPane* viewer = Viewer()) viewer->FVFileView(path);
    }

    // IViewerHost
    HWND ViewerPaneWindow() const override { return picDVFV_; }
    HWND ListWindow() const override;
    bool ViewerPaneVisible() const override { return viewerVisible_; }
    std::wstring SelectedItemPath() override;
    ViewerSettings CurrentViewerSettings() const override;
    void ShowCaption(const std::wstring& caption) override;
    void SetBusyCursor(bool busy) override;

    // Pointer over the viewer grab area: size west-east when the pane is beside the list.
    void SetViewerGrabVertical(bool vertical) override { viewerGrabVertical_ = vertical; }

    // The layout of the resize event; other code forces it with WM_SIZE / SIZE_RESTORED.
    void Layout();
    // The resolution the window is shown at changed: twips per pixel follow it.
    void SetDpi(int dpi);
    int TwipsPerPixel() const { return tppX_; }
    const FMLayoutState& LayoutFields() const { return layout_; }
    // Width of the tree control in twips (kept while the tree is hidden).
    int TreeControlWidth() const { return treeWidth_; }
    // A splitter drag is under way.
    bool Dragging() const { return drag_.active(); }
    // A new tree width; the caller lays the window out again.
    void SetTreeControlWidth(int twips) { treeWidth_ = twips; }
    // Background of the viewer pane; the top bit names a system colour.
    void SetViewerBackColour(COLORREF colour);

    // "\Desktop", "" (My Computer) or a path.
    void SetROOT(const std::wstring& root);
    // The shown folder as a path or UNC name; empty for a virtual folder.
    std::wstring GetCurrentUNC() { return GetCurrentUNC(nullptr); }
    const std::wstring& CurrentFolderText() const { return currentFolderText_; }

    // Tab index of this window (slot registry).
    int TabIndex() const;
    // The history timer runs between a folder change and the history's add delay.
    bool HistoryTimerRunning() const { return historyTimerOn_; }

    // Sends WM_MDIDESTROY to the MDI client; the window unloads and the object is deleted.
    void Close() override;
    HWND Hwnd() const override { return hwnd(); }

    static fFM* FromHwnd(HWND hwnd);
    // The file manager of a slot ID, nullptr when there is none.
    static fFM* OfSlot(int slot) { return dynamic_cast<fFM*>(FileManagerOfSlot(slot)); }

private:
    friend fFM* CreateFM(HWND mdiClient, int slotId);
    explicit fFM(int slotId);

    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;
    LRESULT DefaultProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) override;
    void OnDestroyed() override;

    void Load();
    void Activate();
    void Deactivate();
    void Unload();
    bool CloseLikeTheCloseCommand();
    void OnFolderChanged(const ShTreeNode* node);
    std::wstring GetCurrentUNC(const ShTreeNode* node);
    void UpdateTabIcon(const std::wstring& folderText);
    void OnBeforeOpen(bool& handled);
    void OnListDblClick();
    void OnListMouseDown(int button);
    void StopHistoryTimer();

    bool CreateControls();
    void StripCaptionStyles();
    void ApplyColours();
    void PickStartFolder();
    void RefreshAtLoad();
    void Paint();
    void MoveTwips(HWND control, const TwipsRect& r) const;
    RECT PixelRect(const TwipsRect& r) const;

    void OnLeftButtonDown(POINT px);
    void OnMouseMove(POINT px);
    void OnLeftButtonUp(POINT px);
    bool OnSetCursor();
    void TakeDragImage();
    void ShowDragBar();
    void OnDrawDragBar(const DRAWITEMSTRUCT& item);
    void OnCaptureLost();
    HWND DragBar() const;

    int W() const;
    int H() const;

    int loadingSlot_ = 0;
    int slotId_ = 0;
    int tppX_ = 15;
    int tppY_ = 15;
    bool ownsItself_ = false;
    bool laidOut_ = false;
    bool active_ = false;
    bool viewerVisible_ = false;
    bool viewerGrabVertical_ = false;
    bool historyTimerOn_ = false;
    bool unloaded_ = false;
    int treeWidth_ = 3000;
    // No index yet: the first folder always draws its tab picture, so a tab that a closed
    // file manager left with its (deleted) bitmap never keeps it.
    int lastTabIcon_ = INT_MIN;
    std::wstring currentFolderText_;
    FMLayoutState layout_;
    FMLayoutResult placed_;
    FMSplitDrag drag_;

    std::unique_ptr<ShTree> shT_;
    std::unique_ptr<ShList> shL_;
    std::unique_ptr<IViewerPane> viewer_;
    bool viewerTried_ = false;
    // Child windows: destroyed with this window.
    HWND picDVFV_ = nullptr;
    HWND picSpl_ = nullptr;
    HWND picFVSpl_ = nullptr;
    UniqueBitmap dragImage_;  // inverted snapshot of the frame's client area
    POINT dragOrigin_{};      // this window's place in that snapshot, in pixels
    UniqueBitmap tabPicture_;
    UniqueBrush background_;
    UniqueBrush viewerBackground_;
};

// Creates a file manager for slot `slotId` in the frame's MDI client and runs its load; the
// window then activates. Sets FMForms and FMWindows for the slot. Returns nullptr when the
// window cannot be made. The window owns itself: it is deleted when it is destroyed, and it
// then clears its entries in FMForms and FMWindows.
fFM* CreateFM(HWND mdiClient, int slotId);

}  // namespace zandor
