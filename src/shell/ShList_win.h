#pragma once
// PTxShList: the file list. Its window is a virtual list view (columns Name, Size, Type,
// Modified; sub-item 2 is the type) fed by a portable model; folders are enumerated on a worker
// thread and handed over in batches, so a folder of 100,000 files shows at once.
//
// The two Boolean settings: SetShowHidden (off at load: hidden files are left out) and
// SetAutoRefresh (on at load: the list reloads itself after file-system changes, bursts
// gathered for ShGlobal::ChangeNotifyDelay() ms). An item's one-Boolean call is
// EnsureVisible(partialOk).
//
// Keyboard: Enter opens, Backspace goes up, F2 renames, Del deletes through the shell.
// Right-click over items shows their shell context menu. Column clicks sort.
#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/FolderSource.h"
#include "shell/ListModel.h"
#include "shell/ShControlHook_win.h"
#include "shell/ShFolder_win.h"
#include "shell/ShTree_win.h"

namespace zandor {

class ShList;

// One row of the list, addressed by its 0-based index.
class ShListItem {
public:
    ShListItem(ShList* list, int index) : list_(list), index_(index) {}
    int Index() const { return index_; }

    bool Selected() const;
    void SetSelected(bool selected);
    // Full path; empty for items without one (drives' virtual neighbours, Control Panel).
    std::wstring PathName() const;
    // The name within the folder.
    std::wstring DisplayName() const;
    std::wstring TypeName() const;
    bool IsFolder() const;
    bool Checked() const;
    void SetChecked(bool checked);
    // Starts renaming in place; the shell renames the item when the edit ends.
    bool EditText();
    // Scrolls the item into view (partly visible is enough when `partialOk`).
    void EnsureVisible(bool partialOk);

private:
    ShList* list_;
    int index_;
};

class ShList : private ShFolder::Owner, private ShTreeFollower {
public:
    ShList();
    ~ShList();
    ShList(const ShList&) = delete;
    ShList& operator=(const ShList&) = delete;

    // Creates the list view as a child of `parent`; it starts on the Desktop, details view.
    bool Create(HWND parent, int id);
    HWND hwnd() const { return hwnd_; }

    // The shown folder. Setting it navigates (through the linked tree when there is one).
    ShFolder& Folder() { return folder_; }
    const ShFolder& Folder() const { return folder_; }

    int ItemCount() const;
    ShListItem Item(int index) { return ShListItem(this, index); }
    // The current item: the focused item when it is selected, else the first selected one.
    std::optional<ShListItem> Selected();
    std::vector<int> SelectedIndexes() const;

    // 0 large icons, 1 small icons, 2 list, 3 details.
    int ViewStyle() const { return viewStyle_; }
    void SetViewStyle(int style);

    // ";"-separated wildcards for files ("*.txt;*.doc"); empty shows every file.
    void SetFileFilter(std::wstring_view filter);

    // Reloads the folder, keeping the selection by name and the scroll position by row.
    void Refresh();
    // Shows the folder `levels` above the current one; false at the Desktop or tree root.
    bool GoUp(int levels);
    // Makes "New Folder" (or "New Folder (n)") in the shown folder and starts renaming it.
    bool CreateNewFolder(bool edit);
    // Verb on the shown folder: "FIND", "Paste"/"paste", "Properties".
    bool DoCommandForFolder(std::wstring_view verb);
    // Shell verb on every selected item: "cut", "copy", "delete", "Properties".
    bool DoCommandForAllSelected(std::wstring_view verb);

    // Column widths in twips; column 2 (Type) 0 hides it, 1000 shows it.
    int ColumnWidth(int column) const;
    void SetColumnWidth(int column, int twips);

    bool ShowHidden() const { return model_.ShowHidden(); }
    void SetShowHidden(bool show);
    bool AutoRefresh() const { return autoRefresh_; }
    void SetAutoRefresh(bool on);
    bool ShowFolders() const { return model_.ShowFolders(); }
    void SetShowFolders(bool show);
    void SetCheckBoxes(bool on);
    void SetGridLines(bool on);
    void SetFullRowSelect(bool on);

    COLORREF ForeColor() const;
    void SetForeColor(COLORREF colour);
    COLORREF BackColor() const;
    void SetBackColor(COLORREF colour);

    // True while the shown folder is still being enumerated.
    bool IsLoading() const;
    // The tree whose selection the list shows (nullptr: none); the tree's SetLinkedList.
    void SetLinkedTree(ShTree* tree);

    std::function<void(std::optional<ShListItem> item)> OnAfterSelectionChange;
    // Raised before a file item is opened; setting `handled` stops the list's own open.
    std::function<void(bool& handled)> OnBeforeOpen;
    std::function<void()> OnDblClick;
    // Button (kShLeft/kShRight/kShMiddle), shift state, client pixels; raised once the list view
    // has taken the press, so Selected() already reflects the click.
    std::function<void(int button, int shift, int x, int y)> OnMouseDown;
    // The shown folder has been enumerated completely.
    std::function<void()> OnLoadComplete;

    // Where the list reads folders from: by default the file system for folders with a path
    // and the shell for the others. Tests and benchmarks put a fake in (nullptr restores it).
    using SourceFactory = std::function<std::shared_ptr<IFolderSource>(PCIDLIST_ABSOLUTE folder,
                                                                       const std::wstring& path)>;
    void SetSourceFactory(SourceFactory factory) { sourceFactory_ = std::move(factory); }

    struct Impl;

private:
    friend class ShListItem;
    HRESULT FolderChanging(ShFolder& folder, PCIDLIST_ABSOLUTE target) override;
    void TreeSelected(PCIDLIST_ABSOLUTE folder) override { ShowFolder(folder); }
    void TreeReselected(PCIDLIST_ABSOLUTE folder) override;
    // Shows `target`: the linked tree's selection, or any folder when no tree is linked.
    void ShowFolder(PCIDLIST_ABSOLUTE target);
    // Goes to `target` through the linked tree when there is one.
    void Navigate(PCIDLIST_ABSOLUTE target);

    HWND hwnd_ = nullptr;
    ShFolder folder_{this};
    ListModel model_;
    int viewStyle_ = 3;
    bool autoRefresh_ = false;
    SourceFactory sourceFactory_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace zandor
