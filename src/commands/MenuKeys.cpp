/*
 * Turns a shortcut text into a Windows key: an optional "Ctrl+" prefix, then one capital letter,
 * which is its own key code, or F1 to F24 from 0x70 upward (F6 gives 0x75); anything else gives
 * nothing.
 */
#include "commands/MenuKeys.h"

#include "base/TextUtil.h"

namespace zandor {

std::optional<Shortcut> ParseShortcut(const std::wstring& text) {
    Shortcut s;
    std::wstring rest = text;
    if (rest.rfind(L"Ctrl+", 0) == 0) {
        s.ctrl = true;
        rest = rest.substr(5);
    }
    // Only the ASCII capitals share their code with a virtual key.
    if (rest.size() == 1 && rest[0] >= L'A' && rest[0] <= L'Z') {
        s.virtualKey = CodeUnit(rest[0]);
        return s;
    }
    if (rest.size() >= 2 && rest[0] == L'F') {
        auto n = ParseInteger(rest.substr(1));
        if (n && *n >= 1 && *n <= 24) {
            s.virtualKey = 0x70 + static_cast<unsigned>(*n) - 1;
            return s;
        }
    }
    return std::nullopt;
}

}  // namespace zandor
