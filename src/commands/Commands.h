#pragma once
// The program's commands by identifier. Every menu row and toolbar button carries one (and the
// number of its family member, "mnuFMRU(3)" carrying 3); the routers are indexed by it.
#include <cstddef>

namespace zandor {

enum class Command {
    None,  // separators, header lines, submenus and the disabled placeholders: nothing to run
    // File
    NewFolder,
    NewFile,
    Rename,
    OpenWith,
    Filter,
    SendMail,
    Find,
    Network,
    Properties,
    PropertiesOfTypes,
    Exit,
    CurrentFolder,
    HistoryEntry,
    AddDelay,
    // Edit
    Edit,
    Cut,
    Copy,
    Paste,
    SelectAll,
    SelectTypes,
    UnselectTypes,
    InvertSelection,
    // View
    ToggleViewer,
    ViewStyle,
    InitialView,
    ViewerBeside,
    SetRoot,
    ResetRoot,
    Refresh,
    // Configure
    ChooseEditor,
    TabsOnBottom,
    HidesToTray,
    CaptionStatus,
    TreeWidth,
    ShadowTabText,
    TreeForeColour,
    TreeBackColour,
    ListForeColour,
    ListBackColour,
    TabForeColour,
    TabBackColour,
    SelectedTabForeColour,
    BehindTabColour,
    ViewerForeColour,
    ViewerBackColour,
    HideTypeColumn,
    TileCount,
    InitialFMCount,
    RememberFolders,
    StartupFolder,
    // Tools
    FormatFloppy,
    CopyDisk,
    SyncFolders,
    EditFileDates,
    // Viewer
    TextLimit,
    CleanAscii,
    HtmlAsAscii,
    OleViewer,
    AutoSizeImages,
    KeepScreenSavers,
    // Window
    TileHorizontal,
    TileVertical,
    HideTrees,
    Maximise,
    Restore,
    NewFileManager,
    CloseFileManager,
    // Help
    OnlineGuide,
    Readme,
    Comment,
    HomePage,
    About,
    // The file-list menu, the tab menu and the toolbar
    FolderProperties,
    SwapToFirst,
    UpOneLevel,
    PieChart,
    ListStyle,
    AddressBar,
    Count
};

constexpr size_t kCommandCount = static_cast<size_t>(Command::Count);

// A command as chosen: its identifier and, for a family member, its number.
struct CommandRequest {
    Command command = Command::None;
    int number = 0;
    bool operator==(const CommandRequest&) const = default;
};

}  // namespace zandor
