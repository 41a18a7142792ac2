// The folder tree, its link to the file list and the folder combo, against real folders.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include "ShFixture.h"
#include "shell/ShCombo_win.h"
#include "shell/ShDialogs_win.h"
#include "shell/ShList_win.h"
#include "shell/ShTree_win.h"

namespace zandor::test {
namespace {

// Each test gets a tree with id 200 and a list with id 201, both children of one host window, over
// a temporary folder that holds sub\deeper\f.txt. The path of every node the tree reports through
// OnAfterSelChange is appended to selections.
class ShTreeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tree.Create(host.hwnd(), 200));
        ASSERT_TRUE(list.Create(host.hwnd(), 201));
        MoveWindow(tree.hwnd(), 0, 0, 250, 500, TRUE);
        MoveWindow(list.hwnd(), 260, 0, 500, 500, TRUE);
        // The tests rely on this layout: sub holds only deeper, and deeper holds only f.txt. That
        // is why the list later shows one row and why row 0 of dir is sub.
        sub = JoinPath(dir.path(), L"sub");
        deeper = JoinPath(sub, L"deeper");
        CreateDirectoryW(sub.c_str(), nullptr);
        CreateDirectoryW(deeper.c_str(), nullptr);
        MakeFile(JoinPath(deeper, L"f.txt"));
        // Records Path() rather than the node, so a test can compare the last announced selection
        // with a plain string after the tree has moved on.
        tree.OnAfterSelChange = [this](ShTreeNode node) { selections.push_back(node.Path()); };
    }

    // Pumps messages until the list has finished loading and fails the test if PumpUntil gives up.
    // An ASSERT inside a helper returns only from the helper, so the calling test keeps running
    // after such a failure.
    void Settle() {
        ASSERT_TRUE(PumpUntil([&] { return !list.IsLoading(); }));
    }

    // dir is declared first, so it is destroyed last, after the controls and the host, because
    // members are destroyed in reverse declaration order.
    TempFolder dir;
    std::wstring sub, deeper;
    Host host;
    ShTree tree;
    ShList list;
    std::vector<std::wstring> selections;
};

// A new tree starts on the Desktop root. Selecting My Computer by CSIDL then gives a node with no
// file-system path whose parent is that Desktop root.
TEST_F(ShTreeTest, StartsAtTheDesktopWithTheSystemImageList) {
    auto node = tree.SelectedNode();
    ASSERT_TRUE(node);
    EXPECT_TRUE(node->IsDesktop());
    EXPECT_FALSE(node->DisplayText().empty());
    EXPECT_FALSE(node->Parent());
    // The tree's normal image list must be the very handle that sh::SystemImageList(true) returns,
    // not a copy.
    EXPECT_EQ(TreeView_GetImageList(tree.hwnd(), TVSIL_NORMAL), sh::SystemImageList(true));
    ASSERT_EQ(tree.SelectedFolder().SetCSIDL(kCsidlMyComputer), S_OK);
    node = tree.SelectedNode();
    ASSERT_TRUE(node);
    EXPECT_EQ(tree.SelectedFolder().CSIDL(), kCsidlMyComputer);
    // My Computer is a virtual folder, so it has no path on disk and Path() is empty.
    EXPECT_TRUE(node->Path().empty());
    ASSERT_TRUE(node->Parent());
    EXPECT_TRUE(node->Parent()->IsDesktop());
}

// Once the list is linked, moving either control moves the other, and each move made through the
// list is announced by the tree.
TEST_F(ShTreeTest, LinkedListShowsTheSelectionAndEnteredFoldersSelectNodes) {
    tree.SetLinkedList(&list);
    ASSERT_EQ(tree.BaseFolder().SetPathName(dir.path()), S_OK);
    Settle();
    EXPECT_EQ(list.Folder().PathName(), dir.path());
    EXPECT_EQ(tree.SelectedFolder().PathName(), dir.path());

    // The list jumps two levels below the tree's last node. The test expects a node for deeper
    // whose parent is sub, so the tree must have built the node in between.
    ASSERT_EQ(list.Folder().SetPathName(deeper), S_OK);
    Settle();
    EXPECT_EQ(tree.SelectedFolder().PathName(), deeper);
    ASSERT_FALSE(selections.empty());
    EXPECT_EQ(selections.back(), deeper);
    auto node = tree.SelectedNode();
    ASSERT_TRUE(node);
    EXPECT_EQ(node->DisplayText(), L"deeper");
    // For a disk folder, ShellName is the full path, while DisplayText is only the last part of
    // it.
    EXPECT_EQ(node->ShellName(), deeper);
    ASSERT_TRUE(node->Parent());
    EXPECT_EQ(node->Parent()->Path(), sub);
    EXPECT_EQ(list.ItemCount(), 1);

    // Enter on a folder in the list moves the tree.
    ASSERT_EQ(list.Folder().SetPathName(dir.path()), S_OK);
    Settle();
    // Row 0 of dir is sub, its only entry. The row is selected and focused, and then an
    // LVN_KEYDOWN for Enter is sent the way the list view would send it.
    list.Item(0).SetSelected(true);
    ListView_SetItemState(list.hwnd(), 0, LVIS_FOCUSED, LVIS_FOCUSED);
    NMLVKEYDOWN key{};
    key.hdr.hwndFrom = list.hwnd();
    key.hdr.idFrom = 201;
    key.hdr.code = LVN_KEYDOWN;
    key.wVKey = VK_RETURN;
    // The notification goes to the host, which is the list's parent, with idFrom 201, the id the
    // list was created with. It is therefore routed like a real key press, and both the list and
    // the linked tree end up in sub.
    SendMessageW(host.hwnd(), WM_NOTIFY, 201, reinterpret_cast<LPARAM>(&key));
    Settle();
    EXPECT_EQ(tree.SelectedFolder().PathName(), sub);
    EXPECT_EQ(list.Folder().PathName(), sub);
}

// With the base folder set to sub, that folder is the root for both controls.
TEST_F(ShTreeTest, FoldersOutsideTheRootAreRefusedAndGoingUpStopsAtIt) {
    tree.SetLinkedList(&list);
    ASSERT_EQ(tree.BaseFolder().SetPathName(sub), S_OK);
    Settle();
    // Folders above the root are refused with E_UNEXPECTED by both the list and the tree, and the
    // list stays where it was.
    EXPECT_EQ(list.Folder().SetPathName(dir.path()), E_UNEXPECTED);
    EXPECT_EQ(tree.SelectedFolder().SetPathName(dir.path()), E_UNEXPECTED);
    EXPECT_EQ(list.Folder().PathName(), sub);
    // A missing folder inside the root also fails, but with a different error, so callers can tell
    // "outside the root" from "not found".
    HRESULT missing = list.Folder().SetPathName(JoinPath(sub, L"missing"));
    EXPECT_TRUE(FAILED(missing) && missing != E_UNEXPECTED);

    ASSERT_EQ(list.Folder().SetPathName(deeper), S_OK);
    Settle();
    // From deeper, GoUp(5) climbs only one level, to the root, and still returns true. Asked to go
    // up from the root itself, it returns false.
    EXPECT_TRUE(list.GoUp(5));
    Settle();
    EXPECT_EQ(list.Folder().PathName(), sub);
    EXPECT_FALSE(list.GoUp(1));

    // Clearing the base folder lifts the limit. The list falls back to the Desktop, and dir, which
    // was refused before, is now accepted.
    ASSERT_EQ(tree.BaseFolder().Clear(), S_OK);
    Settle();
    EXPECT_TRUE(list.Folder().IsDesktop());
    EXPECT_EQ(list.Folder().SetPathName(dir.path()), S_OK);
}

// SetShowHidden(false) does not stop an explicit path from reaching a hidden folder: the tree
// still makes and selects a node for it.
TEST_F(ShTreeTest, HiddenFolderIsReachedAndVanishedSelectionFallsBack) {
    tree.SetShowHidden(false);
    const std::wstring hidden = JoinPath(dir.path(), L"secret");
    CreateDirectoryW(hidden.c_str(), nullptr);
    SetFileAttributesW(hidden.c_str(), FILE_ATTRIBUTE_HIDDEN);
    tree.SetLinkedList(&list);
    ASSERT_EQ(tree.SelectedFolder().SetPathName(hidden), S_OK);
    Settle();
    EXPECT_EQ(tree.SelectedNode()->Path(), hidden);

    ASSERT_EQ(tree.SelectedFolder().SetPathName(deeper), S_OK);
    Settle();
    // deeper is deleted while it is selected. After Refresh, the selection falls back to its
    // parent, sub, and the linked list follows.
    TempFolder::Remove(deeper);
    ASSERT_TRUE(tree.Refresh());
    Settle();
    EXPECT_EQ(tree.SelectedFolder().PathName(), sub);
    EXPECT_EQ(list.Folder().PathName(), sub);
}

// The rename uses Greek text, so the non-ASCII name must reach the disk intact.
TEST_F(ShTreeTest, NewFolderAndRenameInPlace) {
    tree.SetLinkedList(&list);
    ASSERT_EQ(tree.SelectedFolder().SetPathName(sub), S_OK);
    Settle();
    // CreateNewFolder(true) makes "New Folder" in the selected folder and leaves the tree's label
    // edit box open.
    ASSERT_TRUE(tree.CreateNewFolder(true));
    EXPECT_TRUE(Exists(JoinPath(sub, L"New Folder")));
    HWND edit = TreeView_GetEditControl(tree.hwnd());
    ASSERT_TRUE(edit);
    SetWindowTextW(edit, L"Ελληνικά");
    // Passing FALSE commits the edit instead of cancelling it. The folder is then renamed on disk,
    // and both the tree and the list move to it under its new name.
    TreeView_EndEditLabelNow(tree.hwnd(), FALSE);
    Settle();
    EXPECT_TRUE(Exists(JoinPath(sub, L"Ελληνικά")));
    EXPECT_FALSE(Exists(JoinPath(sub, L"New Folder")));
    EXPECT_EQ(tree.SelectedFolder().PathName(), JoinPath(sub, L"Ελληνικά"));
    EXPECT_EQ(list.Folder().PathName(), JoinPath(sub, L"Ελληνικά"));
}

TEST_F(ShTreeTest, SubfoldersMadeOnDiskAppearUnderTheShownFolder) {
    tree.SetLinkedList(&list);
    // Auto refresh is turned on for the list. The test then expects a folder made on disk to
    // appear under the selected tree node.
    list.SetAutoRefresh(true);
    ASSERT_EQ(tree.SelectedFolder().SetPathName(sub), S_OK);
    Settle();
    tree.ShowSelected(true);
    // Reads the labels of the selected node's children straight from the tree view control, in the
    // order they are shown.
    auto children = [&] {
        std::vector<std::wstring> names;
        HTREEITEM item = TreeView_GetSelection(tree.hwnd());
        for (HTREEITEM c = TreeView_GetChild(tree.hwnd(), item); c;
             c = TreeView_GetNextSibling(tree.hwnd(), c))
            names.push_back(ShTreeNode(&tree, c).DisplayText());
        return names;
    };
    EXPECT_EQ(children(), std::vector<std::wstring>{L"deeper"});
    CreateDirectoryW(JoinPath(sub, L"fresh").c_str(), nullptr);
    // The new folder arrives through a change notice, not through a call, so the test pumps until
    // a second child appears. The selection must stay on sub.
    EXPECT_TRUE(PumpUntil([&] { return children().size() == 2; }));
    EXPECT_EQ(tree.SelectedFolder().PathName(), sub);
}

// Eight nested folders with long names are made under deeper.
TEST_F(ShTreeTest, ADeepSelectionKeepsTheTreeAtItsLeftEdge) {
    std::wstring deep = deeper;
    for (int i = 0; i < 8; ++i) {
        deep = JoinPath(deep, L"level " + std::to_wstring(i) + L" with a longer name");
        // Each folder is created through sh::LongPath, because the full path may grow past
        // MAX_PATH.
        ASSERT_TRUE(CreateDirectoryW(sh::LongPath(deep).c_str(), nullptr));
    }
    // The tree is narrowed to 160 pixels so the deep indentation overflows sideways. The
    // horizontal scroll must still stay at 0, both after selecting the folder and after
    // ShowSelected(true).
    MoveWindow(tree.hwnd(), 0, 0, 160, 300, TRUE);
    ASSERT_EQ(tree.SelectedFolder().SetPathName(deep), S_OK);
    Settle();
    EXPECT_EQ(GetScrollPos(tree.hwnd(), SB_HORZ), 0);
    tree.ShowSelected(true);
    EXPECT_EQ(GetScrollPos(tree.hwnd(), SB_HORZ), 0);
}

// The 400 folders are created last to first, so the order the tree shows must come from sorting,
// not from the order on disk.
TEST_F(ShTreeTest, AFolderExpandedByTheUserIsReadBesideTheWindow) {
    const std::wstring many = JoinPath(dir.path(), L"many");
    CreateDirectoryW(many.c_str(), nullptr);
    const int count = 400;
    for (int i = count - 1; i >= 0; --i)
        CreateDirectoryW(JoinPath(many, L"f" + std::to_wstring(i)).c_str(), nullptr);
    ASSERT_EQ(tree.SelectedFolder().SetPathName(many), S_OK);
    HTREEITEM item = TreeView_GetSelection(tree.hwnd());
    auto children = [&] {
        std::vector<std::wstring> names;
        for (HTREEITEM c = TreeView_GetChild(tree.hwnd(), item); c;
             c = TreeView_GetNextSibling(tree.hwnd(), c))
            names.push_back(ShTreeNode(&tree, c).DisplayText());
        return names;
    };
    // As a click on the node's button does: the tree view asks, the node reads on a worker.
    TreeView_Expand(tree.hwnd(), item, TVE_EXPAND);
    ASSERT_TRUE(PumpUntil([&] { return children().size() == static_cast<size_t>(count); }));
    const auto names = children();
    EXPECT_EQ(names.front(), L"f0");
    // Numbers sort by value. In plain text order, f10 would come third, because the list starts
    // f0, f1, f10, f100. By value, the third entry is f2.
    EXPECT_EQ(names[2], L"f2");  // in name order, numbers by value
    EXPECT_EQ(names.back(), L"f" + std::to_wstring(count - 1));
    // Icons come when a node is drawn.
    TVITEMW tv{};
    tv.mask = TVIF_IMAGE | TVIF_HANDLE;
    tv.hItem = TreeView_GetChild(tree.hwnd(), item);
    ASSERT_TRUE(TreeView_GetItem(tree.hwnd(), &tv));
    EXPECT_GE(tv.iImage, 0);
    // Read again, the node keeps its children once.
    ASSERT_EQ(tree.SelectedFolder().SetPathName(JoinPath(many, L"f7")), S_OK);
    EXPECT_EQ(children().size(), static_cast<size_t>(count));
}

// Linking raises no change by itself. Each later selection in the tree raises exactly one
// OnAfterSelChange, and the combo then holds that folder's id list. A null id list stands for the
// Desktop.
TEST_F(ShTreeTest, ComboFollowsItsLinkedTree) {
    ShCombo combo;
    ASSERT_TRUE(combo.Create(host.hwnd(), 202));
    EXPECT_EQ(combo.SelectedIdList(), nullptr);  // the Desktop
    int changes = 0;
    combo.OnAfterSelChange = [&] { ++changes; };
    combo.SetLinkedTree(&tree);
    EXPECT_EQ(changes, 0);
    ASSERT_EQ(tree.SelectedFolder().SetPathName(deeper), S_OK);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(sh::PathOf(combo.SelectedIdList()), deeper);
    // Index 0 of the combo is the Desktop entry: after SetCurrentIndex(0), the id list is null.
    EXPECT_GT(combo.Count(), 3);
    combo.SetCurrentIndex(0);
    EXPECT_EQ(combo.SelectedIdList(), nullptr);
    // Once the combo is unlinked, selections in the tree no longer reach it, so the count stays at
    // 1.
    combo.SetLinkedTree(nullptr);
    ASSERT_EQ(tree.SelectedFolder().SetPathName(sub), S_OK);
    EXPECT_EQ(changes, 1);
}

// A list or a combo linked to another tree leaves the first one; a tree that goes first leaves
// its followers working on their own, and a follower that goes first is forgotten by its tree.
TEST_F(ShTreeTest, LinksMoveToAnotherTreeAndOutliveEitherSide) {
    // The list and the combo are both linked to tree before they move to other.
    tree.SetLinkedList(&list);
    ASSERT_EQ(tree.SelectedFolder().SetPathName(sub), S_OK);
    Settle();
    ShCombo combo;
    ASSERT_TRUE(combo.Create(host.hwnd(), 204));
    combo.SetLinkedTree(&tree);
    {
        // other lives only inside this block, so the block's end shows what happens to the list
        // and the combo when their tree is destroyed.
        ShTree other;
        ASSERT_TRUE(other.Create(host.hwnd(), 205));
        other.SetLinkedList(&list);
        combo.SetLinkedTree(&other);
        Settle();
        // other was just created, so its selection, and with it the list's folder, is the Desktop.
        EXPECT_TRUE(list.Folder().IsDesktop());  // the new tree's selection
        ASSERT_EQ(tree.SelectedFolder().SetPathName(deeper), S_OK);
        Settle();
        EXPECT_TRUE(list.Folder().IsDesktop());
        EXPECT_EQ(combo.SelectedIdList(), nullptr);
        ASSERT_EQ(other.SelectedFolder().SetPathName(deeper), S_OK);
        Settle();
        EXPECT_EQ(list.Folder().PathName(), deeper);
        EXPECT_EQ(sh::PathOf(combo.SelectedIdList()), deeper);
    }
    // Destroying other unlinked the combo, and the list's next move succeeds with no tree to ask.
    EXPECT_EQ(combo.LinkedTree(), nullptr);
    ASSERT_EQ(list.Folder().SetPathName(sub), S_OK);  // no tree to ask now
    Settle();
    EXPECT_EQ(list.Folder().PathName(), sub);
    EXPECT_EQ(tree.SelectedFolder().PathName(), deeper);
    // The combo is relinked to the fixture's tree. It is a local variable, so it is destroyed
    // before the tree at the end of the test, which covers a follower that goes first.
    combo.SetLinkedTree(&tree);  // and the combo goes before the tree
}

// Made inside a hidden bar, the combo reads the namespace only when first shown: by the time
// it paints, its entries are there with the Desktop selected.
TEST_F(ShTreeTest, ComboMadeHiddenShowsItsEntriesWhenPainted) {
    // The bar is made without WS_VISIBLE, so the combo is created inside a hidden parent.
    HWND bar = CreateWindowExW(0, WC_STATICW, L"", WS_CHILD | WS_CLIPCHILDREN, 0, 0, 400, 40,
                               host.hwnd(), nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(bar, nullptr);
    ShCombo combo;
    ASSERT_TRUE(combo.Create(bar, 203));
    ShowWindow(bar, SW_SHOW);
    // RDW_UPDATENOW paints before RedrawWindow returns. The entries, with index 0 selected, must
    // therefore be filled by the time the counts are read.
    RedrawWindow(bar, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    EXPECT_GT(SendMessageW(combo.hwnd(), CB_GETCOUNT, 0, 0), 3);
    EXPECT_EQ(SendMessageW(combo.hwnd(), CB_GETCURSEL, 0, 0), 0);
    EXPECT_EQ(combo.SelectedIdList(), nullptr);
    // Destroying the bar also destroys the combo's window before the ShCombo object goes out of
    // scope.
    DestroyWindow(bar);
}

// "|" separators become NUL characters, and the list ends with a double NUL. A trailing "|" adds
// no empty entry, and without it the result is the same shape: "Text|*.txt" gives
// "Text\0*.txt\0\0".
TEST(ShDialogs, FilterPipesBecomeTheOpenDialogsPairs) {
    using namespace std::string_literals;
    EXPECT_EQ(OpenDialogFilter(L"EXE files|*.EXE|All files (*)|*|"),
              L"EXE files\0*.EXE\0All files (*)\0*\0\0"s);
    // The s suffix builds std::wstring values, so the embedded NULs stay in the compared strings
    // instead of ending them.
    EXPECT_EQ(OpenDialogFilter(L"Text|*.txt"), L"Text\0*.txt\0\0"s);
}

}  // namespace
}  // namespace zandor::test
