#pragma once
// The routing of menu choices and toolbar buttons to their handlers. Each group's handlers
// live in a file of their own and add their routes to one router (CommandRouter); the frame
// hands over the key of what was chosen.
#include <string>

#include "commands/CommandFrame_win.h"
#include "commands/CommandRouter.h"

namespace zandor {

using Router = CommandRouter<ICommandFrame>;

// A main-menu Click by the item's key ("mnuFMRU(3)").
void DispatchMainMenuKey(ICommandFrame& frame, const std::wstring& key);
// A Click of the file-list menu by the item's key.
void DispatchFileManagerMenuKey(ICommandFrame& frame, const std::wstring& key);
// A toolbar ButtonClick by the button's key.
void DispatchToolbarKey(ICommandFrame& frame, const std::wstring& key);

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
void AddToolbarRoutes(Router& toolbar);

}  // namespace zandor
