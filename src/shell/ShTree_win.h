#pragma once
// PTxShTree: the folder tree of the shell namespace, rooted at the Desktop or at BaseFolder,
// expanded lazily; its normal image list is the system one. Linked to a list, the list shows
// the tree's selection and a folder entered in the list becomes the tree's selection.
//
// The Boolean setting (SetShowHidden, on at load) shows hidden folders; ShowSelected(expand)
// scrolls the selected node into view and, when asked, expands it.
#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "shell/ShFolder_win.h"

namespace zandor {

class ShCombo;
class ShList;
class ShTree;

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

    // The list that shows this tree's selection (nullptr unlinks).
    void SetLinkedList(ShList* list);
    ShList* LinkedList() const { return list_; }

    // The root; setting it rebuilds the tree from that folder and selects it.
    ShFolder& BaseFolder() { return base_; }
    // The selected folder; setting it expands the tree down to that folder and selects it.
    // A folder outside the root is refused with E_UNEXPECTED.
    ShFolder& SelectedFolder() { return selected_; }
    std::optional<ShTreeNode> SelectedNode();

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
    friend class ShList;
    friend class ShCombo;
    HRESULT FolderChanging(ShFolder& folder, PCIDLIST_ABSOLUTE target) override;
    // Selects the node of `target`, inserting the missing levels; the list follows.
    HRESULT SelectId(PCIDLIST_ABSOLUTE target);
    bool Contains(PCIDLIST_ABSOLUTE target) const;
    // The linked list saw subfolders of `folder` come or go: its node reads them again.
    void SubfoldersChanged(PCIDLIST_ABSOLUTE folder);

    HWND hwnd_ = nullptr;
    ShList* list_ = nullptr;
    ShCombo* combo_ = nullptr;
    ShFolder base_{this};
    ShFolder selected_{this};
    bool showHidden_ = true;
    std::unique_ptr<Impl> impl_;
};

}  // namespace zandor
