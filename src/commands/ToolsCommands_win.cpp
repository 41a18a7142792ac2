// The Tools group of the main menu.
#include "commands/CommandHelpers_win.h"
#include "commands/Dispatch_win.h"
#include "commands/OpenSyncTool_win.h"
#include "shell/ShList_win.h"
#include "tools/NetworkTools_win.h"
#include "tools/fFileDates_win.h"

namespace zandor {

namespace {

// With no active file manager, or one showing a folder without a file-system path, the dates tool
// opens on C:\.
void EditFileDates(ICommandFrame& frame, const CommandRequest&) {
    std::wstring folder;
    if (fFM* fm = ActiveFM(frame)) folder = fm->ShL().Folder().PathName();
    ShowFileDates(frame.Hwnd(), folder.empty() ? L"C:\\" : folder);
}

}  // namespace

// Three of these four commands ignore the frame and the request; the dates command uses the frame
// for its window and the active file manager.
void AddToolsRoutes(Router& main) {
    using R = const CommandRequest&;
    main.Add(Command::SyncFolders, [](ICommandFrame& f, R) { OpenSyncTool(f); });
    main.Add(Command::EditFileDates, EditFileDates);
    main.Add(Command::FormatFloppy, [](ICommandFrame&, R) { FormatFloppy(); });
    main.Add(Command::CopyDisk, [](ICommandFrame&, R) { CopyDisk(); });
}

}  // namespace zandor
