#pragma once
// PTxShTree: the folder tree of the shell namespace, rooted at the Desktop or at BaseFolder,
// expanded lazily; its normal image list is the system one. Linked to a list, the list shows
// the tree's selection and a folder entered in the list becomes the tree's selection.
//
// The Boolean setting (SetShowHidden, on at load) shows hidden folders; ShowSelected(expand)
// scrolls the selected node into view and, when asked, expands it.
#include <windows.h>
#include <commctrl.h>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "shell/ShFolder_win.h"

namespace zandor {

class ShList;
class ShTree;

// The controls that show a tree's selection; a tree has at most one of each.
enum class ShFollowerKind { List, Combo };

// A control that shows a tree's selection (the list, the combo). The control inherits this
// privately: only the tree it follows calls it. Either side may go first; the link ends then.
class ShTreeFollower {
public:
    // The tree selected `folder`.
    virtual void TreeSelected(PCIDLIST_ABSOLUTE folder) = 0;
    // The tree's selection was set to the node it already had: `folder` is shown again if the
    // follower has moved away from it.
    virtual void TreeReselected(PCIDLIST_ABSOLUTE folder) { (void)folder; }
    // The tree let go of the follower (another took its place, or the tree is going).
    void TreeLetGo() { tree_ = nullptr; }

protected:
    explicit ShTreeFollower(ShFollowerKind kind) : kind_(kind) {}
    ~ShTreeFollower() { Follow(nullptr); }
    ShTreeFollower(const ShTreeFollower&) = delete;
    ShTreeFollower& operator=(const ShTreeFollower&) = delete;

    ShTree* LinkedTree() const { return tree_; }
    // Follows `tree` (nullptr: none) in place of the tree followed so far, which lets go of
    // this follower; false when `tree` is the one followed already.
    bool Follow(ShTree* tree);

private:
    ShFollowerKind kind_;
    ShTree* tree_ = nullptr;
};

// A node of the tree.
class ShTreeNode {
public:
    ShTreeNode(ShTree* tree, HTREEITEM item) : tree_(tree), item_(item) {}
    HTREEITEM handle() const { return item_; }

    // File-system path; empty for virtual folders.
    std::wstring Path() const;
    std::wstring DisplayText() const;
    std::optional<ShTreeNode> Parent() const;
    // Parsing name: a path, the UNC name ("\\server\share") of a network item, or "::{...}".
    std::wstring ShellName() const;
    // True for the namespace's Desktop itself (not a folder merely named "Desktop").
    bool IsDesktop() const;
    PCIDLIST_ABSOLUTE IdList() const;
    // Starts renaming the node in place; the shell renames the folder when the edit ends.
    bool EditText();

private:
    ShTree* tree_;
    HTREEITEM item_;
};

class ShTree : private ShFolder::Owner {
public:
    ShTree();
    ~ShTree();
    ShTree(const ShTree&) = delete;
    ShTree& operator=(const ShTree&) = delete;

    bool Create(HWND parent, int id);
    HWND hwnd() const { return hwnd_; }

    // The list that shows this tree's selection (nullptr unlinks); the same as the list's own
    // SetLinkedTree.
    void SetLinkedList(ShList* list);

    // The follower of each kind: a new one takes the place of the one before, which is let go
    // of; nullptr leaves the place empty. ShTreeFollower::Follow calls this.
    void SetFollower(ShFollowerKind kind, ShTreeFollower* follower);

    // The root; setting it rebuilds the tree from that folder and selects it.
    ShFolder& BaseFolder() { return base_; }
    // The selected folder; setting it expands the tree down to that folder and selects it.
    // A folder outside the root is refused with E_UNEXPECTED.
    ShFolder& SelectedFolder() { return selected_; }
    std::optional<ShTreeNode> SelectedNode();

    // True when `target` lies within the root.
    bool Contains(PCIDLIST_ABSOLUTE target) const;
    // The subfolders of `folder` came or went (its list saw them): its node, when selected and
    // read, reads them again.
    void SubfoldersChanged(PCIDLIST_ABSOLUTE folder);

    // Rebuilds the tree, keeping the selected folder (or its nearest existing parent).
    bool Refresh();
    // Makes a new folder inside the selected one and starts renaming it.
    bool CreateNewFolder(bool edit);

    bool ShowHidden() const { return showHidden_; }
    void SetShowHidden(bool show);
    void ShowSelected(bool expand);

    COLORREF ForeColor() const;
    void SetForeColor(COLORREF colour);
    COLORREF BackColor() const;
    void SetBackColor(COLORREF colour);

    std::function<void(ShTreeNode node)> OnAfterSelChange;

    struct Impl;

private:
    friend class ShTreeNode;
    HRESULT FolderChanging(ShFolder& folder, PCIDLIST_ABSOLUTE target) override;
    // Selects the node of `target`, inserting the missing levels; the followers follow.
    HRESULT SelectId(PCIDLIST_ABSOLUTE target);

    HWND hwnd_ = nullptr;
    std::array<ShTreeFollower*, 2> followers_{};  // by ShFollowerKind
    ShFolder base_{this};
    ShFolder selected_{this};
    bool showHidden_ = true;
    std::unique_ptr<Impl> impl_;
};

}  // namespace zandor
