#pragma once
// The address bar's rules: how a typed text becomes a path, how that path is taken (a folder
// for the active list, else a document for the shell), and the list of typed paths.
#include <string>
#include <vector>

namespace zandor {

// A typed text made into a path.
struct TypedAddress {
    std::wstring path;
    // Short input (a drive letter, its colon, its root) and bare computer names ("\\server")
    // are folders without a look-up; any other path is looked up.
    bool folderWithoutLookup = false;
};

// Fewer than four characters: a drive ("c" -> "c:\", "c:" -> "c:\", "c:\" kept), anything
// else emptied. Longer: one trailing "\" removed.
TypedAddress NormaliseAddress(const std::wstring& typed);

// What the address navigation needs of the active file manager and of the system.
class IAddressTarget {
public:
    enum class Change { Done, OutsideRoot, Refused };

    virtual ~IAddressTarget() = default;
    virtual bool IsFolder(const std::wstring& path) = 0;
    // The list's shown folder as a path (empty for virtual folders).
    virtual std::wstring ListFolder() = 0;
    // Sets the list's folder; on failure the old folder is to be set back by the caller.
    virtual Change SetListFolder(const std::wstring& path) = 0;
    virtual void RestoreListFolder() = 0;
    // The tree's root as a path.
    virtual std::wstring RootPath() = 0;
    // Opens a document through the shell; "" or the shell's message.
    virtual std::wstring OpenDocument(const std::wstring& path) = 0;
};

// The message for a folder outside the tree's root.
std::wstring RootRefusalMessage(const std::wstring& rootPath);
constexpr const wchar_t* kFolderUnavailable = L"~Folder Unavailable";

// Goes to `path` (normalised in place): true on failure with `message` set. A folder equal to
// the list's own in other letter case takes the list's spelling.
bool ShShell(IAddressTarget& target, std::wstring& path, std::wstring& message);

// The typed-path list, newest first, at most 20 entries.
constexpr size_t kTypedPathLimit = 20;
// Puts `path` first unless it is empty (a short text that named no drive, which stored first
// would hide the whole list at the next start) or the list holds it in any letter case; false
// when nothing changed.
bool AddTypedPath(std::vector<std::wstring>& list, const std::wstring& path);
}  // namespace zandor
