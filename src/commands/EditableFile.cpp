#include "commands/EditableFile.h"

#include "base/TextUtil.h"

namespace zandor {

namespace {
// FILE_ATTRIBUTE_HIDDEN, _SYSTEM, _DIRECTORY and _DEVICE: what such a search does not see.
constexpr unsigned long kUnseenAttributes = 0x2 | 0x4 | 0x10 | 0x40;
}  // namespace

bool IsEditableFile(const std::wstring& folder, const std::wstring& itemName,
                    const std::optional<FoundEntry>& found) {
    if (folder.empty() || itemName.empty() || !found) return false;
    if (found->attributes & kUnseenAttributes) return false;
    return EqualsNoCase(found->name, itemName);
}

}  // namespace zandor
