// The file list's listing: the folder it shows, read in batches on a worker, refreshed in place
// with the selection kept, and watched for changes.
#include <algorithm>

#include "shell/FolderPaths.h"
#include "shell/ShGlobal_win.h"
#include "shell/ShListImpl_win.h"
#include "shell/ShShell_win.h"

namespace zandor {

// A cancelled loader may still post batch messages; with loading false, OnBatch ignores them.
// hwnd_ is checked because the destructor also calls this.
void ShList::Impl::StopEnumeration() {
    if (loader) loader->Cancel();
    loading = false;
    if (self.hwnd_) KillTimer(self.hwnd_, kTimerPoll);
}

// Raising watchGeneration makes any kMsgChanged the old watcher already posted stale, so OnChanged
// drops it.
void ShList::Impl::StopWatching() {
    watcher.Stop();
    ++watchGeneration;
    coalescer.Reset();
    if (self.hwnd_) KillTimer(self.hwnd_, kTimerChange);
}

// Stopping first leaves at most one watcher running. The callback only posts the generation it
// captured here, so messages from an earlier watcher cannot start a refresh.
void ShList::Impl::StartWatching() {
    StopWatching();
    if (!self.autoRefresh_ || path.empty() || !self.hwnd_) return;
    const HWND target = self.hwnd_;
    const unsigned gen = watchGeneration;
    watcher.Start(path, [target, gen] { PostMessageW(target, kMsgChanged, gen, 0); });
}

// A source factory set on the list replaces the default folder source.
std::shared_ptr<IFolderSource> ShList::Impl::SourceFor() const {
    if (self.sourceFactory_) return self.sourceFactory_(self.folder_.IdList(), path);
    return MakeFolderSource(self.folder_.IdList(), path, self.ShowHidden());
}

// Without a loader, nothing is enumerated and loading stays false. The generation returned by
// Start tags this run's batches, so batches left over from a cancelled run are not taken.
void ShList::Impl::StartEnumeration(bool showProgressively) {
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

// Painting the list costs more than taking in a batch, so while a folder loads it is
// repainted at most once per batch interval, and once at the end.
void ShList::Impl::ShowLoadedRows(bool done) {
    // The count changes without scrolling or invalidating every row. Example: with a 200 ms
    // interval and the last paint at 1000, a batch at 1150 only updates the count, and one at 1210
    // repaints.
    ListView_SetItemCountEx(self.hwnd_, static_cast<int>(self.model_.RowCount()),
                            LVSICF_NOINVALIDATEALL | LVSICF_NOSCROLL);
    const ULONGLONG now = GetTickCount64();
    if (done || now - lastPaint >= static_cast<ULONGLONG>(ShGlobal::BatchInterval())) {
        InvalidateRect(self.hwnd_, nullptr, FALSE);
        lastPaint = now;
    }
}

// Rows are kept by name, not index, because a refresh or filter moves them. The focus is kept only
// if it points at an existing row.
void ShList::Impl::KeepSelection() {
    kept = Kept{};
    for (int i : self.SelectedIndexes()) kept.selected.insert(self.model_.Row(i).name);
    int focus = ListView_GetNextItem(self.hwnd_, -1, LVNI_FOCUSED);
    if (focus >= 0 && static_cast<size_t>(focus) < self.model_.RowCount())
        kept.focused = self.model_.Row(focus).name;
}

// quiet holds back selection events while the state is rebuilt. Index -1 clears every row first,
// and the loop stops early when nothing was selected. Kept names with no row left are dropped.
void ShList::Impl::RestoreSelection() {
    quiet = true;
    ListView_SetItemState(self.hwnd_, -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    for (size_t r = 0; r < self.model_.RowCount() && !kept.selected.empty(); ++r)
        if (kept.selected.count(self.model_.Row(r).name))
            ListView_SetItemState(self.hwnd_, static_cast<int>(r), LVIS_SELECTED, LVIS_SELECTED);
    if (!kept.focused.empty())
        if (auto row = self.model_.FindRow(kept.focused))
            ListView_SetItemState(self.hwnd_, static_cast<int>(*row), LVIS_FOCUSED, LVIS_FOCUSED);
    quiet = false;
}

// Take fails when the generation is stale or no batch is waiting, which is the usual case on a
// poll tick.
void ShList::Impl::OnBatch(unsigned gen) {
    if (!loader || !loading) return;
    FolderLoader::Batch batch;
    if (!loader->Take(gen, batch)) return;
    for (const auto& e : batch.entries)
        if (e.folder) incomingFolders.insert(e.name);
    // A batch's entry keys index its own tags, so they are shifted past the tags already held.
    // Example: with 40 tags held, key 3 becomes 43. A negative key means the entry has no tag.
    auto& tagTarget = progressive ? tags : refreshedTags;
    if (!batch.tags.empty()) {
        const auto base = static_cast<int32_t>(tagTarget.size());
        for (auto& e : batch.entries)
            if (e.key >= 0) e.key += base;
        for (auto& t : batch.tags) tagTarget.push_back(std::move(t));
    }
    // A first load appends rows as they come. A refresh collects everything and swaps it in at the
    // end, so the old rows stay shown meanwhile.
    if (progressive) {
        if (!batch.entries.empty()) self.model_.Append(std::move(batch.entries));
        ShowLoadedRows(batch.done);
    } else {
        for (auto& e : batch.entries) refreshed.push_back(std::move(e));
    }
    if (batch.done) Finish(batch.status);
}

void ShList::Impl::Finish(SourceStatus status) {
    KillTimer(self.hwnd_, kTimerPoll);
    loading = false;
    // A gone folder moves the list upward, except in a progressive load of a virtual folder, which
    // just finishes with what it has.
    if (status == SourceStatus::Gone && (!progressive || !path.empty())) {
        GoToNearestExisting();
        return;
    }
    // Tags and rows are replaced together so entry keys keep matching their tags. The scroll
    // position is kept and the linked tree is told only when the set of subfolder names changed.
    if (!progressive) {
        tags = std::move(refreshedTags);
        self.model_.Replace(std::move(refreshed));
        SetCount(true);
        RestoreSelection();
        ShTree* tree = self.LinkedTree();
        if (tree && incomingFolders != folders) tree->SubfoldersChanged(self.folder_.IdList());
    }
    // After the swap, incomingFolders holds the previous set; the next StartEnumeration clears it.
    folders.swap(incomingFolders);
    // A pending name is tried once and cleared whether or not a row matched.
    if (!selectAfterLoad.empty()) {
        if (auto row = self.model_.FindRow(selectAfterLoad)) SelectOnly(*row);
        selectAfterLoad.clear();
    }
    if (self.OnLoadComplete) self.OnLoadComplete();
}

// The shown folder has gone: show the nearest folder above it that still exists, or My
// Computer when its drive has gone as well.
void ShList::Impl::GoToNearestExisting() {
    UniqueIdList target;
    // A file-system folder walks up from its parent to the first folder that exists, falling back
    // to My Computer. A virtual folder goes to its parent in the namespace, where a null result
    // means the Desktop.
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

// Each change pushes the refresh back, so a burst ends in one refresh; a burst that goes on
// longer than kLongestBurstMs refreshes anyway.
void ShList::Impl::OnChanged(unsigned gen) {
    // The delay is read on every change, so a new value from the frame applies to the next burst.
    if (gen != watchGeneration) return;
    coalescer.SetDelay(ShGlobal::ChangeNotifyDelay());
    coalescer.Note(static_cast<int64_t>(GetTickCount64()));
    ArmChangeTimer();
}

void ShList::Impl::ArmChangeTimer() {
    // The due time may already be past. Example: due at 5000 with now at 5020 gives -20, and the
    // timer is set for 10 ms.
    const int64_t wait = coalescer.DueAt() - static_cast<int64_t>(GetTickCount64());
    SetTimer(self.hwnd_, kTimerChange, static_cast<UINT>(std::max<int64_t>(wait, 10)), nullptr);
}

void ShList::Impl::OnChangeTimer() {
    // The timer stays armed and the coalescer keeps the burst, so the refresh happens after the
    // edit or the load ends.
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

// Returns false for other timers so the window code handles them.
bool ShList::Impl::ListingMessage(UINT msg, WPARAM wp) {
    switch (msg) {
        case kMsgBatch:
            batchMessageSeen = true;
            OnBatch(static_cast<unsigned>(wp));
            return true;
        case kMsgChanged: OnChanged(static_cast<unsigned>(wp)); return true;
        case WM_TIMER:
            if (wp == kTimerChange) {
                OnChangeTimer();
                return true;
            }
            if (wp == kTimerPoll) {
                // Only a whole interval without a batch message means one may be lost: taking
                // batches in between as well would merge more, smaller ones.
                if (!batchMessageSeen) OnBatch(generation);
                batchMessageSeen = false;
                return true;
            }
            return false;
        default: return false;
    }
}

// ---- the list ----

void ShList::SetFileFilter(std::wstring_view filter) {
    // Filtering happens in the model, so the folder is not read again; only the count and the
    // selection are rebuilt.
    impl_->KeepSelection();
    model_.SetFilter(filter);
    impl_->SetCount(false);
    impl_->RestoreSelection();
}

void ShList::Refresh() {
    if (!hwnd_) return;
    // During the first, progressive load there is no complete listing to refresh in place, so the
    // folder is read again from scratch. Otherwise the shown rows stay while a silent enumeration
    // builds their replacement.
    if (impl_->loading && impl_->progressive) {
        ShowFolder(folder_.IdList());
        return;
    }
    impl_->KeepSelection();
    impl_->StartEnumeration(false);
}

HRESULT ShList::FolderChanging(ShFolder&, PCIDLIST_ABSOLUTE target) {
    // With a linked tree, the tree decides: E_UNEXPECTED outside its root, otherwise whatever
    // setting its selection returns.
    if (ShTree* tree = LinkedTree()) {
        if (!tree->Contains(target)) return E_UNEXPECTED;
        return tree->SelectedFolder().SetIdList(target);
    }
    ShowFolder(target);
    return S_OK;
}

void ShList::Navigate(PCIDLIST_ABSOLUTE target) {
    ShTree* tree = LinkedTree();
    if (!tree || FAILED(tree->SelectedFolder().SetIdList(target))) ShowFolder(target);
}

// Assign skips the owner check, because this is what the owner does once a change is accepted.
// Enumeration stops before tags and rows are cleared, so no batch can land in the emptied model.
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
}

void ShList::TreeReselected(PCIDLIST_ABSOLUTE folder) {
    // Showing the same folder again would restart its load for nothing.
    if (!sh::SameItem(folder_.IdList(), folder)) ShowFolder(folder);
}

void ShList::SetLinkedTree(ShTree* tree) {
    if (Follow(tree) && tree) ShowFolder(tree->SelectedFolder().IdList());
}

void ShList::SetShowHidden(bool show) {
    if (show == model_.ShowHidden()) return;
    impl_->KeepSelection();
    model_.SetShowHidden(show);
    // In file-system folders, hidden items are filtered by the model. Virtual folders are read
    // again, because their source is built with the hidden setting.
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
    // StartWatching itself declines virtual folders and a list with no window.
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

bool ShList::IsLoading() const { return impl_->loading; }

}  // namespace zandor
