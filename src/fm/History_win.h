#pragma once
// The folder history as the menus show it.
#include <string>

namespace zandor {

class fFM;

// Records `folder` in the history of the settings object; the menus show it from there.
void RecordFolderHistory(const std::wstring& folder);

// Goes to a folder of the context menu's history in `fm`, errors ignored: a network folder
// under a drive root first resets the root to the Desktop.
void GoToContextFolder(fFM& fm, const std::wstring& folder);

}  // namespace zandor
