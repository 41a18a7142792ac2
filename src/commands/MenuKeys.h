#pragma once
// The shortcut texts of the menu captions as keys.
#include <optional>
#include <string>

namespace zandor {

struct Shortcut {
    bool ctrl = false;
    unsigned virtualKey = 0;  // Windows virtual-key code: 'A'..'Z' or 0x70 + n - 1 for Fn
};

// "F6", "Ctrl+E"; nothing for texts that are not shortcuts.
std::optional<Shortcut> ParseShortcut(const std::wstring& text);

}  // namespace zandor
