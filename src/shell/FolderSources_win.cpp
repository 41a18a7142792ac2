/*
 * Reads folders into a sink on the worker thread. FileSystemSource turns FindFirstFileExW results
 * into plain entries. When the path is not a directory, or the drive is not ready, it hands the
 * same sink to a ShellFolderSource built from its identifier list. ShellFolderSource enumerates
 * through IShellFolder and attaches each item's child identifier list and path as a ShellItemTag.
 * MakeFolderSource chooses between the two by whether a path is known, and MakePostingLoader
 * builds a FolderLoader that posts a window message for each batch.
 */
#include "shell/FolderSources_win.h"

#include <shlwapi.h>

#include "base/PathText.h"
#include "shell/ShFolder_win.h"
#include "shell/ShShell_win.h"

namespace zandor {
namespace {

// Joins a FILETIME's two halves into the single 64-bit count that an entry's modified time holds.
int64_t Ticks(const FILETIME& t) {
    return static_cast<int64_t>((static_cast<uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime);
}

// Maps a Win32 error to a status: "not found" from a find means an empty folder; errors naming a
// missing path, drive or share mean Gone; anything else, such as access denied, is Failed.
SourceStatus StatusOf(DWORD error) {
    switch (error) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_NO_MORE_FILES: return SourceStatus::Complete;  // an empty folder
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_DRIVE:
        case ERROR_BAD_NETPATH:
        case ERROR_BAD_NET_NAME:
        case ERROR_DIRECTORY: return SourceStatus::Gone;
        default: return SourceStatus::Failed;
    }
}

}  // namespace

FileSystemSource::FileSystemSource(std::wstring path, PCIDLIST_ABSOLUTE folder, bool hidden)
    : path_(std::move(path)), folder_(sh::Clone(folder)), hidden_(hidden) {}

SourceStatus FileSystemSource::Enumerate(FolderSink& sink) {
    WIN32_FIND_DATAW data;
    const std::wstring pattern = sh::LongPath(JoinPath(path_, L"*"));
    UniqueFind find(FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &data, FindExSearchNameMatch,
                                     nullptr, FIND_FIRST_EX_LARGE_FETCH));
    // FindExInfoBasic and the large-fetch flag are rejected as invalid there, so the plain call
    // repeats the same search.
    if (!find && GetLastError() == ERROR_INVALID_PARAMETER)  // systems before Windows 7
        find = UniqueFind(FindFirstFileW(pattern.c_str(), &data));
    if (!find) {
        // The find's error is saved before GetFileAttributesW overwrites the last error. The
        // attributes then tell a missing folder apart from one that exists but cannot be listed.
        const DWORD error = GetLastError();
        const DWORD attributes = GetFileAttributesW(sh::LongPath(path_).c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES) {
            const DWORD why = GetLastError();
            // Here ERROR_FILE_NOT_FOUND means the folder itself is missing, unlike the same code
            // from a find, which StatusOf reads as an empty folder.
            if (why == ERROR_FILE_NOT_FOUND || StatusOf(why) == SourceStatus::Gone)
                return SourceStatus::Gone;
        } else if (!(attributes & FILE_ATTRIBUTE_DIRECTORY) && folder_) {
            // The shell fills the same sink, so the caller still sees one listing with one status.
            return ShellFolderSource(folder_.get(), hidden_).Enumerate(sink);
        }
        // Not ready also falls back to the shell when an identifier list exists; without one,
        // StatusOf decides.
        if (error == ERROR_NOT_READY && folder_)
            return ShellFolderSource(folder_.get(), hidden_).Enumerate(sink);
        return StatusOf(error);
    }
    do {
        // Stop is checked before each item, so a cancelled listing returns within one item of the
        // request.
        if (sink.Stopped()) return SourceStatus::Stopped;
        const wchar_t* name = data.cFileName;
        // Skips the "." and ".." entries.
        if (name[0] == L'.' && (name[1] == 0 || (name[1] == L'.' && name[2] == 0))) continue;
        ListEntry e;
        e.name = name;
        e.folder = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        e.hidden = (data.dwFileAttributes & FILE_ATTRIBUTE_HIDDEN) != 0;
        e.size = (static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
        e.modified = Ticks(data.ftLastWriteTime);
        // File-system items carry no tag; their name within path_ finds them again.
        sink.Add(std::move(e), nullptr);
    } while (FindNextFileW(find.get(), &data));
    // The loop ends when FindNextFileW fails. Only ERROR_NO_MORE_FILES marks a full listing; any
    // other error partway through maps through StatusOf.
    const DWORD error = GetLastError();
    return error == ERROR_NO_MORE_FILES ? SourceStatus::Complete : StatusOf(error);
}

ShellFolderSource::ShellFolderSource(PCIDLIST_ABSOLUTE folder, bool hidden)
    : folder_(sh::Clone(folder)), hidden_(hidden) {}

SourceStatus ShellFolderSource::Enumerate(FolderSink& sink) {
    ComApartment apartment;
    ComPtr<IShellFolder> bound = sh::BindFolder(folder_.get());
    if (!bound) return SourceStatus::Gone;
    ComPtr<IEnumIDList> items;
    const SHCONTF flags =
        SHCONTF_FOLDERS | SHCONTF_NONFOLDERS | (hidden_ ? SHCONTF_INCLUDEHIDDEN : 0);
    // A failed or S_FALSE enumeration gives an empty listing rather than an error.
    if (bound->EnumObjects(nullptr, flags, items.put()) != S_OK || !items)
        return SourceStatus::Complete;  // nothing to list (an empty drive bay)
    PITEMID_CHILD child = nullptr;
    // Items are taken one at a time, and each child identifier list is wrapped in its tag at once.
    while (!sink.Stopped() && items->Next(1, &child, nullptr) == S_OK) {
        auto tag = std::make_unique<ShellItemTag>(UniqueChildIdList(child), std::wstring());
        PCUITEMID_CHILD one = tag->id.get();
        // The bits passed in select which attributes GetAttributesOf is asked about.
        SFGAOF attributes = SFGAO_FOLDER | SFGAO_HIDDEN;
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
        // The absolute identifier list yields the item's path, if it has one, and is what
        // SHGetFileInfoW is asked about under SHGFI_PIDL.
        UniqueIdList absolute = sh::Combine(folder_.get(), one);
        tag->path = sh::PathOf(absolute.get());
        SHFILEINFOW info{};
        if (SHGetFileInfoW(reinterpret_cast<LPCWSTR>(absolute.get()), 0, &info, sizeof info,
                           SHGFI_PIDL | SHGFI_SYSICONINDEX | SHGFI_TYPENAME | SHGFI_SMALLICON)) {
            e.icon = info.iIcon;
            e.type = info.szTypeName;
        }
        // A non-empty type means ListModel sorts by it as is, rather than calling its type namer.
        if (e.type.empty()) e.type = e.folder ? L"Folder" : L" ";
        sink.Add(std::move(e), std::move(tag));
    }
    // A stop noticed after the last item still reports Stopped.
    return sink.Stopped() ? SourceStatus::Stopped : SourceStatus::Complete;
}

std::unique_ptr<FolderLoader> MakePostingLoader(HWND target, UINT message) {
    // The notifier returns whether the post succeeded, so a failed post leaves the batch waiting
    // for the next Take.
    return std::make_unique<FolderLoader>(
        [target, message](unsigned gen) { return PostMessageW(target, message, gen, 0) != FALSE; });
}

std::shared_ptr<IFolderSource> MakeFolderSource(PCIDLIST_ABSOLUTE folder, const std::wstring& path,
                                                bool hidden) {
    // A known path takes precedence; the identifier list still goes along for the shell fallback.
    if (!path.empty()) return std::make_shared<FileSystemSource>(path, folder, hidden);
    return std::make_shared<ShellFolderSource>(folder, hidden);
}

}  // namespace zandor
