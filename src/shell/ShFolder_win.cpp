/*
 * Converts shell item lists to and from paths and names, and gives ShFolder one owned item list.
 * The Desktop is always a null or empty list; Clone, SameItem, ParentOf and SpecialFolder keep
 * that form. Paths beyond MAX_PATH that the shell cannot name again go into a small
 * most-recently-used cache: ParseFolderPath fills it and PathOf reads it first. ShFolder's setters
 * go through Change, which lets an owner decide before the list is replaced, while Assign and
 * copying set it directly.
 */
#include "shell/ShFolder_win.h"

#include <shlobj.h>
#include <shlwapi.h>

#include <list>
#include <mutex>
#include <unordered_map>

#include "base/PathText.h"

namespace zandor {

namespace sh {

UniqueIdList Clone(PCIDLIST_ABSOLUTE id) {
    // The Desktop clones to null, so an empty list is never stored.
    if (IsDesktopId(id)) return UniqueIdList();
    return UniqueIdList(ILCloneFull(id));
}

bool IsDesktopId(PCIDLIST_ABSOLUTE id) { return id == nullptr || id->mkid.cb == 0; }

bool SameItem(PCIDLIST_ABSOLUTE a, PCIDLIST_ABSOLUTE b) {
    // The Desktop equals only the Desktop.
    if (IsDesktopId(a) || IsDesktopId(b)) return IsDesktopId(a) && IsDesktopId(b);
    if (ILIsEqual(a, b)) return true;
    std::wstring pa = PathOf(a);
    // Different lists still match on equal file-system paths, ignoring case; two items without a
    // path never match this way.
    return !pa.empty() && lstrcmpiW(pa.c_str(), PathOf(b).c_str()) == 0;
}

bool IsWithin(PCIDLIST_ABSOLUTE parent, PCIDLIST_ABSOLUTE child) {
    // The Desktop contains everything, and a folder counts as within itself.
    if (IsDesktopId(parent)) return true;
    if (IsDesktopId(child)) return false;
    if (ILIsEqual(parent, child) || ILIsParent(parent, child, FALSE)) return true;
    // The same folder can be reached by two item lists; compare paths as well.
    std::wstring pp = PathOf(parent), pc = PathOf(child);
    if (pp.empty() || pc.empty()) return false;
    // The trailing backslash stops a name prefix from counting: "C:\a\" is not a prefix of
    // "C:\ab\".
    if (pp.back() != L'\\') pp += L'\\';
    if (pc.back() != L'\\') pc += L'\\';
    return pc.size() >= pp.size() &&
           CompareStringOrdinal(pc.c_str(), static_cast<int>(pp.size()), pp.c_str(),
                                static_cast<int>(pp.size()), TRUE) == CSTR_EQUAL;
}

std::wstring LongPath(std::wstring_view path) {
    // Paths under 248 characters (MAX_PATH 260 minus 12) or already prefixed pass unchanged.
    // "\\server\share" becomes "\\?\UNC\server\share".
    if (path.size() < MAX_PATH - 12 || path.starts_with(L"\\\\?\\")) return std::wstring(path);
    if (path.starts_with(L"\\\\")) return L"\\\\?\\UNC\\" + std::wstring(path.substr(2));
    return L"\\\\?\\" + std::wstring(path);
}

bool FolderExists(std::wstring_view path) {
    DWORD attributes = GetFileAttributesW(LongPath(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

namespace {

// Folders deeper than MAX_PATH: the shell makes a simple item list for them but cannot name
// it again, so their paths are kept here, keyed by the list's bytes. The most recently used
// are kept and the others dropped, so that walking many long folders does not grow it for ever.
std::mutex g_longLock;
using LongEntry = std::pair<std::string, std::wstring>;
std::list<LongEntry> g_longOrder;  // most recently used first
// The map points into the list for lookup, and splice moves an entry to the front without
// invalidating those iterators.
std::unordered_map<std::string, std::list<LongEntry>::iterator> g_longPaths;

std::string KeyOf(PCIDLIST_ABSOLUTE id) {
    // The key is the list's raw bytes, including its terminator as ILGetSize counts it.
    return std::string(reinterpret_cast<const char*>(id), ILGetSize(id));
}

std::wstring RememberedPath(PCIDLIST_ABSOLUTE id) {
    std::lock_guard<std::mutex> guard(g_longLock);
    if (g_longPaths.empty()) return {};
    auto found = g_longPaths.find(KeyOf(id));
    if (found == g_longPaths.end()) return {};
    g_longOrder.splice(g_longOrder.begin(), g_longOrder, found->second);
    return found->second->second;
}

void RememberPath(PCIDLIST_ABSOLUTE id, const std::wstring& path) {
    std::lock_guard<std::mutex> guard(g_longLock);
    std::string key = KeyOf(id);
    auto found = g_longPaths.find(key);
    if (found != g_longPaths.end()) {
        found->second->second = path;
        g_longOrder.splice(g_longOrder.begin(), g_longOrder, found->second);
        return;
    }
    g_longOrder.emplace_front(key, path);
    g_longPaths.emplace(std::move(key), g_longOrder.begin());
    // Evicts the least recently used entries until at most kRememberedLongPaths remain.
    while (g_longOrder.size() > kRememberedLongPaths) {
        g_longPaths.erase(g_longOrder.back().first);
        g_longOrder.pop_back();
    }
}

}  // namespace

HRESULT ParseFolderPath(std::wstring_view path, UniqueIdList& out) {
    std::wstring text(path);
    while (text.size() > 3 && text.back() == L'\\') text.pop_back();
    if (text.size() == 2 && text[1] == L':') text += L'\\';
    if (text.empty()) return E_INVALIDARG;
    const bool unc = text.starts_with(L"\\\\");
    if (!unc) {
        DWORD attributes = GetFileAttributesW(LongPath(text).c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES) {
            DWORD error = GetLastError();
            // A zero error is mapped to path-not-found, since HRESULT_FROM_WIN32(0) would read as
            // success.
            return HRESULT_FROM_WIN32(error ? error : ERROR_PATH_NOT_FOUND);
        }
        if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) return HRESULT_FROM_WIN32(ERROR_DIRECTORY);
    }
    PIDLIST_ABSOLUTE id = nullptr;
    HRESULT hr = SHParseDisplayName(text.c_str(), nullptr, &id, 0, nullptr);
    // The fallback is only for non-UNC paths of MAX_PATH-1 characters or more. The simple list is
    // remembered because the shell cannot name it back.
    if (FAILED(hr) && !unc && text.size() >= MAX_PATH - 1) {
        id = SHSimpleIDListFromPath(text.c_str());
        if (id) {
            RememberPath(id, text);
            hr = S_OK;
        }
    }
    if (FAILED(hr)) return hr;
    out.reset(id);
    return S_OK;
}

size_t RememberedLongPaths() {
    std::lock_guard<std::mutex> guard(g_longLock);
    return g_longPaths.size();
}

HRESULT SpecialFolder(int csidl, UniqueIdList& out) {
    if (csidl == kCsidlDesktop) {
        // The Desktop is an empty result with S_OK and no shell call.
        out.reset();
        return S_OK;
    }
    PIDLIST_ABSOLUTE id = nullptr;
    HRESULT hr = SHGetSpecialFolderLocation(nullptr, csidl, &id);
    if (FAILED(hr)) return hr;
    out.reset(id);
    return S_OK;
}

namespace {

std::wstring NameOf(PCIDLIST_ABSOLUTE id, SIGDN kind) {
    PWSTR name = nullptr;
    UniqueIdList desktop;
    PCIDLIST_ABSOLUTE use = id;
    if (IsDesktopId(id)) {
        // SHGetNameFromIDList wants a real (empty) list for the Desktop.
        if (FAILED(SHGetSpecialFolderLocation(nullptr, CSIDL_DESKTOP, desktop.put()))) return {};
        use = desktop.get();
    }
    // Any failure gives an empty string; the shell's string is freed with CoTaskMemFree.
    if (FAILED(SHGetNameFromIDList(use, kind, &name))) return {};
    std::wstring out(name);
    CoTaskMemFree(name);
    return out;
}

}  // namespace

std::wstring PathOf(PCIDLIST_ABSOLUTE id) {
    if (IsDesktopId(id)) return {};
    std::wstring path = RememberedPath(id);
    if (!path.empty()) return path;
    path = NameOf(id, SIGDN_FILESYSPATH);
    // A shell path that is too long to trust falls through to rebuilding from the parent.
    if (!path.empty() && path.size() < MAX_PATH - 1) return path;
    // Beyond MAX_PATH the shell gives no path or a cut one: join the parent's path and the
    // item's own name.
    UniqueIdList parent = ParentOf(id);
    // The recursion ends at a top-level item, whose ParentOf is null, giving an empty path.
    std::wstring above = parent ? PathOf(parent.get()) : std::wstring();
    if (above.empty()) return {};
    ComPtr<IShellFolder> folder;
    PCUITEMID_CHILD child = nullptr;
    if (FAILED(SHBindToParent(id, IID_IShellFolder, folder.put_void(), &child))) return {};
    SFGAOF attributes = SFGAO_FILESYSTEM;
    STRRET name;
    PWSTR text = nullptr;
    if (FAILED(folder->GetAttributesOf(1, &child, &attributes)) ||
        !(attributes & SFGAO_FILESYSTEM) ||
        FAILED(folder->GetDisplayNameOf(child, SHGDN_INFOLDER | SHGDN_FORPARSING, &name)) ||
        FAILED(StrRetToStrW(&name, child, &text)))
        return {};
    std::wstring leaf = text;
    CoTaskMemFree(text);
    // A leaf holding '\' or ':' is not a plain name, so no path is made from it.
    if (leaf.empty() || leaf.find_first_of(L"\\:") != std::wstring::npos) return {};
    return JoinPath(above, leaf);
}

std::wstring DisplayNameOf(PCIDLIST_ABSOLUTE id) {
    std::wstring name = NameOf(id, SIGDN_NORMALDISPLAY);
    if (!name.empty()) return name;
    const std::wstring path = PathOf(id);
    // With no backslash, npos + 1 is 0, so the whole path is returned; an empty path gives an
    // empty name.
    return path.substr(path.find_last_of(L'\\') + 1);
}

std::wstring ParsingNameOf(PCIDLIST_ABSOLUTE id) {
    return NameOf(id, SIGDN_DESKTOPABSOLUTEPARSING);
}

int CsidlOf(PCIDLIST_ABSOLUTE id) {
    if (IsDesktopId(id)) return kCsidlDesktop;
    for (int csidl : {kCsidlMyComputer, kCsidlNetwork}) {
        UniqueIdList special;
        if (SUCCEEDED(SpecialFolder(csidl, special)) && special && ILIsEqual(special.get(), id))
            return csidl;
    }
    // Any folder other than the Desktop, My Computer or Network gives -1.
    return -1;
}

UniqueIdList ParentOf(PCIDLIST_ABSOLUTE id) {
    if (IsDesktopId(id)) return UniqueIdList();
    UniqueIdList parent(ILCloneFull(id));
    // Null is returned both for the Desktop and when the parent would be the Desktop.
    if (!parent || !ILRemoveLastID(reinterpret_cast<PUIDLIST_RELATIVE>(parent.get())) ||
        IsDesktopId(parent.get()))
        return UniqueIdList();
    return parent;
}

HIMAGELIST SystemImageList(bool small) {
    SHFILEINFOW info{};
    const UINT size = small ? SHGFI_SMALLICON : SHGFI_LARGEICON;
    // SHGFI_USEFILEATTRIBUTES with a made-up file name reads no disk and returns the shared system
    // image list.
    return reinterpret_cast<HIMAGELIST>(
        SHGetFileInfoW(L"x", FILE_ATTRIBUTE_NORMAL, &info, sizeof info,
                       SHGFI_USEFILEATTRIBUTES | SHGFI_SYSICONINDEX | size));
}

}  // namespace sh

ShFolder::ShFolder(const ShFolder& other) : id_(sh::Clone(other.IdList())) {}

ShFolder& ShFolder::operator=(const ShFolder& other) {
    if (this != &other) id_ = sh::Clone(other.IdList());
    return *this;
}

std::wstring ShFolder::PathName() const { return sh::PathOf(IdList()); }

HRESULT ShFolder::Change(UniqueIdList target) {
    // With an owner, FolderChanging decides, and id_ is not set here.
    if (owner_) return owner_->FolderChanging(*this, target.get());
    id_ = std::move(target);
    return S_OK;
}

HRESULT ShFolder::SetPathName(std::wstring_view path) {
    UniqueIdList target;
    HRESULT hr = sh::ParseFolderPath(path, target);
    return FAILED(hr) ? hr : Change(std::move(target));
}

HRESULT ShFolder::SetIdList(PCIDLIST_ABSOLUTE id) { return Change(sh::Clone(id)); }

int ShFolder::CSIDL() const { return sh::CsidlOf(IdList()); }

HRESULT ShFolder::SetCSIDL(int csidl) {
    UniqueIdList target;
    HRESULT hr = sh::SpecialFolder(csidl, target);
    return FAILED(hr) ? hr : Change(std::move(target));
}

HRESULT ShFolder::Clear() { return Change(UniqueIdList()); }

std::wstring ShFolder::DisplayName() const { return sh::DisplayNameOf(IdList()); }

std::wstring ShFolder::ShellName() const { return sh::ParsingNameOf(IdList()); }

void ShFolder::Assign(PCIDLIST_ABSOLUTE id) { id_ = sh::Clone(id); }

}  // namespace zandor
