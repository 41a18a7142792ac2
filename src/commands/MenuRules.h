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
