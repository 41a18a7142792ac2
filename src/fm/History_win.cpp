/*
 * Links the history rules to the application's state. Recording a folder changes the stored
 * options and marks them changed, and going to a history folder moves the tree's selection.
 */
#include "fm/History_win.h"

#include "fm/FolderHistory.h"
#include "fm/fFM_win.h"
#include "shell/ShTree_win.h"
#include "slots/AppState_win.h"

namespace zandor {

void RecordFolderHistory(const std::wstring& folder) {
    AppState& app = App();
    // An empty folder text leaves the history, the flag and the options untouched.
    if (folder.empty() || !AddFolderToHistory(app.Options.FolderHistory, folder)) return;
    app.HistoryRecorded = true;
    OptionsChanged();
}

void GoToContextFolder(fFM& fm, const std::wstring& folder) {
    if (HistoryNeedsRootReset(fm.ShT().BaseFolder().PathName(), folder))
        fm.ShT().BaseFolder().Clear();
    fm.ShT().SelectedFolder().SetPathName(folder);
}

}  // namespace zandor
