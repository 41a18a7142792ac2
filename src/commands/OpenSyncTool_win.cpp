/*
 * Opens the folder-synchronisation tool on the folders of the two file managers whose tabs sit in
 * display positions 1 and 2. It passes the tool the store's read and write callbacks and the list
 * colours, and turns off automatic refresh in both lists while ShowSync runs. After ShowSync
 * returns, each list gets automatic refresh back and reloads once.
 */
#include "commands/OpenSyncTool_win.h"

#include "shell/ShList_win.h"
#include "fm/fFM_win.h"
#include "slots/AppState_win.h"
#include "commands/CommandFrame_win.h"
#include "tools/fSync_win.h"

namespace zandor {

namespace {

// The file manager whose tab is in display position `position`; nullptr when there is none.
fFM* FileManagerAt(int position) {
    // Slot ids run from 1 to FMLimit inclusive; a slot with Order 0 is skipped, whatever its
    // DisplayOrder.
    for (int id = 1; id <= colFM::FMLimit; ++id) {
        const cFM& slot = App().Slots.Item(id);
        if (slot.Order != 0 && slot.DisplayOrder == position) return fFM::OfSlot(id);
    }
    return nullptr;
}

}  // namespace

void OpenSyncTool(ICommandFrame& frame) {
    fFM* left = FileManagerAt(1);
    fFM* right = FileManagerAt(2);
    // Both positions must be filled: with only one file manager there is no second folder to
    // compare against.
    if (!left || !right) {
        MessageBoxW(frame.Hwnd(), L"Open a second file manager to synchronise two folders.",
                    L"Zandor", MB_OK);
        return;
    }
    SyncLaunch launch;
    launch.leftRoot = left->ShL().Folder().PathName();
    launch.rightRoot = right->ShL().Folder().PathName();
    // The paths are compared as exact strings, so the same folder spelt in a different case is not
    // caught here.
    if (launch.leftRoot == launch.rightRoot) {
        MessageBoxW(frame.Hwnd(), L"folders are the same", L"Zandor", MB_OK);
        return;
    }
    // Without a store the two callbacks stay empty, and the tool gets no way to read or keep its
    // settings.
    if (Settings* store = App().Store) {
        // The lambda holds the raw store pointer, so the store must outlive the tool while it is
        // open.
        launch.readSetting = [store](const std::wstring& key) -> std::optional<std::wstring> {
            return store->store().Get(kAppName, kSettingsSection, key);
        };
        launch.writeSetting = [store](const std::wstring& key, const std::wstring& value) {
            store->Write(key, value);
        };
    }
    launch.listFore = App().Options.ListForeColour;
    launch.listBack = App().Options.ListBackColour;

    // The lists would reload on every copied file: their refresh waits until the tool closes.
    left->ShL().SetAutoRefresh(false);
    right->ShL().SetAutoRefresh(false);
    ShowSync(frame.Hwnd(), launch);
    // Each list is turned back on and then refreshed, so anything the tool copied or deleted shows
    // at once rather than at the next change notice.
    for (fFM* fm : {left, right}) {
        fm->ShL().SetAutoRefresh(true);
        fm->ShL().Refresh();
    }
}

}  // namespace zandor
