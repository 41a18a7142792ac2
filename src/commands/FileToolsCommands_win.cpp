// The File menu's tools: the file filter, the network tools and sending files by mail.
#include "commands/CommandHelpers_win.h"
#include "commands/Dispatch_win.h"
#include "commands/FileCommands_win.h"
#include "shell/ShList_win.h"
#include "shell/ShTree_win.h"
#include "tools/NetworkTools_win.h"
#include "tools/fFilter_win.h"

namespace zandor {

namespace {

// OpenFilterTool: the filter reaches whichever file manager is active when it is applied.
void OpenFilterTool(ICommandFrame& frame, const CommandRequest&) {
    if (!ActiveFM(frame)) return;
    ICommandFrame* f = &frame;
    ShowFilterTool(
        frame.Hwnd(),
        [f](const std::wstring& filter) {
            if (fFM* fm = ActiveFM(*f)) fm->ShL().SetFileFilter(filter);
        },
        App().Store);
}

void Network(ICommandFrame& frame, const CommandRequest& r) {
    fFM* fm = ActiveFM(frame);
    if (!fm) return;
    NetworkFolder folder;
    folder.listPath = fm->ShL().Folder().PathName();
    if (folder.listPath.empty()) folder.listPath = fm->ShL().Folder().ShellName();
    folder.treeAtNetwork = fm->ShT().SelectedFolder().CSIDL() == kCsidlNetwork;
    folder.goToNetwork = [fm] {
        fm->SetROOT(L"\\Desktop");
        fm->ShT().SelectedFolder().SetCSIDL(kCsidlNetwork);
    };
    NetworkTool(r.number, frame.Hwnd(), folder);
}

void SendMail(ICommandFrame& frame, const CommandRequest&) {
    if (fFM* fm = ActiveFM(frame)) SendSelected(*fm);
}

}  // namespace

void AddFileToolRoutes(Router& main) {
    main.Add(Command::Filter, OpenFilterTool);
    main.Add(Command::Network, Network);
    main.Add(Command::SendMail, SendMail);
}

}  // namespace zandor
