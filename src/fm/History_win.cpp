#include "fm/History_win.h"

#include "fm/FolderHistory.h"
#include "fm/fFM_win.h"
#include "shell/ShTree_win.h"
#include "slots/AppState_win.h"

namespace zandor {

void RecordFolderHistory(const std::wstring& folder) {
    FrameValues& v = App().Values;
    if (folder.empty() || !AddFolderToHistory(v.FolderHistory, folder)) return;
    IFrame* frame = App().Frame;
    const size_t count = v.FolderHistory.size();
    for (size_t i = 1; i <= count && i < v.HistoryPaths.size(); ++i) {
        const std::wstring& entry = v.FolderHistory[count - i];
        v.HistoryPaths[i] = entry;
        if (!frame) continue;
        const std::wstring key = L"mnuFMRU(" + std::to_wstring(i) + L")";
        frame->SetMenuCaption(key, RecordedHistoryCaption(entry));
        frame->SetMenuEnabled(key, true);
    }
}

void GoToContextFolder(fFM& fm, const std::wstring& folder) {
    if (HistoryNeedsRootReset(fm.ShT().BaseFolder().PathName(), folder))
        fm.ShT().BaseFolder().Clear();
    fm.ShT().SelectedFolder().SetPathName(folder);
}

}  // namespace zandor
