#pragma once
// The routing of menu choices and toolbar buttons to the command groups.
#include <string>

namespace zandor {

class fMDIApp;

// A main-menu Click: key, prefix, family and number, then the group handler.
void DispatchMainMenuClick(fMDIApp& frame, int index);
// A Click of the file-list menu.
void DispatchFileManagerMenuClick(fMDIApp& frame, int index);
// The View group handler, also called by the toolbar and the tab menu.
void ViewCommand(fMDIApp& frame, const std::wstring& family, int number);
void FileCommand(fMDIApp& frame, const std::wstring& family, int number);
void EditCommand(fMDIApp& frame, const std::wstring& family);
// A toolbar ButtonClick by the button's key.
void ToolbarCommand(fMDIApp& frame, const std::wstring& key);

}  // namespace zandor
