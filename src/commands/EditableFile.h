#pragma once
// Which selected items the Edit command hands to the editor.
#include <optional>
#include <string>

namespace zandor {

// What a directory search for one name found: the entry's own name and its attributes (the
// Windows attribute bits).
struct FoundEntry {
    std::wstring name;
    unsigned long attributes = 0;
};

// The item counts as a file of its folder when its folder is a path and a search for the
// folder's entry of the item's name, seeing plain and read-only files only, finds an entry of
// that name (letters ignored): folders, hidden and system files and items whose shown name is no
// file name are passed over.
bool IsEditableFile(const std::wstring& folder, const std::wstring& itemName,
                    const std::optional<FoundEntry>& found);

}  // namespace zandor
