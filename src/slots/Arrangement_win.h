#pragma once
// The frame's file managers: creation, closing, the arrangements and options of the Window
// menu and the tab strip's gestures. Works on App() and App().Frame.
//
// The frame calls: ArrangeChildren from its IFrame::ArrangeChildren and its resize;
// ConnectTabStrip once after creating the strip; LayoutTabBar from the resize of the bar
// `picts`; CreateFileManager for each initial file manager. The commands call the routines. Each
// arrangement routine inverts its own Window menu item's mark in the settings object.
#include <windows.h>

namespace zandor {

class TabStrip;

void ArrangeChildren();
void TileHorizontal();
void TileVertical();
void MaximiseChildren();
void RestoreChildren();
void HideOrShowTrees();
void ToggleViewerBeside();

// A seventh is refused with a beep.
void CreateFileManager();
void CloseActiveFileManager();
void SwapActiveToFirstPosition();
// "Tile Last x Clicked" = n (2..4).
void ChangeTileNumber(int n);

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
