// libFuzzer target: menu keys with their bracketed numbers, and shortcut texts. The parts of a
// key must put the key back together, the number must be the one a plain reading gives, and a
// shortcut must be one of the texts the menus can show.
// fuzz-sources: src/commands/MenuKeys.cpp src/base/TextUtil.cpp
#include <cstdint>
#include <string>

#include "FuzzText.h"
#include "commands/MenuKeys.h"

using namespace zandor;
using fuzz::Check;

namespace {

long ReferenceLeading(const std::wstring& t) {
    size_t i = t.find_first_not_of(L' ');
    if (i == std::wstring::npos) return 0;
    bool negative = false;
    if (t[i] == L'-' || t[i] == L'+') negative = t[i++] == L'-';
    long long v = 0;
    // Digits beyond nine add nothing to a value that is already past any menu number.
    for (size_t n = 0; i < t.size() && t[i] >= L'0' && t[i] <= L'9'; ++i, ++n)
        if (v < 100000000) v = v * 10 + (t[i] - L'0');
    return static_cast<long>(negative ? -v : v);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::wstring key =
        fuzz::Wide(std::string_view(reinterpret_cast<const char*>(data), size));

    const long leading = LeadingNumber(key);
    Check(leading == ReferenceLeading(key));
    Check(leading > -1'000'000'000 && leading < 1'000'000'000);

    const CommandRequest r = ParseMenuKey(key);
    Check(r.prefix == key.substr(0, 4));
    Check(key.compare(0, r.family.size(), r.family) == 0);
    Check(r.family.find(L'(') == std::wstring::npos);
    if (r.family.size() == key.size()) {
        Check(r.number == 0);
    } else {
        Check(key[r.family.size()] == L'(');
        Check(r.number == static_cast<short>(ReferenceLeading(key.substr(r.family.size() + 1))));
    }
    const CommandGroup g = GroupOfPrefix(r.prefix);
    if (g != CommandGroup::None) Check(key.size() >= 4 && key.compare(0, 3, L"mnu") == 0);

    if (const auto s = ParseShortcut(key)) {
        std::wstring text = s->ctrl ? L"Ctrl+" : L"";
        if (s->virtualKey >= 'A' && s->virtualKey <= 'Z') {
            text += static_cast<wchar_t>(s->virtualKey);
        } else {
            Check(s->virtualKey >= 0x70 && s->virtualKey <= 0x70 + 23);
            text += L"F" + std::to_wstring(s->virtualKey - 0x70 + 1);
        }
        // "F06" and "F 6" may read as F6 too; the letter and Ctrl forms are exact.
        if (s->virtualKey < 0x70) Check(text == key);
        Check(ParseShortcut(text).has_value());
    }
    return 0;
}
