#include "fm/FolderHistory.h"

#include <algorithm>

#include "base/TextUtil.h"

namespace zandor {

bool AddFolderToHistory(std::vector<std::wstring>& history, const std::wstring& folder) {
    auto held = std::find_if(history.begin(), history.end(), [&](const std::wstring& entry) {
        return EqualsNoCase(entry, folder);
    });
    if (held != history.end()) {
        history.erase(held);
    } else if (history.size() >= kHistoryLimit) {
        history.erase(history.begin(), history.begin() + (history.size() - kHistoryLimit + 1));
    }
    history.push_back(folder);
    return true;
}

std::wstring RecordedHistoryCaption(const std::wstring& folder) {
    constexpr size_t kShown = 20;
    return folder.size() > kShown ? L".." + folder.substr(folder.size() - kShown) : folder;
}

std::vector<std::wstring> StoredHistory(const std::vector<std::wstring>& history) {
    std::vector<std::wstring> stored(kHistoryLimit);
    for (size_t i = 0; i < kHistoryLimit && i < history.size(); ++i) stored[i] = history[i];
    return stored;
}

bool HistoryNeedsRootReset(const std::wstring& rootPath, const std::wstring& folder) {
    return rootPath.find(L':') != std::wstring::npos && folder.rfind(L"\\\\", 0) == 0;
}

}  // namespace zandor
