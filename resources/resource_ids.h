#pragma once
// Resource identifiers shared by the resource scripts and the code.
#define IDI_APP 1
#define IDB_MENU_ICONS 101     // 51 images of 16x16, one strip
#define IDB_TOOLBAR_ICONS 102  // 18 images of 24x24, one strip
