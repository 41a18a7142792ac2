// The File and Edit groups of the main menu.
#include "commands/CommandHelpers_win.h"
#include "commands/Dispatch_win.h"
#include "commands/FileCommands_win.h"
#include "commands/MenuState.h"
#include "fm/Selection_win.h"
#include "shell/ShList_win.h"
#include "shell/ShTree_win.h"
#include "tools/mWinShell_win.h"

namespace zandor {

namespace {

void NewFolder(ICommandFrame& frame, const CommandRequest&) {
    fFM* fm = ActiveFM(frame);
    if (!fm) return;
    if (TreeIsActive(*fm))
        fm->ShT().CreateNewFolder(true);
    else
        fm->ShL().CreateNewFolder(true);
}

void Find(ICommandFrame& frame, const CommandRequest&) {
    fFM* fm = ActiveFM(frame);
    if (!fm) return;
    // Some folders (the Desktop among them) offer no find verb of their own: the shell's
    // search then starts without a folder.
    if (!fm->ShL().DoCommandForFolder(L"FIND"))
        ShellExecuteW(frame.Hwnd(), L"find", nullptr, nullptr, nullptr, SW_SHOWNORMAL);
}

void Exit(ICommandFrame& frame, const CommandRequest&) { frame.Exit(); }

// The open windows read the delay when their timer next starts.
void AddDelayChoice(ICommandFrame&, const CommandRequest& r) {
    // The request's number is the chosen delay row's bracketed number, stored as is; StateOfRow
    // then marks the row whose number equals it.
    Options().AddDelayChoice = r.number;
    OptionsChanged();
}

void HistoryEntry(ICommandFrame& frame, const CommandRequest& r) {
    // Item n counts back from the newest entry: with five folders, item 1 is the last and item 5
    // the first; any n outside 1 to 5 gives an empty path, and nothing is opened.
    std::wstring path = HistoryFolderOfItem(Options().FolderHistory, r.number), message;
    if (path.empty()) return;
    // When ShShell returns true, the frame beeps and shows the text it left in message on the
    // status bar.
    if (frame.ShShell(path, message)) {
        frame.Beep();
        frame.ShowStatus(message);
    }
}

void PropertiesOfTypes(ICommandFrame& frame, const CommandRequest&) {
    // Runs the SelectTypes route first so that Properties acts on the selection it leaves;
    // ShowProperties uses the selection only while the list has the focus, otherwise the folder.
    DispatchMainMenu(frame, {Command::SelectTypes});
    ShowProperties(frame);
}

// Cut and Copy act on the selection, Paste on the shown folder.
void SelectionVerb(ICommandFrame& frame, const CommandRequest& r) {
    fFM* fm = ActiveFM(frame);
    if (!fm) return;
    // Any other command takes the paste branch; AddEditRoutes sends only Cut, Copy and Paste here.
    if (r.command == Command::Cut)
        fm->ShL().DoCommandForAllSelected(L"cut");
    else if (r.command == Command::Copy)
        fm->ShL().DoCommandForAllSelected(L"copy");
    else
        fm->ShL().DoCommandForFolder(L"paste");
}

// The text viewer when the pane shows it.
HWND ShownTextViewer(fFM& fm) {
    IViewerPane* viewer = fm.ViewerIfMade();
    return fm.ViewerVisible() && viewer ? viewer->ShownTextBox() : nullptr;
}

void SelectAllCommand(ICommandFrame& frame, const CommandRequest&) {
    fFM* fm = ActiveFM(frame);
    if (!fm) return;
    if (HWND viewer = ShownTextViewer(*fm)) {
        // EM_SETSEL from 0 to the text length selects the viewer's whole text, and the list's
        // selection is left as it is.
        SendMessageW(viewer, EM_SETSEL, 0, static_cast<LPARAM>(GetWindowTextLengthW(viewer)));
        return;
    }
    SelectAll(fm->ShL());
}

void SelectionCommand(ICommandFrame& frame, const CommandRequest& r) {
    fFM* fm = ActiveFM(frame);
    if (!fm) return;
    // Any other command inverts; only SelectTypes, UnselectTypes and InvertSelection are routed
    // here.
    if (r.command == Command::SelectTypes)
        SelectAllType(fm->ShL());
    else if (r.command == Command::UnselectTypes)
        UnSelectAllType(fm->ShL());
    else
        InvertSelection(fm->ShL());
}

}  // namespace

void AddFileRoutes(Router& main) {
    using R = const CommandRequest&;
    // Handlers that take only the frame are wrapped in lambdas that drop the request.
    main.Add(Command::NewFolder, NewFolder);
    main.Add(Command::NewFile, [](ICommandFrame& f, R) { NewTextFile(f); });
    main.Add(Command::Rename, [](ICommandFrame& f, R) { RenameSelected(f); });
    main.Add(Command::OpenWith, [](ICommandFrame& f, R) { OpenWithSelected(f); });
    main.Add(Command::Find, Find);
    main.Add(Command::Properties, [](ICommandFrame& f, R) { ShowProperties(f); });
    main.Add(Command::PropertiesOfTypes, PropertiesOfTypes);
    main.Add(Command::Exit, Exit);
    main.Add(Command::HistoryEntry, HistoryEntry);
    main.Add(Command::AddDelay, AddDelayChoice);
    // The File menu's current-folder item only shows the folder.
    main.Add(Command::CurrentFolder, [](ICommandFrame&, R) {});
}

void AddEditRoutes(Router& main) {
    main.Add(Command::Edit, [](ICommandFrame& f, const CommandRequest&) {
        if (ActiveFM(f)) EditSelected(f);
    });
    for (Command c : {Command::Cut, Command::Copy, Command::Paste}) main.Add(c, SelectionVerb);
    main.Add(Command::SelectAll, SelectAllCommand);
    for (Command c : {Command::SelectTypes, Command::UnselectTypes, Command::InvertSelection})
        main.Add(c, SelectionCommand);
}

}  // namespace zandor
