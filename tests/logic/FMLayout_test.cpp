/*
 * Tests the file manager's pane layout. LayoutFM takes an FMLayoutState, the client width and
 * height, a tree width and options; it updates the state's splitter fields and returns rectangles
 * for tree, list, viewer pane and their grab areas. Because the state carries over between calls,
 * several tests lay out twice to show how one call steers the next. The drag functions move only a
 * bar until EndDrag writes the state and names a setting to save. Folder text helpers resolve a
 * displayed folder, shorten menu captions and classify roots.
 */
#include "fm/FMLayout.h"

#include <gtest/gtest.h>

#include "slots/colFM.h"

using namespace zandor;

namespace {

// With this tree width the list starts at 3072: the tree plus its 72-wide splitter.
constexpr int kTree = 3000;

// Sets only the three flags these tests vary; other fields keep their defaults.
FMLayoutOptions Options(bool hideTrees, bool viewerVisible, bool viewerVertical) {
    FMLayoutOptions o;
    o.hideTrees = hideTrees;
    o.viewerVisible = viewerVisible;
    o.viewerVertical = viewerVertical;
    return o;
}

}  // namespace

TEST(FMLayout, TreeShownListFillsTheRest) {
    FMLayoutState s;
    auto r = LayoutFM(s, 9000, 6000, kTree, Options(false, false, false));
    EXPECT_EQ(s.TreeWidth, kTree);
    EXPECT_EQ(s.TreeSplitWidth, 72);
    EXPECT_EQ(r.treeLeft, 0);
    // Every area starts 58 down, so the tree is the height less 58.
    EXPECT_EQ(r.treeHeight, 6000 - 58);
    EXPECT_EQ(r.list, (TwipsRect{3072, 58, 9000 - 3072, 6000 - 58}));
    EXPECT_FALSE(r.paneMoved);
    EXPECT_TRUE(r.treeGrabMoved);
    // The grab area starts at the tree's right edge and is twice the splitter width, 144.
    EXPECT_EQ(r.treeGrab, (TwipsRect{3000, 58, 144, 6000 - 58}));
    // The painted box ends 10 short on the right and 10 below the window's bottom.
    EXPECT_EQ(r.treeBarBox, (TwipsRect{3000, 58, 62, 6000 - 58 + 10}));
}

TEST(FMLayout, HideTreesParksTheTreeAndLeavesTheGrabArea) {
    FMLayoutState s;
    LayoutFM(s, 9000, 6000, kTree, Options(false, false, false));
    // Hiding zeroes both widths in the state and parks the tree its own width left of the edge, so
    // the list takes the full width.
    auto r = LayoutFM(s, 9000, 6000, kTree, Options(true, false, false));
    EXPECT_EQ(r.treeLeft, -kTree);
    EXPECT_EQ(s.TreeWidth, 0);
    EXPECT_EQ(s.TreeSplitWidth, 0);
    EXPECT_EQ(r.list, (TwipsRect{0, 58, 9000, 6000 - 58}));
    EXPECT_FALSE(r.treeGrabMoved);
    // Showing the trees again brings the tree back at its own width.
    r = LayoutFM(s, 9000, 6000, kTree, Options(false, false, false));
    EXPECT_EQ(r.list.left, 3072);
}

TEST(FMLayout, NarrowWindowAlternatesBetweenHiddenAndShownTree) {
    FMLayoutState s;
    LayoutFM(s, 9000, 6000, kTree, Options(false, false, false));
    const int narrow = 2000;
    // A window no wider than the tree hides it but keeps a 72-wide grab at the left edge; the same
    // narrow width again shows it, so the layout alternates on each call.
    auto r = LayoutFM(s, narrow, 6000, kTree, Options(false, false, false));
    EXPECT_EQ(s.TreeWidth, 0);
    EXPECT_EQ(r.treeLeft, -kTree);
    EXPECT_EQ(r.treeGrab, (TwipsRect{0, 58, 72, 6000 - 58}));
    r = LayoutFM(s, narrow, 6000, kTree, Options(false, false, false));
    EXPECT_EQ(s.TreeWidth, kTree);
    EXPECT_EQ(r.treeLeft, 0);
    // Exactly as wide as the tree counts as too narrow.
    LayoutFM(s, kTree, 6000, kTree, Options(false, false, false));
    EXPECT_EQ(s.TreeWidth, 0);
}

TEST(FMLayout, ViewerAboveStartsAtTwoThirdsAndKeepsADraggedSplitter) {
    FMLayoutState s;
    // A height of 6058 leaves 6000 below the top offset: the split lands at 6000 * 2 / 3 + 58 =
    // 4058, with the pane above it and the list below.
    auto r = LayoutFM(s, 9000, 6058, kTree, Options(false, true, false));
    EXPECT_EQ(s.ViewerSplitTop, 6000 * 2 / 3 + 58);
    EXPECT_EQ(s.ViewerSplitLeft, 3072);
    EXPECT_EQ(s.ViewerSplitWidth, 9000 - 3072);
    EXPECT_EQ(s.ViewerSplitHeight, 72);
    EXPECT_TRUE(r.paneMoved);
    EXPECT_EQ(r.pane, (TwipsRect{3072, 58, 9000 - 3072, 4058 - 58}));
    EXPECT_EQ(r.list, (TwipsRect{3072, 4058 + 72, 9000 - 3072, 6058 - 4058 - 72}));
    // The grab is 144 tall and 72 wider than the list.
    EXPECT_EQ(r.viewerGrab, (TwipsRect{3072, 4058, 9000 - 3072 + 72, 144}));

    s.ViewerSplitTop = 1000;  // dragged
    r = LayoutFM(s, 9000, 6058, kTree, Options(false, true, false));
    EXPECT_EQ(s.ViewerSplitTop, 1000);
    EXPECT_EQ(r.pane.height, 1000 - 58);
    // A window that shrinks below the splitter puts it back at two thirds.
    LayoutFM(s, 9000, 1000, kTree, Options(false, true, false));
    // A split of 1000 no longer fits a 1000-high window, so it resets to (1000 - 58) * 2 / 3 + 58
    // = 686.
    EXPECT_EQ(s.ViewerSplitTop, (1000 - 58) * 2 / 3 + 58);
}

TEST(FMLayout, ViewerBesideTakesAThirdForTheListAndKeepsADraggedSplitter) {
    FMLayoutState s;
    LayoutFM(s, 9000, 6000, kTree, Options(false, true, false));
    auto r = LayoutFM(s, 9000, 6000, kTree, Options(false, true, true));
    const int L = 3072;
    // Here split = 5928 / 3 + 3072 = 5048: the list gets 1976 and the pane starts 72 further
    // right.
    const int split = (9000 - L) / 3 + L;
    EXPECT_EQ(s.ViewerSplitLeft, split);
    EXPECT_EQ(s.ViewerSplitTop, 58);
    EXPECT_EQ(s.ViewerSplitWidth, 72);
    EXPECT_EQ(s.ViewerSplitHeight, 6000 - 58);
    EXPECT_EQ(r.list, (TwipsRect{L, 58, split - L, 6000 - 58}));
    EXPECT_EQ(r.pane, (TwipsRect{split + 72, 58, 9000 - split - 72, 6000 - 58}));
    // Like the tree bar, the painted box is 62 wide and 10 taller than the column.
    EXPECT_EQ(r.viewerBarBox, (TwipsRect{split, 58, 62, 6000 - 58 + 10}));

    s.ViewerSplitLeft = 7000;  // dragged
    LayoutFM(s, 9000, 6000, kTree, Options(false, true, true));
    EXPECT_EQ(s.ViewerSplitLeft, 7000);
    // Hiding the trees keeps it too: still right of the list's new left edge.
    LayoutFM(s, 9000, 6000, kTree, Options(true, true, true));
    EXPECT_EQ(s.ViewerSplitLeft, 7000);
    // Outside the window it goes back to a third.
    LayoutFM(s, 6500, 6000, kTree, Options(false, true, true));
    // At width 6500 the dragged 7000 lies outside, so it resets to 3428 / 3 + 3072 = 4214.
    EXPECT_EQ(s.ViewerSplitLeft, (6500 - L) / 3 + L);
    // Left of the list's edge (the tree has grown past it) it goes back too.
    s.ViewerSplitLeft = 3500;
    // A 4000 tree puts the list at 4072, right of 3500, so the split resets to 4928 / 3 + 4072 =
    // 5714.
    LayoutFM(s, 9000, 6000, 4000, Options(false, true, true));
    EXPECT_EQ(s.ViewerSplitLeft, (9000 - 4072) / 3 + 4072);
}

TEST(FMLayout, HiddenPaneIsNotMoved) {
    FMLayoutState s;
    LayoutFM(s, 9000, 6000, kTree, Options(false, true, false));
    // With the viewer hidden the pane keeps its old place and the list takes the full height
    // again.
    auto r = LayoutFM(s, 9000, 6000, kTree, Options(false, false, false));
    EXPECT_FALSE(r.paneMoved);
    EXPECT_EQ(r.list, (TwipsRect{3072, 58, 9000 - 3072, 6000 - 58}));
}

TEST(FMLayout, SplitterLimits) {
    struct Case {
        // Results show the ranges: tree 72 to W - 144 = 8856, viewer X list left + 72 = 3144 to
        // 8856, viewer Y 72 to 5856; below or above, the nearer end is taken.
        int p, expectTree, expectViewerX, expectViewerY;
    } cases[] = {
        // W = 9000, list left 3072, H = 6000, bar height 72
        {0, 72, 3144, 72},         {71, 72, 3144, 72},       {72, 72, 3144, 72},
        {3143, 3143, 3144, 3143},  {3144, 3144, 3144, 3144}, {5855, 5855, 5855, 5855},
        {5857, 5857, 5857, 5856},  {8856, 8856, 8856, 5856}, {8857, 8856, 8856, 5856},
        {20000, 8856, 8856, 5856}, {-500, 72, 3144, 72},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LimitTreeSplitter(c.p, 9000), c.expectTree) << c.p;
        EXPECT_EQ(LimitViewerSplitterX(c.p, 3072, 9000), c.expectViewerX) << c.p;
        EXPECT_EQ(LimitViewerSplitterY(c.p, 6000, 72), c.expectViewerY) << c.p;
    }
    // A window too small for both limits: the right-hand limit wins.
    EXPECT_EQ(LimitTreeSplitter(100, 150), 6);
}

TEST(FMLayout, TreeDragMovesOnlyTheBarUntilRelease) {
    FMLayoutState s;
    int treeWidth = kTree;
    auto r = LayoutFM(s, 9000, 6000, treeWidth, Options(false, false, false));
    FMSplitDrag drag;
    // The bar is the grab's left edge and height but only 72 wide.
    BeginTreeDrag(drag, r.treeGrab);
    EXPECT_TRUE(drag.SplitDragging);
    EXPECT_EQ(drag.bar, (TwipsRect{3000, 58, 72, 6000 - 58}));
    // Offsets are from the drag's start: 3000 + 2000 = 5000, while treeWidth stays unchanged until
    // EndDrag.
    ASSERT_TRUE(MoveDrag(drag, 2000, 0, 9000, 6000, ListLeft(s)));
    EXPECT_EQ(drag.bar.left, 5000);
    EXPECT_EQ(treeWidth, kTree);
    MoveDrag(drag, 9000, 0, 9000, 6000, ListLeft(s));
    EXPECT_EQ(drag.bar.left, 9000 - 144);
    // EndDrag applies the clamped bar position, 8856, and reports it under splFM.
    auto end = EndDrag(drag, s, treeWidth, 9000, 0);
    EXPECT_EQ(treeWidth, 9000 - 144);
    EXPECT_EQ(end.settingKey, L"splFM");
    EXPECT_EQ(end.settingValue, 9000 - 144);
    EXPECT_FALSE(drag.active());
    // Once ended, MoveDrag returns false and EndDrag reports an empty key.
    EXPECT_FALSE(MoveDrag(drag, 10, 10, 9000, 6000, 0));
    EXPECT_EQ(EndDrag(drag, s, treeWidth, 0, 0).settingKey, L"");
}

TEST(FMLayout, ViewerDragDirectionFollowsTheBarShape) {
    FMLayoutState s;
    int treeWidth = kTree;
    auto above = LayoutFM(s, 9000, 6058, treeWidth, Options(false, true, false));
    FMSplitDrag drag;
    BeginViewerDrag(drag, above.viewerGrab);
    EXPECT_TRUE(drag.ViewerDragY);
    EXPECT_FALSE(drag.ViewerDragX);
    EXPECT_EQ(drag.bar.height, 72);
    // A bar 72 tall marks a Y drag; -5000 clamps to 72, then -1000 from the start gives 3058, not
    // a sum of both moves.
    MoveDrag(drag, 0, -5000, 9000, 6058, ListLeft(s));
    EXPECT_EQ(drag.bar.top, 72);
    MoveDrag(drag, 0, -1000, 9000, 6058, ListLeft(s));
    EXPECT_EQ(drag.bar.top, 4058 - 1000);
    auto end = EndDrag(drag, s, treeWidth, 0, -1000);
    EXPECT_EQ(s.ViewerSplitTop, 3058);
    EXPECT_EQ(end.settingKey, L"splFVy");
    // The saved value is the offset, -1000, while the state holds 3058, leaving the pane 3058 - 58
    // = 3000 tall.
    EXPECT_EQ(end.settingValue, -1000);
    EXPECT_EQ(LayoutFM(s, 9000, 6058, treeWidth, Options(false, true, false)).pane.height, 3000);

    auto beside = LayoutFM(s, 9000, 6000, treeWidth, Options(false, true, true));
    BeginViewerDrag(drag, beside.viewerGrab);
    EXPECT_TRUE(drag.ViewerDragX);
    MoveDrag(drag, -9000, 0, 9000, 6000, ListLeft(s));
    // Dragging left stops at the list's left edge plus the bar width.
    EXPECT_EQ(drag.bar.left, 3072 + 72);
    MoveDrag(drag, 100, 0, 9000, 6000, ListLeft(s));
    end = EndDrag(drag, s, treeWidth, 100, 0);
    // The split becomes the grab's left plus the offset; the offset is the saved value.
    EXPECT_EQ(s.ViewerSplitLeft, beside.viewerGrab.left + 100);
    EXPECT_EQ(end.settingKey, L"splFVx");
    EXPECT_EQ(end.settingValue, 100);
}

TEST(FMFolderText, CurrentUNC) {
    FolderNodeInfo desktop{L"C:\\users\\me\\Desktop", L"Desktop", L"", true};
    FolderNodeInfo namedDesktop{L"C:\\work\\Desktop", L"Desktop", L"", false};
    FolderNodeInfo share{L"", L"docs on srv", L"\\\\srv\\docs", false};
    FolderNodeInfo panel{L"", L"Control Panel", L"::{21EC2020}", false};
    FolderNodeInfo oneSlash{L"", L"odd", L"\\odd", false};
    struct Case {
        std::wstring start;
        std::optional<FolderNodeInfo> node;
        std::wstring expect;
    } cases[] = {
        {L"C:\\temp", std::nullopt, L"C:\\temp"},
        {L"", std::nullopt, L""},
        {desktop.Path, desktop, L"Desktop"},
        {L"", desktop, L"Desktop"},
        {namedDesktop.Path, namedDesktop, L"C:\\work\\Desktop"},
        {L"", share, L"\\\\srv\\docs"},
        {L"", panel, L""},
        {L"", oneSlash, L""},
        {L"D:\\x", share, L"D:\\x"},
    };
    // With no node the start stands; a node whose last field is true gives its name even over a
    // path; with an empty start, a third field starting with two backslashes is used, else empty;
    // a non-empty start wins over a share.
    for (const auto& c : cases) EXPECT_EQ(ResolveCurrentUNC(c.start, c.node), c.expect) << c.start;
}

TEST(FMFolderText, MenuCaptionKeepsTheLastTwentyCharacters) {
    struct Case {
        std::wstring folder, expect;
    } cases[] = {
        {L"", L""},
        {L"C:\\", L"C:\\"},
        {L"C:\\12345678901234567", L"C:\\12345678901234567"},     // 20
        {L"C:\\123456789012345678", L"..:\\123456789012345678"},  // 21
        {L"\\\\server\\share\\deep\\folder", L"..er\\share\\deep\\folder"},
    };
    // Up to 20 characters stay whole; longer text becomes ".." plus its last 20.
    for (const auto& c : cases) EXPECT_EQ(CurrentFolderMenuCaption(c.folder), c.expect);
}

TEST(FMFolderText, RootsAndStartFolders) {
    // Only exactly "\Desktop" is Desktop and only empty is MyComputer; anything else is a path.
    EXPECT_EQ(ClassifyRoot(L"\\Desktop"), RootKind::Desktop);
    EXPECT_EQ(ClassifyRoot(L""), RootKind::MyComputer);
    EXPECT_EQ(ClassifyRoot(L"C:\\Desktop"), RootKind::Path);
    EXPECT_EQ(ClassifyRoot(L"Desktop"), RootKind::Path);

    EXPECT_EQ(RememberedStartFolder(true, L"C:\\a"), std::optional<std::wstring>(L"C:\\a"));
    EXPECT_EQ(RememberedStartFolder(true, L""), std::optional<std::wstring>(L""));
    // An empty folder is still remembered, "--" is not, and nothing is remembered when the flag is
    // false.
    EXPECT_EQ(RememberedStartFolder(true, L"--"), std::nullopt);
    EXPECT_EQ(RememberedStartFolder(false, L"C:\\a"), std::nullopt);
    EXPECT_EQ(InitialTreeWidth(5), 3000);
    EXPECT_EQ(InitialTreeWidth(0), 500);
}
