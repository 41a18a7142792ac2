/*
 * Builds the four command routers lazily, each once, as function-local statics. The main menu
 * router collects every group's routes. The file-list menu, tab menu and toolbar routers are
 * copies of it with their own routes added over it, so a command a source doesn't define still
 * runs the main menu's handler. The menu dispatchers route only while the MDI client has an active
 * child.
 */
#include "commands/Dispatch_win.h"

#include "commands/CommandHelpers_win.h"

namespace zandor {

namespace {

Router BuildMainMenuRouter() {
    Router r;
    AddFileRoutes(r);
    AddEditRoutes(r);
    AddViewRoutes(r);
    AddConfigureRoutes(r);
    AddViewerOptionRoutes(r);
    AddHelpRoutes(r);
    AddWindowRoutes(r);
    AddToolsRoutes(r);
    AddFileToolRoutes(r);
    return r;
}

// The main menu's routes with the source's own added over them.
Router BuildRouterOver(void (*addOwn)(Router&)) {
    // Copying MainMenuRouter builds it first; addOwn then replaces entries for the commands it
    // defines.
    Router r = MainMenuRouter();
    addOwn(r);
    return r;
}

}  // namespace

const Router& MainMenuRouter() {
    static const Router router = BuildMainMenuRouter();
    return router;
}

const Router& FileManagerMenuRouter() {
    static const Router router = BuildRouterOver(AddFileManagerMenuRoutes);
    return router;
}

const Router& TabMenuRouter() {
    static const Router router = BuildRouterOver(AddTabMenuRoutes);
    return router;
}

const Router& ToolbarRouter() {
    static const Router router = BuildRouterOver(AddToolbarRoutes);
    return router;
}

fFM* ActiveFM(const IFrame& frame) {
    // Without an MDI client there is no active child to ask for.
    if (!frame.MdiClient()) return nullptr;
    HWND child = reinterpret_cast<HWND>(SendMessageW(frame.MdiClient(), WM_MDIGETACTIVE, 0, 0));
    return child ? fFM::FromHwnd(child) : nullptr;
}

// SendMessageW is synchronous, so the layout is finished when Relayout returns.
void Relayout(fFM& fm) { SendMessageW(fm.hwnd(), WM_SIZE, SIZE_RESTORED, 0); }

void DispatchMainMenu(ICommandFrame& frame, const CommandRequest& request) {
    MainMenuRouter().Route(frame, request);
}

void DispatchFileManagerMenu(ICommandFrame& frame, const CommandRequest& request) {
    // Without an active file manager, the command is dropped without calling the unrouted report.
    if (ActiveFM(frame)) FileManagerMenuRouter().Route(frame, request);
}

void DispatchTabMenu(ICommandFrame& frame, const CommandRequest& request) {
    if (ActiveFM(frame)) TabMenuRouter().Route(frame, request);
}

void DispatchToolbar(ICommandFrame& frame, const CommandRequest& request) {
    ToolbarRouter().Route(frame, request);
}

}  // namespace zandor
