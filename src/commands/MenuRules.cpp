/*
 * Text and number rules behind menu captions and dialog starts, with no store or window access.
 */
#include "commands/MenuRules.h"

#include <algorithm>

#include "base/TextUtil.h"

namespace zandor {

namespace {
std::wstring LastChars(const std::wstring& text, size_t n) {
    // A 20-character folder keeps its last 16 characters behind "..", 18 in all; 16 or fewer stay
    // whole.
    return text.size() > n ? L".." + text.substr(text.size() - n) : text;
}
}  // namespace

std::wstring StartupHistoryCaption(const std::wstring& folder) {
    return LastChars(ToLower(folder), 16);
}

std::wstring EditorCaption(const std::wstring& editorPath) {
    std::wstring name = editorPath.substr(LastInStr(editorPath, L"\\"));
    size_t dot = LastInStr(name, L".");
    return dot == 0 ? name : name.substr(0, dot - 1);
}

std::optional<std::wstring> ChosenEditorCaption(const std::wstring& editorPath) {
    const std::wstring name = editorPath.substr(LastInStr(editorPath, L"\\"));
    if (LastInStr(name, L".") == 0) return std::nullopt;
    return EditorCaption(editorPath);
}

std::wstring StartupFolderOfChoice(const std::wstring& chosenPath) {
    if (chosenPath.empty()) return L"";
    const size_t n = std::min<size_t>(8, chosenPath.size());
    // Compares the last eight characters, the length of "\Desktop"; a shorter path is compared
    // whole and so never matches.
    if (chosenPath.substr(chosenPath.size() - n) == L"\\Desktop") return L"\\Desktop";
    return chosenPath;
}

int StartupFolderBrowseStart(const std::wstring& stored) {
    if (stored.empty()) return 17;
    if (stored == L"\\Desktop") return 0;
    return -1;
}

std::vector<unsigned long> ColourPickCustomColours() {
    std::vector<unsigned long> colours(16);
    // Entry i is 16 times i in each of red, green and blue: i = 15 gives 240, 0xF0F0F0.
    for (unsigned long i = 0; i < 16; ++i) colours[i] = (16 * i) | (16 * i) << 8 | (16 * i) << 16;
    return colours;
}

}  // namespace zandor
