#pragma once
// Rules of the captions and values the menus show.
#include <optional>
#include <string>
#include <vector>

namespace zandor {

// History entry caption in the File menu at start: lower case, the last 16 characters with
// ".." in front when longer.
std::wstring StartupHistoryCaption(const std::wstring& folder);

// The editor's base name: after the last "\" and before the last "." of that part.
// A name without "." is shown whole.
std::wstring EditorCaption(const std::wstring& editorPath);

// Add-delay choice 1..6 to milliseconds; nothing outside the table.
std::optional<int> HistoryAddDelayMs(long long choice);

// Reads the stored history "mnuFMRU" & 1..9 through `read` (empty = stop); each folder is
// held once (a repeated one keeps its first place). Oldest first.
struct HistoryLoad {
    std::vector<std::wstring> folders;
    bool deleteTenth = false;  // all nine present and a tenth value holds text
};
template <typename ReadFn>
HistoryLoad LoadHistory(ReadFn read);
HistoryLoad LoadHistoryFrom(const std::vector<std::wstring>& storedOneToTen);

}  // namespace zandor

template <typename ReadFn>
zandor::HistoryLoad zandor::LoadHistory(ReadFn read) {
    std::vector<std::wstring> stored;
    for (int i = 1; i <= 9; ++i) {
        std::wstring value = read(i);
        stored.push_back(value);
        if (value.empty()) return LoadHistoryFrom(stored);
    }
    stored.push_back(read(10));
    return LoadHistoryFrom(stored);
}

namespace zandor {

// The Edit item's caption after a new editor is chosen; nothing when the file name holds no
// "." (the caption and the stored editor then keep their old values).
std::optional<std::wstring> ChosenEditorCaption(const std::wstring& editorPath);

// A start-up folder chosen in the browse dialog, as stored: "" (My Computer) for an empty
// path, "\Desktop" for any path ending so (the Desktop itself), else the path.
std::wstring StartupFolderOfChoice(const std::wstring& chosenPath);

// The browse dialog's start for a stored start-up folder: a special folder number (17 My
// Computer for "", 0 Desktop for "\Desktop") or -1 for a path.
int StartupFolderBrowseStart(const std::wstring& stored);

// The colour dialog's sixteen custom colours: a grey ramp from black to RGB(240, 240, 240).
std::vector<unsigned long> ColourPickCustomColours();
// The dialog's colour sample is the static control 21 to 99 pixels wide.
inline bool IsColourSampleWidth(int pixels) { return pixels >= 21 && pixels <= 99; }

}  // namespace zandor
