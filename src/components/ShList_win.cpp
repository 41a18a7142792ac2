/*
 * Shows a folder in a list view in owner-data mode whose rows are a ListModel. Opening a folder
 * starts a worker thread that reads either the disk or a shell folder. The worker hands batches
 * through a shared Channel and posts kMsgBatch, and the UI thread takes them in and drops batches
 * from earlier loads by generation. Change notices come from a watcher thread as kMsgChanged and
 * are gathered by a timer into one Refresh. A refresh collects all entries first and then swaps
 * them in, keeping the selection by name. The list window and its parent are subclassed so this
 * class gets both its messages and its notifications.
 */
#include "components/ShList_win.h"

#include <shlobj.h>
#include <shlwapi.h>
#include <windowsx.h>

#include <algorithm>

#include <atomic>
#include <mutex>
#include <set>
#include <thread>
#include <unordered_map>
#include <unordered_set>

#include "base/Screen_win.h"
#include "base/TextUtil.h"
#include "base/Twips.h"
#include "components/ShGlobal_win.h"
#include "components/ShShell_win.h"
#include "components/ShTree_win.h"

namespace zandor {
namespace {

// The generation in wParam lets a batch posted for a folder already left be ignored.
constexpr UINT kMsgBatch = WM_APP + 0x351;    // wParam: generation
// The watch generation is raised by every StopWatching, so notices still queued from an earlier
// watch are dropped.
constexpr UINT kMsgChanged = WM_APP + 0x352;  // wParam: watch generation
constexpr UINT_PTR kTimerChange = 0x5A51;
// The first batch waits for 512 entries, so a large folder shows a full screen at once; later
// batches go by time.
constexpr size_t kFirstBatch = 512;
constexpr size_t kBatchReserve = 16384;
// A burst of changes that lasts longer than this gets refreshed before it ends.
constexpr ULONGLONG kLongestBurstMs = 2000;
// A width of exactly 1000 twips is how SetColumnWidth recognises the type column being shown
// again.
constexpr int kTwips1000 = 1000;

// Joins the two halves of a FILETIME into its count of 100-nanosecond ticks.
int64_t Ticks(const FILETIME& t) {
    return static_cast<int64_t>((static_cast<uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime);
}

std::wstring JoinPath(const std::wstring& folder, const std::wstring& name) {
    if (folder.empty()) return name;
    // A folder already ending in a backslash, such as "C:\", gets no second one.
    return folder.back() == L'\\' ? folder + name : folder + L'\\' + name;
}

// Extension in lower case ("txt"), empty when there is none.
std::wstring ExtensionOf(const std::wstring& name) {
    size_t dot = name.rfind(L'.');
    // A leading dot is not an extension, so ".gitignore" has none; "a.tar.gz" gives "gz".
    if (dot == std::wstring::npos || dot == 0) return {};
    return ToLower(std::wstring_view(name).substr(dot + 1));
}

// Types whose files carry their own icons.
bool HasOwnIcon(const std::wstring& ext) {
    // Files of these types are read one by one for their icon; every other file takes the icon
    // shared by its extension.
    static const wchar_t* const kOwn[] = {L"exe", L"ico", L"lnk", L"cur", L"ani", L"scr", L"url"};
    for (const wchar_t* own : kOwn)
        if (ext == own) return true;
    return false;
}

// A virtual folder's item: its item list inside the folder and, when it has one, its path.
struct VirtualItem {
    // The item's id inside the shown folder, owned here. A row finds it through its entry's key,
    // an index into virtualItems.
    UniqueChildIdList id;
    std::wstring path;
};

// What a worker hands to the user-interface thread.
struct Channel {
    // One Channel belongs to one load and is shared by the worker and the UI thread; the
    // generation tells the UI thread which load a message belongs to.
    explicit Channel(unsigned gen) : generation(gen) {}
    const unsigned generation;
    // Set by the UI thread and polled by the worker; the worker stops without finishing once it
    // sees it.
    std::atomic<bool> cancel{false};
    // True while a kMsgBatch is queued, so at most one such message waits however often the worker
    // flushes.
    std::atomic<bool> posted{false};
    // The lock guards entries, items, done and error; the two atomics are used without it.
    std::mutex lock;
    std::vector<ListEntry> entries;
    std::vector<VirtualItem> items;
    bool done = false;
    // Taken by the UI thread only once done is set.
    DWORD error = 0;
};

class Poster {
public:
    // Gathers entries on the worker thread and hands them to the channel in batches, so the lock
    // is taken once per batch and not once per entry.
    Poster(std::shared_ptr<Channel> channel, HWND target)
        : channel_(std::move(channel)), target_(target), last_(GetTickCount64()) {}

    bool Cancelled() const { return channel_->cancel.load(std::memory_order_relaxed); }

    void Add(ListEntry entry, VirtualItem* item = nullptr) {
        if (item) {
            // A virtual entry's key is its item's place in this Poster's own items, made to count
            // from the channel in Flush.
            entry.key = static_cast<int32_t>(items_.size());
            items_.push_back(std::move(*item));
        }
        entries_.push_back(std::move(entry));
        // Due is checked only once every 256 entries, so the clock is rarely read. With the first
        // batch due at 512, the first flush happens at the second check.
        if ((entries_.size() & 255) == 0 && Due()) Flush(false);
    }

    void Finish(DWORD error) { Flush(true, error); }

private:
    bool Due() const {
        if (!sentAny_) return entries_.size() >= kFirstBatch;
        // After the first batch, one is due whenever the batch interval has passed since the last
        // flush.
        return GetTickCount64() - last_ >= static_cast<ULONGLONG>(ShGlobal::BatchInterval());
    }

    void Flush(bool done, DWORD error = 0) {
        {
            std::lock_guard<std::mutex> guard(channel_->lock);
            if (done) channel_->error = error;
            // Keys of virtual items count from the items still waiting in the channel.
            const auto base = static_cast<int32_t>(channel_->items.size());
            // Keys are shifted past the items the UI thread has not yet taken: with 3 items
            // waiting, keys 0 and 1 become 3 and 4.
            if (base > 0)
                for (auto& e : entries_)
                    if (e.key >= 0) e.key += base;
            // When the channel is empty, swapping buffers spares moving each entry. The entries_
            // vector then holds the channel's old, empty buffer.
            if (channel_->entries.empty()) {
                channel_->entries.swap(entries_);
            } else {
                for (auto& e : entries_) channel_->entries.push_back(std::move(e));
            }
            for (auto& it : items_) channel_->items.push_back(std::move(it));
            // done is set by the same flush that brings the last entries, so the UI thread never
            // sees done before them.
            channel_->done = done;
        }
        entries_.clear();
        // The buffer is reserved again, because after a swap entries_ may have no capacity left.
        entries_.reserve(kBatchReserve);
        items_.clear();
        sentAny_ = true;
        last_ = GetTickCount64();
        // The message is posted only when none is queued; OnBatch clears the flag before taking
        // the data, so entries added after that post again.
        if (!channel_->posted.exchange(true))
            PostMessageW(target_, kMsgBatch, channel_->generation, 0);
    }

    std::shared_ptr<Channel> channel_;
    HWND target_;
    std::vector<ListEntry> entries_;
    std::vector<VirtualItem> items_;
    ULONGLONG last_;
    bool sentAny_ = false;
};

// Reads a folder on the disk with the long-path prefix, one entry for each name but "." and "..".
// It ends with Finish unless cancelled.
void EnumerateFileSystem(std::wstring folder, Poster poster) {
    WIN32_FIND_DATAW data;
    const std::wstring pattern = sh::LongPath(JoinPath(folder, L"*"));
    UniqueFind find(FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &data, FindExSearchNameMatch,
                                     nullptr, FIND_FIRST_EX_LARGE_FETCH));
    // ERROR_INVALID_PARAMETER is what an unsupported info level or flag gives, so the plain call
    // is tried instead.
    if (!find && GetLastError() == ERROR_INVALID_PARAMETER)
        find = UniqueFind(FindFirstFileW(pattern.c_str(), &data));
    if (!find) {
        DWORD error = GetLastError();
        // No match and no more files mean an empty folder, which is a success with no entries, not
        // an error.
        poster.Finish(error == ERROR_FILE_NOT_FOUND || error == ERROR_NO_MORE_FILES ? 0 : error);
        return;
    }
    do {
        // A cancelled load returns without Finish; its channel has already been dropped by
        // StopEnumeration.
        if (poster.Cancelled()) return;
        const wchar_t* name = data.cFileName;
        if (name[0] == L'.' && (name[1] == 0 || (name[1] == L'.' && name[2] == 0))) continue;
        ListEntry e;
        e.name = name;
        e.folder = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        e.hidden = (data.dwFileAttributes & FILE_ATTRIBUTE_HIDDEN) != 0;
        e.size = (static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
        e.modified = Ticks(data.ftLastWriteTime);
        poster.Add(std::move(e));
    } while (FindNextFileW(find.get(), &data));
    poster.Finish(0);
}

// Reads a folder with no disk path through its shell folder, asking the shell for each item's
// name, attributes, path, icon and type. The worker needs its own COM apartment for this.
void EnumerateShellFolder(UniqueIdList folder, bool hidden, Poster poster) {
    ComApartment apartment;
    ComPtr<IShellFolder> bound = sh::BindFolder(folder.get());
    ComPtr<IEnumIDList> items;
    // Hidden items are asked for only when the list shows them; SetShowHidden reloads a virtual
    // folder for this reason.
    SHCONTF flags = SHCONTF_FOLDERS | SHCONTF_NONFOLDERS | (hidden ? SHCONTF_INCLUDEHIDDEN : 0);
    // EnumObjects giving S_FALSE, which can mean no items at all, ends the load with no entries
    // and no error.
    if (!bound || bound->EnumObjects(nullptr, flags, items.put()) != S_OK || !items) {
        poster.Finish(bound ? 0 : ERROR_PATH_NOT_FOUND);
        return;
    }
    PITEMID_CHILD child = nullptr;
    while (!poster.Cancelled() && items->Next(1, &child, nullptr) == S_OK) {
        // The item holder takes over the child list that Next allocated, so each item is freed
        // with its entry.
        VirtualItem item{UniqueChildIdList(child), {}};
        // GetAttributesOf takes the bits in as the ones asked for and gives back those that hold.
        SFGAOF attributes = SFGAO_FOLDER | SFGAO_HIDDEN;
        PCUITEMID_CHILD one = item.id.get();
        bound->GetAttributesOf(1, &one, &attributes);
        ListEntry e;
        STRRET name;
        if (SUCCEEDED(bound->GetDisplayNameOf(one, SHGDN_INFOLDER, &name))) {
            PWSTR text = nullptr;
            if (SUCCEEDED(StrRetToStrW(&name, one, &text))) {
                e.name = text;
                CoTaskMemFree(text);
            }
        }
        e.folder = (attributes & SFGAO_FOLDER) != 0;
        e.hidden = (attributes & SFGAO_HIDDEN) != 0;
        UniqueIdList absolute = sh::Combine(folder.get(), one);
        item.path = sh::PathOf(absolute.get());
        SHFILEINFOW info{};
        if (SHGetFileInfoW(reinterpret_cast<LPCWSTR>(absolute.get()), 0, &info, sizeof info,
                           SHGFI_PIDL | SHGFI_SYSICONINDEX | SHGFI_TYPENAME | SHGFI_SMALLICON)) {
            e.icon = info.iIcon;
            e.type = info.szTypeName;
        }
        // A single space keeps the type non-empty, so neither TypeOf nor the sort ever looks a
        // virtual item's type up by extension.
        if (e.type.empty()) e.type = e.folder ? L"Folder" : L" ";
        poster.Add(std::move(e), &item);
    }
    poster.Finish(0);
}

// Waits on a change handle made by the user-interface thread (so no change between the
// start of watching and the first wait is lost) and tells the list about each change.
void WatchFolder(HANDLE change, HANDLE stop, HWND target, unsigned generation) {
    const HANDLE waits[2] = {stop, change};
    while (WaitForMultipleObjects(2, waits, FALSE, INFINITE) == WAIT_OBJECT_0 + 1) {
        PostMessageW(target, kMsgChanged, generation, 0);
        if (!FindNextChangeNotification(change)) break;
    }
}

struct ChangeTraits {
    // FindFirstChangeNotificationW fails with INVALID_HANDLE_VALUE, not null, so that value is the
    // empty one.
    static HANDLE empty() { return INVALID_HANDLE_VALUE; }
    static bool valid(HANDLE h) { return h != INVALID_HANDLE_VALUE && h != nullptr; }
    static void close(HANDLE h) { FindCloseChangeNotification(h); }
};
using UniqueChange = Unique<HANDLE, ChangeTraits>;

}  // namespace

struct ShList::Impl {
    explicit Impl(ShList& owner) : self(owner) {}
    // Both threads are stopped and joined here, so neither outlives the state it uses.
    ~Impl() {
        StopEnumeration();
        StopWatching();
    }

    ShList& self;
    HWND parent = nullptr;

    // The shown folder.
    ComPtr<IShellFolder> boundFolder;  // bound when first needed, not on the way to the rows

    IShellFolder* ShellFolder() {
        // Binding can fail; the result is then null, and ShellFolder tries again at the next call.
        if (!boundFolder) boundFolder = sh::BindFolder(self.folder_.IdList());
        return boundFolder.get();
    }
    // Also empty when the folder's path no longer exists: ShowFolder clears it, and the folder is
    // then read through the shell.
    std::wstring path;  // empty for virtual folders
    std::vector<VirtualItem> virtualItems;

    // Enumeration.
    std::thread worker;
    // The current load's channel, null when no load is running. OnBatch ignores every message
    // while it is null.
    std::shared_ptr<Channel> channel;
    // Raised for each load. NM_DBLCLK also uses it to tell whether its handler opened another
    // folder.
    unsigned generation = 0;
    bool loading = false;
    // True when rows are shown as they come in (ShowFolder). False for a refresh, which gathers
    // entries into refreshed and swaps them in at the end.
    bool progressive = true;
    // Subfolder names of the last complete listing and of the one coming in: a refresh that
    // changes them has the linked tree read the folder's subfolders again.
    std::set<std::wstring> folders, incomingFolders;
    // When the list was last repainted during a load, to space repaints by the batch interval.
    ULONGLONG lastPaint = 0;
    std::vector<ListEntry> refreshed;
    std::vector<VirtualItem> refreshedItems;
    // A name to select once the load ends, set by GoUp to the folder it came from.
    std::wstring selectAfterLoad;
    // The selection kept by name, so it survives reordering and a refresh that replaces every
    // entry.
    struct Kept {
        std::unordered_set<std::wstring> selected;
        std::wstring focused;
    } kept;

    // Change watching.
    std::thread watcher;
    UniqueHandle stopWatch;
    UniqueChange change;
    unsigned watchGeneration = 0;
    // When the current burst of change notices began, for the kLongestBurstMs limit.
    ULONGLONG burstStart = 0;

    // Type names and icons by extension.
    struct TypeInfo {
        int icon = 0;
        std::wstring type;
    };
    // Type names and icons by extension, so each extension costs one shell lookup in the list's
    // life.
    std::unordered_map<std::wstring, TypeInfo> byExtension;

    // Set while a label is being edited; the change timer then waits so a refresh does not drop
    // the edit.
    bool editing = false;
    bool quiet = false;  // no selection events while the list restores its selection

    void StopEnumeration() {
        // The worker is told to stop and then joined, so the UI thread waits until it reaches its
        // next check.
        if (channel) channel->cancel = true;
        if (worker.joinable()) worker.join();
        channel.reset();
        loading = false;
    }

    // Also drops a change burst still gathering for the folder being left.
    void StopWatching() {
        if (stopWatch) SetEvent(stopWatch.get());
        if (watcher.joinable()) watcher.join();
        stopWatch.reset();
        change.reset();
        // Raising the generation makes notices already queued for the old folder count for
        // nothing.
        ++watchGeneration;
        if (self.hwnd_) KillTimer(self.hwnd_, kTimerChange);
        timerRunning = false;
    }

    void StartWatching() {
        StopWatching();
        // Only folders with a disk path are watched, only with automatic refresh on, and only once
        // the window exists.
        if (!self.autoRefresh_ || path.empty() || !self.hwnd_) return;
        const DWORD filter = FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_DIR_NAME |
                             FILE_NOTIFY_CHANGE_SIZE | FILE_NOTIFY_CHANGE_LAST_WRITE |
                             FILE_NOTIFY_CHANGE_ATTRIBUTES;
        // The handle is made on this thread before the watcher starts, so no change in between is
        // lost.
        change.reset(FindFirstChangeNotificationW(sh::LongPath(path).c_str(), FALSE, filter));
        stopWatch.reset(CreateEventW(nullptr, TRUE, FALSE, nullptr));
        // Without both handles there is no watcher, and that folder gets no automatic refresh.
        if (!change || !stopWatch) return;
        watcher =
            std::thread(WatchFolder, change.get(), stopWatch.get(), self.hwnd_, watchGeneration);
    }

    void StartEnumeration(bool showProgressively) {
        StopEnumeration();
        incomingFolders.clear();
        progressive = showProgressively;
        refreshed.clear();
        refreshedItems.clear();
        // A new channel with a new generation, so anything posted for an earlier load is ignored.
        channel = std::make_shared<Channel>(++generation);
        loading = true;
        Poster poster(channel, self.hwnd_);
        // Folders with a disk path are read from the disk; all others, the Desktop included,
        // through the shell.
        if (!path.empty())
            worker = std::thread(EnumerateFileSystem, path, std::move(poster));
        else
            worker = std::thread(EnumerateShellFolder, sh::Clone(self.folder_.IdList()),
                                 self.ShowHidden(), std::move(poster));
    }

    const TypeInfo& InfoForExtension(const std::wstring& ext, bool folder) {
        // The folder key starts with a backslash, which no file name, and so no extension, can
        // hold.
        const std::wstring key = folder ? L"\\folder" : ext;
        auto found = byExtension.find(key);
        if (found != byExtension.end()) return found->second;
        SHFILEINFOW info{};
        // USEFILEATTRIBUTES makes the shell answer from the dummy name "file.ext" alone, without
        // touching the disk.
        const std::wstring probe = folder ? L"folder" : L"file." + ext;
        SHGetFileInfoW(
            probe.c_str(), folder ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL, &info,
            sizeof info,
            SHGFI_USEFILEATTRIBUTES | SHGFI_SYSICONINDEX | SHGFI_TYPENAME | SHGFI_SMALLICON);
        TypeInfo entry{info.iIcon, info.szTypeName};
        if (entry.type.empty())
            entry.type = folder ? L"Folder" : (ext.empty() ? L"File" : ToUpper(ext) + L" File");
        return byExtension.emplace(key, std::move(entry)).first->second;
    }

    std::wstring TypeOf(const ListEntry& e) {
        if (!e.type.empty()) return e.type;
        return InfoForExtension(ExtensionOf(e.name), e.folder).type;
    }

    int IconOf(ListEntry& e) {
        // The icon is kept in the entry, so each row is looked up once. Virtual entries already
        // came with theirs.
        if (e.icon >= 0) return e.icon;
        const std::wstring ext = ExtensionOf(e.name);
        if (!e.folder && HasOwnIcon(ext)) {
            SHFILEINFOW info{};
            // Own-icon files are read at their real path; if that fails, they fall back to the
            // icon of their extension.
            const std::wstring full = sh::LongPath(JoinPath(path, e.name));
            e.icon = SHGetFileInfoW(full.c_str(), 0, &info, sizeof info,
                                    SHGFI_SYSICONINDEX | SHGFI_SMALLICON)
                         ? info.iIcon
                         : InfoForExtension(ext, false).icon;
        } else {
            e.icon = InfoForExtension(ext, e.folder).icon;
        }
        return e.icon;
    }

    std::wstring PathOfRow(size_t row) const {
        const ListEntry& e = self.model_.Row(row);
        // A key of 0 or more indexes virtualItems, which holds the path the shell gave; any other
        // row is the folder's path plus its name.
        if (e.key >= 0 && static_cast<size_t>(e.key) < virtualItems.size())
            return virtualItems[e.key].path;
        return path.empty() ? std::wstring() : JoinPath(path, e.name);
    }

    // The item list of a row inside the shown folder, made when it is needed.
    UniqueChildIdList ChildOfRow(size_t row) {
        const ListEntry& e = self.model_.Row(row);
        if (e.key >= 0 && static_cast<size_t>(e.key) < virtualItems.size())
            return UniqueChildIdList(
                static_cast<PITEMID_CHILD>(ILClone(virtualItems[e.key].id.get())));
        // Rows on the disk carry no id, so one is parsed from the name in the bound folder.
        return sh::ChildByName(ShellFolder(), self.hwnd_, e.name);
    }

    UniqueIdList AbsoluteOfRow(size_t row) {
        UniqueChildIdList child = ChildOfRow(row);
        if (!child) {
            UniqueIdList parsed;
            const std::wstring full = PathOfRow(row);
            // ParseFolderPath accepts only folders, so for a file this gives an empty list, and
            // OpenRow then opens it by path.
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
        // The final batch always repaints, so the last rows show even if the interval has not
        // passed.
        if (done || now - lastPaint >= static_cast<ULONGLONG>(ShGlobal::BatchInterval())) {
            InvalidateRect(self.hwnd_, nullptr, FALSE);
            lastPaint = now;
        }
    }

    void KeepSelection() {
        kept = Kept{};
        for (int i : self.SelectedIndexes()) kept.selected.insert(self.model_.Row(i).name);
        // The focused row is kept by name too, even when it is not selected.
        int focus = ListView_GetNextItem(self.hwnd_, -1, LVNI_FOCUSED);
        if (focus >= 0 && static_cast<size_t>(focus) < self.model_.RowCount())
            kept.focused = self.model_.Row(focus).name;
    }

    void RestoreSelection() {
        // quiet keeps the selection changes made here from reaching OnAfterSelectionChange.
        quiet = true;
        ListView_SetItemState(self.hwnd_, -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
        // Selected names match exactly, while the focus below is found by FindRow, which ignores
        // case.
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
        // Clears every row first, so only this row is left selected and focused, and then scrolls
        // it into view.
        ListView_SetItemState(self.hwnd_, static_cast<int>(row), LVIS_SELECTED | LVIS_FOCUSED,
                              LVIS_SELECTED | LVIS_FOCUSED);
        ListView_EnsureVisible(self.hwnd_, static_cast<int>(row), FALSE);
    }

    void OnBatch(unsigned gen) {
        // A message for an earlier load, or one arriving after the load was stopped, is dropped.
        if (!channel || gen != channel->generation) return;
        // The flag is cleared before the data is taken, so a flush made after this point posts
        // again rather than being lost.
        channel->posted = false;
        std::vector<ListEntry> entries;
        std::vector<VirtualItem> items;
        bool done = false;
        DWORD error = 0;
        {
            std::lock_guard<std::mutex> guard(channel->lock);
            entries.swap(channel->entries);
            items.swap(channel->items);
            done = channel->done;
            error = channel->error;
        }
        // Subfolder names are gathered as they arrive, so Finish can tell whether the set of
        // subfolders changed.
        for (const auto& e : entries)
            if (e.folder) incomingFolders.insert(e.name);
        auto& itemTarget = progressive ? virtualItems : refreshedItems;
        // The worker's keys count from 0 within one load; adding what the target already holds
        // makes them index it. With 10 items there, keys 0 and 1 become 10 and 11.
        const auto base = static_cast<int32_t>(itemTarget.size());
        for (auto& e : entries)
            if (e.key >= 0) e.key += base;
        for (auto& it : items) itemTarget.push_back(std::move(it));
        if (progressive) {
            // Only progressive loads touch the model before the end; a refresh keeps showing the
            // old rows until Finish.
            if (!entries.empty()) self.model_.Append(std::move(entries));
            ShowLoadedRows(done);
        } else {
            for (auto& e : entries) refreshed.push_back(std::move(e));
        }
        // The error is taken only from the batch that has done set.
        if (done) Finish(error);
    }

    void Finish(DWORD error) {
        // The worker has posted its last batch by now, so the join does not wait long.
        if (worker.joinable()) worker.join();
        channel.reset();
        loading = false;
        if (!progressive) {
            // A refresh of a folder that has gone throws its entries away and moves up to the
            // nearest folder that still exists.
            if (error == ERROR_PATH_NOT_FOUND || error == ERROR_FILE_NOT_FOUND ||
                (!path.empty() && !sh::FolderExists(path))) {
                GoToNearestExisting();
                return;
            }
            virtualItems = std::move(refreshedItems);
            self.model_.Replace(std::move(refreshed));
            SetCount(true);
            RestoreSelection();
            // The linked tree is told only when the subfolder names changed, not on every refresh.
            if (incomingFolders != folders && self.tree_)
                self.tree_->SubfoldersChanged(self.folder_.IdList());
        } else if (!path.empty() && error == ERROR_PATH_NOT_FOUND) {
            GoToNearestExisting();
            return;
        }
        // The new names become the last complete listing; StartEnumeration clears what was swapped
        // out.
        folders.swap(incomingFolders);
        if (!selectAfterLoad.empty()) {
            // The name is looked up ignoring case, and if it is not there, nothing is selected.
            if (auto row = self.model_.FindRow(selectAfterLoad)) SelectOnly(*row);
            selectAfterLoad.clear();
        }
        if (self.OnLoadComplete) self.OnLoadComplete();
    }

    // The shown folder has gone: show the nearest folder above it that still exists.
    void GoToNearestExisting() {
        UniqueIdList target = sh::ParentOf(self.folder_.IdList());
        while (target) {
            std::wstring p = sh::PathOf(target.get());
            // The climb stops at the first folder without a disk path as well as at the first one
            // that exists.
            if (p.empty() || sh::FolderExists(p)) break;
            target = sh::ParentOf(target.get());
        }
        // When the climb runs out, target is null and the list goes to the Desktop.
        self.Navigate(target.get());
    }

    // Each change restarts the delay, so a burst ends in one refresh; a burst that goes on
    // longer than kLongestBurstMs refreshes anyway.
    void OnChanged(unsigned gen) {
        // Notices from an earlier watch (see StopWatching) are ignored.
        if (gen != watchGeneration) return;
        const ULONGLONG now = GetTickCount64();
        if (!timerRunning) burstStart = now;
        // Each notice restarts the delay until the burst is 2000 ms old. After that the timer is
        // left alone and fires at most one delay after its last restart.
        if (!timerRunning || now - burstStart < kLongestBurstMs)
            SetTimer(self.hwnd_, kTimerChange, ShGlobal::ChangeNotifyDelay(), nullptr);
        timerRunning = true;
    }

    bool timerRunning = false;

    void OnChangeTimer() {
        // The timer is left running, so it fires again one delay later.
        if (editing || loading) return;  // try again at the next tick
        KillTimer(self.hwnd_, kTimerChange);
        timerRunning = false;
        self.Refresh();
    }

    std::vector<UniqueChildIdList> SelectedChildren() {
        std::vector<UniqueChildIdList> out;
        // Rows whose id cannot be made are left out, so the list can be shorter than the
        // selection.
        for (int i : self.SelectedIndexes())
            if (auto child = ChildOfRow(i)) out.push_back(std::move(child));
        return out;
    }

    // The raw pointers are valid only while ids is alive.
    static std::vector<PCUITEMID_CHILD> Raw(const std::vector<UniqueChildIdList>& ids) {
        std::vector<PCUITEMID_CHILD> raw;
        for (const auto& id : ids) raw.push_back(id.get());
        return raw;
    }

    void AfterShellCommand() {
        // With automatic refresh on, the watcher is left to notice what the command changed.
        if (!self.autoRefresh_) self.Refresh();
    }

    void ShowContextMenu(POINT screen) {
        std::vector<UniqueChildIdList> ids = SelectedChildren();
        if (ids.empty()) return;
        std::wstring verb = sh::TrackItemMenu(self.hwnd_, ShellFolder(), Raw(ids), screen,
                                              GetKeyState(VK_SHIFT) < 0);
        // Rename is done in the list's own label edit, not by the shell.
        if (EqualsNoCase(verb, L"rename")) {
            if (auto item = self.Selected()) item->EditText();
        } else if (!verb.empty()) {
            AfterShellCommand();
        }
    }

    void OpenRow(int row) {
        if (row < 0 || static_cast<size_t>(row) >= self.model_.RowCount()) return;
        const ListEntry& e = self.model_.Row(row);
        // A folder is entered in the list; OnBeforeOpen is never asked.
        if (e.folder) {
            if (UniqueIdList target = AbsoluteOfRow(row)) self.Navigate(target.get());
            return;
        }
        bool handled = false;
        // OnBeforeOpen can set handled to stop the shell opening the file.
        if (self.OnBeforeOpen) self.OnBeforeOpen(handled);
        if (handled) return;
        SHELLEXECUTEINFOW info{sizeof info};
        info.hwnd = self.hwnd_;
        info.nShow = SW_SHOWNORMAL;
        UniqueIdList absolute = AbsoluteOfRow(row);
        const std::wstring full = PathOfRow(row);
        if (absolute) {
            // NO_UI keeps the shell from showing its own error box when the file cannot be opened.
            info.fMask = SEE_MASK_IDLIST | SEE_MASK_FLAG_NO_UI;
            info.lpIDList = const_cast<ITEMIDLIST_ABSOLUTE*>(absolute.get());
        } else {
            info.fMask = SEE_MASK_FLAG_NO_UI;
            info.lpFile = full.c_str();
        }
        ShellExecuteExW(&info);
    }

    void FillDisplayInfo(NMLVDISPINFOW& info) {
        LVITEMW& item = info.item;
        if (item.iItem < 0 || static_cast<size_t>(item.iItem) >= self.model_.RowCount()) return;
        ListEntry& e = self.model_.Row(item.iItem);
        if (item.mask & LVIF_TEXT) {
            std::wstring text;
            // Columns 0 to 3 are name, size, type and modified; any other column shows nothing.
            switch (item.iSubItem) {
                case 0: text = e.name; break;
                case 1: text = SizeText(e); break;
                case 2: text = TypeOf(e); break;
                case 3: text = TimeText(e.modified); break;
            }
            // The text is cut to the list's buffer, so a long name or type is shortened rather
            // than overflowing.
            if (item.cchTextMax > 0) lstrcpynW(item.pszText, text.c_str(), item.cchTextMax);
        }
        if (item.mask & LVIF_IMAGE) item.iImage = IconOf(e);
        if (item.mask & LVIF_STATE) {
            // State image 2 is a checked box and 1 an empty one. The list asks for these because
            // Create made the state image a callback.
            item.state =
                (item.state & ~LVIS_STATEIMAGEMASK) | INDEXTOSTATEIMAGEMASK(e.checked ? 2 : 1);
            item.stateMask |= LVIS_STATEIMAGEMASK;
        }
    }

    static std::wstring SizeText(const ListEntry& e) {
        // Folders and virtual items show no size.
        if (e.folder || e.key >= 0) return {};
        wchar_t text[64] = {};
        StrFormatKBSizeW(static_cast<LONGLONG>(e.size), text, ARRAYSIZE(text));
        return text;
    }

    static std::wstring TimeText(int64_t ticks) {
        // No date, 0 or below, shows as blank.
        if (ticks <= 0) return {};
        FILETIME utc{static_cast<DWORD>(ticks),
                     static_cast<DWORD>(static_cast<uint64_t>(ticks) >> 32)};
        FILETIME local;
        SYSTEMTIME st;
        if (!FileTimeToLocalFileTime(&utc, &local) || !FileTimeToSystemTime(&local, &st)) return {};
        wchar_t date[64] = {}, time[64] = {};
        GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &st, nullptr, date, ARRAYSIZE(date));
        GetTimeFormatW(LOCALE_USER_DEFAULT, TIME_NOSECONDS, &st, nullptr, time, ARRAYSIZE(time));
        return std::wstring(date) + L" " + time;
    }

    void ToggleCheck(int row) {
        if (row < 0 || static_cast<size_t>(row) >= self.model_.RowCount()) return;
        self.model_.Row(row).checked = !self.model_.Row(row).checked;
        // The check lives in the model, so only this row needs redrawing.
        ListView_RedrawItems(self.hwnd_, row, row);
    }

    void RaiseSelection(int row) {
        // While the selection is being restored, or with no handler, there is no event. A row out
        // of range is reported as no item.
        if (quiet || !self.OnAfterSelectionChange) return;
        if (row >= 0 && static_cast<size_t>(row) < self.model_.RowCount())
            self.OnAfterSelectionChange(ShListItem(&self, row));
        else
            self.OnAfterSelectionChange(std::nullopt);
    }

    void SortByColumn(int column) {
        const auto col = static_cast<ListColumn>(column);
        // Clicking the column already sorted flips its direction; any other column starts
        // ascending.
        const bool ascending =
            self.model_.SortColumn() == col ? !self.model_.SortAscending() : true;
        // Sorting moves rows, so the selection is kept by name and put back on the rows' new
        // places.
        KeepSelection();
        self.model_.SortBy(col, ascending);
        SetCount(true);
        RestoreSelection();
        ShowSortArrow();
    }

    void ShowSortArrow() {
        HWND header = ListView_GetHeader(self.hwnd_);
        // Each of the four headers loses its arrow, and only the sorted column gets one back.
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
        // Editing ends here whatever the result, so the change timer can refresh again.
        editing = false;
        const int row = info.item.iItem;
        if (!info.item.pszText || row < 0 || static_cast<size_t>(row) >= self.model_.RowCount())
            return false;
        const std::wstring oldName = self.model_.Row(row).name;
        const std::wstring newName = Trim(info.item.pszText);
        // An empty name after trimming, or an unchanged one, cancels quietly.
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
        // On disk, only the model's entry is renamed and moved into its sorted place; the
        // watcher's refresh comes later.
        self.model_.Rename(oldName, newName);
        SetCount(true);
        if (auto moved = self.model_.FindRow(newName)) SelectOnly(*moved);
        // Returning false keeps the list view from taking the label itself, since in owner-data
        // mode the model holds the names.
        return false;
    }

    bool Rename(int row, const std::wstring& newName) {
        UniqueChildIdList child = ChildOfRow(row);
        if (IShellFolder* folder = child ? ShellFolder() : nullptr) {
            PITEMID_CHILD renamed = nullptr;
            HRESULT hr = folder->SetNameOf(self.hwnd_, child.get(), newName.c_str(),
                                           SHGDN_INFOLDER | SHGDN_FORPARSING, &renamed);
            // The new child id that SetNameOf returns is not used, so it is freed at once.
            if (renamed) CoTaskMemFree(renamed);
            if (SUCCEEDED(hr)) return true;
        }
        // Paths too long for the shell: rename through the file system.
        if (path.empty() || newName.find_first_of(L"\\/:*?\"<>|") != std::wstring::npos)
            return false;
        const std::wstring from = sh::LongPath(PathOfRow(row));
        const std::wstring to = sh::LongPath(JoinPath(path, newName));
        // Flags of 0 do not replace a file already there, so a name that is taken fails and the
        // user hears a beep.
        return MoveFileExW(from.c_str(), to.c_str(), 0) != 0;
    }

    bool OnKeyDown(WORD key) {
        const bool ctrl = GetKeyState(VK_CONTROL) < 0;
        switch (key) {
            // Returning true tells the list view the key was handled.
            case VK_RETURN: OpenRow(SelectedRow()); return true;
            case VK_BACK: self.GoUp(1); return true;
            case VK_F2:
                if (auto item = self.Selected()) item->EditText();
                return true;
            case VK_DELETE: self.DoCommandForAllSelected(L"delete"); return true;
            case VK_SPACE:
                // Space toggles the checks of all selected rows, but only with checkboxes on and
                // without Ctrl; otherwise the list view handles it.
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
                    // Finds the next row from the list's start index whose name begins with the
                    // typed text, ignoring case; -1 means no match.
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
                // For this notice TRUE stops the edit, so the meaning is the reverse of canRename.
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
                // A click flips the check only when it lands on the check box itself.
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
        const ListEntry& e = self.model_.Row(row);
        // Only reached for rows with a key, from the label-edit check, so the index is within
        // virtualItems.
        PCUITEMID_CHILD child = virtualItems[e.key].id.get();
        SFGAOF attributes = SFGAO_CANRENAME;
        IShellFolder* folder = ShellFolder();
        return folder && SUCCEEDED(folder->GetAttributesOf(1, &child, &attributes)) &&
               (attributes & SFGAO_CANRENAME);
    }

    static int ShiftState() {
        return (GetKeyState(VK_SHIFT) < 0 ? kShShift : 0) |
               (GetKeyState(VK_CONTROL) < 0 ? kShCtrl : 0) |
               (GetKeyState(VK_MENU) < 0 ? kShAlt : 0);
    }

    LRESULT ListProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
        LRESULT menuResult = 0;
        // The shell's context menu needs its owner-draw and menu messages, so they are passed on
        // before anything else.
        if (sh::HandleMenuMessage(msg, wp, lp, menuResult)) return menuResult;
        switch (msg) {
            case kMsgBatch: OnBatch(static_cast<unsigned>(wp)); return 0;
            case kMsgChanged: OnChanged(static_cast<unsigned>(wp)); return 0;
            case WM_TIMER:
                if (wp == kTimerChange) {
                    OnChangeTimer();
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
                // The default procedure runs first, so the handler sees the selection the click
                // has already made.
                LRESULT r = DefSubclassProc(hwnd, msg, wp, lp);
                // The handler is skipped if the default procedure ended with the list detached.
                if (self.OnMouseDown && self.hwnd_)
                    self.OnMouseDown(button, shift, GET_X_LPARAM(lp), GET_Y_LPARAM(lp));
                return r;
            }
            case WM_CONTEXTMENU: {
                POINT screen{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
                int row = -1;
                // A menu from the keyboard comes as (-1, -1); it is placed under the icon of the
                // selected row.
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
                // A menu is shown only over a selected row; elsewhere the message goes on as
                // usual.
                if (row >= 0 && ListView_GetItemState(hwnd, row, LVIS_SELECTED)) {
                    ShowContextMenu(screen);
                    return 0;
                }
                break;
            }
            case WM_GETDLGCODE:
                // Asking for every key lets Enter reach the list inside a dialog rather than
                // pressing the default button.
                if (lp && reinterpret_cast<MSG*>(lp)->message == WM_KEYDOWN &&
                    reinterpret_cast<MSG*>(lp)->wParam == VK_RETURN)
                    return DLGC_WANTALLKEYS;
                break;
            // Both subclasses are removed as the window goes, so no message reaches a freed
            // window.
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
        // With hwnd_ null, every later call on the list returns at once.
        self.hwnd_ = nullptr;
    }

    static LRESULT CALLBACK ListSubclass(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR,
                                         DWORD_PTR data) {
        return reinterpret_cast<Impl*>(data)->ListProc(hwnd, msg, wp, lp);
    }

    static LRESULT CALLBACK ParentProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR,
                                       DWORD_PTR data) {
        auto* impl = reinterpret_cast<Impl*>(data);
        // Only notices from this list are taken; the parent's other notices go on to it.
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
    // Selection lives in the list view, so a detached list has no selected rows.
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
    // The redraw uses hwnd_ without checking it; with no window there is no row to draw.
    ListView_RedrawItems(list_->hwnd_, index_, index_);
}

bool ShListItem::EditText() {
    if (!list_->hwnd_ || index_ < 0 || index_ >= list_->ItemCount()) return false;
    SetFocus(list_->hwnd_);
    // Focus is moved first because the list view edits labels only when it has the focus.
    return ListView_EditLabel(list_->hwnd_, index_) != nullptr;
}

void ShListItem::EnsureVisible(bool partialOk) {
    if (list_->hwnd_) ListView_EnsureVisible(list_->hwnd_, index_, partialOk);
}

// ---- the list ----

ShList::ShList() : impl_(std::make_unique<Impl>(*this)) {
    // The model asks the list for type names, so sorting by type uses the same names the column
    // shows.
    model_.SetTypeNamer([this](const ListEntry& e) { return impl_->TypeOf(e); });
}

ShList::~ShList() {
    // The tree's link is cut first, so the tree does not call back into a list being destroyed.
    if (tree_) tree_->list_ = nullptr;
    impl_->StopEnumeration();
    impl_->StopWatching();
    if (hwnd_) {
        HWND h = hwnd_;
        // Detach runs before DestroyWindow, so the destroy messages no longer reach the subclass.
        impl_->Detach();
        DestroyWindow(h);
    }
}

bool ShList::Create(HWND parent, int id) {
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_CLIPSIBLINGS | LVS_REPORT |
                        LVS_OWNERDATA | LVS_SHAREIMAGELISTS | LVS_EDITLABELS | LVS_SHOWSELALWAYS;
    hwnd_ = CreateWindowExW(WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"", style, 0, 0, 100, 100, parent,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                            GetModuleHandleW(nullptr), nullptr);
    if (!hwnd_) return false;
    impl_->parent = parent;
    SetWindowSubclass(hwnd_, Impl::ListSubclass, reinterpret_cast<UINT_PTR>(impl_.get()),
                      reinterpret_cast<DWORD_PTR>(impl_.get()));
    // The parent is subclassed too, because the list's notices go to its parent.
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
        // The widths are pixels at 96 dpi, scaled for this window's dpi.
        column.cx = ScaleForDpi(columns[i].width, DpiOfWindow(hwnd_));
        column.fmt = columns[i].format;
        column.iSubItem = i;
        ListView_InsertColumn(hwnd_, i, &column);
    }
    impl_->ShowSortArrow();
    // A null list is the Desktop, so a new list shows the Desktop.
    ShowFolder(nullptr);
    return true;
}

int ShList::ItemCount() const { return static_cast<int>(model_.RowCount()); }

std::optional<ShListItem> ShList::Selected() {
    if (!hwnd_) return std::nullopt;
    // The focused row wins if it is selected; otherwise the first selected row. With nothing
    // selected, there is no item.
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
    // Styles 0 to 3 are icon, small icon, list and details; the toolbar's list and details buttons
    // send 2 and 3.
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
    // A new filter scrolls back to the top, as the rows under the old position have changed.
    impl_->SetCount(false);
    impl_->RestoreSelection();
}

void ShList::Refresh() {
    if (!hwnd_) return;
    // During a progressive load the load starts again from scratch, since a refresh would have no
    // complete listing to swap in.
    if (impl_->loading && impl_->progressive) {
        ShowFolder(folder_.IdList());
        return;
    }
    impl_->KeepSelection();
    // The old rows stay on screen until the new listing is complete.
    impl_->StartEnumeration(false);
}

HRESULT ShList::FolderChanging(ShFolder&, PCIDLIST_ABSOLUTE target) {
    if (tree_) {
        // With a linked tree, the target must lie in the tree, and the tree's selection then
        // decides what is shown. Without one, the list shows the target itself.
        if (!tree_->Contains(target)) return E_UNEXPECTED;
        return tree_->SelectId(target);
    }
    ShowFolder(target);
    return S_OK;
}

void ShList::Navigate(PCIDLIST_ABSOLUTE target) {
    // If the tree cannot select the target, the list shows it anyway.
    if (!tree_ || FAILED(tree_->SelectId(target))) ShowFolder(target);
}

void ShList::ShowFolder(PCIDLIST_ABSOLUTE target) {
    if (!hwnd_) return;
    folder_.Assign(target);
    impl_->boundFolder.reset();
    impl_->path = sh::IsDesktopId(target) ? std::wstring() : sh::PathOf(target);
    // A path that does not exist, such as an unreachable share, is dropped, and the folder is read
    // through the shell.
    if (!impl_->path.empty() && !sh::FolderExists(impl_->path)) impl_->path.clear();
    // The load is stopped before virtualItems is cleared, so no batch arrives keyed to items just
    // dropped.
    impl_->StopEnumeration();
    impl_->virtualItems.clear();
    model_.Clear();
    ListView_SetItemState(hwnd_, -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    // The count goes to 0 without keeping the scroll, so the new folder starts at the top.
    impl_->SetCount(false);
    impl_->StartEnumeration(true);
    impl_->StartWatching();
    if (OnFolderChange) OnFolderChange();
}

bool ShList::GoUp(int levels) {
    UniqueIdList target = sh::Clone(folder_.IdList());
    std::wstring cameFrom;
    // Climbing stops at the tree's root, and when the Desktop is reached.
    for (int i = 0; i < levels && target; ++i) {
        UniqueIdList parent = sh::ParentOf(target.get());
        if (tree_ && !tree_->Contains(parent.get())) break;
        cameFrom = sh::DisplayNameOf(target.get());
        std::wstring p = sh::PathOf(target.get());
        // For a disk folder, the last part of its path is what the parent lists, such as "b" when
        // going from C:\a\b to C:\a.
        if (!p.empty()) cameFrom = p.substr(p.find_last_of(L'\\') + 1);
        target = std::move(parent);
    }
    // When no level could be climbed, nothing moves and the result is false.
    if (sh::SameItem(target.get(), folder_.IdList())) return false;
    impl_->selectAfterLoad = cameFrom;
    Navigate(target.get());
    return true;
}

bool ShList::CreateNewFolder(bool edit) {
    std::wstring where = impl_->path;
    // The Desktop has no path of its own, so new folders go to its directory on disk.
    if (where.empty() && folder_.IsDesktop()) {
        wchar_t desktop[MAX_PATH] = {};
        if (SUCCEEDED(SHGetFolderPathW(nullptr, CSIDL_DESKTOPDIRECTORY, nullptr, 0, desktop)))
            where = desktop;
    }
    if (where.empty()) return false;
    // FreeName gives the first free name: "New Folder", then "New Folder (2)" and so on.
    const std::wstring name = FreeName(L"New Folder", [&](const std::wstring& candidate) {
        return GetFileAttributesW(sh::LongPath(JoinPath(where, candidate)).c_str()) !=
               INVALID_FILE_ATTRIBUTES;
    });
    if (!CreateDirectoryW(sh::LongPath(JoinPath(where, name)).c_str(), nullptr)) return false;
    // Without a disk path, the list is read again, since the new folder's id comes only from the
    // shell.
    if (impl_->path.empty()) {
        Refresh();
        return true;
    }
    ListEntry entry;
    entry.name = name;
    entry.folder = true;
    // The new folder is added to the model at once, without reading the folder again, so it can be
    // selected and edited right away.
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
    bool done = false;
    if (EqualsNoCase(verb, L"paste")) {
        // Paste goes to the disk folder; a virtual folder's paste is tried through the shell only
        // when the folder has no path.
        done = sh::PasteFiles(hwnd_, impl_->path) ||
               (impl_->path.empty() && sh::InvokeFolderVerb(hwnd_, folder_.IdList(), L"paste"));
        if (done) impl_->AfterShellCommand();
        return done;
    }
    UniqueIdList target = sh::Clone(folder_.IdList());
    UniqueIdList desktop;
    // The Desktop is null here, and ShellExecuteExW needs a real list for it.
    if (!target) sh::SpecialFolder(CSIDL_DESKTOP, desktop);
    SHELLEXECUTEINFOW info{sizeof info};
    info.fMask = SEE_MASK_IDLIST | SEE_MASK_INVOKEIDLIST | SEE_MASK_FLAG_NO_UI;
    info.hwnd = hwnd_;
    const std::wstring lower = ToLower(verb);
    info.lpVerb = lower.c_str();
    info.nShow = SW_SHOWNORMAL;
    PIDLIST_ABSOLUTE raw = target ? target.get() : desktop.get();
    info.lpIDList = raw;
    if (raw) done = ShellExecuteExW(&info) != FALSE;
    // When ShellExecuteExW fails, the verb goes through the folder's menu, except "find".
    if (!done && !lower.empty() && lower != L"find")
        done = sh::InvokeFolderVerb(hwnd_, folder_.IdList(), lower);
    return done;
}

bool ShList::DoCommandForAllSelected(std::wstring_view verb) {
    if (!hwnd_) return false;
    std::vector<UniqueChildIdList> ids = impl_->SelectedChildren();
    if (ids.empty()) return false;
    const bool done = sh::InvokeVerb(hwnd_, impl_->ShellFolder(), Impl::Raw(ids), verb);
    // Copy, cut and properties leave the folder unchanged, so they do not cause a refresh.
    if (done && !EqualsNoCase(verb, L"copy") && !EqualsNoCase(verb, L"cut") &&
        !EqualsNoCase(verb, L"properties"))
        impl_->AfterShellCommand();
    return done;
}

int ShList::ColumnWidth(int column) const {
    if (!hwnd_) return 0;
    // Widths are reported in twips, the column's pixels times the twips per pixel.
    return ListView_GetColumnWidth(hwnd_, column) * TwipsPerPixelX(hwnd_);
}

void ShList::SetColumnWidth(int column, int twips) {
    if (!hwnd_) return;
    // Zero or negative twips hide the column; any other width is at least 1 pixel.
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
    // On disk, hidden entries are already in the model, so only the filter changes; a virtual
    // folder must be read again with the new flag.
    if (!impl_->path.empty() || !hwnd_) {
        if (hwnd_) {
            impl_->SetCount(false);
            impl_->RestoreSelection();
        }
    } else {
        ShowFolder(folder_.IdList());  // virtual folders enumerate hidden items on request
    }
}

// Used by the sync tool to stop reloads while it copies. Turning it on starts watching at once.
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
    // The model is updated even with no window, so the setting holds once one exists.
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
    // The text background is set too, so rows do not show the old colour behind their text.
    ListView_SetTextBkColor(hwnd_, colour);
    InvalidateRect(hwnd_, nullptr, TRUE);
}

// True from the start of a load or refresh until its last batch is taken in.
bool ShList::IsLoading() const { return impl_->loading; }

}  // namespace zandor
