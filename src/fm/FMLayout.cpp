/*
 * Layout arithmetic in twips for the file-manager window. LayoutFM first decides whether the tree
 * shows, derives the list's left edge from that, places the list with an optional viewer pane
 * above or beside it, then the splitter grab areas and painted bar boxes, writing FMLayoutState
 * back so the next pass can keep splitter positions. The drag functions run as Begin, then
 * MoveDrag, then EndDrag over one FMSplitDrag: Begin sets one flag, moving changes only the bar
 * rectangle, and EndDrag commits it and names the setting to record. The rest are small rules for
 * folder texts and root values.
 */
#include "fm/FMLayout.h"

#include "slots/colFM.h"

namespace zandor {

namespace {

// The button-face box drawn for a splitter bar reaches 10 twips short on the right and 10
// beyond the bottom.
TwipsRect BarBox(int left, int top, int width, int height) {
    // A bar 72 wide and 1000 high gets a box 62 wide and 1010 high.
    return {left, top, width - 10, height + 10};
}

void LayoutTree(FMLayoutState& s, int W, int treeControlWidth, bool hideTrees, FMLayoutResult& r) {
    // Compared with the previous layout's width, so a too-narrow window hides the tree once
    // and shows it again on the next pass.
    if (!hideTrees && W > s.TreeWidth) {
        // A tree 3000 wide in a window narrowed to 2500 is hidden with TreeWidth 0; on the next
        // pass 2500 > 0 shows it again at 3000.
        s.TreeWidth = treeControlWidth;
        s.TreeSplitWidth = kSplitBar;
        r.treeLeft = 0;
    } else {
        s.TreeWidth = 0;
        s.TreeSplitWidth = 0;
        // The hidden tree keeps its size and is pushed left by its own width, out of view.
        r.treeLeft = -treeControlWidth;
    }
}

void LayoutViewerAbove(FMLayoutState& s, int W, int H, int L, FMLayoutResult& r) {
    s.ViewerSplitLeft = L;
    // The old split top is kept only when the last pass also put the viewer above (bar height 72)
    // and it still fits; otherwise two thirds of the space below the strip: H 3058 gives 3000 * 2
    // / 3 + 58 = 2058.
    bool keepTop = s.ViewerSplitHeight == kSplitBar && H - kStripHeight > s.ViewerSplitTop;
    if (!keepTop) s.ViewerSplitTop = (H - kStripHeight) * 2 / 3 + kStripHeight;
    s.ViewerSplitWidth = W - L;
    s.ViewerSplitHeight = kSplitBar;
    r.pane = {L, kStripHeight, W - L, s.ViewerSplitTop - kStripHeight};
    r.list = {L, s.ViewerSplitTop + kSplitBar, W - L, H - (s.ViewerSplitTop + kSplitBar)};
}

void LayoutViewerBeside(FMLayoutState& s, int W, int H, int L, FMLayoutResult& r) {
    // The old split left is kept when the last pass also put the viewer beside (bar width 72) and
    // it lies between the list's left and W; otherwise a third of the list's span: W 6000, L 1500
    // gives 3000.
    bool keepLeft =
        s.ViewerSplitWidth == kSplitBar && W > s.ViewerSplitLeft && L < s.ViewerSplitLeft;
    if (!keepLeft) s.ViewerSplitLeft = (W - L) / 3 + L;
    s.ViewerSplitTop = kStripHeight;
    s.ViewerSplitWidth = kSplitBar;
    s.ViewerSplitHeight = H - kStripHeight;
    int paneLeft = s.ViewerSplitLeft + kSplitBar;
    r.pane = {paneLeft, kStripHeight, W - paneLeft, H - kStripHeight};
    r.list = {L, kStripHeight, s.ViewerSplitLeft - L, H - kStripHeight};
}

}  // namespace

FMLayoutResult LayoutFM(FMLayoutState& s, int W, int H, int treeControlWidth,
                        const FMLayoutOptions& options) {
    FMLayoutResult r;
    LayoutTree(s, W, treeControlWidth, options.hideTrees, r);
    int L = ListLeft(s);

    if (options.viewerVisible && !options.viewerVertical) {
        LayoutViewerAbove(s, W, H, L, r);
    } else if (options.viewerVisible) {
        LayoutViewerBeside(s, W, H, L, r);
    } else {
        r.list = {L, kStripHeight, W - L, H - kStripHeight};
    }
    // A hidden pane's rectangle is not applied.
    r.paneMoved = options.viewerVisible;

    r.treeGrabMoved = !options.hideTrees;
    if (r.treeGrabMoved) {
        // The grab area is 144 wide while the tree shows and 72 at the left edge when it was
        // hidden for a narrow window.
        r.treeGrab = {s.TreeWidth, kStripHeight, s.TreeSplitWidth + kSplitBar, H - kStripHeight};
        r.treeBarBox = BarBox(s.TreeWidth, kStripHeight, s.TreeSplitWidth, H - kStripHeight);
    }
    if (options.viewerVisible) {
        // The grab area reaches one bar thickness beyond the bar in both directions.
        r.viewerGrab = {s.ViewerSplitLeft, s.ViewerSplitTop, s.ViewerSplitWidth + kSplitBar,
                        s.ViewerSplitHeight + kSplitBar};
        r.viewerBarBox =
            BarBox(s.ViewerSplitLeft, s.ViewerSplitTop, s.ViewerSplitWidth, s.ViewerSplitHeight);
    }
    r.treeHeight = H - kStripHeight;
    return r;
}

int LimitTreeSplitter(int p, int W) {
    // Keeps two bar widths before the right edge: W 6000 allows at most 5856.
    if (p > W - 2 * kSplitBar) return W - 2 * kSplitBar;
    if (p < kSplitBar) return kSplitBar;
    return p;
}

int LimitViewerSplitterX(int p, int listLeft, int W) {
    if (p > W - 2 * kSplitBar) return W - 2 * kSplitBar;
    // The viewer splitter stays at least one bar past the list's left edge.
    if (p < listLeft + kSplitBar) return listLeft + kSplitBar;
    return p;
}

int LimitViewerSplitterY(int p, int H, int barHeight) {
    // The limit uses the height passed in, the drag bar's own.
    if (p > H - 2 * barHeight) return H - 2 * barHeight;
    if (p < barHeight) return barHeight;
    return p;
}

void BeginTreeDrag(FMSplitDrag& drag, const TwipsRect& grab) {
    drag = {};
    drag.grab = grab;
    // The drag bar is half the grab width: 72 for a grab 144 wide.
    drag.bar = {grab.left, grab.top, grab.width / 2, grab.height};
    drag.SplitDragging = true;
}

void BeginViewerDrag(FMSplitDrag& drag, const TwipsRect& grab) {
    drag = {};
    drag.grab = grab;
    // Taking one bar thickness off both sides restores the bar's shape; a bar taller than wide
    // belongs to a side-by-side viewer and moves sideways, any other (including a square) moves up
    // and down.
    drag.bar = {grab.left, grab.top, grab.width - kSplitBar, grab.height - kSplitBar};
    if (drag.bar.height > drag.bar.width)
        drag.ViewerDragX = true;
    else
        drag.ViewerDragY = true;
}

bool MoveDrag(FMSplitDrag& drag, int pointerX, int pointerY, int W, int H, int listLeft) {
    if (drag.SplitDragging) {
        // The pointer is relative to the grab area, so adding the grab's left gives a place in the
        // window.
        drag.bar.left = LimitTreeSplitter(pointerX + drag.grab.left, W);
    } else if (drag.ViewerDragX) {
        drag.bar.left = LimitViewerSplitterX(pointerX + drag.grab.left, listLeft, W);
    } else if (drag.ViewerDragY) {
        drag.bar.top = LimitViewerSplitterY(pointerY + drag.grab.top, H, drag.bar.height);
    } else {
        return false;
    }
    return true;
}

FMDragResult EndDrag(FMSplitDrag& drag, FMLayoutState& state, int& treeControlWidth, int pointerX,
                     int pointerY) {
    FMDragResult result;
    if (drag.SplitDragging) {
        // The tree's own width takes the bar's left, so the next LayoutFM uses it; the viewer
        // drags record the raw pointer coordinate instead.
        treeControlWidth = drag.bar.left;
        result = {L"splFM", drag.bar.left};
    } else if (drag.ViewerDragX) {
        state.ViewerSplitLeft = drag.bar.left;
        result = {L"splFVx", pointerX};
    } else if (drag.ViewerDragY) {
        state.ViewerSplitTop = drag.bar.top;
        result = {L"splFVy", pointerY};
    }
    // Clears every flag so active() is false; with no drag under way the result keeps an empty
    // key.
    drag = {};
    return result;
}

std::wstring ResolveCurrentUNC(const std::wstring& startPath,
                               const std::optional<FolderNodeInfo>& node) {
    std::wstring result = startPath;
    if (!node) return result;
    // Only the namespace root becomes "Desktop"; a folder merely named Desktop keeps its path.
    if (node->DisplayText == L"Desktop" && node->IsNamespaceDesktop) result = L"Desktop";
    // With no path, a shell name starting with two backslashes is taken as a UNC name.
    if (result.empty() && node->ShellName.starts_with(L"\\\\")) result = node->ShellName;
    return result;
}

std::wstring CurrentFolderMenuCaption(const std::wstring& folder) {
    constexpr size_t kShown = 20;
    // A folder of 30 characters shows as ".." plus its last 20.
    if (folder.size() <= kShown) return folder;
    return L".." + folder.substr(folder.size() - kShown);
}

RootKind ClassifyRoot(const std::wstring& root) {
    if (root == L"\\Desktop") return RootKind::Desktop;
    if (root.empty()) return RootKind::MyComputer;
    return RootKind::Path;
}

std::optional<std::wstring> RememberedStartFolder(bool rememberFolders,
                                                  const std::wstring& stored) {
    // "--" stored means no folder was remembered.
    if (!rememberFolders || stored == L"--") return std::nullopt;
    return stored;
}

}  // namespace zandor
