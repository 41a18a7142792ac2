/*
 * Turns typed address text into a path and acts on it through an IAddressTarget. NormaliseAddress
 * decides whether a path counts as a folder without asking the target; ShShell then either opens a
 * document or changes the list's folder, setting the old folder back and a message when the change
 * is refused. AddTypedPath keeps the typed-path history.
 */
#include "fm/AddressRules.h"

#include <algorithm>

#include "base/TextUtil.h"

namespace zandor {

namespace {

bool IsDriveLetter(wchar_t c) {
    // Upper-cases ASCII letters only, so only A to Z in either case count as drive letters.
    const wchar_t upper = (c >= L'a' && c <= L'z') ? static_cast<wchar_t>(c - L'a' + L'A') : c;
    return upper >= L'A' && upper <= L'Z';
}

std::wstring ShortAddress(const std::wstring& typed) {
    if (typed.empty() || !IsDriveLetter(typed[0])) return {};
    switch (typed.size()) {
        // "c" becomes "c:\".
        case 1: return typed + L":\\";
        // "c:" becomes "c:\"; "cx" is emptied.
        case 2: return typed[1] == L':' ? typed + L"\\" : std::wstring();
        // Three characters are kept only as "c:\"; "c:/" is emptied.
        default: return typed.substr(1, 2) == L":\\" ? typed : std::wstring();
    }
}

}  // namespace

TypedAddress NormaliseAddress(const std::wstring& typed) {
    // Short input is always flagged as a folder, even when it was emptied.
    if (typed.size() < 4) return {ShortAddress(typed), true};
    std::wstring path = typed;
    // Removes only one trailing backslash: "d:\temp\" becomes "d:\temp".
    if (path.back() == L'\\') path.pop_back();
    // "\\server" holds no backslash from position 3 on and needs no look-up; "\\server\share"
    // does.
    const bool bareComputer = path.size() >= 2 && path[0] == L'\\' && path[1] == L'\\' &&
                              path.find(L'\\', 3) == std::wstring::npos;
    return {path, bareComputer};
}

std::wstring RootRefusalMessage(const std::wstring& rootPath) {
    return L"~Root Folder Set to " + rootPath + L".. press Ctrl+D to reset it to Desktop";
}

bool ShShell(IAddressTarget& target, std::wstring& path, std::wstring& message) {
    message.clear();
    const TypedAddress address = NormaliseAddress(path);
    path = address.path;
    // The target is asked only when normalising did not already mark the path as a folder.
    const bool folder = address.folderWithoutLookup || target.IsFolder(path);
    if (!folder) {
        message = target.OpenDocument(path);
        return !message.empty();
    }
    const std::wstring shown = target.ListFolder();
    // The same folder in other letter case takes the list's spelling and counts as success with no
    // navigation.
    if (EqualsNoCase(shown, path)) {
        path = shown;
        return false;
    }
    switch (target.SetListFolder(path)) {
        case IAddressTarget::Change::Done: return false;
        case IAddressTarget::Change::OutsideRoot:
            target.RestoreListFolder();
            message = RootRefusalMessage(target.RootPath());
            return true;
        // A refusal falls through to set the old folder back with the general message.
        case IAddressTarget::Change::Refused: break;
    }
    target.RestoreListFolder();
    message = kFolderUnavailable;
    return true;
}

bool AddTypedPath(std::vector<std::wstring>& list, const std::wstring& path) {
    if (path.empty()) return false;
    if (std::any_of(list.begin(), list.end(),
                    [&](const std::wstring& entry) { return EqualsNoCase(entry, path); }))
        return false;
    list.insert(list.begin(), path);
    if (list.size() > kTypedPathLimit) list.resize(kTypedPathLimit);
    return true;
}

}  // namespace zandor
