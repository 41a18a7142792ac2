/*
 * Shell-backed helpers for the file list's rows and commands. TypeCache asks the shell for a type
 * name and small icon once per extension, plus once for folders, and each entry then keeps its own
 * icon index. The free functions format sizes and times, open items, rename, create a new folder
 * and run folder verbs. File-system calls take their paths through sh::LongPath, so they also work
 * on paths the shell's own calls cannot take.
 */
#include "shell/ShListShell_win.h"

#include <shlwapi.h>

#include "base/PathText.h"
#include "base/TextUtil.h"
#include "shell/ShFolder_win.h"
#include "shell/ShShell_win.h"

namespace zandor::listshell {
namespace {

// Extension in lower case ("txt"), empty when there is none.
std::wstring ExtensionOf(const std::wstring& name) {
    // A leading dot has no extension: ".profile" gives an empty string, "Notes.TXT" gives "txt"
    // and "a.tar.gz" gives "gz".
    size_t dot = name.rfind(L'.');
    if (dot == std::wstring::npos || dot == 0) return {};
    return ToLower(std::wstring_view(name).substr(dot + 1));
}

// Types whose files carry their own icons.
bool HasOwnIcon(const std::wstring& ext) {
    // Files of these types are asked about one by one; all other files share their extension's
    // icon.
    static const wchar_t* const kOwn[] = {L"exe", L"ico", L"lnk", L"cur", L"ani", L"scr", L"url"};
    for (const wchar_t* own : kOwn)
        if (ext == own) return true;
    return false;
}

}  // namespace

const TypeCache::TypeInfo& TypeCache::ForExtension(const std::wstring& ext, bool folder) {
    // File names never contain a backslash, so the folder key cannot clash with an extension's
    // key. With SHGFI_USEFILEATTRIBUTES the shell answers from the probe name and attributes
    // without touching the disk. A failed probe is cached too, with icon 0 and a made-up type such
    // as "LOG File".
    const std::wstring key = folder ? L"\\folder" : ext;
    auto found = byExtension_.find(key);
    if (found != byExtension_.end()) return found->second;
    SHFILEINFOW info{};
    const std::wstring probe = folder ? L"folder" : L"file." + ext;
    SHGetFileInfoW(probe.c_str(), folder ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL, &info,
                   sizeof info,
                   SHGFI_USEFILEATTRIBUTES | SHGFI_SYSICONINDEX | SHGFI_TYPENAME | SHGFI_SMALLICON);
    TypeInfo entry{info.iIcon, info.szTypeName};
    if (entry.type.empty())
        entry.type = folder ? L"Folder" : (ext.empty() ? L"File" : ToUpper(ext) + L" File");
    return byExtension_.emplace(key, std::move(entry)).first->second;
}

std::wstring TypeCache::TypeOf(const ListEntry& e) {
    // A type the source set on the entry wins over the extension's type.
    if (!e.type.empty()) return e.type;
    return ForExtension(ExtensionOf(e.name), e.folder).type;
}

int TypeCache::IconOf(ListEntry& e, const std::wstring& folder) {
    // A negative icon means not looked up yet; the index found is stored on the entry. When asking
    // about the file itself fails, the extension's icon is used.
    if (e.icon >= 0) return e.icon;
    const std::wstring ext = ExtensionOf(e.name);
    if (!e.folder && HasOwnIcon(ext)) {
        SHFILEINFOW info{};
        const std::wstring full = sh::LongPath(JoinPath(folder, e.name));
        e.icon = SHGetFileInfoW(full.c_str(), 0, &info, sizeof info,
                                SHGFI_SYSICONINDEX | SHGFI_SMALLICON)
                     ? info.iIcon
                     : ForExtension(ext, false).icon;
    } else {
        e.icon = ForExtension(ext, e.folder).icon;
    }
    return e.icon;
}

std::wstring SizeText(const ListEntry& e) {
    // Folders and tagged shell items (key 0 or above) show no size.
    if (e.folder || e.key >= 0) return {};
    wchar_t text[64] = {};
    StrFormatKBSizeW(static_cast<LONGLONG>(e.size), text, ARRAYSIZE(text));
    return text;
}

std::wstring TimeText(int64_t ticks) {
    // Ticks are UTC FILETIME units split into their low and high 32 bits; zero or negative shows
    // as blank.
    if (ticks <= 0) return {};
    FILETIME utc{static_cast<DWORD>(ticks), static_cast<DWORD>(static_cast<uint64_t>(ticks) >> 32)};
    FILETIME local;
    SYSTEMTIME st;
    if (!FileTimeToLocalFileTime(&utc, &local) || !FileTimeToSystemTime(&local, &st)) return {};
    wchar_t date[64] = {}, time[64] = {};
    GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &st, nullptr, date, ARRAYSIZE(date));
    GetTimeFormatW(LOCALE_USER_DEFAULT, TIME_NOSECONDS, &st, nullptr, time, ARRAYSIZE(time));
    return std::wstring(date) + L" " + time;
}

bool OpenItem(HWND owner, PCIDLIST_ABSOLUTE item, const std::wstring& path) {
    SHELLEXECUTEINFOW info{sizeof info};
    info.hwnd = owner;
    info.nShow = SW_SHOWNORMAL;
    // The item list is preferred over the path. SEE_MASK_FLAG_NO_UI keeps the shell from showing
    // its own error dialogs.
    if (item) {
        info.fMask = SEE_MASK_IDLIST | SEE_MASK_FLAG_NO_UI;
        info.lpIDList = const_cast<ITEMIDLIST_ABSOLUTE*>(item);
    } else if (!path.empty()) {
        info.fMask = SEE_MASK_FLAG_NO_UI;
        info.lpFile = path.c_str();
    } else {
        return false;
    }
    return ShellExecuteExW(&info) != FALSE;
}

bool CanRename(IShellFolder* folder, PCUITEMID_CHILD child) {
    // The attributes are in/out: only the rename bit is asked for and read back.
    SFGAOF attributes = SFGAO_CANRENAME;
    return folder && child && SUCCEEDED(folder->GetAttributesOf(1, &child, &attributes)) &&
           (attributes & SFGAO_CANRENAME);
}

bool Rename(HWND owner, IShellFolder* folder, PCUITEMID_CHILD child, const std::wstring& folderPath,
            const std::wstring& itemPath, const std::wstring& newName) {
    if (folder && child) {
        PITEMID_CHILD renamed = nullptr;
        HRESULT hr = folder->SetNameOf(owner, child, newName.c_str(),
                                       SHGDN_INFOLDER | SHGDN_FORPARSING, &renamed);
        // The new child id is not needed and is freed here.
        if (renamed) CoTaskMemFree(renamed);
        if (SUCCEEDED(hr)) return true;
    }
    // Paths too long for the shell: rename through the file system.
    if (folderPath.empty() || itemPath.empty() ||
        newName.find_first_of(L"\\/:*?\"<>|") != std::wstring::npos)
        return false;
    const std::wstring from = sh::LongPath(itemPath);
    const std::wstring to = sh::LongPath(JoinPath(folderPath, newName));
    // Flags 0 make the move fail instead of replacing an existing item with the new name.
    return MoveFileExW(from.c_str(), to.c_str(), 0) != 0;
}

std::wstring MakeNewFolder(const std::wstring& where) {
    // The test reports whether a candidate already exists. An empty result means the folder could
    // not be created.
    const std::wstring name = FreeName(L"New Folder", [&](const std::wstring& candidate) {
        return GetFileAttributesW(sh::LongPath(JoinPath(where, candidate)).c_str()) !=
               INVALID_FILE_ATTRIBUTES;
    });
    if (!CreateDirectoryW(sh::LongPath(JoinPath(where, name)).c_str(), nullptr)) return {};
    return name;
}

std::wstring DesktopPath() {
    wchar_t desktop[MAX_PATH] = {};
    if (FAILED(SHGetFolderPathW(nullptr, CSIDL_DESKTOPDIRECTORY, nullptr, 0, desktop))) return {};
    return desktop;
}

bool FolderVerb(HWND owner, PCIDLIST_ABSOLUTE folder, const std::wstring& path,
                std::wstring_view verb) {
    // Pasting into a virtual folder, which has no path, falls back to the folder's paste verb.
    if (EqualsNoCase(verb, L"paste"))
        return sh::PasteFiles(owner, path) ||
               (path.empty() && sh::InvokeFolderVerb(owner, folder, L"paste"));
    UniqueIdList target = sh::Clone(folder);
    UniqueIdList desktop;
    // The Desktop's item list is null, so its list is fetched to give ShellExecuteEx an item.
    if (!target) sh::SpecialFolder(CSIDL_DESKTOP, desktop);
    SHELLEXECUTEINFOW info{sizeof info};
    info.fMask = SEE_MASK_IDLIST | SEE_MASK_INVOKEIDLIST | SEE_MASK_FLAG_NO_UI;
    info.hwnd = owner;
    const std::wstring lower = ToLower(verb);
    info.lpVerb = lower.c_str();
    info.nShow = SW_SHOWNORMAL;
    PIDLIST_ABSOLUTE raw = target ? target.get() : desktop.get();
    info.lpIDList = raw;
    bool done = raw && ShellExecuteExW(&info) != FALSE;
    // When the shell could not run the verb, it is tried through the folder itself, except for an
    // empty verb and "find".
    if (!done && !lower.empty() && lower != L"find")
        done = sh::InvokeFolderVerb(owner, folder, lower);
    return done;
}

}  // namespace zandor::listshell
