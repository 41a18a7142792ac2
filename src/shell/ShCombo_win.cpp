#include "shell/ShCombo_win.h"

#include <shlobj.h>
#include <shlwapi.h>

#include <vector>

#include "shell/ShList_win.h"
#include "shell/ShShell_win.h"
#include "shell/ShTree_win.h"

namespace zandor {
namespace {

int SmallIcon(PCIDLIST_ABSOLUTE id) {
    UniqueIdList desktop;
    if (sh::IsDesktopId(id)) {
        SHGetSpecialFolderLocation(nullptr, CSIDL_DESKTOP, desktop.put());
        id = desktop.get();
    }
    SHFILEINFOW info{};
    return SHGetFileInfoW(reinterpret_cast<LPCWSTR>(id), 0, &info, sizeof info,
                          SHGFI_PIDL | SHGFI_SYSICONINDEX | SHGFI_SMALLICON)
               ? info.iIcon
               : 0;
}

std::vector<UniqueIdList> FolderChildren(PCIDLIST_ABSOLUTE folder) {
    std::vector<UniqueIdList> out;
    ComPtr<IShellFolder> bound = sh::BindFolder(folder);
    ComPtr<IEnumIDList> items;
    if (!bound || bound->EnumObjects(nullptr, SHCONTF_FOLDERS, items.put()) != S_OK || !items)
        return out;
    PITEMID_CHILD child = nullptr;
    while (items->Next(1, &child, nullptr) == S_OK) {
        UniqueChildIdList owned(child);
        SFGAOF attributes = SFGAO_FOLDER | SFGAO_STREAM;
        PCUITEMID_CHILD one = owned.get();
        bound->GetAttributesOf(1, &one, &attributes);
        if ((attributes & SFGAO_FOLDER) && !(attributes & SFGAO_STREAM))
            out.push_back(sh::Combine(folder, one));
    }
    return out;
}

}  // namespace

struct ShCombo::Impl {
    struct Entry {
        UniqueIdList id;  // nullptr for the Desktop
        int indent = 0;
    };
    explicit Impl(ShCombo& owner) : self(owner) {}
    ShCombo& self;
    HWND parent = nullptr;
    HWND inner = nullptr;
    std::vector<Entry> entries;
    // Reading the shell namespace and its icons is slow: the entries are first built when the
    // combo is painted, used or asked about, not when it is made.
    bool built = false;

    void EnsureBuilt() {
        if (!built) Build(nullptr);
    }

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
        if (!sh::IsDesktopId(current) && IndexOf(current) < 0) Add(current, 1);
        Fill(IndexOf(current));
    }

    int IndexOf(PCIDLIST_ABSOLUTE id) const {
        for (size_t i = 0; i < entries.size(); ++i)
            if (sh::SameItem(entries[i].id.get(), id)) return static_cast<int>(i);
        return -1;
    }

    void Fill(int selected) {
        SendMessageW(self.hwnd_, CB_RESETCONTENT, 0, 0);
        for (size_t i = 0; i < entries.size(); ++i) {
            std::wstring text = sh::DisplayNameOf(entries[i].id.get());
            COMBOBOXEXITEMW item{};
            item.mask = CBEIF_TEXT | CBEIF_IMAGE | CBEIF_SELECTEDIMAGE | CBEIF_INDENT;
            item.iItem = static_cast<INT_PTR>(i);
            item.pszText = text.data();
            item.iImage = item.iSelectedImage = SmallIcon(entries[i].id.get());
            item.iIndent = entries[i].indent;
            SendMessageW(self.hwnd_, CBEM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
        }
        SendMessageW(self.hwnd_, CB_SETCURSEL, selected, 0);
    }

    static int ShiftState() {
        return (GetKeyState(VK_SHIFT) < 0 ? kShShift : 0) |
               (GetKeyState(VK_CONTROL) < 0 ? kShCtrl : 0) |
               (GetKeyState(VK_MENU) < 0 ? kShAlt : 0);
    }

    static LRESULT CALLBACK InnerProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR,
                                      DWORD_PTR data) {
        auto* impl = reinterpret_cast<Impl*>(data);
        if (NeedsEntries(msg)) impl->EnsureBuilt();
        if (msg == WM_KEYDOWN && impl->self.OnKeyDown)
            impl->self.OnKeyDown(static_cast<int>(wp), ShiftState());
        if (msg == WM_NCDESTROY)
            RemoveWindowSubclass(hwnd, InnerProc, reinterpret_cast<UINT_PTR>(impl));
        return DefSubclassProc(hwnd, msg, wp, lp);
    }

    static LRESULT CALLBACK ParentProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR,
                                       DWORD_PTR data) {
        auto* impl = reinterpret_cast<Impl*>(data);
        if (msg == WM_COMMAND && impl->self.hwnd_ &&
            reinterpret_cast<HWND>(lp) == impl->self.hwnd_ && HIWORD(wp) == CBN_SELENDOK &&
            impl->self.OnSelEndOk) {
            impl->self.OnSelEndOk();
            return 0;
        }
        return DefSubclassProc(hwnd, msg, wp, lp);
    }

    static LRESULT CALLBACK ComboProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR,
                                      DWORD_PTR data) {
        auto* impl = reinterpret_cast<Impl*>(data);
        if (NeedsEntries(msg)) impl->EnsureBuilt();
        if (msg == WM_NCDESTROY) impl->Detach();
        return DefSubclassProc(hwnd, msg, wp, lp);
    }

    void Detach() {
        if (parent) RemoveWindowSubclass(parent, ParentProc, reinterpret_cast<UINT_PTR>(this));
        if (self.hwnd_)
            RemoveWindowSubclass(self.hwnd_, ComboProc, reinterpret_cast<UINT_PTR>(this));
        parent = nullptr;
        self.hwnd_ = nullptr;
    }
};

ShCombo::ShCombo() : impl_(std::make_unique<Impl>(*this)) {}

ShCombo::~ShCombo() {
    if (tree_) tree_->combo_ = nullptr;
    if (hwnd_) {
        HWND h = hwnd_;
        impl_->Detach();
        DestroyWindow(h);
    }
}

bool ShCombo::Create(HWND parent, int id) {
    hwnd_ = CreateWindowExW(0, WC_COMBOBOXEXW, L"",
                            WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 0,
                            0, 200, 400, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                            GetModuleHandleW(nullptr), nullptr);
    if (!hwnd_) return false;
    impl_->parent = parent;
    SendMessageW(hwnd_, CBEM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(sh::SystemImageList(true)));
    SetWindowSubclass(parent, Impl::ParentProc, reinterpret_cast<UINT_PTR>(impl_.get()),
                      reinterpret_cast<DWORD_PTR>(impl_.get()));
    SetWindowSubclass(hwnd_, Impl::ComboProc, reinterpret_cast<UINT_PTR>(impl_.get()),
                      reinterpret_cast<DWORD_PTR>(impl_.get()));
    impl_->inner = reinterpret_cast<HWND>(SendMessageW(hwnd_, CBEM_GETCOMBOCONTROL, 0, 0));
    if (impl_->inner)
        SetWindowSubclass(impl_->inner, Impl::InnerProc, reinterpret_cast<UINT_PTR>(impl_.get()),
                          reinterpret_cast<DWORD_PTR>(impl_.get()));
    return true;
}

void ShCombo::SetLinkedTree(ShTree* tree) {
    if (tree_ == tree) return;
    if (tree_) tree_->combo_ = nullptr;
    tree_ = tree;
    if (!tree_) return;
    if (tree_->combo_) tree_->combo_->tree_ = nullptr;
    tree_->combo_ = this;
    ShowFolder(tree_->SelectedFolder().IdList());
}

void ShCombo::ShowFolder(PCIDLIST_ABSOLUTE folder) {
    if (hwnd_) impl_->Build(folder);
}

void ShCombo::FollowTree(PCIDLIST_ABSOLUTE folder) {
    ShowFolder(folder);
    if (OnAfterSelChange) OnAfterSelChange();
}

PCIDLIST_ABSOLUTE ShCombo::SelectedIdList() const {
    if (!impl_->built) return nullptr;  // the Desktop, selected once built
    const int index = CurrentIndex();
    if (index < 0 || static_cast<size_t>(index) >= impl_->entries.size()) return nullptr;
    return impl_->entries[index].id.get();
}

int ShCombo::CurrentIndex() const {
    if (hwnd_) impl_->EnsureBuilt();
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
