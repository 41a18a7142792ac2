#pragma once
// The main menu, the file-manager menu and the tab menu as data, in the order their items
// are added. The menu builder turns these rows into popup-menu items.
#include <span>
#include <string>

namespace zandor {

enum MenuItemFlags : unsigned {
    kMenuDisabled = 1,
    kMenuSubmenu = 2,  // the rows that follow with depth + 1 belong to it
};

struct MenuRow {
    int depth;  // 0 = top-level menu, 1 = its item, 2 = item of a submenu
    const wchar_t* caption;
    const wchar_t* shortcut;  // added after a tab; nullptr for none
    const wchar_t* key;
    int icon;  // index into the 16x16 strip; -1 none
    unsigned flags;
};

std::span<const MenuRow> MainMenuRows();
std::span<const MenuRow> FileManagerMenuRows();
std::span<const MenuRow> TabMenuRows();

// Caption with its shortcut after a tab character.
std::wstring CaptionWithShortcut(const MenuRow& row);

}  // namespace zandor
