#include "shell/ShList_win.h"

#include <shlobj.h>
#include <shlwapi.h>
#include <windowsx.h>

#include <algorithm>

#include <set>
#include <unordered_map>
#include <unordered_set>

#include "base/Screen_win.h"
#include "base/TextUtil.h"
#include "base/Twips.h"
#include "base/Window_win.h"
#include "shell/ChangeCoalescer.h"
#include "shell/FolderLoader.h"
#include "shell/FolderPaths.h"
#include "shell/FolderSources_win.h"
#include "shell/FolderWatcher_win.h"
#include "shell/ShGlobal_win.h"
#include "shell/ShListShell_win.h"
#include "shell/ShShell_win.h"
#include "shell/ShTree_win.h"

namespace zandor {
using listshell::JoinPath;

namespace {

constexpr UINT kMsgBatch = WM_APP + 0x351;    // wParam: generation
constexpr UINT kMsgChanged = WM_APP + 0x352;  // wParam: watch generation
constexpr UINT_PTR kTimerChange = 0x5A51;
constexpr UINT_PTR kTimerPoll = 0x5A52;
// A lost batch message is made up for by taking the batch at this interval.
constexpr UINT kPollMs = 250;
constexpr int64_t kLongestBurstMs = 2000;
constexpr int kTwips1000 = 1000;

}  // namespace

struct ShList::Impl {
    explicit Impl(ShList& owner) : self(owner) {}
    ~Impl() {
        StopEnumeration();
        StopWatching();
    }

    ShList& self;
    HWND parent = nullptr;

    // The shown folder.
    ComPtr<IShellFolder> boundFolder;  // bound when first needed, not on the way to the rows

    IShellFolder* ShellFolder() {
        if (!boundFolder) boundFolder = sh::BindFolder(self.folder_.IdList());
        return boundFolder.get();
    }
    std::wstring path;  // empty for virtual folders
    // What the source attached to its items (shell items' identifier lists), by entry key.
    std::vector<std::unique_ptr<SourceTag>> tags;

    // Enumeration: the loader never waits for a worker, so leaving a folder that is still
    // loading (a dead share) costs nothing here.
    std::unique_ptr<FolderLoader> loader;
    unsigned generation = 0;
    bool loading = false;
    bool progressive = true;
    // Subfolder names of the last complete listing and of the one coming in: a refresh that
    // changes them has the linked tree read the folder's subfolders again.
    std::set<std::wstring> folders, incomingFolders;
    ULONGLONG lastPaint = 0;
    bool batchMessageSeen = false;  // since the last poll
    std::vector<ListEntry> refreshed;
    std::vector<std::unique_ptr<SourceTag>> refreshedTags;
    std::wstring selectAfterLoad;
    struct Kept {
        std::unordered_set<std::wstring> selected;
        std::wstring focused;
    } kept;

    // Change watching.
    FolderWatcher watcher;
    unsigned watchGeneration = 0;
    ChangeCoalescer coalescer{300, kLongestBurstMs};

    listshell::TypeCache types;

    bool editing = false;
    bool quiet = false;  // no selection events while the list restores its selection

    void StopEnumeration() {
        if (loader) loader->Cancel();
        loading = false;
        if (self.hwnd_) KillTimer(self.hwnd_, kTimerPoll);
    }

    // Also drops a change burst still gathering for the folder being left.
    void StopWatching() {
        watcher.Stop();
        ++watchGeneration;
        coalescer.Reset();
        if (self.hwnd_) KillTimer(self.hwnd_, kTimerChange);
    }

    void StartWatching() {
        StopWatching();
        if (!self.autoRefresh_ || path.empty() || !self.hwnd_) return;
        const HWND target = self.hwnd_;
        const unsigned gen = watchGeneration;
        watcher.Start(path, [target, gen] { PostMessageW(target, kMsgChanged, gen, 0); });
    }

    std::shared_ptr<IFolderSource> SourceFor() const {
        if (self.sourceFactory_) return self.sourceFactory_(self.folder_.IdList(), path);
        return MakeFolderSource(self.folder_.IdList(), path, self.ShowHidden());
    }

    void StartEnumeration(bool showProgressively) {
        StopEnumeration();
        if (!loader) return;
        incomingFolders.clear();
        progressive = showProgressively;
        refreshed.clear();
        refreshedTags.clear();
        generation = loader->Start(SourceFor(), ShGlobal::BatchInterval());
        loading = true;
        batchMessageSeen = false;
        SetTimer(self.hwnd_, kTimerPoll, kPollMs, nullptr);
    }

    std::wstring TypeOf(const ListEntry& e) { return types.TypeOf(e); }
    int IconOf(ListEntry& e) { return types.IconOf(e, path); }

    const ShellItemTag* TagOf(const ListEntry& e) const {
        if (e.key < 0 || static_cast<size_t>(e.key) >= tags.size()) return nullptr;
        return dynamic_cast<const ShellItemTag*>(tags[e.key].get());
    }

    std::wstring PathOfRow(size_t row) const {
        const ListEntry& e = self.model_.Row(row);
        if (const ShellItemTag* tag = TagOf(e)) return tag->path;
        return path.empty() ? std::wstring() : JoinPath(path, e.name);
    }

    // The item list of a row inside the shown folder, made when it is needed.
    UniqueChildIdList ChildOfRow(size_t row) {
        const ListEntry& e = self.model_.Row(row);
        if (const ShellItemTag* tag = TagOf(e))
            return UniqueChildIdList(static_cast<PITEMID_CHILD>(ILClone(tag->id.get())));
        return sh::ChildByName(ShellFolder(), self.hwnd_, e.name);
    }

    UniqueIdList AbsoluteOfRow(size_t row) {
        UniqueChildIdList child = ChildOfRow(row);
        if (!child) {
            UniqueIdList parsed;
            const std::wstring full = PathOfRow(row);
            if (!full.empty()) sh::ParseFolderPath(full, parsed);
            return parsed;
        }
        return sh::Combine(self.folder_.IdList(), child.get());
    }

    void SetCount(bool keepScroll) {
        ListView_SetItemCountEx(self.hwnd_, static_cast<int>(self.model_.RowCount()),
                                keepScroll ? LVSICF_NOINVALIDATEALL | LVSICF_NOSCROLL : 0);
        InvalidateRect(self.hwnd_, nullptr, FALSE);
    }

    // Painting the list costs more than taking in a batch, so while a folder loads it is
    // repainted at most once per batch interval, and once at the end.
    void ShowLoadedRows(bool done) {
        ListView_SetItemCountEx(self.hwnd_, static_cast<int>(self.model_.RowCount()),
                                LVSICF_NOINVALIDATEALL | LVSICF_NOSCROLL);
        const ULONGLONG now = GetTickCount64();
        if (done || now - lastPaint >= static_cast<ULONGLONG>(ShGlobal::BatchInterval())) {
            InvalidateRect(self.hwnd_, nullptr, FALSE);
            lastPaint = now;
        }
    }

    void KeepSelection() {
        kept = Kept{};
        for (int i : self.SelectedIndexes()) kept.selected.insert(self.model_.Row(i).name);
        int focus = ListView_GetNextItem(self.hwnd_, -1, LVNI_FOCUSED);
        if (focus >= 0 && static_cast<size_t>(focus) < self.model_.RowCount())
            kept.focused = self.model_.Row(focus).name;
    }

    void RestoreSelection() {
        quiet = true;
        ListView_SetItemState(self.hwnd_, -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
        for (size_t r = 0; r < self.model_.RowCount() && !kept.selected.empty(); ++r)
            if (kept.selected.count(self.model_.Row(r).name))
                ListView_SetItemState(self.hwnd_, static_cast<int>(r), LVIS_SELECTED,
                                      LVIS_SELECTED);
        if (!kept.focused.empty())
            if (auto row = self.model_.FindRow(kept.focused))
                ListView_SetItemState(self.hwnd_, static_cast<int>(*row), LVIS_FOCUSED,
                                      LVIS_FOCUSED);
        quiet = false;
    }

    void SelectOnly(size_t row) {
        ListView_SetItemState(self.hwnd_, -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
        ListView_SetItemState(self.hwnd_, static_cast<int>(row), LVIS_SELECTED | LVIS_FOCUSED,
                              LVIS_SELECTED | LVIS_FOCUSED);
        ListView_EnsureVisible(self.hwnd_, static_cast<int>(row), FALSE);
    }

    void OnBatch(unsigned gen) {
        if (!loader || !loading) return;
        FolderLoader::Batch batch;
        if (!loader->Take(gen, batch)) return;
        for (const auto& e : batch.entries)
            if (e.folder) incomingFolders.insert(e.name);
        auto& tagTarget = progressive ? tags : refreshedTags;
        if (!batch.tags.empty()) {
            const auto base = static_cast<int32_t>(tagTarget.size());
            for (auto& e : batch.entries)
                if (e.key >= 0) e.key += base;
            for (auto& t : batch.tags) tagTarget.push_back(std::move(t));
        }
        if (progressive) {
            if (!batch.entries.empty()) self.model_.Append(std::move(batch.entries));
            ShowLoadedRows(batch.done);
        } else {
            for (auto& e : batch.entries) refreshed.push_back(std::move(e));
        }
        if (batch.done) Finish(batch.status);
    }

    void Finish(SourceStatus status) {
        KillTimer(self.hwnd_, kTimerPoll);
        loading = false;
        if (status == SourceStatus::Gone && (!progressive || !path.empty())) {
            GoToNearestExisting();
            return;
        }
        if (!progressive) {
            tags = std::move(refreshedTags);
            self.model_.Replace(std::move(refreshed));
            SetCount(true);
            RestoreSelection();
            if (incomingFolders != folders && self.tree_)
                self.tree_->SubfoldersChanged(self.folder_.IdList());
        }
        folders.swap(incomingFolders);
        if (!selectAfterLoad.empty()) {
            if (auto row = self.model_.FindRow(selectAfterLoad)) SelectOnly(*row);
            selectAfterLoad.clear();
        }
        if (self.OnLoadComplete) self.OnLoadComplete();
    }

    // The shown folder has gone: show the nearest folder above it that still exists, or My
    // Computer when its drive has gone as well.
    void GoToNearestExisting() {
        UniqueIdList target;
        if (!path.empty()) {
            const std::wstring nearest = NearestExistingFolder(
                ParentFolderPath(path), [](const std::wstring& p) { return sh::FolderExists(p); });
            if (nearest.empty() || FAILED(sh::ParseFolderPath(nearest, target)))
                sh::SpecialFolder(kCsidlMyComputer, target);
        } else {
            target = sh::ParentOf(self.folder_.IdList());
        }
        self.Navigate(target.get());
    }

    // Each change pushes the refresh back, so a burst ends in one refresh; a burst that goes
    // on longer than kLongestBurstMs refreshes anyway.
    void OnChanged(unsigned gen) {
        if (gen != watchGeneration) return;
        coalescer.SetDelay(ShGlobal::ChangeNotifyDelay());
        coalescer.Note(static_cast<int64_t>(GetTickCount64()));
        ArmChangeTimer();
    }

    void ArmChangeTimer() {
        const int64_t wait = coalescer.DueAt() - static_cast<int64_t>(GetTickCount64());
        SetTimer(self.hwnd_, kTimerChange, static_cast<UINT>(std::max<int64_t>(wait, 10)), nullptr);
    }

    void OnChangeTimer() {
        if (editing || loading) return;  // try again at the next tick
        if (coalescer.Take(static_cast<int64_t>(GetTickCount64()))) {
            KillTimer(self.hwnd_, kTimerChange);
            self.Refresh();
        } else if (coalescer.Pending()) {
            ArmChangeTimer();
        } else {
            KillTimer(self.hwnd_, kTimerChange);
        }
    }

    std::vector<UniqueChildIdList> SelectedChildren() {
        std::vector<UniqueChildIdList> out;
        for (int i : self.SelectedIndexes())
            if (auto child = ChildOfRow(i)) out.push_back(std::move(child));
        return out;
    }

    static std::vector<PCUITEMID_CHILD> Raw(const std::vector<UniqueChildIdList>& ids) {
        std::vector<PCUITEMID_CHILD> raw;
        for (const auto& id : ids) raw.push_back(id.get());
        return raw;
    }

    void AfterShellCommand() {
        if (!self.autoRefresh_) self.Refresh();
    }

    void ShowContextMenu(POINT screen) {
        std::vector<UniqueChildIdList> ids = SelectedChildren();
        if (ids.empty()) return;
        std::wstring verb = sh::TrackItemMenu(self.hwnd_, ShellFolder(), Raw(ids), screen,
                                              GetKeyState(VK_SHIFT) < 0);
        if (EqualsNoCase(verb, L"rename")) {
            if (auto item = self.Selected()) item->EditText();
        } else if (!verb.empty()) {
            AfterShellCommand();
        }
    }

    void OpenRow(int row) {
        if (row < 0 || static_cast<size_t>(row) >= self.model_.RowCount()) return;
        const ListEntry& e = self.model_.Row(row);
        if (e.folder) {
            if (UniqueIdList target = AbsoluteOfRow(row)) self.Navigate(target.get());
            return;
        }
        bool handled = false;
        if (self.OnBeforeOpen) self.OnBeforeOpen(handled);
        if (handled) return;
        UniqueIdList absolute = AbsoluteOfRow(row);
        listshell::OpenItem(self.hwnd_, absolute.get(), PathOfRow(row));
    }

    void FillDisplayInfo(NMLVDISPINFOW& info) {
        LVITEMW& item = info.item;
        if (item.iItem < 0 || static_cast<size_t>(item.iItem) >= self.model_.RowCount()) return;
        ListEntry& e = self.model_.Row(item.iItem);
        if (item.mask & LVIF_TEXT) {
            std::wstring text;
            switch (item.iSubItem) {
                case 0: text = e.name; break;
                case 1: text = listshell::SizeText(e); break;
                case 2: text = TypeOf(e); break;
                case 3: text = listshell::TimeText(e.modified); break;
            }
            if (item.cchTextMax > 0) lstrcpynW(item.pszText, text.c_str(), item.cchTextMax);
        }
        if (item.mask & LVIF_IMAGE) item.iImage = IconOf(e);
        if (item.mask & LVIF_STATE) {
            item.state =
                (item.state & ~LVIS_STATEIMAGEMASK) | INDEXTOSTATEIMAGEMASK(e.checked ? 2 : 1);
            item.stateMask |= LVIS_STATEIMAGEMASK;
        }
    }

    void ToggleCheck(int row) {
        if (row < 0 || static_cast<size_t>(row) >= self.model_.RowCount()) return;
        self.model_.Row(row).checked = !self.model_.Row(row).checked;
        ListView_RedrawItems(self.hwnd_, row, row);
    }

    void RaiseSelection(int row) {
        if (quiet || !self.OnAfterSelectionChange) return;
        if (row >= 0 && static_cast<size_t>(row) < self.model_.RowCount())
            self.OnAfterSelectionChange(ShListItem(&self, row));
        else
            self.OnAfterSelectionChange(std::nullopt);
    }

    void SortByColumn(int column) {
        const auto col = static_cast<ListColumn>(column);
        const bool ascending =
            self.model_.SortColumn() == col ? !self.model_.SortAscending() : true;
        KeepSelection();
        self.model_.SortBy(col, ascending);
        SetCount(true);
        RestoreSelection();
        ShowSortArrow();
    }

    void ShowSortArrow() {
        HWND header = ListView_GetHeader(self.hwnd_);
        for (int i = 0; i < 4; ++i) {
            HDITEMW item{};
            item.mask = HDI_FORMAT;
            Header_GetItem(header, i, &item);
            item.fmt &= ~(HDF_SORTUP | HDF_SORTDOWN);
            if (i == static_cast<int>(self.model_.SortColumn()))
                item.fmt |= self.model_.SortAscending() ? HDF_SORTUP : HDF_SORTDOWN;
            Header_SetItem(header, i, &item);
        }
    }

    bool EndLabelEdit(NMLVDISPINFOW& info) {
        editing = false;
        const int row = info.item.iItem;
        if (!info.item.pszText || row < 0 || static_cast<size_t>(row) >= self.model_.RowCount())
            return false;
        const std::wstring oldName = self.model_.Row(row).name;
        const std::wstring newName = Trim(info.item.pszText);
        if (newName.empty() || newName == oldName) return false;
        if (!Rename(row, newName)) {
            MessageBeep(MB_ICONWARNING);
            return false;
        }
        // A virtual folder is not watched: its items are read again to get their new ids.
        if (path.empty()) {
            self.Refresh();
            return false;
        }
        self.model_.Rename(oldName, newName);
        SetCount(true);
        if (auto moved = self.model_.FindRow(newName)) SelectOnly(*moved);
        return false;
    }

    bool Rename(int row, const std::wstring& newName) {
        UniqueChildIdList child = ChildOfRow(row);
        return listshell::Rename(self.hwnd_, child ? ShellFolder() : nullptr, child.get(), path,
                                 PathOfRow(row), newName);
    }

    bool OnKeyDown(WORD key) {
        const bool ctrl = GetKeyState(VK_CONTROL) < 0;
        switch (key) {
            case VK_RETURN: OpenRow(SelectedRow()); return true;
            case VK_BACK: self.GoUp(1); return true;
            case VK_F2:
                if (auto item = self.Selected()) item->EditText();
                return true;
            case VK_DELETE: self.DoCommandForAllSelected(L"delete"); return true;
            case VK_SPACE:
                if (ListView_GetExtendedListViewStyle(self.hwnd_) & LVS_EX_CHECKBOXES && !ctrl) {
                    for (int i : self.SelectedIndexes()) ToggleCheck(i);
                    return true;
                }
                return false;
            default: return false;
        }
    }

    int SelectedRow() {
        auto item = self.Selected();
        return item ? item->Index() : -1;
    }

    int HitRow(POINT client, UINT* flags = nullptr) {
        LVHITTESTINFO hit{};
        hit.pt = client;
        int row = ListView_HitTest(self.hwnd_, &hit);
        if (flags) *flags = hit.flags;
        return row;
    }

    bool OnNotify(NMHDR& header, LRESULT& result) {
        switch (header.code) {
            case LVN_GETDISPINFOW:
                FillDisplayInfo(reinterpret_cast<NMLVDISPINFOW&>(header));
                return true;
            case LVN_ODFINDITEMW: {
                auto& find = reinterpret_cast<NMLVFINDITEMW&>(header);
                result = -1;
                if ((find.lvfi.flags & (LVFI_STRING | LVFI_PARTIAL)) && find.lvfi.psz) {
                    auto row = self.model_.FindPrefix(find.lvfi.psz, std::max(find.iStart, 0));
                    if (row) result = static_cast<LRESULT>(*row);
                }
                return true;
            }
            case LVN_ITEMCHANGED: {
                auto& change = reinterpret_cast<NMLISTVIEW&>(header);
                if ((change.uChanged & LVIF_STATE) &&
                    ((change.uOldState ^ change.uNewState) & LVIS_SELECTED))
                    RaiseSelection(change.iItem);
                return true;
            }
            case LVN_ODSTATECHANGED: {
                auto& change = reinterpret_cast<NMLVODSTATECHANGE&>(header);
                if ((change.uOldState ^ change.uNewState) & LVIS_SELECTED)
                    RaiseSelection(change.iTo);
                return true;
            }
            case LVN_COLUMNCLICK:
                SortByColumn(reinterpret_cast<NMLISTVIEW&>(header).iSubItem);
                return true;
            case LVN_BEGINLABELEDITW: {
                const int row = reinterpret_cast<NMLVDISPINFOW&>(header).item.iItem;
                const bool canRename =
                    row >= 0 && static_cast<size_t>(row) < self.model_.RowCount() &&
                    (!path.empty() || self.model_.Row(row).key < 0 || CanRenameVirtual(row));
                editing = canRename;
                result = canRename ? FALSE : TRUE;
                return true;
            }
            case LVN_ENDLABELEDITW:
                result = EndLabelEdit(reinterpret_cast<NMLVDISPINFOW&>(header));
                return true;
            case LVN_KEYDOWN: return OnKeyDown(reinterpret_cast<NMLVKEYDOWN&>(header).wVKey);
            case NM_CLICK: {
                auto& click = reinterpret_cast<NMITEMACTIVATE&>(header);
                UINT flags = 0;
                int row = HitRow(click.ptAction, &flags);
                if (row >= 0 && (flags & LVHT_ONITEMSTATEICON) &&
                    (ListView_GetExtendedListViewStyle(self.hwnd_) & LVS_EX_CHECKBOXES))
                    ToggleCheck(row);
                return true;
            }
            case NM_DBLCLK: {
                auto& click = reinterpret_cast<NMITEMACTIVATE&>(header);
                const unsigned shown = generation;
                if (self.OnDblClick) self.OnDblClick();
                // The handler may have moved the list elsewhere.
                if (shown == generation) {
                    int row = HitRow(click.ptAction);
                    if (row >= 0 && ListView_GetItemState(self.hwnd_, row, LVIS_SELECTED))
                        OpenRow(row);
                }
                return true;
            }
            default: return false;
        }
    }

    bool CanRenameVirtual(int row) {
        const ShellItemTag* tag = TagOf(self.model_.Row(row));
        return tag && listshell::CanRename(ShellFolder(), tag->id.get());
    }

    static int ShiftState() {
        return (GetKeyState(VK_SHIFT) < 0 ? kShShift : 0) |
               (GetKeyState(VK_CONTROL) < 0 ? kShCtrl : 0) |
               (GetKeyState(VK_MENU) < 0 ? kShAlt : 0);
    }

    LRESULT ListProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
        LRESULT menuResult = 0;
        if (sh::HandleMenuMessage(msg, wp, lp, menuResult)) return menuResult;
        switch (msg) {
            case kMsgBatch:
                batchMessageSeen = true;
                OnBatch(static_cast<unsigned>(wp));
                return 0;
            case kMsgChanged: OnChanged(static_cast<unsigned>(wp)); return 0;
            case WM_TIMER:
                if (wp == kTimerChange) {
                    OnChangeTimer();
                    return 0;
                }
                if (wp == kTimerPoll) {
                    // Only a whole interval without a batch message means one may be lost:
                    // taking batches in between as well would merge more, smaller ones.
                    if (!batchMessageSeen) OnBatch(generation);
                    batchMessageSeen = false;
                    return 0;
                }
                break;
            case WM_LBUTTONDOWN:
            case WM_RBUTTONDOWN:
            case WM_MBUTTONDOWN: {
                // The list view tracks the button itself; the event follows what it selected.
                const int button = msg == WM_LBUTTONDOWN   ? kShLeft
                                   : msg == WM_RBUTTONDOWN ? kShRight
                                                           : kShMiddle;
                const int shift = ShiftState();
                LRESULT r = DefSubclassProc(hwnd, msg, wp, lp);
                if (self.OnMouseDown && self.hwnd_)
                    self.OnMouseDown(button, shift, GET_X_LPARAM(lp), GET_Y_LPARAM(lp));
                return r;
            }
            case WM_CONTEXTMENU: {
                POINT screen{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
                int row = -1;
                if (screen.x == -1 && screen.y == -1) {
                    row = SelectedRow();
                    RECT box{};
                    if (row >= 0 && ListView_GetItemRect(hwnd, row, &box, LVIR_ICON)) {
                        screen = {box.left, box.bottom};
                        ClientToScreen(hwnd, &screen);
                    }
                } else {
                    POINT client = screen;
                    ScreenToClient(hwnd, &client);
                    row = HitRow(client);
                }
                if (row >= 0 && ListView_GetItemState(hwnd, row, LVIS_SELECTED)) {
                    ShowContextMenu(screen);
                    return 0;
                }
                break;
            }
            case WM_GETDLGCODE:
                if (lp && reinterpret_cast<MSG*>(lp)->message == WM_KEYDOWN &&
                    reinterpret_cast<MSG*>(lp)->wParam == VK_RETURN)
                    return DLGC_WANTALLKEYS;
                break;
            case WM_NCDESTROY: Detach(); break;
        }
        return DefSubclassProc(hwnd, msg, wp, lp);
    }

    void Detach() {
        StopEnumeration();
        StopWatching();
        if (parent) RemoveWindowSubclass(parent, ParentProc, reinterpret_cast<UINT_PTR>(this));
        if (self.hwnd_)
            RemoveWindowSubclass(self.hwnd_, ListSubclass, reinterpret_cast<UINT_PTR>(this));
        parent = nullptr;
        self.hwnd_ = nullptr;
    }

    static LRESULT CALLBACK ListSubclass(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR,
                                         DWORD_PTR data) {
        return reinterpret_cast<Impl*>(data)->ListProc(hwnd, msg, wp, lp);
    }

    static LRESULT CALLBACK ParentProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR,
                                       DWORD_PTR data) {
        auto* impl = reinterpret_cast<Impl*>(data);
        if (msg == WM_NOTIFY && impl->self.hwnd_) {
            auto* header = reinterpret_cast<NMHDR*>(lp);
            LRESULT result = 0;
            if (header->hwndFrom == impl->self.hwnd_ && impl->OnNotify(*header, result))
                return result;
        }
        return DefSubclassProc(hwnd, msg, wp, lp);
    }
};

// ---- items ----

bool ShListItem::Selected() const {
    return list_->hwnd_ && ListView_GetItemState(list_->hwnd_, index_, LVIS_SELECTED) != 0;
}

void ShListItem::SetSelected(bool selected) {
    if (list_->hwnd_)
        ListView_SetItemState(list_->hwnd_, index_, selected ? LVIS_SELECTED : 0, LVIS_SELECTED);
}

std::wstring ShListItem::PathName() const {
    if (index_ < 0 || index_ >= list_->ItemCount()) return {};
    return list_->impl_->PathOfRow(index_);
}

std::wstring ShListItem::DisplayName() const {
    if (index_ < 0 || index_ >= list_->ItemCount()) return {};
    return list_->model_.Row(index_).name;
}

std::wstring ShListItem::TypeName() const {
    if (index_ < 0 || index_ >= list_->ItemCount()) return {};
    return list_->impl_->TypeOf(list_->model_.Row(index_));
}

bool ShListItem::IsFolder() const {
    return index_ >= 0 && index_ < list_->ItemCount() && list_->model_.Row(index_).folder;
}

bool ShListItem::Checked() const {
    return index_ >= 0 && index_ < list_->ItemCount() && list_->model_.Row(index_).checked;
}

void ShListItem::SetChecked(bool checked) {
    if (index_ < 0 || index_ >= list_->ItemCount()) return;
    list_->model_.Row(index_).checked = checked;
    ListView_RedrawItems(list_->hwnd_, index_, index_);
}

bool ShListItem::EditText() {
    if (!list_->hwnd_ || index_ < 0 || index_ >= list_->ItemCount()) return false;
    SetFocus(list_->hwnd_);
    return ListView_EditLabel(list_->hwnd_, index_) != nullptr;
}

void ShListItem::EnsureVisible(bool partialOk) {
    if (list_->hwnd_) ListView_EnsureVisible(list_->hwnd_, index_, partialOk);
}

// ---- the list ----

ShList::ShList() : impl_(std::make_unique<Impl>(*this)) {
    model_.SetTypeNamer([this](const ListEntry& e) { return impl_->TypeOf(e); });
}

ShList::~ShList() {
    if (tree_) tree_->list_ = nullptr;
    impl_->StopEnumeration();
    impl_->StopWatching();
    if (hwnd_) {
        HWND h = hwnd_;
        impl_->Detach();
        DestroyWindow(h);
    }
}

bool ShList::Create(HWND parent, int id) {
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_CLIPSIBLINGS | LVS_REPORT |
                        LVS_OWNERDATA | LVS_SHAREIMAGELISTS | LVS_EDITLABELS | LVS_SHOWSELALWAYS;
    hwnd_ = CreateChildControl(WC_LISTVIEWW, style, parent, id);
    if (!hwnd_) return false;
    impl_->parent = parent;
    impl_->loader = MakePostingLoader(hwnd_, kMsgBatch);
    SetWindowSubclass(hwnd_, Impl::ListSubclass, reinterpret_cast<UINT_PTR>(impl_.get()),
                      reinterpret_cast<DWORD_PTR>(impl_.get()));
    SetWindowSubclass(parent, Impl::ParentProc, reinterpret_cast<UINT_PTR>(impl_.get()),
                      reinterpret_cast<DWORD_PTR>(impl_.get()));
    ListView_SetExtendedListViewStyle(hwnd_, LVS_EX_DOUBLEBUFFER | LVS_EX_HEADERDRAGDROP);
    ListView_SetImageList(hwnd_, sh::SystemImageList(false), LVSIL_NORMAL);
    ListView_SetImageList(hwnd_, sh::SystemImageList(true), LVSIL_SMALL);
    ListView_SetCallbackMask(hwnd_, LVIS_STATEIMAGEMASK);
    const struct {
        const wchar_t* caption;
        int width;
        int format;
    } columns[] = {{L"Name", 200, LVCFMT_LEFT},
                   {L"Size", 80, LVCFMT_RIGHT},
                   {L"Type", 130, LVCFMT_LEFT},
                   {L"Modified", 130, LVCFMT_LEFT}};
    for (int i = 0; i < 4; ++i) {
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT | LVCF_SUBITEM;
        column.pszText = const_cast<wchar_t*>(columns[i].caption);
        column.cx = ScaleForDpi(columns[i].width, DpiOfWindow(hwnd_));
        column.fmt = columns[i].format;
        column.iSubItem = i;
        ListView_InsertColumn(hwnd_, i, &column);
    }
    impl_->ShowSortArrow();
    ShowFolder(nullptr);
    return true;
}

int ShList::ItemCount() const { return static_cast<int>(model_.RowCount()); }

std::optional<ShListItem> ShList::Selected() {
    if (!hwnd_) return std::nullopt;
    int focus = ListView_GetNextItem(hwnd_, -1, LVNI_FOCUSED);
    if (focus >= 0 && focus < ItemCount() && ListView_GetItemState(hwnd_, focus, LVIS_SELECTED))
        return ShListItem(this, focus);
    int first = ListView_GetNextItem(hwnd_, -1, LVNI_SELECTED);
    if (first >= 0 && first < ItemCount()) return ShListItem(this, first);
    return std::nullopt;
}

std::vector<int> ShList::SelectedIndexes() const {
    std::vector<int> out;
    if (!hwnd_) return out;
    for (int i = ListView_GetNextItem(hwnd_, -1, LVNI_SELECTED); i >= 0 && i < ItemCount();
         i = ListView_GetNextItem(hwnd_, i, LVNI_SELECTED))
        out.push_back(i);
    return out;
}

void ShList::SetViewStyle(int style) {
    static const DWORD kViews[] = {LVS_ICON, LVS_SMALLICON, LVS_LIST, LVS_REPORT};
    if (style < 0 || style > 3 || !hwnd_) return;
    viewStyle_ = style;
    LONG_PTR bits = GetWindowLongPtrW(hwnd_, GWL_STYLE);
    SetWindowLongPtrW(hwnd_, GWL_STYLE,
                      (bits & ~static_cast<LONG_PTR>(LVS_TYPEMASK)) | kViews[style]);
    InvalidateRect(hwnd_, nullptr, TRUE);
}

void ShList::SetFileFilter(std::wstring_view filter) {
    impl_->KeepSelection();
    model_.SetFilter(filter);
    impl_->SetCount(false);
    impl_->RestoreSelection();
}

void ShList::Refresh() {
    if (!hwnd_) return;
    if (impl_->loading && impl_->progressive) {
        ShowFolder(folder_.IdList());
        return;
    }
    impl_->KeepSelection();
    impl_->StartEnumeration(false);
}

HRESULT ShList::FolderChanging(ShFolder&, PCIDLIST_ABSOLUTE target) {
    if (tree_) {
        if (!tree_->Contains(target)) return E_UNEXPECTED;
        return tree_->SelectId(target);
    }
    ShowFolder(target);
    return S_OK;
}

void ShList::Navigate(PCIDLIST_ABSOLUTE target) {
    if (!tree_ || FAILED(tree_->SelectId(target))) ShowFolder(target);
}

void ShList::ShowFolder(PCIDLIST_ABSOLUTE target) {
    if (!hwnd_) return;
    folder_.Assign(target);
    impl_->boundFolder.reset();
    impl_->path = sh::IsDesktopId(target) ? std::wstring() : sh::PathOf(target);
    impl_->StopEnumeration();
    impl_->tags.clear();
    model_.Clear();
    ListView_SetItemState(hwnd_, -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    impl_->SetCount(false);
    impl_->StartEnumeration(true);
    impl_->StartWatching();
    if (OnFolderChange) OnFolderChange();
}

bool ShList::GoUp(int levels) {
    UniqueIdList target = sh::Clone(folder_.IdList());
    std::wstring cameFrom;
    for (int i = 0; i < levels && target; ++i) {
        UniqueIdList parent = sh::ParentOf(target.get());
        if (tree_ && !tree_->Contains(parent.get())) break;
        cameFrom = sh::DisplayNameOf(target.get());
        std::wstring p = sh::PathOf(target.get());
        if (!p.empty()) cameFrom = p.substr(p.find_last_of(L'\\') + 1);
        target = std::move(parent);
    }
    if (sh::SameItem(target.get(), folder_.IdList())) return false;
    impl_->selectAfterLoad = cameFrom;
    Navigate(target.get());
    return true;
}

bool ShList::CreateNewFolder(bool edit) {
    std::wstring where = impl_->path;
    if (where.empty() && folder_.IsDesktop()) where = listshell::DesktopPath();
    if (where.empty()) return false;
    const std::wstring name = listshell::MakeNewFolder(where);
    if (name.empty()) return false;
    if (impl_->path.empty()) {
        Refresh();
        return true;
    }
    ListEntry entry;
    entry.name = name;
    entry.folder = true;
    model_.Append({entry});
    impl_->SetCount(true);
    if (auto row = model_.FindRow(name)) {
        impl_->SelectOnly(*row);
        if (edit) Item(static_cast<int>(*row)).EditText();
    }
    return true;
}

bool ShList::DoCommandForFolder(std::wstring_view verb) {
    if (!hwnd_) return false;
    const bool done = listshell::FolderVerb(hwnd_, folder_.IdList(), impl_->path, verb);
    if (done && EqualsNoCase(verb, L"paste")) impl_->AfterShellCommand();
    return done;
}

bool ShList::DoCommandForAllSelected(std::wstring_view verb) {
    if (!hwnd_) return false;
    std::vector<UniqueChildIdList> ids = impl_->SelectedChildren();
    if (ids.empty()) return false;
    const bool done = sh::InvokeVerb(hwnd_, impl_->ShellFolder(), Impl::Raw(ids), verb);
    if (done && !EqualsNoCase(verb, L"copy") && !EqualsNoCase(verb, L"cut") &&
        !EqualsNoCase(verb, L"properties"))
        impl_->AfterShellCommand();
    return done;
}

int ShList::ColumnWidth(int column) const {
    if (!hwnd_) return 0;
    return ListView_GetColumnWidth(hwnd_, column) * TwipsPerPixelX(hwnd_);
}

void ShList::SetColumnWidth(int column, int twips) {
    if (!hwnd_) return;
    const int pixels = twips <= 0 ? 0 : std::max(1, twips / TwipsPerPixelX(hwnd_));
    // The type column shown again gets room for its text, not the bare 1000 twips.
    const bool typeShown = column == 2 && twips == kTwips1000;
    const int typeWidth = ScaleForDpi(130, DpiOfWindow(hwnd_));
    ListView_SetColumnWidth(hwnd_, column, typeShown ? std::max(pixels, typeWidth) : pixels);
}

void ShList::SetShowHidden(bool show) {
    if (show == model_.ShowHidden()) return;
    impl_->KeepSelection();
    model_.SetShowHidden(show);
    if (!impl_->path.empty() || !hwnd_) {
        if (hwnd_) {
            impl_->SetCount(false);
            impl_->RestoreSelection();
        }
    } else {
        ShowFolder(folder_.IdList());  // virtual folders enumerate hidden items on request
    }
}

void ShList::SetAutoRefresh(bool on) {
    if (on == autoRefresh_) return;
    autoRefresh_ = on;
    if (on) {
        impl_->StartWatching();
    } else {
        impl_->StopWatching();
    }
}

void ShList::SetShowFolders(bool show) {
    impl_->KeepSelection();
    model_.SetShowFolders(show);
    if (!hwnd_) return;
    impl_->SetCount(false);
    impl_->RestoreSelection();
}

void ShList::SetCheckBoxes(bool on) {
    if (hwnd_)
        ListView_SetExtendedListViewStyleEx(hwnd_, LVS_EX_CHECKBOXES, on ? LVS_EX_CHECKBOXES : 0);
}

void ShList::SetGridLines(bool on) {
    if (hwnd_)
        ListView_SetExtendedListViewStyleEx(hwnd_, LVS_EX_GRIDLINES, on ? LVS_EX_GRIDLINES : 0);
}

void ShList::SetFullRowSelect(bool on) {
    if (hwnd_)
        ListView_SetExtendedListViewStyleEx(hwnd_, LVS_EX_FULLROWSELECT,
                                            on ? LVS_EX_FULLROWSELECT : 0);
}

COLORREF ShList::ForeColor() const { return hwnd_ ? ListView_GetTextColor(hwnd_) : 0; }

void ShList::SetForeColor(COLORREF colour) {
    if (!hwnd_) return;
    ListView_SetTextColor(hwnd_, colour);
    InvalidateRect(hwnd_, nullptr, TRUE);
}

COLORREF ShList::BackColor() const { return hwnd_ ? ListView_GetBkColor(hwnd_) : 0; }

void ShList::SetBackColor(COLORREF colour) {
    if (!hwnd_) return;
    ListView_SetBkColor(hwnd_, colour);
    ListView_SetTextBkColor(hwnd_, colour);
    InvalidateRect(hwnd_, nullptr, TRUE);
}

bool ShList::IsLoading() const { return impl_->loading; }

}  // namespace zandor
