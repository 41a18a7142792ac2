#pragma once
// The file list's dealings with the shell, apart from its window: type names and icons by
// extension, the texts of the size and date columns, opening, renaming and making items, and
// the verbs on the shown folder.
#include <windows.h>
#include <shlobj.h>

#include <string>
#include <string_view>
#include <unordered_map>

#include "base/Handles_win.h"
#include "shell/ListModel.h"

namespace zandor::listshell {

// Type names and icons of the list's entries, asked of the shell once per extension.
class TypeCache {
public:
    std::wstring TypeOf(const ListEntry& e);
    // Files that carry their own icon (programs, shortcuts) are asked for by their path in
    // `folder`; the entry keeps the index.
    int IconOf(ListEntry& e, const std::wstring& folder);

private:
    struct TypeInfo {
        int icon = 0;
        std::wstring type;
    };
    const TypeInfo& ForExtension(const std::wstring& ext, bool folder);
    std::unordered_map<std::wstring, TypeInfo> byExtension_;
};

std::wstring SizeText(const ListEntry& e);
std::wstring TimeText(int64_t ticks);

// Opens an item by its identifier list, else by its path; false when nothing started.
bool OpenItem(HWND owner, PCIDLIST_ABSOLUTE item, const std::wstring& path);

bool CanRename(IShellFolder* folder, PCUITEMID_CHILD child);
// Renames through the shell; paths too long for the shell are renamed through the file
// system (`folderPath` non-empty).
bool Rename(HWND owner, IShellFolder* folder, PCUITEMID_CHILD child, const std::wstring& folderPath,
            const std::wstring& itemPath, const std::wstring& newName);

// Makes "New Folder" (or "New Folder (n)") in `where`; the name made, empty on failure.
std::wstring MakeNewFolder(const std::wstring& where);
// The Desktop's own file-system folder.
std::wstring DesktopPath();

// A verb on the shown folder: "FIND", "Paste"/"paste", "Properties" and the like.
bool FolderVerb(HWND owner, PCIDLIST_ABSOLUTE folder, const std::wstring& path,
                std::wstring_view verb);

}  // namespace zandor::listshell
