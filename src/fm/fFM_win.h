#pragma once
// The file-manager window: an MDI child of the frame holding the activity strip, the folder
// tree, the tree splitter, the file list and the viewer pane with its splitter.
#include <windows.h>

#include <memory>
#include <string>

#include "base/Handles_win.h"
#include "base/Window_win.h"
#include "fm/FMLayout.h"

namespace zandor {

class ShTree;
class ShList;

class fFM final : public Window {
public:
    ~fFM() override;

    // Slot ID from the window's tag; 0 while the window is still loading.
    int SlotId() const { return slotId_; }

    ShTree& ShT() { return *shT_; }
    ShList& ShL() { return *shL_; }

    // The viewer pane (the viewers are its children).
    HWND picDVFV() const { return picDVFV_.get(); }
    bool ViewerVisible() const;
    void SetViewerVisible(bool visible);
    void ToggleViewer() { SetViewerVisible(!ViewerVisible()); }

    // Pointer over the viewer grab area: size west-east when the pane is beside the list.
    void SetViewerGrabVertical(bool vertical) { viewerGrabVertical_ = vertical; }

    // The layout of the resize event; other code forces it with WM_SIZE / SIZE_RESTORED.
    void Layout();
    const FMLayoutState& LayoutFields() const { return layout_; }
    // Width of the tree control in twips (kept while the tree is hidden).
    int TreeControlWidth() const { return treeWidth_; }

    // "\Desktop", "" (My Computer) or a path.
    void SetROOT(const std::wstring& root);
    // The shown folder as a path or UNC name; empty for a virtual folder.
    std::wstring GetCurrentUNC();
    const std::wstring& CurrentFolderText() const { return currentFolderText_; }

    // Tab index of this window (slot registry).
    int TabIndex() const;

    // Sends WM_MDIDESTROY to the MDI client; the window unloads and the object is deleted.
    void Close();

    static fFM* FromHwnd(HWND hwnd);

private:
    friend fFM* CreateFM(HWND mdiClient, int slotId);
    fFM();

    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;
    LRESULT DefaultProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) override;
    void OnDestroyed() override;

    struct Impl;

    void Load();
    void Activate();
    void Deactivate();
    void Unload();
    void OnFolderChanged();
    void UpdateTabIcon(const std::wstring& folderText);
    bool OnBeforeOpen();
    void OnListDblClick();

    void CreateControls();
    void ApplyColours();
    void PickStartFolder();
    void RefreshAtLoad();
    void PaintBars(HDC dc);
    void PaintStrip(HDC dc);
    void MoveTwips(HWND control, const TwipsRect& r) const;

    void OnMouseDown(int xTwips, int yTwips);
    void OnMouseMove(int xTwips, int yTwips);
    void OnMouseUp(int xTwips, int yTwips);
    bool OnSetCursor();
    void BeginDragImage(HWND bar);
    void PaintDragBar(HWND bar);
    void EndDrag(HWND bar);

    int W() const;
    int H() const;

    int slotId_ = 0;
    bool active_ = false;
    bool viewerGrabVertical_ = false;
    bool unloaded_ = false;
    int treeWidth_ = 3000;
    int lastTabIcon_ = 0;
    std::wstring currentFolderText_;
    FMLayoutState layout_;
    FMLayoutResult placed_;
    FMSplitDrag drag_;

    std::unique_ptr<ShTree> shT_;
    std::unique_ptr<ShList> shL_;
    UniqueWindow picDVFV_;
    UniqueWindow picSpl_;
    UniqueWindow picFVSpl_;
    UniqueBitmap dragImage_;
    UniqueBitmap tabPicture_;
    UniqueBrush background_;
};

// Creates a file manager for slot `slotId` in the frame's MDI client and runs its load; the
// window then activates. Returns nullptr when the window cannot be made. The window owns
// itself: it is deleted when it is destroyed, and it clears its entry in FMForms.
fFM* CreateFM(HWND mdiClient, int slotId);

}  // namespace zandor
