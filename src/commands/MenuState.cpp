/*
 * Works out what each menu row and toolbar button shows, from the user settings and a few live
 * inputs in MenuInputs. StateOfRow starts from the row's catalogue caption and disabled flag, then
 * by command swaps in a history or editor caption, gives family rows the option mark when their
 * number equals the stored choice, or sets a check; ButtonPressed decides which toggle buttons
 * appear down. Neither changes the settings.
 */
#include "commands/MenuState.h"

#include "commands/MenuRules.h"
#include "fm/FMLayout.h"
#include "fm/FolderHistory.h"

namespace zandor {

std::wstring HistoryFolderOfItem(const std::vector<std::wstring>& history, int n) {
    // n counts back from the newest, last entry: with {a, b, c}, n = 1 gives c and n = 3 gives a;
    // 0, negatives and n above the size give an empty text.
    if (n < 1 || static_cast<size_t>(n) > history.size()) return {};
    return history[history.size() - static_cast<size_t>(n)];
}

ItemState StateOfRow(const MenuRow& row, const MenuInputs& in) {
    const UserSettings& u = in.settings;
    ItemState s{CaptionWithShortcut(row), false, false, !(row.flags & kMenuDisabled)};
    const int n = row.number;
    switch (row.command) {
        case Command::HistoryEntry: {
            const std::wstring folder = HistoryFolderOfItem(u.FolderHistory, n);
            if (folder.empty()) break;
            s.caption =
                in.historyRecorded ? RecordedHistoryCaption(folder) : StartupHistoryCaption(folder);
            s.enabled = true;
            break;
        }
        case Command::CurrentFolder:
            if (!in.lastFolder.empty()) s.caption = CurrentFolderMenuCaption(in.lastFolder);
            break;
        // The editor's name keeps the item's shortcut.
        case Command::Edit:
            s.caption = CaptionWithShortcut(row, EditorCaption(u.EditorPath));
            break;
        // The AddDelay row numbered 3, say, gets the option mark only when AddDelayChoice is 3;
        // the four family commands below work alike.
        case Command::AddDelay: s.option = n == u.AddDelayChoice; break;
        case Command::InitialView: s.option = n == u.InitialViewStyle; break;
        case Command::TreeWidth: s.option = n == u.TreeWidthChoice; break;
        case Command::TileCount: s.option = n == u.TileCount; break;
        case Command::InitialFMCount: s.option = n == u.InitialFMCount; break;
        case Command::ViewerBeside: s.checked = u.ViewerBeside; break;
        case Command::TabsOnBottom: s.checked = u.TabsOnBottom; break;
        case Command::HidesToTray: s.checked = u.HidesToTray; break;
        case Command::CaptionStatus:
            // Both status rows share one command: number 0 reads the disk-info setting, any other
            // the memory one.
            s.checked = n == 0 ? u.DiskInfoInCaption : u.MemoryInCaption;
            break;
        case Command::ShadowTabText: s.checked = u.ShadowTabText; break;
        case Command::HideTypeColumn: s.checked = u.HideTypeColumn; break;
        case Command::RememberFolders: s.checked = u.RememberFolders; break;
        case Command::HtmlAsAscii: s.checked = u.HtmlAsAscii; break;
        case Command::AutoSizeImages: s.checked = u.AutoSizeImages; break;
        case Command::KeepScreenSavers: s.checked = u.KeepScreenSavers; break;
        case Command::HideTrees: s.checked = u.TreesHidden; break;
        case Command::TileHorizontal: s.checked = u.Marks.TileHorizontal; break;
        case Command::TileVertical: s.checked = u.Marks.TileVertical; break;
        case Command::Maximise: s.checked = u.Marks.Maximise; break;
        case Command::Restore: s.checked = u.Marks.Restore; break;
        case Command::ToggleViewer: s.checked = in.viewerShown; break;
        // Paste stays disabled when its row is, and is disabled too when nothing can be pasted.
        case Command::Paste: s.enabled = s.enabled && in.canPaste; break;
        default: break;
    }
    return s;
}

bool ButtonPressed(const ToolbarButtonRow& row, const MenuInputs& in) {
    const UserSettings& u = in.settings;
    using Tile = WindowMarks::Tile;
    using Size = WindowMarks::Size;
    switch (row.command) {
        // Of the two viewer-layout buttons, the one numbered 1 is down when the viewer sits
        // beside, any other when it does not.
        case Command::ViewerBeside: return (row.number == 1) == u.ViewerBeside;
        case Command::TileHorizontal: return u.Marks.TileButton == Tile::Horizontal;
        case Command::TileVertical: return u.Marks.TileButton == Tile::Vertical;
        case Command::Maximise: return u.Marks.SizeButton == Size::Maximise;
        case Command::Restore: return u.Marks.SizeButton == Size::Restore;
        case Command::HideTrees: return !u.TreesHidden;  // "Show Tree"
        case Command::AddressBar: return in.addressBarOpen;
        default: return false;
    }
}

}  // namespace zandor
