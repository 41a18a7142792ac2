/*
 * Fills a ComboBoxEx control with a folder hierarchy. It lists the Desktop, the items found under
 * it, the children of My Computer, and the folders leading down to the current folder, each with
 * its system small icon and an indent for its depth. Impl holds the entries and handles the hooked
 * control's messages. The entries are built the first time a paint, focus, click, key or drop-down
 * arrives, or when CurrentIndex, SetCurrentIndex or Count is called. ShowFolder and a linked
 * tree's selection rebuild everything around the new folder, and Fill reloads the control so that
 * row i matches entries[i].
 */
#include "shell/ShCombo_win.h"

#include <shlobj.h>
#include <shlwapi.h>

#include <vector>

#include "shell/ShControlHook_win.h"
#include "shell/ShShell_win.h"

namespace zandor {
namespace {

// Returns absolute item lists, each child joined onto `folder`; Build passes nullptr for the
// Desktop.
std::vector<UniqueIdList> FolderChildren(PCIDLIST_ABSOLUTE folder) {
    std::vector<UniqueIdList> out;
    ComPtr<IShellFolder> bound = sh::BindFolder(folder);
    sh::ForEachSubfolder(bound.get(), nullptr, false, 0, [&](UniqueChildIdList child, SFGAOF) {
        out.push_back(sh::Combine(folder, child.get()));
        return true;
    });
    return out;
}

}  // namespace

struct ShCombo::Impl : ShControlHook::Handler {
    struct Entry {
        UniqueIdList id;  // nullptr for the Desktop
        // The ComboBoxEx indent: 0 for the Desktop, 1 for its items, 2 for My Computer's children,
        // and one more per level of a chain.
        int indent = 0;
    };
    explicit Impl(ShCombo& owner) : self(owner) {}
    ShCombo& self;
    ShControlHook hook{*this};
    HWND inner = nullptr;
    std::vector<Entry> entries;
    // Reading the shell namespace and its icons is slow: the entries are first built when the
    // combo is painted, used or asked about, not when it is made.
    bool built = false;

    void EnsureBuilt() {
        // Building with nullptr selects the Desktop, because IndexOf(nullptr) finds entry 0.
        if (!built) Build(nullptr);
    }

    // Only these messages force the slow build; others, such as WM_SIZE, pass through without
    // reading the namespace.
    static bool NeedsEntries(UINT msg) {
        switch (msg) {
            case WM_PAINT:
            case WM_SETFOCUS:
            case WM_LBUTTONDOWN:
            case WM_KEYDOWN:
            case WM_SYSKEYDOWN:
            case CB_SHOWDROPDOWN: return true;
        }
        return false;
    }

    void Add(PCIDLIST_ABSOLUTE id, int indent) { entries.push_back({sh::Clone(id), indent}); }

    // The folders from `from` (exclusive) down to `to`, one per level.
    void AddChain(PCIDLIST_ABSOLUTE from, PCIDLIST_ABSOLUTE to, int indent) {
        std::vector<UniqueIdList> chain;
        // Climbs from `to` through ParentOf until `from` is reached; ParentOf gives null above a
        // top-level item, which also ends the loop. For from C:\, to C:\a\b and indent 2, the
        // chain is [C:\a\b, C:\a]; reversed, C:\a goes in at 3 and C:\a\b at 4.
        for (UniqueIdList p = sh::Clone(to); p && !sh::SameItem(p.get(), from);
             p = sh::ParentOf(p.get()))
            chain.push_back(sh::Clone(p.get()));
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) Add(it->get(), ++indent);
    }

    void Build(PCIDLIST_ABSOLUTE current) {
        built = true;
        entries.clear();
        Add(nullptr, 0);
        UniqueIdList myComputer;
        sh::SpecialFolder(kCsidlMyComputer, myComputer);
        for (auto& child : FolderChildren(nullptr)) {
            Add(child.get(), 1);
            // Only My Computer's children are expanded. A chain is inserted only under an item
            // that strictly contains `current`, and SameItem skips the case where `current` is
            // that item itself, since it is already listed.
            const bool isMyComputer = myComputer && ILIsEqual(child.get(), myComputer.get());
            if (isMyComputer) {
                for (auto& drive : FolderChildren(child.get())) {
                    Add(drive.get(), 2);
                    if (!sh::IsDesktopId(current) && !sh::SameItem(drive.get(), current) &&
                        ILIsParent(drive.get(), current, FALSE))
                        AddChain(drive.get(), current, 2);
                }
            } else if (!sh::IsDesktopId(current) && !sh::SameItem(child.get(), current) &&
                       ILIsParent(child.get(), current, FALSE)) {
                AddChain(child.get(), current, 1);
            }
        }
        // A folder under none of the listed items is still appended at indent 1, so that it can be
        // selected.
        if (!sh::IsDesktopId(current) && IndexOf(current) < 0) Add(current, 1);
        Fill(IndexOf(current));
    }

    int IndexOf(PCIDLIST_ABSOLUTE id) const {
        // Uses SameItem, so a folder reached through a different item list with the same path
        // still matches.
        for (size_t i = 0; i < entries.size(); ++i)
            if (sh::SameItem(entries[i].id.get(), id)) return static_cast<int>(i);
        return -1;
    }

    // Items go in at their own entry index, so the combo's selection index can be used directly on
    // `entries` in SelectedIdList.
    void Fill(int selected) {
        SendMessageW(self.hwnd_, CB_RESETCONTENT, 0, 0);
        for (size_t i = 0; i < entries.size(); ++i) {
            std::wstring text = sh::DisplayNameOf(entries[i].id.get());
            COMBOBOXEXITEMW item{};
            item.mask = CBEIF_TEXT | CBEIF_IMAGE | CBEIF_SELECTEDIMAGE | CBEIF_INDENT;
            item.iItem = static_cast<INT_PTR>(i);
            item.pszText = text.data();
            item.iImage = item.iSelectedImage = sh::SmallIconOf(entries[i].id.get(), false);
            item.iIndent = entries[i].indent;
            SendMessageW(self.hwnd_, CBEM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
        }
        SendMessageW(self.hwnd_, CB_SETCURSEL, selected, 0);
    }

    // The combo and the box inside it: both build the entries when first needed; keys are
    // reported from the inner box, which has the focus.
    LRESULT ControlMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) override {
        // The build happens before default processing, so the paint or drop-down already sees the
        // items.
        if (NeedsEntries(msg)) EnsureBuilt();
        if (hwnd == inner && msg == WM_KEYDOWN && self.OnKeyDown)
            self.OnKeyDown(static_cast<int>(wp), ShiftStateNow());
        return DefSubclassProc(hwnd, msg, wp, lp);
    }

    bool ParentNotify(UINT msg, WPARAM wp, LPARAM, LRESULT& result) override {
        // Any other notification, or a missing handler, returns false so the parent's own
        // procedure gets it.
        if (msg != WM_COMMAND || HIWORD(wp) != CBN_SELENDOK || !self.OnSelEndOk) return false;
        self.OnSelEndOk();
        result = 0;
        return true;
    }

    // Clearing hwnd_ makes ShowFolder, CurrentIndex and the others do nothing after the window is
    // gone.
    void ControlGone() override { self.hwnd_ = nullptr; }
};

ShCombo::ShCombo() : ShTreeFollower(ShFollowerKind::Combo), impl_(std::make_unique<Impl>(*this)) {}

ShCombo::~ShCombo() {
    // Stops following the tree before the hook destroys the window.
    SetLinkedTree(nullptr);
    impl_->hook.Destroy();
}

bool ShCombo::Create(HWND parent, int id) {
    hwnd_ = CreateWindowExW(0, WC_COMBOBOXEXW, L"",
                            WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 0,
                            0, 200, 400, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                            GetModuleHandleW(nullptr), nullptr);
    if (!hwnd_) return false;
    // The system small-icon list, so the indices from SmallIconOf in Fill point into it.
    SendMessageW(hwnd_, CBEM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(sh::SystemImageList(true)));
    impl_->hook.Attach(hwnd_, parent);
    impl_->inner = reinterpret_cast<HWND>(SendMessageW(hwnd_, CBEM_GETCOMBOCONTROL, 0, 0));
    // Must follow Attach: AttachInner does nothing while the hook has no control.
    impl_->hook.AttachInner(impl_->inner);
    return true;
}

void ShCombo::SetLinkedTree(ShTree* tree) {
    // When Follow returns true for a non-null tree, the combo shows that tree's selected folder at
    // once.
    if (Follow(tree) && tree) ShowFolder(tree->SelectedFolder().IdList());
}

void ShCombo::ShowFolder(PCIDLIST_ABSOLUTE folder) {
    // Without a window nothing is built, and `built` stays false, so the first later need builds
    // around the Desktop.
    if (hwnd_) impl_->Build(folder);
}

void ShCombo::TreeSelected(PCIDLIST_ABSOLUTE folder) {
    ShowFolder(folder);
    if (OnAfterSelChange) OnAfterSelChange();
}

PCIDLIST_ABSOLUTE ShCombo::SelectedIdList() const {
    if (!impl_->built) return nullptr;  // the Desktop, selected once built
    const int index = CurrentIndex();
    // CB_GETCURSEL gives -1 when nothing is selected; both bounds are checked before indexing.
    if (index < 0 || static_cast<size_t>(index) >= impl_->entries.size()) return nullptr;
    return impl_->entries[index].id.get();
}

int ShCombo::CurrentIndex() const {
    if (hwnd_) impl_->EnsureBuilt();
    // Returns -1 when the control has no window.
    return hwnd_ ? static_cast<int>(SendMessageW(hwnd_, CB_GETCURSEL, 0, 0)) : -1;
}

void ShCombo::SetCurrentIndex(int index) {
    if (!hwnd_ || (index == 0 && !impl_->built)) return;  // building selects the Desktop
    impl_->EnsureBuilt();
    SendMessageW(hwnd_, CB_SETCURSEL, index, 0);
}

int ShCombo::Count() const {
    if (hwnd_) impl_->EnsureBuilt();
    return static_cast<int>(impl_->entries.size());
}

}  // namespace zandor
