#pragma once
// The menus built from their rows, and what every item and check button shows (check and option
// marks, captions, enabled states, pressed states) drawn from the settings object and the state
// of the run, in one place. Works on any menu type with the popup-menu operations (the
// component, or its model in tests).
#include <span>
#include <string>

#include "commands/MenuCatalogue.h"
#include "commands/ToolbarCatalogue.h"
#include "settings/UserSettings.h"

namespace zandor {

// What the menus and the toolbar show besides the settings object.
struct MenuInputs {
    const UserSettings& settings;
    std::wstring lastFolder;       // behind the current-folder items
    bool historyRecorded = false;  // a folder was recorded this run: the recording's captions
    bool addressBarOpen = false;
    // The file-list menu's own: the active file manager's viewer is shown; files on the
    // clipboard to paste.
    bool viewerShown = false;
    bool canPaste = true;
};

struct ItemState {
    std::wstring caption;
    bool checked = false;
    bool option = false;
    bool enabled = true;
};

ItemState StateOfRow(const MenuRow& row, const MenuInputs& in);
bool ButtonPressed(const ToolbarButtonRow& row, const MenuInputs& in);
// The folder behind history item n (1 the newest); empty beyond the history.
std::wstring HistoryFolderOfItem(const std::vector<std::wstring>& history, int n);

// Adds one item a row, in the order of the rows.
template <typename Menu>
void BuildMenu(Menu& menu, std::span<const MenuRow> rows) {
    int parents[3] = {0, 0, 0};
    for (const MenuRow& row : rows) {
        const int index = menu.AddItem(CaptionWithShortcut(row), parents[row.depth], row.icon,
                                       false, !(row.flags & kMenuDisabled), row.key);
        if (row.depth < 2) parents[row.depth + 1] = index;
    }
}

// Gives every item of a menu built by BuildMenu what it is to show; items already showing it are
// left alone.
template <typename Menu>
void DrawMenu(Menu& menu, std::span<const MenuRow> rows, const MenuInputs& in) {
    for (size_t i = 0; i < rows.size() && static_cast<int>(i) < menu.Count(); ++i) {
        const int index = static_cast<int>(i) + 1;
        const ItemState s = StateOfRow(rows[i], in);
        if (menu.Caption(index) != s.caption) menu.SetCaption(index, s.caption);
        if (menu.Checked(index) != s.checked) menu.SetChecked(index, s.checked);
        if (menu.OptionMarked(index) != s.option) menu.SetOptionMarked(index, s.option);
        if (menu.Enabled(index) != s.enabled) menu.SetEnabled(index, s.enabled);
    }
}

}  // namespace zandor
