#pragma once
// The file-manager window's pane layout and splitters in twips, and the rules of its folder
// texts: the current folder as a path or UNC name, the history menu caption, the root values.
#include <optional>
#include <string>

namespace zandor {

class colFM;

constexpr int kStripHeight = 58;  // the activity strip; every pane starts below it
constexpr int kSplitBar = 72;     // thickness of a splitter bar

struct TwipsRect {
    int left = 0, top = 0, width = 0, height = 0;
    bool operator==(const TwipsRect&) const = default;
};

// Per-window layout fields; all 0 when the window is created.
struct FMLayoutState {
    int TreeWidth = 0;       // tree width as laid out; 0 while the tree is hidden
    int TreeSplitWidth = 0;  // 72 while the tree shows
    int ViewerSplitLeft = 0;
    int ViewerSplitTop = 0;
    int ViewerSplitWidth = 0;
    int ViewerSplitHeight = 0;
};

struct FMLayoutOptions {
    bool hideTrees = false;       // "mnuWHTV"
    bool viewerVisible = false;   // the pane picDVFV shows
    bool viewerVertical = false;  // "mnuVTV": pane right of the list
};

// Where one layout pass puts everything. The tree keeps its own width; only its left moves.
struct FMLayoutResult {
    int treeLeft = 0;
    int treeHeight = 0;  // the tree's top is kStripHeight
    TwipsRect list;
    bool paneMoved = false;  // a hidden pane is left where it is
    TwipsRect pane;
    bool treeGrabMoved = false;  // with "Hide Tree(s)" the grab area stays where it was
    TwipsRect treeGrab;
    TwipsRect treeBarBox;  // button-face box painted on the window's surface
    TwipsRect viewerGrab;
    TwipsRect viewerBarBox;
};

// Lays the panes out in a window of inner size W x H. `treeControlWidth` is the tree's own
// width, kept while it is hidden. Updates the fields in `state`.
FMLayoutResult LayoutFM(FMLayoutState& state, int W, int H, int treeControlWidth,
                        const FMLayoutOptions& options);

// Left edge of the list: tree width plus its splitter.
inline int ListLeft(const FMLayoutState& s) { return s.TreeWidth + s.TreeSplitWidth; }

// Tree width for the setting "mnuCITWV".
inline int InitialTreeWidth(long long settingValue) {
    return static_cast<int>(500 + 500 * settingValue);
}

// Splitter limits: p is the pointer's place in the window, in twips.
int LimitTreeSplitter(int p, int W);
int LimitViewerSplitterX(int p, int listLeft, int W);
int LimitViewerSplitterY(int p, int H, int barHeight);

// A splitter drag: only the bar moves until the button is released.
struct FMSplitDrag {
    bool SplitDragging = false;
    bool ViewerDragX = false;
    bool ViewerDragY = false;
    TwipsRect grab;  // the grab area at the start of the drag
    TwipsRect bar;   // the drag bar's place
    bool active() const { return SplitDragging || ViewerDragX || ViewerDragY; }
};

void BeginTreeDrag(FMSplitDrag& drag, const TwipsRect& grab);
void BeginViewerDrag(FMSplitDrag& drag, const TwipsRect& grab);
// Pointer relative to the grab area. Returns false when no drag is under way.
bool MoveDrag(FMSplitDrag& drag, int pointerX, int pointerY, int W, int H, int listLeft);

// What the end of a drag changes: the tree width or a viewer splitter field, and the setting
// that records it.
struct FMDragResult {
    std::wstring settingKey;  // "splFM", "splFVx" or "splFVy"; empty when no drag ran
    int settingValue = 0;
};
FMDragResult EndDrag(FMSplitDrag& drag, FMLayoutState& state, int& treeControlWidth, int pointerX,
                     int pointerY);

// What a shell tree node reports about itself.
struct FolderNodeInfo {
    std::wstring Path;
    std::wstring DisplayText;
    std::wstring ShellName;
    bool IsNamespaceDesktop = false;  // the namespace root, not a folder named "Desktop"
};

// The current folder as a path or UNC name. `startPath` is the list's folder path when no node
// was given, else the node's path; `node` is the node in hand, if any.
std::wstring ResolveCurrentUNC(const std::wstring& startPath,
                               const std::optional<FolderNodeInfo>& node);

// Caption of the history menu's current-folder item.
std::wstring CurrentFolderMenuCaption(const std::wstring& folder);

enum class RootKind { Desktop, MyComputer, Path };
RootKind ClassifyRoot(const std::wstring& root);

// The remembered start folder, when "Remember Folders" is on and one was stored.
std::optional<std::wstring> RememberedStartFolder(bool rememberFolders, const std::wstring& stored);

}  // namespace zandor
