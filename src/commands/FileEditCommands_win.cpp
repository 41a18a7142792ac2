// The File and Edit groups of the main menu.
#include "commands/CommandHelpers_win.h"
#include "commands/Dispatch_win.h"
#include "commands/FileCommands_win.h"
#include "commands/MenuRules.h"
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

void AddDelayChoice(ICommandFrame& frame, const CommandRequest& r) {
    frame.ChooseMenuOption(L"mnuFCFHADi(" + Number(r.number) + L")");
    if (auto ms = HistoryAddDelayMs(r.number)) App().Values.HistoryAddDelay = *ms;
    Store().WriteInt(L"lFHAD", r.number);
}

void HistoryEntry(ICommandFrame& frame, const CommandRequest& r) {
    if (r.number < 1 || r.number > 9) return;
    std::wstring path = App().Values.HistoryPaths[r.number], message;
    if (path.empty()) return;
    if (frame.ShShell(path, message)) {
        frame.Beep();
        frame.ShowStatus(message);
    }
}

void PropertiesOfTypes(ICommandFrame& frame, const CommandRequest&) {
    DispatchMainMenuKey(frame, L"mnuEST");
    ShowProperties(frame);
}

// Cut and Copy act on the selection, Paste on the shown folder.
void SelectionVerb(ICommandFrame& frame, const CommandRequest& r) {
    fFM* fm = ActiveFM(frame);
    if (!fm) return;
    if (r.family == L"mnuECut")
        fm->ShL().DoCommandForAllSelected(L"cut");
    else if (r.family == L"mnuECpy")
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
        SendMessageW(viewer, EM_SETSEL, 0, static_cast<LPARAM>(GetWindowTextLengthW(viewer)));
        return;
    }
    SelectAll(fm->ShL());
}

void SelectionCommand(ICommandFrame& frame, const CommandRequest& r) {
    fFM* fm = ActiveFM(frame);
    if (!fm) return;
    if (r.family == L"mnuEST")
        SelectAllType(fm->ShL());
    else if (r.family == L"mnuEUT")
        UnSelectAllType(fm->ShL());
    else
        InvertSelection(fm->ShL());
}

}  // namespace

void AddFileRoutes(Router& main) {
    using R = const CommandRequest&;
    main.Add(L"mnuFND", NewFolder);
    main.Add(L"mnuFNF", [](ICommandFrame& f, R) { NewTextFile(f); });
    main.Add(L"mnuFR", [](ICommandFrame& f, R) { RenameSelected(f); });
    main.Add(L"mnuFOW", [](ICommandFrame& f, R) { OpenWithSelected(f); });
    main.Add(L"mnuFF", Find);
    main.Add(L"mnuFP", [](ICommandFrame& f, R) { ShowProperties(f); });
    main.Add(L"mnuFPT", PropertiesOfTypes);
    main.Add(L"mnuFExit", Exit);
    main.Add(L"mnuFMRU", HistoryEntry);
    main.Add(L"mnuFCFHADi", AddDelayChoice);
}

void AddEditRoutes(Router& main) {
    main.Add(L"mnuEEdit", [](ICommandFrame& f, const CommandRequest&) {
        if (ActiveFM(f)) EditSelected(f);
    });
    for (const wchar_t* family : {L"mnuECut", L"mnuECpy", L"mnuEPst"})
        main.Add(family, SelectionVerb);
    main.Add(L"mnuESA", SelectAllCommand);
    for (const wchar_t* family : {L"mnuEST", L"mnuEUT", L"mnuEIS"})
        main.Add(family, SelectionCommand);
}

}  // namespace zandor
