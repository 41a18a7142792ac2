#pragma once
// The settings object: every choice the user makes and every place the windows had, each a typed
// field with its default (the catalogue's) and its range. It is read from the store in one place
// and written back in one place; the menus and the toolbar are drawn from it, never the other way
// round.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "settings/SettingsStore.h"

namespace zandor {

// The marks of the window arrangement during one run (not stored): the Window menu's check marks,
// which each arrangement routine inverts for its own item, and the pressed buttons of the two
// arrangement groups of the toolbar.
struct WindowMarks {
    bool TileHorizontal = false, TileVertical = false, Maximise = false, Restore = false;
    enum class Tile { None, Horizontal, Vertical };
    enum class Size { None, Maximise, Restore };
    Tile TileButton = Tile::None;
    Size SizeButton = Size::None;
    bool operator==(const WindowMarks&) const = default;
};

struct UserSettings {
    // Frame place (twips) and arrangement.
    double MainLeft = 1000;  // a stored edge below -10000 counts as 1000
    double MainTop = 0;
    std::optional<double> MainWidth;  // none: the screen's width less 3000
    double MainHeight = 4500;
    std::optional<int> WindowState;  // 0 normal, 1 minimised, 2 maximised; none: as it is
    int ArrangeMode = 1;             // "lArrange": 1 tile horizontally, 2 vertically
    int ChildWindowState = 0;        // "lState": 2 while the file managers are maximised

    // File managers.
    int InitialFMCount = 2;  // 1..6
    int TileCount = 2;       // "mnuVTLxC", 2..4: how many are tiled, and the spacer's tab
    bool RememberFolders = false;
    // [1..6] by tiling position; "--" none.
    std::array<std::wstring, 7> RememberedFolders{L"", L"--", L"--", L"--", L"--", L"--", L"--"};
    std::array<std::wstring, 7> InitialFolders;  // [1..6]: "" My Computer, "\Desktop", a path
    bool HidesToTray = true;
    bool TreesHidden = false;
    bool ViewerBeside = false;  // "Tile FV Vertical"
    int TreeWidthChoice = 5;    // "mnuCITWV", 0..9: 500 + 500 x n twips
    int InitialViewStyle = 3;   // 0 large icons, 1 small icons, 2 list, 3 details
    bool HideTypeColumn = true;

    // Tab strip and caption.
    bool TabsOnBottom = false;
    bool ShadowTabText = true;
    bool DiskInfoInCaption = false;
    bool MemoryInCaption = true;

    // Windows colour values; the top bit names a system colour (button face: 0x8000000F).
    uint32_t TreeForeColour = 0, TreeBackColour = 0xFFFFFF;
    uint32_t ListForeColour = 0, ListBackColour = 0xFFFFFF;
    uint32_t TabForeColour = 0, TabBackColour = 0x8000000F;
    uint32_t SelectedTabForeColour = 0xFF0000, BehindTabColour = 0x8000000F;
    uint32_t ViewerForeColour = 0xFFFFFF, ViewerBackColour = 0x404040;

    // History and address bar.
    std::vector<std::wstring> FolderHistory;  // oldest first, each folder once, at most nine
    long long AddDelayChoice = 5;             // "lFHAD"; 0 when the stored text is no number
    std::vector<std::wstring> TypedPaths;     // newest first, at most twenty

    // Viewer.
    long TextLimit = 640000;
    bool HtmlAsAscii = true;  // never written
    bool AutoSizeImages = true;
    std::wstring OleViewerExts = L".wri .doc .xls";

    // Tools.
    std::wstring EditorPath = L"c:\\windows\\notepad.exe";

    // Splitters, written at the end of a drag and read by nothing.
    double TreeSplit = 0, ViewerSplitX = 0, ViewerSplitY = 0;

    // Not stored.
    bool KeepScreenSavers = false;  // "dont clear ScreenSavers"
    // An editor chosen without "." in its file name serves this run only: the Edit item and the
    // setting keep the stored one.
    std::wstring EditorForThisRun;
    WindowMarks Marks;

    // The editor the Edit command starts.
    const std::wstring& Editor() const {
        return EditorForThisRun.empty() ? EditorPath : EditorForThisRun;
    }

    // Reads every field at start-up. A missing value gives the catalogue default; a stored text
    // that does not convert gives the field's fall-back and its key is listed in `unreadable`.
    // When all nine history values are set, a tenth one that holds text is deleted.
    static UserSettings Load(Settings& store, std::vector<std::wstring>* unreadable = nullptr);

    // Writes every field whose value differs from `stored`'s, and every key of `named` whatever
    // its value (a list's name, "mnuFMRU", names all its keys); `stored` then holds what the store
    // holds. The frame's place and state, the arrangement, the history and the remembered folders
    // are written only when named (at the frame's unload, its resize and the close request),
    // "mnuLSHTML" never.
    void Save(Settings& store, UserSettings& stored,
              const std::vector<std::wstring>& named = {}) const;

    bool operator==(const UserSettings&) const = default;
};

// The history add delay in milliseconds of a choice 1..6; nothing outside the table.
std::optional<int> HistoryAddDelayMs(long long choice);

// Two folder texts name the same history entry (the history's keys ignore case): one comparison
// for the stored history read at start-up and for the recording.
bool SameHistoryFolder(std::wstring_view a, std::wstring_view b);

// The stored history "mnuFMRU" & 1..10, read up to the first empty value; a folder held already
// keeps its first place. Oldest first.
struct HistoryLoad {
    std::vector<std::wstring> folders;
    bool deleteTenth = false;  // all nine present and a tenth value holds text
};
HistoryLoad LoadHistoryFrom(const std::vector<std::wstring>& storedOneToTen);

}  // namespace zandor
