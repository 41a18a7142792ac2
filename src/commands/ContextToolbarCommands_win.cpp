// The file-list menu and the toolbar buttons.
#include "commands/CommandHelpers_win.h"
#include "commands/Dispatch_win.h"
#include "commands/FileCommands_win.h"
#include "fm/History_win.h"
#include "shell/ShList_win.h"
#include "slots/Arrangement_win.h"

namespace zandor {

namespace {

void FolderVerb(ICommandFrame& frame, const wchar_t* verb) {
    if (fFM* fm = ActiveFM(frame)) fm->ShL().DoCommandForFolder(verb);
}

void Up(ICommandFrame& frame, const CommandRequest&) {
    if (fFM* fm = ActiveFM(frame)) fm->ShL().GoUp(1);
}

void AddressButton(ICommandFrame& frame, const CommandRequest&) { frame.ToggleAddressBarLocked(); }

// The folders as the menu showed them when it opened.
void ContextHistory(ICommandFrame& frame, const CommandRequest& r) {
    fFM* fm = ActiveFM(frame);
    const std::wstring folder = frame.ContextHistoryFolder(r.number);
    if (fm && !folder.empty()) GoToContextFolder(*fm, folder);
}

void ContextCurrentFolder(ICommandFrame& frame, const CommandRequest&) {
    fFM* fm = ActiveFM(frame);
    if (fm && !App().LastFolder.empty()) GoToContextFolder(*fm, App().LastFolder);
}

void Pie(ICommandFrame& frame, const CommandRequest&) {
    MessageBoxW(frame.Hwnd(), L"Pie Chart and \"Folder sizes read\" coming soon..", L"Zandor",
                MB_OK);
}

// The toolbar's list and details act on the active list only.
void ListStyle(ICommandFrame& frame, const CommandRequest& r) {
    if (fFM* fm = ActiveFM(frame)) fm->ShL().SetViewStyle(r.number);
}

}  // namespace

void AddFileManagerMenuRoutes(Router& menu) {
    using R = const CommandRequest&;
    menu.Add(Command::Paste, [](ICommandFrame& f, R) { FolderVerb(f, L"Paste"); });
    menu.Add(Command::FolderProperties, [](ICommandFrame& f, R) { FolderVerb(f, L"Properties"); });
    menu.Add(Command::CurrentFolder, ContextCurrentFolder);
    menu.Add(Command::HistoryEntry, ContextHistory);
}

void AddTabMenuRoutes(Router& tabMenu) {
    tabMenu.Add(Command::SwapToFirst,
                [](ICommandFrame&, const CommandRequest&) { SwapActiveToFirstPosition(); });
}

// The toolbar's viewer tiling buttons toggle whether a file manager is open or not.
void AddToolbarRoutes(Router& toolbar) {
    using R = const CommandRequest&;
    toolbar.Add(Command::UpOneLevel, Up);
    toolbar.Add(Command::AddressBar, AddressButton);
    toolbar.Add(Command::PieChart, Pie);
    toolbar.Add(Command::ListStyle, ListStyle);
    toolbar.Add(Command::ViewerBeside, [](ICommandFrame&, R) { ToggleViewerBeside(); });
}

}  // namespace zandor
