#pragma once
// The folder history shared by all file managers: oldest first, each folder once, at most nine.
#include <string>
#include <vector>

namespace zandor {

constexpr size_t kHistoryLimit = 9;

// Records `folder` as the newest entry: a folder already held (in any letter case, as the
// history's keys are) moves to the end in its new spelling; a tenth drops the oldest.
bool AddFolderToHistory(std::vector<std::wstring>& history, const std::wstring& folder);

// A history entry's main-menu caption after a recording: the entry itself up to 20
// characters, else ".." and its last 20.
std::wstring RecordedHistoryCaption(const std::wstring& folder);

// A context-menu history folder in a network location cannot lie below a drive root: the tree's
// root is cleared first.
bool HistoryNeedsRootReset(const std::wstring& rootPath, const std::wstring& folder);

}  // namespace zandor
