// The file-list menu and the toolbar buttons.
#include "commands/CommandHelpers_win.h"
#include "commands/Dispatch_win.h"
#include "commands/FileCommands_win.h"
#include "fm/History_win.h"
#include "shell/ShList_win.h"
#include "slots/Arrangement_win.h"

namespace zandor {

namespace {

void RunMain(ICommandFrame& frame, const wchar_t* key) { DispatchMainMenuKey(frame, key); }

void FolderVerb(ICommandFrame& frame, const wchar_t* verb) {
    if (fFM* fm = ActiveFM(frame)) fm->ShL().DoCommandForFolder(verb);
}

void Up(ICommandFrame& frame, const CommandRequest&) {
    if (fFM* fm = ActiveFM(frame)) fm->ShL().GoUp(1);
}

void AddressButton(ICommandFrame& frame, const CommandRequest&) { frame.ToggleAddressBarLocked(); }

void ContextHistory(ICommandFrame& frame, const CommandRequest& r) {
    fFM* fm = ActiveFM(frame);
    if (!fm || r.number < 1 || r.number > 9) return;
    const std::wstring folder = App().ContextHistoryPaths[r.number];
    if (!folder.empty()) GoToContextFolder(*fm, folder);
}

void ContextCurrentFolder(ICommandFrame& frame, const CommandRequest&) {
    fFM* fm = ActiveFM(frame);
    if (fm && !App().LastFolder.empty()) GoToContextFolder(*fm, App().LastFolder);
}

void Pie(ICommandFrame& frame, const CommandRequest&) {
    MessageBoxW(frame.Hwnd(), L"Pie Chart and \"Folder sizes read\" coming soon..", L"Zandor",
                MB_OK);
}

void ListStyle(ICommandFrame& frame, const CommandRequest& r) {
    if (fFM* fm = ActiveFM(frame)) fm->ShL().SetViewStyle(r.family == L"VDETAILS" ? 3 : 2);
}

}  // namespace

void AddFileManagerMenuRoutes(Router& menu) {
    menu.Add(L"mnuSHRCPst",
             [](ICommandFrame& f, const CommandRequest&) { FolderVerb(f, L"Paste"); });
    menu.Add(L"mnuSHRCP",
             [](ICommandFrame& f, const CommandRequest&) { FolderVerb(f, L"Properties"); });
    menu.Add(L"mnuCSA", [](ICommandFrame& f, const CommandRequest&) { RunMain(f, L"mnuESA"); });
    menu.Add(L"mnuCND", [](ICommandFrame& f, const CommandRequest&) { RunMain(f, L"mnuFND"); });
    menu.Add(L"mnuCNF", [](ICommandFrame& f, const CommandRequest&) { RunMain(f, L"mnuFNF"); });
    menu.Add(L"mnuSHRCFHcur", ContextCurrentFolder);
    menu.Add(L"mnuSHRDHMRU", ContextHistory);
    menu.Add(L"mnuCF", [](ICommandFrame& f, const CommandRequest&) { RunMain(f, L"mnuFF"); });
    menu.Add(L"mnuCV", [](ICommandFrame& f, const CommandRequest&) { RunMain(f, L"mnuVFV"); });
    menu.Add(L"mnuCFlt", [](ICommandFrame& f, const CommandRequest&) { RunMain(f, L"mnuFFlt"); });
    menu.Add(L"mnuCC", [](ICommandFrame&, const CommandRequest&) { CloseActiveFileManager(); });
}

void AddToolbarRoutes(Router& toolbar) {
    using R = const CommandRequest&;
    toolbar.Add(L"UPONELVL", Up);
    toolbar.Add(L"NEW", [](ICommandFrame&, R) { CreateFileManager(); });
    toolbar.Add(L"CLOSE", [](ICommandFrame&, R) { CloseActiveFileManager(); });
    toolbar.Add(L"TREE", [](ICommandFrame&, R) { HideOrShowTrees(L"mnuWHTV"); });
    toolbar.Add(L"VIEW", [](ICommandFrame& f, R) { RunMain(f, L"mnuVFV"); });
    toolbar.Add(L"ADDRESS", AddressButton);
    toolbar.Add(L"PIE", Pie);
    toolbar.Add(L"FIND", [](ICommandFrame& f, R) { RunMain(f, L"mnuFF"); });
    toolbar.Add(L"PROPRTIES", [](ICommandFrame& f, R) { ShowProperties(f); });
    toolbar.Add(L"VDETAILS", ListStyle);
    toolbar.Add(L"VLIST", ListStyle);
    toolbar.Add(L"VIEWTV", [](ICommandFrame&, R) { ToggleViewerBeside(L"mnuVTV"); });
    toolbar.Add(L"VIEWTH", [](ICommandFrame&, R) { ToggleViewerBeside(L"mnuVTV"); });
    toolbar.Add(L"MAX", [](ICommandFrame&, R) { MaximiseChildren(L"mnuWMax"); });
    toolbar.Add(L"RESTORE", [](ICommandFrame&, R) { RestoreChildren(L"mnuWRst"); });
    toolbar.Add(L"TH", [](ICommandFrame&, R) { TileHorizontal(L"mnuWTH"); });
    toolbar.Add(L"TV", [](ICommandFrame&, R) { TileVertical(L"mnuWTV"); });
    toolbar.Add(L"MAPNWDRV", [](ICommandFrame& f, R) { RunMain(f, L"mnuFNW(0)"); });
}

}  // namespace zandor
