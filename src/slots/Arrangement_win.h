#pragma once
// The frame's file managers: creation, closing, the arrangements and options of the Window
// menu, the tab strip's gestures and the tab menu. Works on App() and App().Frame.
//
// The frame calls: ArrangeChildren from its IFrame::ArrangeChildren and its resize;
// WindowMenuCommand from the Window group of its dispatch; TabMenuCommand from the tab menu's
// Click; ConnectTabStrip once after creating the strip; LayoutTabBar from the resize of the
// bar `picts`; CreateFileManager for each initial file manager. Menu items are named by key.
#include <windows.h>

#include <string>

namespace zandor {

class TabStrip;

void ArrangeChildren();
void TileHorizontal(const std::wstring& itemKey);
void TileVertical(const std::wstring& itemKey);
void MaximiseChildren(const std::wstring& itemKey);
void RestoreChildren(const std::wstring& itemKey);
void HideOrShowTrees(const std::wstring& itemKey);
void ToggleViewerBeside(const std::wstring& itemKey);

// A seventh is refused with a beep.
void CreateFileManager();
void CloseActiveFileManager();
void SwapActiveToFirstPosition();
// "Tile Last x Clicked" = n (2..4); `itemKey` is the option item that gets the mark.
void ChangeTileNumber(int n, const std::wstring& itemKey);

// "mnuWTH", "mnuWTV", "mnuWHTV", "mnuWMax", "mnuWRst", "mnuWNewFM", "mnuWCloseFM".
void WindowMenuCommand(const std::wstring& key);
// "tsRCV", "tsRCSto1", "tsRCC".
void TabMenuCommand(const std::wstring& key);

// Tab strip gestures; ConnectTabStrip wires them to the strip's events.
void ConnectTabStrip(TabStrip& strip);
void OnTabClick();
void OnTabDblClick();
void OnTabMouseDown(int button, int x, int y);
void OnTabMouseUp(int button, int x, int y);

// The strip fills the inner area of `picts`.
void LayoutTabBar(HWND picts);

// The frame's active MDI child and the slot ID of a file-manager window (0 when none).
HWND ActiveChild();
int SlotOfWindow(HWND window);

}  // namespace zandor
