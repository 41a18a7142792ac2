#pragma once
// The file list's inner state, shared by its two halves: the window (ShList_win.cpp: creation,
// messages, notifications, rows, keys, shell commands) and the listing (ShListLoad_win.cpp: the
// folder shown, its enumeration in batches, refreshes that keep the selection, change watching).
#include <windows.h>

#include <memory>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include "shell/ChangeCoalescer.h"
#include "shell/FolderLoader.h"
#include "shell/FolderSources_win.h"
#include "shell/FolderWatcher_win.h"
#include "shell/ShControlHook_win.h"
#include "shell/ShList_win.h"
#include "shell/ShListShell_win.h"

namespace zandor {

struct ShList::Impl : ShControlHook::Handler {
    static constexpr UINT kMsgBatch = WM_APP + 0x351;    // wParam: generation
    static constexpr UINT kMsgChanged = WM_APP + 0x352;  // wParam: watch generation
    static constexpr UINT_PTR kTimerChange = 0x5A51;
    static constexpr UINT_PTR kTimerPoll = 0x5A52;
    // A lost batch message is made up for by taking the batch at this interval.
    static constexpr UINT kPollMs = 250;
    static constexpr int64_t kLongestBurstMs = 2000;

    explicit Impl(ShList& owner) : self(owner) {}
    ~Impl() {
        StopEnumeration();
        StopWatching();
    }

    ShList& self;
    ShControlHook hook{*this};

    // The shown folder.
    ComPtr<IShellFolder> boundFolder;  // bound when first needed, not on the way to the rows
    IShellFolder* ShellFolder();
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

    // ---- the listing (ShListLoad_win.cpp) ----
    void StopEnumeration();
    // Also drops a change burst still gathering for the folder being left.
    void StopWatching();
    void StartWatching();
    std::shared_ptr<IFolderSource> SourceFor() const;
    void StartEnumeration(bool showProgressively);
    void ShowLoadedRows(bool done);
    void KeepSelection();
    void RestoreSelection();
    void OnBatch(unsigned gen);
    void Finish(SourceStatus status);
    void GoToNearestExisting();
    void OnChanged(unsigned gen);
    void ArmChangeTimer();
    void OnChangeTimer();
    // The listing's own messages and timers; true when `msg` was one.
    bool ListingMessage(UINT msg, WPARAM wp);

    // ---- rows and the window (ShList_win.cpp) ----
    std::wstring TypeOf(const ListEntry& e) { return types.TypeOf(e); }
    int IconOf(ListEntry& e) { return types.IconOf(e, path); }
    const ShellItemTag* TagOf(const ListEntry& e) const;
    std::wstring PathOfRow(size_t row) const;
    // The item list of a row inside the shown folder, made when it is needed.
    UniqueChildIdList ChildOfRow(size_t row);
    UniqueIdList AbsoluteOfRow(size_t row);
    void SetCount(bool keepScroll);
    void SelectOnly(size_t row);
    std::vector<UniqueChildIdList> SelectedChildren();
    static std::vector<PCUITEMID_CHILD> Raw(const std::vector<UniqueChildIdList>& ids);
    void AfterShellCommand();
    void ShowContextMenu(POINT screen);
    void OpenRow(int row);
    void FillDisplayInfo(NMLVDISPINFOW& info);
    void ToggleCheck(int row);
    void RaiseSelection(int row);
    void SortByColumn(int column);
    void ShowSortArrow();
    bool EndLabelEdit(NMLVDISPINFOW& info);
    bool Rename(int row, const std::wstring& newName);
    bool OnKeyDown(WORD key);
    int SelectedRow();
    int HitRow(POINT client, UINT* flags = nullptr);
    bool OnNotify(NMHDR& header, LRESULT& result);
    bool CanRenameVirtual(int row);

    LRESULT ControlMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) override;
    bool ParentNotify(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;
    void ControlGone() override;
};

}  // namespace zandor
