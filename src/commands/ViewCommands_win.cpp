// The View and Window groups of the main menu.
#include "commands/CommandHelpers_win.h"
#include "commands/Dispatch_win.h"
#include "shell/ShFolder_win.h"
#include "shell/ShList_win.h"
#include "slots/Arrangement_win.h"

namespace zandor {

namespace {

// The layout is redone before the pane is filled, so the viewer has its new size when it shows the
// file.
void ToggleViewerPane(ICommandFrame& frame, const CommandRequest&) {
    if (fFM* fm = ActiveFM(frame)) {
        fm->ToggleViewer();
        Relayout(*fm);
        // A pane that opens shows the selected file at once.
        if (fm->ViewerVisible()) {
            const std::wstring path = fm->SelectedItemPath();
            // An empty path, with nothing selected or a row without a path, leaves the new pane
            // empty.
            if (!path.empty()) fm->FVFileView(path);
        }
    }
}

void ViewStyle(ICommandFrame& frame, const CommandRequest& r) {
    if (!ActiveFM(frame)) return;
    // The request's number is the style index, and it goes to every open file manager, not just
    // the active one.
    ForEachOpenFM([&](fFM& each) { each.ShL().SetViewStyle(r.number); });
}

void ViewerBeside(ICommandFrame& frame, const CommandRequest&) {
    // Like the other view commands here, it does nothing unless a file manager is active.
    if (ActiveFM(frame)) ToggleViewerBeside();
}

// Open file managers keep their style; the next ones take it.
void InitialViewStyle(ICommandFrame& frame, const CommandRequest& r) {
    if (!ActiveFM(frame)) return;
    // Only the stored option changes; OptionsChanged then passes the new value on.
    Options().InitialViewStyle = r.number;
    OptionsChanged();
}

void RootHere(ICommandFrame& frame, const CommandRequest&) {
    // For a folder without a file-system path, PathName is empty and that empty string is what
    // SetROOT receives.
    if (fFM* fm = ActiveFM(frame)) fm->SetROOT(fm->ShL().Folder().PathName());
}

void RootDesktop(ICommandFrame& frame, const CommandRequest&) {
    if (fFM* fm = ActiveFM(frame)) fm->SetROOT(L"\\Desktop");
}

void Refresh(ICommandFrame& frame, const CommandRequest&) {
    if (fFM* fm = ActiveFM(frame)) fm->ShL().Refresh();
}

}  // namespace

// Each command is routed to one named handler. The handlers take the active file manager from the
// frame and do nothing when there is none.
void AddViewRoutes(Router& main) {
    main.Add(Command::ToggleViewer, ToggleViewerPane);
    main.Add(Command::ViewStyle, ViewStyle);
    main.Add(Command::ViewerBeside, ViewerBeside);
    main.Add(Command::InitialView, InitialViewStyle);
    main.Add(Command::SetRoot, RootHere);
    main.Add(Command::ResetRoot, RootDesktop);
    main.Add(Command::Refresh, Refresh);
}

// The window commands need neither the frame nor the request, so each lambda only forwards to a
// free function.
void AddWindowRoutes(Router& main) {
    using R = const CommandRequest&;
    main.Add(Command::TileHorizontal, [](ICommandFrame&, R) { TileHorizontal(); });
    main.Add(Command::TileVertical, [](ICommandFrame&, R) { TileVertical(); });
    main.Add(Command::HideTrees, [](ICommandFrame&, R) { HideOrShowTrees(); });
    main.Add(Command::Maximise, [](ICommandFrame&, R) { MaximiseChildren(); });
    main.Add(Command::Restore, [](ICommandFrame&, R) { RestoreChildren(); });
    main.Add(Command::NewFileManager, [](ICommandFrame&, R) { CreateFileManager(); });
    main.Add(Command::CloseFileManager, [](ICommandFrame&, R) { CloseActiveFileManager(); });
}

}  // namespace zandor
