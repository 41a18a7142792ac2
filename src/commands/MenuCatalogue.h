#pragma once
// The main menu, the file-manager menu and the tab menu as data, in the order their items
// are added: caption, shortcut, key (the name of the row), icon, start state and the command
// that choosing the row runs. The menu builder turns these rows into popup-menu items.
#include <span>
#include <string>

#include "commands/Commands.h"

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
    Command command;  // what choosing it runs
    int number = 0;   // the bracketed number of a family member
};

std::span<const MenuRow> MainMenuRows();
std::span<const MenuRow> FileManagerMenuRows();
std::span<const MenuRow> TabMenuRows();

// Caption with its shortcut after a tab character.
std::wstring CaptionWithShortcut(const MenuRow& row);
// A caption of the program's (the editor's name) with the row's shortcut after it.
std::wstring CaptionWithShortcut(const MenuRow& row, const std::wstring& caption);

// The command of a menu's item: the items are added one a row, in the order of the rows, so
// item n (1, 2, 3...) is row n - 1. Nothing for an index outside the rows.
CommandRequest CommandOfItem(std::span<const MenuRow> rows, int itemIndex);

}  // namespace zandor
