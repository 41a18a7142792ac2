/*
 * A Windows tree view of shell folders below a base folder, filled lazily: each tree item's lParam
 * points to a Node, owned by Impl's `nodes` map, holding the folder's absolute item list and
 * cached text and icons. When the user expands an unfilled node, its subfolders are read on a
 * worker through a FolderLoader and a SubfolderSource, and arrive as batches by posted message or
 * timer; OnChildren inserts them and sorts them by text once the read is done. Expansions the code
 * asks for itself, and the level-by-level walk of SelectId and Reveal, fill nodes at once through
 * Populate, sorted by the folder's CompareIDs. Selection changes update `selected_`, then each
 * follower, then OnAfterSelChange, while `base_` changing rebuilds the whole tree. Create must run
 * first: it makes the loader and hooks the control before the root is built.
 */
#include "shell/ShTree_win.h"

#include <shlobj.h>
#include <shlwapi.h>
#include <windowsx.h>

#include <unordered_map>
#include <utility>

#include "base/PathText.h"
#include "base/TextUtil.h"
#include "base/Window_win.h"
#include "shell/FolderLoader.h"
#include "shell/FolderSources_win.h"
#include "shell/ListModel.h"
#include "shell/ShControlHook_win.h"
#include "shell/ShList_win.h"
#include "shell/ShShell_win.h"

namespace zandor {
namespace {

// Posted by the loader made in Create; the timer below takes whatever batch is ready under the
// loader's current generation, whether or not a message has arrived.
constexpr UINT kMsgChildren = WM_APP + 0x361;  // wParam: generation
constexpr UINT_PTR kTimerChildren = 0x5A61;
constexpr UINT kChildrenPollMs = 250;
constexpr int kChildBatchMs = 100;

// A child's name as its folder shows it.
std::wstring NameInFolder(IShellFolder* folder, PCUITEMID_CHILD child) {
    std::wstring text;
    STRRET name;
    PWSTR s = nullptr;
    if (SUCCEEDED(folder->GetDisplayNameOf(child, SHGDN_INFOLDER, &name)) &&
        SUCCEEDED(StrRetToStrW(&name, child, &s))) {
        text = s;
        CoTaskMemFree(s);
    }
    return text;
}

// A subfolder as the tree's worker reads it.
class ChildTag : public SourceTag {
public:
    // Carries a subfolder's item list, relative to the folder being read, and whether it has
    // subfolders of its own, from the worker to OnChildren, where the two become a Node and its
    // expand button.
    ChildTag(UniqueChildIdList child, bool subfolders)
        : id(std::move(child)), hasChildren(subfolders) {}
    UniqueChildIdList id;
    bool hasChildren;
};

// The subfolders of one folder, read on a worker so that a large or slow folder expanded by
// the user does not hold the window.
class SubfolderSource : public IFolderSource {
public:
    SubfolderSource(PCIDLIST_ABSOLUTE folder, bool hidden)
        : folder_(sh::Clone(folder)), hidden_(hidden) {}

    // Runs on the worker, so COM is set up for this thread and the folder is bound anew here
    // rather than shared with the window's thread. Returning false from `add` once the sink is
    // stopped ends ForEachSubfolder early. Its own result is not checked, so an unreadable folder
    // ends as Complete with no entries, which OnChildren shows as a node without children.
    SourceStatus Enumerate(FolderSink& sink) override {
        ComApartment apartment;
        ComPtr<IShellFolder> folder = sh::BindFolder(folder_.get());
        if (!folder) return SourceStatus::Gone;
        if (sink.Stopped()) return SourceStatus::Stopped;
        auto add = [&](UniqueChildIdList child, SFGAOF attributes) {
            ListEntry e;
            e.folder = true;
            e.name = NameInFolder(folder.get(), child.get());
            const bool subfolders = (attributes & SFGAO_HASSUBFOLDER) != 0;
            sink.Add(std::move(e), std::make_unique<ChildTag>(std::move(child), subfolders));
            return !sink.Stopped();
        };
        sh::ForEachSubfolder(folder.get(), nullptr, hidden_, SFGAO_HASSUBFOLDER, add);
        return sink.Stopped() ? SourceStatus::Stopped : SourceStatus::Complete;
    }
    std::wstring Path() const override { return {}; }

private:
    UniqueIdList folder_;
    bool hidden_;
};

// Counts ids up to the zero terminator: a list of three ids gives 3, while a null or empty
// (Desktop) list gives 0.
int CountIds(PCIDLIST_ABSOLUTE id) {
    int n = 0;
    for (PCUIDLIST_RELATIVE p = id; p && p->mkid.cb; p = ILNext(p)) ++n;
    return n;
}

// The first `count` levels of `id`.
UniqueIdList Truncate(PCIDLIST_ABSOLUTE id, int count) {
    // Writes a zero size at level `count`, ending the copy there: count 2 of a four-id list keeps
    // the first two ids. A count past the end stops at the existing terminator.
    UniqueIdList copy(ILCloneFull(id));
    PUIDLIST_RELATIVE p = copy.get();
    for (int i = 0; i < count && p->mkid.cb; ++i) p = ILNext(p);
    p->mkid.cb = 0;
    return copy;
}

}  // namespace

// Receives the tree control's messages and the parent's notifications through ShControlHook, and
// owns every Node.
struct ShTree::Impl : ShControlHook::Handler {
    struct Node {
        // Also null when a list failed to build, so Desktop checks elsewhere go through
        // sh::IsDesktopId.
        UniqueIdList id;  // nullptr for the Desktop
        bool populated = false;
        std::wstring text;  // as shown
        // -1 means not yet asked; once asked, a 0 from SmallIconOf is cached like any other index.
        int icon = -1;      // resolved when the node is first drawn
        int openIcon = -1;
    };
    explicit Impl(ShTree& owner) : self(owner) {}

    ShTree& self;
    ShControlHook hook{*this};
    // Keyed by the Node's own address, which is also the item's lParam, so TVN_DELETEITEM can
    // erase the node from the lParam alone; a Node lives exactly as long as its tree item.
    std::unordered_map<Node*, std::unique_ptr<Node>> nodes;
    HTREEITEM root = nullptr;

    // Bringing a deep node into view scrolls the tree sideways until every name above it is
    // cut at its left; the names matter more than the indentation, so the tree stays left.
    void KeepLeft() const {
        // A thumb move to position 0 followed by an end-of-scroll, as a drag of the scroll bar
        // would send.
        SendMessageW(self.hwnd_, WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 0), 0);
        SendMessageW(self.hwnd_, WM_HSCROLL, MAKEWPARAM(SB_ENDSCROLL, 0), 0);
    }

    Node* NodeOf(HTREEITEM item) const {
        // Null when there is no item, the window is gone, or the item cannot be read.
        if (!item || !self.hwnd_) return nullptr;
        TVITEMW tv{};
        tv.mask = TVIF_PARAM;
        tv.hItem = item;
        if (!TreeView_GetItem(self.hwnd_, &tv)) return nullptr;
        return reinterpret_cast<Node*>(tv.lParam);
    }

    HTREEITEM Insert(HTREEITEM parentItem, UniqueIdList id, const std::wstring& text,
                     bool hasChildren) {
        // cChildren 1 gives a node an expand button before its subfolders are known. The Node goes
        // into the map before insertion and is erased again if the insert fails, so no Node
        // outlives its item.
        auto node = std::make_unique<Node>();
        Node* raw = node.get();
        TVINSERTSTRUCTW insert{};
        insert.hParent = parentItem ? parentItem : TVI_ROOT;
        insert.hInsertAfter = TVI_LAST;
        insert.item.mask = TVIF_TEXT | TVIF_PARAM | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_CHILDREN;
        insert.item.pszText = const_cast<wchar_t*>(text.c_str());
        insert.item.iImage = I_IMAGECALLBACK;          // resolved when drawn: a folder of thousands
        insert.item.iSelectedImage = I_IMAGECALLBACK;  // of subfolders inserts at once
        insert.item.cChildren = hasChildren ? 1 : 0;
        insert.item.lParam = reinterpret_cast<LPARAM>(raw);
        node->id = std::move(id);
        node->text = text;
        nodes.emplace(raw, std::move(node));
        HTREEITEM item = TreeView_InsertItem(self.hwnd_, &insert);
        if (!item) nodes.erase(raw);
        return item;
    }

    HTREEITEM InsertChild(HTREEITEM parentItem, PCIDLIST_ABSOLUTE parentId, IShellFolder* folder,
                          PCUITEMID_CHILD child) {
        // Starts as the bits asked for, so if GetAttributesOf fails the node keeps
        // SFGAO_HASSUBFOLDER and shows an expand button.
        SFGAOF attributes = SFGAO_HASSUBFOLDER | SFGAO_FOLDER;
        folder->GetAttributesOf(1, &child, &attributes);
        return Insert(parentItem, sh::Combine(parentId, child), NameInFolder(folder, child),
                      (attributes & SFGAO_HASSUBFOLDER) != 0);
    }

    void ExpandHere(HTREEITEM item) {
        // TreeView_Expand sends TVN_ITEMEXPANDING synchronously, so while this flag is set
        // OnNotify fills the node at once instead of starting a worker read.
        expandingHere = true;
        TreeView_Expand(self.hwnd_, item, TVE_EXPAND);
        expandingHere = false;
    }

    void SetHasChildren(HTREEITEM item, bool has) {
        TVITEMW tv{};
        tv.mask = TVIF_CHILDREN;
        tv.hItem = item;
        // 0 removes the expand button; 1 shows one whether or not children exist yet.
        tv.cChildren = has ? 1 : 0;
        TreeView_SetItem(self.hwnd_, &tv);
    }

    void Populate(HTREEITEM item) {
        Node* node = NodeOf(item);
        if (!node) return;
        // A node whose read is still on the worker may already hold some children; they are
        // deleted and the flag reset so the folder is read again in full here.
        if (item == pending) {
            // Wanted now (a folder being selected): read it here instead.
            StopReading();
            HTREEITEM child;
            while ((child = TreeView_GetChild(self.hwnd_, item)) != nullptr)
                TreeView_DeleteItem(self.hwnd_, child);
            node->populated = false;
        }
        if (node->populated) return;
        // Set before reading, so a failed or empty folder is not read again on every later
        // expansion.
        node->populated = true;
        ComPtr<IShellFolder> folder = sh::BindFolder(node->id.get());
        bool any = false;
        auto insert = [&](UniqueChildIdList child, SFGAOF) {
            if (InsertChild(item, node->id.get(), folder.get(), child.get())) any = true;
            return true;
        };
        // `wanted` is 0 because InsertChild asks for the attributes itself. A folder that cannot
        // be read, or gives no child that could be inserted, loses its expand button.
        if (!sh::ForEachSubfolder(folder.get(), self.hwnd_, self.showHidden_, 0, insert) || !any) {
            SetHasChildren(item, false);
            return;
        }
        SortChildren(item, folder.get());
    }

    void SortChildren(HTREEITEM item, IShellFolder* folder) {
        // The bound folder rides in lParam so CompareNodes can order items by the shell's own
        // comparison.
        TVSORTCB sort{};
        sort.hParent = item;
        sort.lpfnCompare = CompareNodes;
        sort.lParam = reinterpret_cast<LPARAM>(folder);
        TreeView_SortChildrenCB(self.hwnd_, &sort, FALSE);
    }

    static int CALLBACK CompareNodes(LPARAM a, LPARAM b, LPARAM data) {
        // Compares only the last id of each list, as all children share the same parent. The sign
        // sits in the low 16 bits of the result, so the cast to short turns a code of 0xFFFF into
        // -1. A failed compare counts as equal.
        auto* folder = reinterpret_cast<IShellFolder*>(data);
        auto* x = reinterpret_cast<Node*>(a);
        auto* y = reinterpret_cast<Node*>(b);
        HRESULT hr = folder->CompareIDs(0, ILFindLastID(x->id.get()), ILFindLastID(y->id.get()));
        return SUCCEEDED(hr) ? static_cast<short>(HRESULT_CODE(hr)) : 0;
    }

    void Repopulate(HTREEITEM item) {
        Node* node = NodeOf(item);
        if (!node) return;
        HTREEITEM child;
        // Each deletion sends TVN_DELETEITEM, which frees the child's Node.
        while ((child = TreeView_GetChild(self.hwnd_, item)) != nullptr)
            TreeView_DeleteItem(self.hwnd_, child);
        node->populated = false;
        // The button is put back first; Populate removes it again if no subfolder is found.
        SetHasChildren(item, true);
        Populate(item);
    }

    // ---- subfolders read on a worker ----

    std::unique_ptr<FolderLoader> loader;
    // Null when no worker read is running; OnChildren only accepts batches while it is set.
    HTREEITEM pending = nullptr;  // the node whose subfolders the worker reads
    // Whether any item from the current worker read was inserted, which decides at the end between
    // sorting and removing the button.
    bool anyChild = false;
    bool expandingHere = false;  // an expansion the tree asks for itself is read at once

    void ReadLater(HTREEITEM item, Node* node) {
        // Only one folder is read at a time, so a read still running for another node is
        // cancelled.
        StopReading();
        if (!loader) {
            Populate(item);
            return;
        }
        // Marked filled up front: a second expansion while the read runs reaches Populate, which
        // sees the pending item and reads it at once instead.
        node->populated = true;
        pending = item;
        anyChild = false;
        loader->Start(std::make_shared<SubfolderSource>(node->id.get(), self.showHidden_),
                      kChildBatchMs);
        SetTimer(self.hwnd_, kTimerChildren, kChildrenPollMs, nullptr);
    }

    void StopReading() {
        // KillTimer is skipped once the window is gone, since ControlGone calls this after the
        // control is destroyed.
        if (loader) loader->Cancel();
        pending = nullptr;
        if (self.hwnd_) KillTimer(self.hwnd_, kTimerChildren);
    }

    // `gen` comes from the posted message, or from the loader's current generation when the timer
    // fires; nothing changes when Take yields no batch.
    void OnChildren(unsigned gen) {
        if (!pending || !loader) return;
        FolderLoader::Batch batch;
        if (!loader->Take(gen, batch)) return;
        Node* node = NodeOf(pending);
        if (!node) {
            StopReading();
            return;
        }
        // Redraw is off while a batch of possibly thousands of items goes in, then turned back on
        // with a full repaint at the end.
        SendMessageW(self.hwnd_, WM_SETREDRAW, FALSE, 0);
        for (auto& e : batch.entries) {
            // An entry's key indexes its tag in the same batch; a key outside the tags is skipped.
            if (e.key < 0 || static_cast<size_t>(e.key) >= batch.tags.size()) continue;
            auto& tag = static_cast<ChildTag&>(*batch.tags[e.key]);
            // Insert comes first in the `||`, so it runs for every entry even after one has
            // already succeeded.
            anyChild = Insert(pending, sh::Combine(node->id.get(), tag.id.get()), e.name,
                              tag.hasChildren) != nullptr ||
                       anyChild;
        }
        if (batch.done) {
            // Kept before StopReading, which clears `pending`.
            const HTREEITEM item = pending;
            StopReading();
            if (anyChild) {
                TVSORTCB sort{};
                sort.hParent = item;
                // Sorted by shown text, as no shell folder is bound on this thread for CompareIDs.
                sort.lpfnCompare = CompareByText;
                sort.lParam = reinterpret_cast<LPARAM>(this);
                TreeView_SortChildrenCB(self.hwnd_, &sort, FALSE);
            } else {
                SetHasChildren(item, false);
            }
        }
        SendMessageW(self.hwnd_, WM_SETREDRAW, TRUE, 0);
        InvalidateRect(self.hwnd_, nullptr, TRUE);
    }

    static int CALLBACK CompareByText(LPARAM a, LPARAM b, LPARAM data) {
        (void)data;
        // `data` is unused; the order comes from CompareNames on the shown names.
        return CompareNames(reinterpret_cast<Node*>(a)->text, reinterpret_cast<Node*>(b)->text);
    }

    void FillIcon(NMTVDISPINFOW& info) {
        // Answers TVN_GETDISPINFO for the I_IMAGECALLBACK set in Insert, so each icon is looked up
        // the first time its node is drawn and then reused.
        Node* node = reinterpret_cast<Node*>(info.item.lParam);
        if (!node) return;
        if (info.item.mask & TVIF_IMAGE) {
            if (node->icon < 0) node->icon = sh::SmallIconOf(node->id.get(), false);
            info.item.iImage = node->icon;
        }
        if (info.item.mask & TVIF_SELECTEDIMAGE) {
            if (node->openIcon < 0) node->openIcon = sh::SmallIconOf(node->id.get(), true);
            info.item.iSelectedImage = node->openIcon;
        }
    }

    void Rebuild() {
        // Deleting all items frees every Node through TVN_DELETEITEM. The root is filled at once,
        // so ExpandHere finds it populated and Populate returns straight away.
        StopReading();
        TreeView_DeleteAllItems(self.hwnd_);
        const PCIDLIST_ABSOLUTE base = self.base_.IdList();
        root = Insert(nullptr, sh::Clone(base), sh::DisplayNameOf(base), true);
        Populate(root);
        ExpandHere(root);
    }

    // `target` expressed below the root's own item list, so the tree can be walked level by
    // level (the same folder can be reached by two lists, such as a path below the home item).
    UniqueIdList Rebase(PCIDLIST_ABSOLUTE target) const {
        const PCIDLIST_ABSOLUTE base = self.base_.IdList();
        // No rewrite is needed when the base is the Desktop or the target's list already starts
        // with the base's.
        if (sh::IsDesktopId(base) || ILIsEqual(base, target) || ILIsParent(base, target, FALSE))
            return sh::Clone(target);
        std::wstring pb = sh::PathOf(base), pt = sh::PathOf(target);
        // Otherwise it goes by file system paths: with base C:\Users\me and target
        // C:\Users\me\Docs\A, the rest "Docs\A" is parsed inside the base folder and joined onto
        // the base's list. Empty when either has no path, the target's path is shorter, or parsing
        // fails.
        if (pb.empty() || pt.size() < pb.size()) return {};
        std::wstring relative = pt.substr(pb.size());
        while (!relative.empty() && relative.front() == L'\\') relative.erase(0, 1);
        if (relative.empty()) return sh::Clone(base);
        ComPtr<IShellFolder> folder = sh::BindFolder(base);
        PIDLIST_RELATIVE rel = nullptr;
        if (!folder || FAILED(folder->ParseDisplayName(self.hwnd_, nullptr, relative.data(),
                                                       nullptr, &rel, nullptr)))
            return {};
        UniqueIdList out(ILCombine(base, rel));
        CoTaskMemFree(rel);
        return out;
    }

    // The node of `target`, expanding and inserting levels on the way.
    HTREEITEM Reveal(PCIDLIST_ABSOLUTE target) {
        // Each pass either returns a match or moves one level down into the child that equals or
        // holds `target`; the guard ends the walk after 256 levels.
        HTREEITEM item = root;
        for (int guard = 0; item && guard < 256; ++guard) {
            Node* node = NodeOf(item);
            if (!node) return nullptr;
            // The Desktop's list is matched by IsDesktopId rather than ILIsEqual, as its Node may
            // hold a null list.
            if (sh::IsDesktopId(target)
                    ? sh::IsDesktopId(node->id.get())
                    : (!sh::IsDesktopId(node->id.get()) && ILIsEqual(node->id.get(), target)))
                return item;
            // The level is filled at once here, so the walk never waits for the worker.
            Populate(item);
            HTREEITEM next = nullptr;
            for (HTREEITEM c = TreeView_GetChild(self.hwnd_, item); c && !next;
                 c = TreeView_GetNextSibling(self.hwnd_, c)) {
                Node* cn = NodeOf(c);
                if (cn &&
                    (ILIsEqual(cn->id.get(), target) || ILIsParent(cn->id.get(), target, FALSE)))
                    next = c;
            }
            // A level the enumeration did not list, such as a hidden folder, is inserted on its
            // own.
            if (!next) next = InsertLevel(item, node, target);
            item = next;
        }
        return nullptr;
    }

    // A level the enumeration did not give (a hidden folder, one made just now).
    HTREEITEM InsertLevel(HTREEITEM item, Node* node, PCIDLIST_ABSOLUTE target) {
        // A node two levels deep with a five-level target gets the target cut to three levels as
        // its new child, added last and unsorted. None when the target is not below the node or
        // not deeper than it.
        const int depth = sh::IsDesktopId(node->id.get()) ? 0 : CountIds(node->id.get());
        if (!sh::IsDesktopId(node->id.get()) && !ILIsParent(node->id.get(), target, FALSE))
            return nullptr;
        if (CountIds(target) <= depth) return nullptr;
        UniqueIdList level = Truncate(target, depth + 1);
        std::wstring text = sh::DisplayNameOf(level.get());
        SetHasChildren(item, true);
        return Insert(item, std::move(level), text, true);
    }

    void OnSelected(HTREEITEM item) {
        Node* node = NodeOf(item);
        if (!node) return;
        // `selected_` is updated before followers and the callback run, so they all see the new
        // folder.
        self.selected_.Assign(node->id.get());
        for (ShTreeFollower* follower : self.followers_)
            if (follower) follower->TreeSelected(node->id.get());
        if (self.OnAfterSelChange) self.OnAfterSelChange(ShTreeNode(&self, item));
    }

    bool EndLabelEdit(NMTVDISPINFOW& info) {
        Node* node = NodeOf(info.item.hItem);
        // pszText is null when the edit was cancelled; the Desktop has no parent to rename it in.
        if (!node || !info.item.pszText || sh::IsDesktopId(node->id.get())) return false;
        const std::wstring newName = Trim(info.item.pszText);
        if (newName.empty()) return false;
        PCUITEMID_CHILD child = nullptr;
        ComPtr<IShellFolder> parentFolder = ParentFolderOf(node, child);
        if (!parentFolder) return false;
        PITEMID_CHILD renamed = nullptr;
        // On success the shell hands back the renamed child's new id, owned here from now on; a
        // failure beeps and keeps the old name.
        if (FAILED(parentFolder->SetNameOf(self.hwnd_, child, newName.c_str(),
                                           SHGDN_INFOLDER | SHGDN_FORPARSING, &renamed)) ||
            !renamed) {
            if (renamed) CoTaskMemFree(renamed);
            MessageBeep(MB_ICONWARNING);
            return false;
        }
        UniqueChildIdList newChild(renamed);
        UniqueIdList parentId = sh::ParentOf(node->id.get());
        // The node's list is rebuilt from its parent and the new child id, and the shown text is
        // taken from the shell rather than from what was typed.
        node->id = sh::Combine(parentId.get(), newChild.get());
        TVITEMW tv{};
        tv.mask = TVIF_TEXT;
        tv.hItem = info.item.hItem;
        const std::wstring shown = sh::DisplayNameOf(node->id.get());
        tv.pszText = const_cast<wchar_t*>(shown.c_str());
        TreeView_SetItem(self.hwnd_, &tv);
        node->text = shown;
        node->icon = node->openIcon = -1;
        Repopulate(info.item.hItem);  // the children's item lists named the old folder
        // The selected folder's list changed, so followers and the callback are told again.
        if (TreeView_GetSelection(self.hwnd_) == info.item.hItem) OnSelected(info.item.hItem);
        // Always false: the item's text has already been set above, so the control must not also
        // apply the typed text.
        return false;
    }

    // The folder that holds a node's folder, and the node's item in it; none for the Desktop.
    static ComPtr<IShellFolder> ParentFolderOf(const Node* node, PCUITEMID_CHILD& child) {
        // `child` points into the node's own list and stays valid only while the node keeps that
        // list.
        ComPtr<IShellFolder> parentFolder;
        if (!node || sh::IsDesktopId(node->id.get()) ||
            FAILED(
                SHBindToParent(node->id.get(), IID_IShellFolder, parentFolder.put_void(), &child)))
            return {};
        return parentFolder;
    }

    // Decides TVN_BEGINLABELEDIT: the Desktop, a folder that cannot be bound, or one without
    // SFGAO_CANRENAME refuses editing.
    bool CanRename(HTREEITEM item) {
        PCUITEMID_CHILD child = nullptr;
        ComPtr<IShellFolder> parentFolder = ParentFolderOf(NodeOf(item), child);
        SFGAOF attributes = SFGAO_CANRENAME;
        return parentFolder && SUCCEEDED(parentFolder->GetAttributesOf(1, &child, &attributes)) &&
               (attributes & SFGAO_CANRENAME);
    }

    void ShowContextMenu(HTREEITEM item, POINT screen) {
        PCUITEMID_CHILD child = nullptr;
        ComPtr<IShellFolder> parentFolder = ParentFolderOf(NodeOf(item), child);
        if (!parentFolder) return;
        // Holding Shift asks for the extended menu. "rename" comes back unrun, so it starts the
        // tree's own label editing instead.
        std::wstring verb = sh::TrackItemMenu(self.hwnd_, parentFolder.get(), {child}, screen,
                                              GetKeyState(VK_SHIFT) < 0);
        if (EqualsNoCase(verb, L"rename")) TreeView_EditLabel(self.hwnd_, item);
    }

    bool OnNotify(NMHDR& header, LRESULT& result) {
        switch (header.code) {
            case TVN_ITEMEXPANDINGW: {
                auto& change = reinterpret_cast<NMTREEVIEWW&>(header);
                // Only a user expansion of an unfilled node goes to the worker; filled nodes and
                // ExpandHere calls go through Populate. FALSE lets the expansion go ahead.
                if (change.action & TVE_EXPAND) {
                    Node* node = NodeOf(change.itemNew.hItem);
                    if (node && !node->populated && !expandingHere)
                        ReadLater(change.itemNew.hItem, node);
                    else
                        Populate(change.itemNew.hItem);
                }
                result = FALSE;
                return true;
            }
            case TVN_GETDISPINFOW: FillIcon(reinterpret_cast<NMTVDISPINFOW&>(header)); return true;
            case TVN_SELCHANGEDW:
                OnSelected(reinterpret_cast<NMTREEVIEWW&>(header).itemNew.hItem);
                return true;
            case TVN_DELETEITEMW:
                // A node whose subfolders are being read is deleted, so the read is stopped before
                // batches could go under an item that no longer exists.
                if (reinterpret_cast<NMTREEVIEWW&>(header).itemOld.hItem == pending) StopReading();
                nodes.erase(
                    reinterpret_cast<Node*>(reinterpret_cast<NMTREEVIEWW&>(header).itemOld.lParam));
                return true;
            case TVN_BEGINLABELEDITW:
                result =
                    CanRename(reinterpret_cast<NMTVDISPINFOW&>(header).item.hItem) ? FALSE : TRUE;
                return true;
            case TVN_ENDLABELEDITW:
                result = EndLabelEdit(reinterpret_cast<NMTVDISPINFOW&>(header));
                return true;
            case TVN_KEYDOWN:
                // F2 starts renaming the selected node; returning true marks the key as handled.
                if (reinterpret_cast<NMTVKEYDOWN&>(header).wVKey == VK_F2) {
                    if (HTREEITEM sel = TreeView_GetSelection(self.hwnd_))
                        TreeView_EditLabel(self.hwnd_, sel);
                    return true;
                }
                return false;
            default: return false;
        }
    }

    LRESULT ControlMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) override {
        LRESULT menuResult = 0;
        // Checked first, so a context menu shown from this control gets its owner-drawn submenu
        // messages.
        if (sh::HandleMenuMessage(msg, wp, lp, menuResult)) return menuResult;
        if (msg == kMsgChildren) {
            OnChildren(static_cast<unsigned>(wp));
            return 0;
        }
        if (msg == WM_TIMER && wp == kTimerChildren) {
            if (loader) OnChildren(loader->Generation());
            return 0;
        }
        if (msg == WM_CONTEXTMENU) {
            POINT screen{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
            HTREEITEM item = nullptr;
            // (-1, -1) means the menu came from the keyboard: it opens under the selected item's
            // text instead of at the mouse.
            if (screen.x == -1 && screen.y == -1) {
                item = TreeView_GetSelection(hwnd);
                RECT box{};
                if (item && TreeView_GetItemRect(hwnd, item, &box, TRUE)) {
                    screen = {box.left, box.bottom};
                    ClientToScreen(hwnd, &screen);
                }
            } else {
                TVHITTESTINFO hit{};
                hit.pt = screen;
                ScreenToClient(hwnd, &hit.pt);
                item = TreeView_HitTest(hwnd, &hit);
            }
            // With no item under the point, the message goes on to the default handling.
            if (item) {
                ShowContextMenu(item, screen);
                return 0;
            }
        }
        return DefSubclassProc(hwnd, msg, wp, lp);
    }

    bool ParentNotify(UINT msg, WPARAM, LPARAM lp, LRESULT& result) override {
        return msg == WM_NOTIFY && OnNotify(*reinterpret_cast<NMHDR*>(lp), result);
    }

    // Stops the read before `hwnd_` is cleared, then drops all Nodes, as their items are gone with
    // the control.
    void ControlGone() override {
        StopReading();
        self.hwnd_ = nullptr;
        nodes.clear();
    }
};

// ---- nodes ----

PCIDLIST_ABSOLUTE ShTreeNode::IdList() const {
    // Null when the item's Node is gone.
    auto* node = tree_->impl_->NodeOf(item_);
    return node ? node->id.get() : nullptr;
}

std::wstring ShTreeNode::Path() const { return sh::PathOf(IdList()); }

std::wstring ShTreeNode::DisplayText() const {
    // Empty when the window is gone; longer names are cut to 1023 characters.
    if (!tree_->hwnd_) return {};
    wchar_t text[1024] = {};
    TVITEMW tv{};
    tv.mask = TVIF_TEXT;
    tv.hItem = item_;
    tv.pszText = text;
    tv.cchTextMax = ARRAYSIZE(text);
    TreeView_GetItem(tree_->hwnd_, &tv);
    return text;
}

std::optional<ShTreeNode> ShTreeNode::Parent() const {
    HTREEITEM parent = tree_->hwnd_ ? TreeView_GetParent(tree_->hwnd_, item_) : nullptr;
    if (!parent) return std::nullopt;
    return ShTreeNode(tree_, parent);
}

std::wstring ShTreeNode::ShellName() const { return sh::ParsingNameOf(IdList()); }

bool ShTreeNode::IsDesktop() const {
    // A missing node also yields a null list, so it is ruled out before the Desktop test.
    return tree_->impl_->NodeOf(item_) != nullptr && sh::IsDesktopId(IdList());
}

bool ShTreeNode::EditText() {
    if (!tree_->hwnd_) return false;
    SetFocus(tree_->hwnd_);
    // True only when an edit box was opened, which CanRename allows only for renamable folders.
    return TreeView_EditLabel(tree_->hwnd_, item_) != nullptr;
}

// ---- the tree ----

ShTree::ShTree() : impl_(std::make_unique<Impl>(*this)) {}

ShTree::~ShTree() {
    // Followers let go before the hook is destroyed.
    for (ShTreeFollower* follower : followers_)
        if (follower) follower->TreeLetGo();
    impl_->hook.Destroy();
}

bool ShTree::Create(HWND parent, int id) {
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_CLIPSIBLINGS | TVS_HASBUTTONS |
                        TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS | TVS_EDITLABELS;
    hwnd_ = CreateChildControl(WC_TREEVIEWW, style, parent, id);
    if (!hwnd_) return false;
    // The loader and the hook must exist before Rebuild: its expansion of the root must reach
    // OnNotify, and later user expansions need the loader. Selecting the root then announces it
    // through TVN_SELCHANGED.
    impl_->loader = MakePostingLoader(hwnd_, kMsgChildren);
    impl_->hook.Attach(hwnd_, parent);
    TreeView_SetImageList(hwnd_, sh::SystemImageList(true), TVSIL_NORMAL);
    impl_->Rebuild();
    TreeView_SelectItem(hwnd_, impl_->root);
    return true;
}

bool ShTreeFollower::Follow(ShTree* tree) {
    // False when nothing changes. Leaving the old tree empties its slot, and joining the new one
    // tells that tree's earlier follower of this kind to let go.
    if (tree_ == tree) return false;
    if (tree_) tree_->SetFollower(kind_, nullptr);
    tree_ = tree;
    if (tree_) tree_->SetFollower(kind_, this);
    return true;
}

void ShTree::SetLinkedList(ShList* list) {
    // Linking goes through the list, which follows this tree in turn; null only empties the List
    // slot.
    if (list)
        list->SetLinkedTree(this);
    else
        SetFollower(ShFollowerKind::List, nullptr);
}

void ShTree::SetFollower(ShFollowerKind kind, ShTreeFollower* follower) {
    // One follower per kind; the one replaced is told to let go, unless it is the same one set
    // again.
    ShTreeFollower*& place = followers_[static_cast<size_t>(kind)];
    if (ShTreeFollower* before = std::exchange(place, follower); before && before != follower)
        before->TreeLetGo();
}

std::optional<ShTreeNode> ShTree::SelectedNode() {
    HTREEITEM item = hwnd_ ? TreeView_GetSelection(hwnd_) : nullptr;
    if (!item) return std::nullopt;
    return ShTreeNode(this, item);
}

bool ShTree::Contains(PCIDLIST_ABSOLUTE target) const {
    return sh::IsWithin(base_.IdList(), target);
}

HRESULT ShTree::SelectId(PCIDLIST_ABSOLUTE target) {
    // E_HANDLE with no window, E_UNEXPECTED outside the base, otherwise a path-not-found error
    // when the target cannot be rebased or reached. A Desktop target may rebase to an empty list.
    if (!hwnd_) return E_HANDLE;
    if (!Contains(target)) return E_UNEXPECTED;
    UniqueIdList rebased = impl_->Rebase(target);
    if (!rebased && !sh::IsDesktopId(target)) return HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND);
    HTREEITEM item = impl_->Reveal(rebased.get());
    if (!item) return HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND);
    if (TreeView_GetSelection(hwnd_) == item) {
        // Same node: the list may still have wandered (a refresh that went up).
        for (ShTreeFollower* follower : followers_)
            if (follower) follower->TreeReselected(rebased.get());
    } else {
        // Selecting sends TVN_SELCHANGED, so OnSelected tells followers.
        TreeView_SelectItem(hwnd_, item);
    }
    TreeView_EnsureVisible(hwnd_, item);
    impl_->KeepLeft();
    return S_OK;
}

HRESULT ShTree::FolderChanging(ShFolder& folder, PCIDLIST_ABSOLUTE target) {
    // Only `selected_` and `base_` come through here: the first moves the selection, the second
    // rebuilds the tree from the new base.
    if (&folder == &selected_) return SelectId(target);
    base_.Assign(target);
    if (!hwnd_) return S_OK;
    impl_->Rebuild();
    // Selecting an item that is already selected sends no TVN_SELCHANGED, so the root is announced
    // directly in that case.
    if (TreeView_GetSelection(hwnd_) == impl_->root)
        impl_->OnSelected(impl_->root);
    else
        TreeView_SelectItem(hwnd_, impl_->root);
    return S_OK;
}

void ShTree::SubfoldersChanged(PCIDLIST_ABSOLUTE folder) {
    HTREEITEM item = hwnd_ ? TreeView_GetSelection(hwnd_) : nullptr;
    Impl::Node* node = impl_->NodeOf(item);
    // Acts only when `folder` is the selected node and that node has been filled; the node is
    // refilled at once and re-expanded only if it was open.
    if (!node || !node->populated || !sh::SameItem(node->id.get(), folder)) return;
    const bool expanded = (TreeView_GetItemState(hwnd_, item, TVIS_EXPANDED) & TVIS_EXPANDED) != 0;
    impl_->Repopulate(item);
    if (expanded) impl_->ExpandHere(item);
}

bool ShTree::Refresh() {
    if (!hwnd_) return false;
    UniqueIdList keep = sh::Clone(selected_.IdList());
    // A folder that has gone gives way to the nearest one above it that still exists.
    while (keep) {
        std::wstring p = sh::PathOf(keep.get());
        if (p.empty() || sh::FolderExists(p)) break;
        keep = sh::ParentOf(keep.get());
    }
    impl_->Rebuild();
    // When the kept folder is outside the base or cannot be selected, the root is selected and
    // announced.
    if (!Contains(keep.get()) || FAILED(SelectId(keep.get()))) {
        TreeView_SelectItem(hwnd_, impl_->root);
        if (TreeView_GetSelection(hwnd_) == impl_->root) impl_->OnSelected(impl_->root);
    }
    return true;
}

bool ShTree::CreateNewFolder(bool edit) {
    HTREEITEM item = hwnd_ ? TreeView_GetSelection(hwnd_) : nullptr;
    if (!item) return false;
    const std::wstring where = sh::PathOf(selected_.IdList());
    if (where.empty()) return false;
    // FreeName picks a name for which the check reports no file or folder. Long paths are used for
    // both the check and the creation.
    const std::wstring name = FreeName(L"New Folder", [&](const std::wstring& candidate) {
        return GetFileAttributesW(sh::LongPath(JoinPath(where, candidate)).c_str()) !=
               INVALID_FILE_ATTRIBUTES;
    });
    if (!CreateDirectoryW(sh::LongPath(JoinPath(where, name)).c_str(), nullptr)) return false;
    // The parent is refilled and opened at once so the new folder can be found by Reveal.
    impl_->Repopulate(item);
    impl_->ExpandHere(item);
    UniqueIdList created;
    // The folder already exists, so failing to find its node still counts as success.
    if (FAILED(sh::ParseFolderPath(JoinPath(where, name), created))) return true;
    UniqueIdList rebased = impl_->Rebase(created.get());
    HTREEITEM node = rebased ? impl_->Reveal(rebased.get()) : nullptr;
    if (node && edit) {
        TreeView_SelectItem(hwnd_, node);
        impl_->KeepLeft();
        SetFocus(hwnd_);
        TreeView_EditLabel(hwnd_, node);
    }
    return true;
}

void ShTree::SetShowHidden(bool show) {
    // Nothing happens when the setting is unchanged; a change refreshes the tree so hidden folders
    // appear or vanish.
    if (show == showHidden_) return;
    showHidden_ = show;
    if (hwnd_) Refresh();
}

void ShTree::ShowSelected(bool expand) {
    HTREEITEM item = hwnd_ ? TreeView_GetSelection(hwnd_) : nullptr;
    if (!item) return;
    // Scrolled into view first; KeepLeft then undoes the sideways scroll this may cause.
    TreeView_EnsureVisible(hwnd_, item);
    if (expand) impl_->ExpandHere(item);
    impl_->KeepLeft();
}

// Colours read as 0 and are not set while there is no window.
COLORREF ShTree::ForeColor() const { return hwnd_ ? TreeView_GetTextColor(hwnd_) : 0; }
void ShTree::SetForeColor(COLORREF colour) {
    if (hwnd_) TreeView_SetTextColor(hwnd_, colour);
}
COLORREF ShTree::BackColor() const { return hwnd_ ? TreeView_GetBkColor(hwnd_) : 0; }
void ShTree::SetBackColor(COLORREF colour) {
    if (hwnd_) TreeView_SetBkColor(hwnd_, colour);
}

}  // namespace zandor
