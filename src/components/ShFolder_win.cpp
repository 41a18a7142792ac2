/*
 * Handles shell item lists for folders, with the Desktop always shown as an empty list (null). The
 * sh functions turn paths into item lists, read names back, compare items by list and by path, and
 * climb to parents. ShFolder owns one item list. Every change goes through Change: when the folder
 * has an owner, the owner decides what happens to the new folder, and only Assign sets the list
 * directly.
 */
#include "components/ShFolder_win.h"

#include <shlobj.h>
#include <shlwapi.h>

namespace zandor {

namespace sh {

UniqueIdList Clone(PCIDLIST_ABSOLUTE id) {
    // The Desktop is kept as a null list, so cloning it gives an empty holder rather than a copy
    // of an empty list.
    if (IsDesktopId(id)) return UniqueIdList();
    return UniqueIdList(ILCloneFull(id));
}

// Both a null pointer and a list whose first id has size 0 are the Desktop, and every function
// here accepts both.
bool IsDesktopId(PCIDLIST_ABSOLUTE id) { return id == nullptr || id->mkid.cb == 0; }

bool SameItem(PCIDLIST_ABSOLUTE a, PCIDLIST_ABSOLUTE b) {
    // The Desktop matches only the Desktop. Other pairs first compare as lists, then by
    // file-system path ignoring case, since two different lists can name the same folder.
    if (IsDesktopId(a) || IsDesktopId(b)) return IsDesktopId(a) && IsDesktopId(b);
    if (ILIsEqual(a, b)) return true;
    std::wstring pa = PathOf(a);
    // An empty path is never a match, so two virtual items with different lists stay different.
    return !pa.empty() && lstrcmpiW(pa.c_str(), PathOf(b).c_str()) == 0;
}

bool IsWithin(PCIDLIST_ABSOLUTE parent, PCIDLIST_ABSOLUTE child) {
    // Everything is within the Desktop, and the Desktop is within nothing else.
    if (IsDesktopId(parent)) return true;
    if (IsDesktopId(child)) return false;
    if (ILIsEqual(parent, child) || ILIsParent(parent, child, FALSE)) return true;
    // The same folder can be reached by two item lists; compare paths as well.
    std::wstring pp = PathOf(parent), pc = PathOf(child);
    if (pp.empty() || pc.empty()) return false;
    // The trailing backslash keeps "C:\foo" from counting as a parent of "C:\foobar": "C:\foo\" is
    // not a prefix of "C:\foobar\".
    if (pp.back() != L'\\') pp += L'\\';
    if (pc.back() != L'\\') pc += L'\\';
    // The final TRUE makes this an ordinal comparison that ignores case, over the parent's length
    // only.
    return pc.size() >= pp.size() && CompareStringOrdinal(pc.c_str(), static_cast<int>(pp.size()),
                                                          pp.c_str(), static_cast<int>(pp.size()),
                                                          TRUE) == CSTR_EQUAL;
}

std::wstring LongPath(std::wstring_view path) {
    // Paths shorter than MAX_PATH - 12 (248) and paths already prefixed are used unchanged; longer
    // ones get the long-path prefix.
    if (path.size() < MAX_PATH - 12 || path.starts_with(L"\\\\?\\")) return std::wstring(path);
    // A network path loses its two leading backslashes: "\\server\share" becomes
    // "\\?\UNC\server\share".
    if (path.starts_with(L"\\\\")) return L"\\\\?\\UNC\\" + std::wstring(path.substr(2));
    return L"\\\\?\\" + std::wstring(path);
}

// Is true only when the attributes can be read and show a directory; a missing path and a file
// both give false.
bool FolderExists(std::wstring_view path) {
    DWORD attributes = GetFileAttributesW(LongPath(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Turns a folder path into an item list. Trailing backslashes go, but a drive root keeps its one:
// "C:\\\" becomes "C:\", and "C:" becomes "C:\". A file gives ERROR_DIRECTORY, and out changes
// only on success.
HRESULT ParseFolderPath(std::wstring_view path, UniqueIdList& out) {
    std::wstring text(path);
    while (text.size() > 3 && text.back() == L'\\') text.pop_back();
    if (text.size() == 2 && text[1] == L':') text += L'\\';
    if (text.empty()) return E_INVALIDARG;
    const bool unc = text.starts_with(L"\\\\");
    // Network paths skip the attribute check and are left for the shell to parse.
    if (!unc) {
        DWORD attributes = GetFileAttributesW(LongPath(text).c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES) {
            DWORD error = GetLastError();
            // GetLastError can be 0 here, and then the failure is reported as path-not-found
            // rather than as success.
            return HRESULT_FROM_WIN32(error ? error : ERROR_PATH_NOT_FOUND);
        }
        if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) return HRESULT_FROM_WIN32(ERROR_DIRECTORY);
    }
    PIDLIST_ABSOLUTE id = nullptr;
    HRESULT hr = SHParseDisplayName(text.c_str(), nullptr, &id, 0, nullptr);
    // The fallback is not used for network paths, so a failing network path returns the parser's
    // own error.
    if (FAILED(hr) && !unc) {
        // Paths beyond MAX_PATH: a simple item list needs no access to the disk.
        id = SHSimpleIDListFromPath(text.c_str());
        // A simple list that cannot be made keeps the parser's error.
        hr = id ? S_OK : hr;
    }
    if (FAILED(hr)) return hr;
    out.reset(id);
    return S_OK;
}

HRESULT SpecialFolder(int csidl, UniqueIdList& out) {
    // The Desktop succeeds with an empty holder, to match the null form that IsDesktopId expects.
    if (csidl == kCsidlDesktop) {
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
        if (FAILED(SHGetSpecialFolderLocation(nullptr, CSIDL_DESKTOP, desktop.put())))
            return {};
        use = desktop.get();
    }
    if (FAILED(SHGetNameFromIDList(use, kind, &name))) return {};
    std::wstring out(name);
    // The shell allocated the name, so it is freed here once it has been copied.
    CoTaskMemFree(name);
    return out;
}

}  // namespace

std::wstring PathOf(PCIDLIST_ABSOLUTE id) {
    // The Desktop gives an empty path, and so does any item without a file-system path, because
    // SHGetNameFromIDList then fails.
    if (IsDesktopId(id)) return {};
    return NameOf(id, SIGDN_FILESYSPATH);
}

std::wstring DisplayNameOf(PCIDLIST_ABSOLUTE id) { return NameOf(id, SIGDN_NORMALDISPLAY); }

std::wstring ParsingNameOf(PCIDLIST_ABSOLUTE id) {
    return NameOf(id, SIGDN_DESKTOPABSOLUTEPARSING);
}

// Only the Desktop, My Computer and Network are recognised; any other folder gives -1, even a
// special one.
int CsidlOf(PCIDLIST_ABSOLUTE id) {
    if (IsDesktopId(id)) return kCsidlDesktop;
    for (int csidl : {kCsidlMyComputer, kCsidlNetwork}) {
        UniqueIdList special;
        // Each special list is made and freed on every call, so this costs two shell lookups for a
        // folder that matches neither.
        if (SUCCEEDED(SpecialFolder(csidl, special)) && special && ILIsEqual(special.get(), id))
            return csidl;
    }
    return -1;
}

// Removes the last id of a copy. When the list cannot be copied or trimmed, or its parent is the
// Desktop, the result is the empty Desktop holder.
UniqueIdList ParentOf(PCIDLIST_ABSOLUTE id) {
    if (IsDesktopId(id)) return UniqueIdList();
    UniqueIdList parent(ILCloneFull(id));
    if (!parent || !ILRemoveLastID(reinterpret_cast<PUIDLIST_RELATIVE>(parent.get())) ||
        IsDesktopId(parent.get()))
        return UniqueIdList();
    return parent;
}

HIMAGELIST SystemImageList(bool small) {
    SHFILEINFOW info{};
    const UINT size = small ? SHGFI_SMALLICON : SHGFI_LARGEICON;
    // USEFILEATTRIBUTES with the dummy name "x" makes the shell return its system image list
    // without touching the disk. The list is the shell's, not a new one.
    return reinterpret_cast<HIMAGELIST>(SHGetFileInfoW(
        L"x", FILE_ATTRIBUTE_NORMAL, &info, sizeof info,
        SHGFI_USEFILEATTRIBUTES | SHGFI_SYSICONINDEX | size));
}

}  // namespace sh

// Copying clones the list, and the Desktop's null stays null. The owner is not copied.
ShFolder::ShFolder(const ShFolder& other) : id_(sh::Clone(other.IdList())) {}

ShFolder& ShFolder::operator=(const ShFolder& other) {
    if (this != &other) id_ = sh::Clone(other.IdList());
    return *this;
}

std::wstring ShFolder::PathName() const { return sh::PathOf(IdList()); }

// With an owner, the owner's FolderChanging decides, and id_ is not set here; the owner is
// expected to call Assign. Without an owner, the list is taken as given.
HRESULT ShFolder::Change(UniqueIdList target) {
    if (owner_) return owner_->FolderChanging(*this, target.get());
    id_ = std::move(target);
    return S_OK;
}

HRESULT ShFolder::SetPathName(std::wstring_view path) {
    UniqueIdList target;
    HRESULT hr = sh::ParseFolderPath(path, target);
    // A parse failure returns before Change, so a bad path leaves the folder as it was.
    return FAILED(hr) ? hr : Change(std::move(target));
}

HRESULT ShFolder::SetIdList(PCIDLIST_ABSOLUTE id) { return Change(sh::Clone(id)); }

int ShFolder::CSIDL() const { return sh::CsidlOf(IdList()); }

HRESULT ShFolder::SetCSIDL(int csidl) {
    UniqueIdList target;
    HRESULT hr = sh::SpecialFolder(csidl, target);
    return FAILED(hr) ? hr : Change(std::move(target));
}

// Clearing goes to the Desktop, through the owner like any other change.
HRESULT ShFolder::Clear() { return Change(UniqueIdList()); }

std::wstring ShFolder::DisplayName() const { return sh::DisplayNameOf(IdList()); }

std::wstring ShFolder::ShellName() const { return sh::ParsingNameOf(IdList()); }

// Sets the list without going through Change, so the owner hears nothing; this is how the owner
// records a folder it has already accepted.
void ShFolder::Assign(PCIDLIST_ABSOLUTE id) { id_ = sh::Clone(id); }

}  // namespace zandor
