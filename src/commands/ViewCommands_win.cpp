// The View and Window groups of the main menu.
#include "commands/CommandHelpers_win.h"
#include "commands/Dispatch_win.h"
#include "shell/ShFolder_win.h"
#include "shell/ShList_win.h"
#include "slots/Arrangement_win.h"

namespace zandor {

namespace {

void ToggleViewerPane(ICommandFrame& frame, const CommandRequest&) {
    if (fFM* fm = ActiveFM(frame)) {
        fm->ToggleViewer();
        Relayout(*fm);
        // A pane that opens shows the selected file at once.
        if (fm->ViewerVisible()) {
            const std::wstring path = fm->SelectedItemPath();
            if (!path.empty()) fm->FVFileView(path);
        }
    }
}

void ViewStyle(ICommandFrame& frame, const CommandRequest& r) {
    if (!ActiveFM(frame)) return;
    ForEachOpenFM([&](fFM& each) { each.ShL().SetViewStyle(r.number); });
}

void ViewerBeside(ICommandFrame& frame, const CommandRequest&) {
    if (ActiveFM(frame)) ToggleViewerBeside(L"mnuVTV");
}

void InitialViewStyle(ICommandFrame& frame, const CommandRequest& r) {
    if (!ActiveFM(frame)) return;
    frame.ChooseMenuOption(L"mnuVCI(" + Number(r.number) + L")");
    App().Values.InitialViewStyle = r.number;
    Store().WriteInt(L"mnuVCI", r.number);
}

void RootHere(ICommandFrame& frame, const CommandRequest&) {
    if (fFM* fm = ActiveFM(frame)) fm->SetROOT(fm->ShL().Folder().PathName());
}

void RootDesktop(ICommandFrame& frame, const CommandRequest&) {
    if (fFM* fm = ActiveFM(frame)) fm->SetROOT(L"\\Desktop");
}

void Refresh(ICommandFrame& frame, const CommandRequest&) {
    if (fFM* fm = ActiveFM(frame)) fm->ShL().Refresh();
}

void WindowGroup(ICommandFrame&, const CommandRequest& r) { WindowMenuCommand(r.family); }

}  // namespace

void AddViewRoutes(Router& main) {
    main.Add(L"mnuVFV", ToggleViewerPane);
    main.Add(L"mnuVI", ViewStyle);
    main.Add(L"mnuVTV", ViewerBeside);
    main.Add(L"mnuVCI", InitialViewStyle);
    main.Add(L"mnuVR", RootHere);
    main.Add(L"mnuVRR", RootDesktop);
    main.Add(L"mnuVRef", Refresh);
}

void AddWindowRoutes(Router& main) { main.AddGroup(CommandGroup::Window, WindowGroup); }

}  // namespace zandor
