#include "commands/MenuKeys.h"

#include "base/TextUtil.h"

namespace zandor {

long LeadingNumber(const std::wstring& text) {
    size_t i = 0;
    while (i < text.size() && text[i] == L' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == L'-' || text[i] == L'+')) negative = text[i++] == L'-';
    long value = 0;
    for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9' && value < 100000000; ++i)
        value = value * 10 + (text[i] - L'0');
    return negative ? -value : value;
}

CommandRequest ParseMenuKey(const std::wstring& key) {
    CommandRequest r;
    r.prefix = key.substr(0, 4);
    size_t open = key.find(L'(');
    if (open == std::wstring::npos) {
        r.family = key;
        return r;
    }
    r.family = key.substr(0, open);
    r.number = static_cast<short>(LeadingNumber(key.substr(open + 1)));
    return r;
}

CommandGroup GroupOfPrefix(const std::wstring& prefix) {
    struct {
        const wchar_t* prefix;
        CommandGroup group;
    } table[] = {
        {L"mnuF", CommandGroup::File},          {L"mnuE", CommandGroup::Edit},
        {L"mnuV", CommandGroup::View},          {L"mnuC", CommandGroup::Configure},
        {L"mnuT", CommandGroup::Tools},         {L"mnuW", CommandGroup::Window},
        {L"mnuL", CommandGroup::ViewerOptions}, {L"mnuH", CommandGroup::Help},
    };
    for (auto& t : table)
        if (prefix == t.prefix) return t.group;
    return CommandGroup::None;
}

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
