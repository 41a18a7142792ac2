#pragma once
// The command toolbar's buttons in order.
#include <span>

namespace zandor {

struct ToolbarButtonRow {
    const wchar_t* key;  // nullptr for a separator
    int style;           // 0 button, 1 separator, 2 check, 6 check of a group
    int image;           // index into the 24x24 strip; -1 for a separator
    const wchar_t* tooltip;
};

std::span<const ToolbarButtonRow> ToolbarRows();

// The Window or View menu item whose index a toolbar button passes to its routine.
const wchar_t* MenuKeyOfButton(const wchar_t* buttonKey);

}  // namespace zandor
