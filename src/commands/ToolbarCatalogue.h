#pragma once
// The command toolbar's buttons in order, each with the command it runs.
#include <span>

#include "commands/Commands.h"

namespace zandor {

struct ToolbarButtonRow {
    const wchar_t* key;  // nullptr for a separator
    int style;           // 0 button, 1 separator, 2 check, 6 check of a group
    int image;           // index into the 24x24 strip; -1 for a separator
    const wchar_t* tooltip;
    Command command = Command::None;
    int number = 0;
};

std::span<const ToolbarButtonRow> ToolbarRows();
// The command of the button at `index` (the buttons are added one a row, separators too).
CommandRequest CommandOfButton(int index);

}  // namespace zandor
