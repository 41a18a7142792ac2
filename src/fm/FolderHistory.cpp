/*
 * Keeps the folder history in a vector, oldest first, capped at kHistoryLimit entries. A folder
 * that SameHistoryFolder matches is moved to the end rather than added a second time. Also derives
 * a short caption for an entry and a test for clearing the tree's root.
 */
#include "fm/FolderHistory.h"

#include <algorithm>

#include "settings/UserSettings.h"

namespace zandor {

bool AddFolderToHistory(std::vector<std::wstring>& history, const std::wstring& folder) {
    auto held = std::find_if(history.begin(), history.end(), [&](const std::wstring& entry) {
        return SameHistoryFolder(entry, folder);
    });
    if (held != history.end()) {
        history.erase(held);
    } else if (history.size() >= kHistoryLimit) {
        // With 9 entries and no match, 9 - 9 + 1 = 1 oldest entry is erased to make room for the
        // new one. A list already over the limit is cut back the same way.
        history.erase(history.begin(), history.begin() + (history.size() - kHistoryLimit + 1));
    }
    history.push_back(folder);
    return true;
}

std::wstring RecordedHistoryCaption(const std::wstring& folder) {
    constexpr size_t kShown = 20;
    // A 25-character path becomes ".." followed by its last 20 characters. A path of exactly 20
    // characters is returned unchanged.
    return folder.size() > kShown ? L".." + folder.substr(folder.size() - kShown) : folder;
}

bool HistoryNeedsRootReset(const std::wstring& rootPath, const std::wstring& folder) {
    return rootPath.find(L':') != std::wstring::npos && folder.rfind(L"\\\\", 0) == 0;
}

}  // namespace zandor
