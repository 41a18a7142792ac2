// The File and Edit groups of the main menu.
#include "commands/CommandHelpers_win.h"
#include "commands/Dispatch_win.h"
#include "commands/MenuRules.h"
#include "components/ShList_win.h"
#include "components/ShTree_win.h"

namespace zandor {

namespace {

void NewFolder(ICommandFrame& frame, const CommandRequest&) {
    fFM* fm = ActiveFM(frame);
    if (!fm) return;
    if (GetFocus() == fm->ShT().hwnd())
        fm->ShT().CreateNewFolder(true);
    else
        fm->ShL().CreateNewFolder(true);
}

void Rename(ICommandFrame& frame, const CommandRequest&) {
    if (fFM* fm = ActiveFM(frame))
        if (auto item = fm->ShL().Selected()) item->EditText();
}

void Find(ICommandFrame& frame, const CommandRequest&) {
    if (fFM* fm = ActiveFM(frame)) fm->ShL().DoCommandForFolder(L"FIND");
}

void Exit(ICommandFrame& frame, const CommandRequest&) { frame.Exit(); }

void AddDelayChoice(ICommandFrame& frame, const CommandRequest& r) {
    frame.ChooseMenuOption(L"mnuFCFHADi(" + Number(r.number) + L")");
    if (auto ms = HistoryAddDelayMs(r.number)) App().Values.HistoryAddDelay = *ms;
    Store().WriteInt(L"lFHAD", r.number);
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

}  // namespace

void AddFileRoutes(Router& main) {
    main.Add(L"mnuFND", NewFolder);
    main.Add(L"mnuFR", Rename);
    main.Add(L"mnuFF", Find);
    main.Add(L"mnuFExit", Exit);
    main.Add(L"mnuFCFHADi", AddDelayChoice);
}

void AddEditRoutes(Router& main) {
    for (const wchar_t* family : {L"mnuECut", L"mnuECpy", L"mnuEPst"})
        main.Add(family, SelectionVerb);
}

}  // namespace zandor
