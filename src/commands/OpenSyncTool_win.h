#pragma once
// The Tools menu's "Syncronize Folders": fSync over the folders of the file managers in display
// positions 1 and 2, their lists' automatic refresh off while it is open.
namespace zandor {

class ICommandFrame;

void OpenSyncTool(ICommandFrame& frame);

}  // namespace zandor
