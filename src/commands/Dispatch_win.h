#pragma once
// The routing of menu choices and toolbar buttons to their handlers by command identifier. Each
// group's handlers live in a file of their own and add their routes to the main menu's router;
// the file-list menu, the tab menu and the toolbar route through a copy of it with the handlers
// of their own in place (the toolbar's "VLIST" acts on the active list only, for example).
#include "commands/CommandFrame_win.h"
#include "commands/CommandRouter.h"

namespace zandor {

using Router = CommandRouter<ICommandFrame>;

void DispatchMainMenu(ICommandFrame& frame, const CommandRequest& request);
// The file-list menu and the tab menu act on the active file manager: nothing without one.
void DispatchFileManagerMenu(ICommandFrame& frame, const CommandRequest& request);
void DispatchTabMenu(ICommandFrame& frame, const CommandRequest& request);
void DispatchToolbar(ICommandFrame& frame, const CommandRequest& request);

const Router& MainMenuRouter();
const Router& FileManagerMenuRouter();
const Router& TabMenuRouter();
const Router& ToolbarRouter();

// The routes of each group, added once when the routers are first used.
void AddFileRoutes(Router& main);
void AddEditRoutes(Router& main);
void AddViewRoutes(Router& main);
void AddConfigureRoutes(Router& main);
void AddViewerOptionRoutes(Router& main);
void AddHelpRoutes(Router& main);
void AddWindowRoutes(Router& main);
void AddToolsRoutes(Router& main);
void AddFileToolRoutes(Router& main);
void AddFileManagerMenuRoutes(Router& fileManagerMenu);
void AddTabMenuRoutes(Router& tabMenu);
void AddToolbarRoutes(Router& toolbar);

}  // namespace zandor
