// libFuzzer target: the shortcut texts of the menu captions. A shortcut must be one of the texts
// the menus can show.
// fuzz-sources: src/commands/MenuKeys.cpp src/base/TextUtil.cpp
#include <cstdint>
#include <string>

#include "FuzzText.h"
#include "commands/MenuKeys.h"

using namespace zandor;
using fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::wstring key =
        fuzz::Wide(std::string_view(reinterpret_cast<const char*>(data), size));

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
