#pragma once
// Menu keys as the dispatcher reads them, and the shortcut texts as keys.
#include <optional>
#include <string>

namespace zandor {

enum class CommandGroup { None, File, Edit, View, Configure, Tools, Window, ViewerOptions, Help };

struct CommandRequest {
    std::wstring prefix;  // first four characters, taken before anything is cut
    std::wstring family;  // the key without its bracketed number
    short number = 0;     // the bracketed number, 0 without one
};

// "mnuFNW(0)" -> prefix "mnuF", family "mnuFNW", number 0.
CommandRequest ParseMenuKey(const std::wstring& key);

CommandGroup GroupOfPrefix(const std::wstring& prefix);

// The number at the start of a text, up to the first character that cannot belong to one
// ("3)" gives 3, "x" gives 0).
long LeadingNumber(const std::wstring& text);

struct Shortcut {
    bool ctrl = false;
    unsigned virtualKey = 0;  // Windows virtual-key code: 'A'..'Z' or 0x70 + n - 1 for Fn
};

// "F6", "Ctrl+E"; nothing for texts that are not shortcuts.
std::optional<Shortcut> ParseShortcut(const std::wstring& text);

}  // namespace zandor
