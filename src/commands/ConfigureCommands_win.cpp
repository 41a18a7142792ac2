// The Configure and Viewer Options groups of the main menu.
#include "commands/ColourPick_win.h"
#include "commands/CommandHelpers_win.h"
#include "commands/Dispatch_win.h"
#include "commands/FileCommands_win.h"
#include "commands/MenuRules.h"
#include "controls/InputBox_win.h"
#include "controls/TabStrip_win.h"
#include "fm/FMLayout.h"
#include "shell/ShDialogs_win.h"
#include "shell/ShList_win.h"
#include "shell/ShTree_win.h"
#include "slots/Arrangement_win.h"
#include "viewer/ViewerChoice.h"

namespace zandor {

namespace {

// A toggle of the settings object: the option becomes the negation of its value, is stored at
// once, and the menus show it.
bool Toggle(bool UserSettings::*option) {
    // Stores the negated value and returns the new value, which callers use to decide what
    // follows.
    const bool now = Options().*option = !(Options().*option);
    OptionsChanged();
    return now;
}

void TabAppearance(ICommandFrame& frame, const CommandRequest& r) {
    // Both commands share this handler; any command other than TabsOnBottom toggles ShadowTabText.
    Toggle(r.command == Command::TabsOnBottom ? &UserSettings::TabsOnBottom
                                              : &UserSettings::ShadowTabText);
    // Both current values go to the frame, not just the one that was toggled.
    frame.ApplyTabAppearance(Options().TabsOnBottom, Options().ShadowTabText);
}

void StatusBar(ICommandFrame& frame, const CommandRequest& r) {
    // Number 0 toggles the disk info option and any other number toggles the memory option; either
    // way the timer follows the new value of the option just toggled.
    const bool on =
        Toggle(r.number == 0 ? &UserSettings::DiskInfoInCaption : &UserSettings::MemoryInCaption);
    frame.SetMemoryTimer(on);
}

// An option group: the choice is the setting.
void Choice(int UserSettings::*option, int n) {
    // The number is stored as given, without a range check.
    Options().*option = n;
    OptionsChanged();
}

void TreeWidth(ICommandFrame&, const CommandRequest& r) {
    Choice(&UserSettings::TreeWidthChoice, r.number);
    // Every open file manager gets the same width in twips, and Relayout forces a WM_SIZE so the
    // new width is laid out at once.
    const int twips = InitialTreeWidth(r.number);
    ForEachOpenFM([&](fFM& fm) {
        fm.SetTreeControlWidth(twips);
        Relayout(fm);
    });
}

void TileNumber(ICommandFrame&, const CommandRequest& r) { ChangeTileNumber(r.number); }

// The new count applies from the next start.
void InitialCount(ICommandFrame&, const CommandRequest& r) {
    Choice(&UserSettings::InitialFMCount, r.number);
}

void HideTypeColumn(ICommandFrame&, const CommandRequest&) {
    const bool hide = Toggle(&UserSettings::HideTypeColumn);
    // Column 2 is hidden by giving it width 0; showing it sets a fixed 1000 rather than restoring
    // an earlier width.
    ForEachOpenFM([&](fFM& fm) { fm.ShL().SetColumnWidth(2, hide ? 0 : 1000); });
}

const wchar_t kTextLimitPrompt[] =
    L"Please Enter the Maximum amount of Data to be read into the text viewer? The smaller then "
    L"amount the faster it will be. Note when the text goes red in the viewer it means that "
    L"either this limit has been reached and the text has been truncated or the file is the is a "
    L"binary or has readonly or system attribs. If the text is not red then the file can be "
    L"edited. You will be asked if you want to save any changes when the viewer loses focus.";

void TextLimit(ICommandFrame& frame, const CommandRequest&) {
    // The current limit is offered as the default. A Cancel becomes an empty answer, and the limit
    // is stored only when TextLimitFromAnswer yields a value.
    const auto answer =
        InputBox()(frame.Hwnd(), kTextLimitPrompt, L"", std::to_wstring(Options().TextLimit));
    if (auto limit = TextLimitFromAnswer(answer.value_or(L""))) {
        Options().TextLimit = *limit;
        OptionsChanged();
    }
}

void CleanAscii(ICommandFrame& frame, const CommandRequest&) {
    fFM* fm = ActiveFM(frame);
    const std::wstring path = fm ? fm->SelectedItemPath() : std::wstring();
    // Nothing happens without an active file manager, a viewer and a selected item.
    if (!fm || !fm->Viewer() || path.empty()) return;
    // The clean request comes before FVFileView so that the view below uses it; a hidden viewer is
    // shown, laid out and repainted first.
    fm->Viewer()->RequestCleanAscii();
    if (!fm->ViewerVisible()) {
        fm->SetViewerVisible(true);
        Relayout(*fm);
        RedrawWindow(fm->hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
    }
    fm->FVFileView(path);
}

void OleExtensions(ICommandFrame& frame, const CommandRequest&) {
    const auto answer =
        InputBox()(frame.Hwnd(), L".ext", L"Extra Viewer Extentions", Options().OleViewerExts);
    // Both Cancel and an empty answer keep the existing extensions.
    if (answer && !answer->empty()) {
        Options().OleViewerExts = *answer;
        OptionsChanged();
    }
}

// "dont clear ScreenSavers" (not stored): turning it off closes the previews running now.
void KeepScreenSavers(ICommandFrame& frame, const CommandRequest&) {
    // Turning the option on just toggles it; only turning it off closes the previews, with the
    // busy cursor around each close.
    if (Toggle(&UserSettings::KeepScreenSavers)) return;
    ForEachOpenFM([&](fFM& fm) {
        if (!fm.ViewerIfMade()) return;
        frame.SetBusyCursor(true);
        fm.ViewerIfMade()->CloseScreenSavers();
        frame.SetBusyCursor(false);
    });
}

void StartupFolder(ICommandFrame& frame, const CommandRequest& r) {
    const int n = r.number;
    // Only numbers 1 to 6 are used, and they index InitialFolders directly.
    if (n < 1 || n > 6) return;
    std::wstring& folder = Options().InitialFolders[n];
    ShFolderBrowseDlg dialog;
    dialog.Title = L"Select the start up Root";
    // A non-negative result is a CSIDL special folder to start from; otherwise the browser starts
    // at the stored path.
    const int start = StartupFolderBrowseStart(folder);
    if (start >= 0)
        dialog.CSIDL = start;
    else
        dialog.Folder = folder;
    // A cancelled browse leaves the stored folder unchanged.
    if (!dialog.Show(frame.Hwnd())) return;
    folder = StartupFolderOfChoice(dialog.Folder);
    OptionsChanged();
}

// ---- Colours ----

using Preview = std::function<void(COLORREF)>;

// One colour command: its value, what previews it and what it is applied to.
struct ColourCommand {
    Command command;
    uint32_t UserSettings::*value;
    // Builds the live preview each time the dialog opens. An empty function means no target, and
    // the dialog hook then previews nothing.
    Preview (*preview)(ICommandFrame&);
    // Runs after the dialog closes, whether a colour was chosen or not.
    void (*apply)(ICommandFrame&, COLORREF);
};

Preview OnActiveTree(ICommandFrame& f, void (ShTree::*set)(COLORREF)) {
    fFM* fm = ActiveFM(f);
    if (!fm) return {};
    // The file manager pointer is captured and used only while the modal dialog is open.
    return [fm, set](COLORREF c) { (fm->ShT().*set)(c); };
}
Preview OnActiveList(ICommandFrame& f, void (ShList::*set)(COLORREF)) {
    fFM* fm = ActiveFM(f);
    if (!fm) return {};
    return [fm, set](COLORREF c) { (fm->ShL().*set)(c); };
}
Preview OnTabs(ICommandFrame& f, void (*set)(TabStrip&, COLORREF)) {
    TabStrip* tabs = f.Tabs();
    if (!tabs) return {};
    return [tabs, set](COLORREF c) { set(*tabs, c); };
}

// The given colour is ignored: all four tab colours come from the settings, so after a Cancel the
// stored values go back over the preview.
void ApplyTabs(ICommandFrame& f, COLORREF) {
    const UserSettings& v = Options();
    f.SetTabColours(v.TabForeColour, v.TabBackColour, v.SelectedTabForeColour, v.BehindTabColour);
}

// The viewer colours preview on the active file manager's text box.
Preview OnActiveViewer(ICommandFrame& f, void (IViewerPane::*set)(COLORREF)) {
    fFM* fm = ActiveFM(f);
    IViewerPane* viewer = fm ? fm->ViewerIfMade() : nullptr;
    if (!viewer) return {};
    return [viewer, set](COLORREF c) { (viewer->*set)(c); };
}

void ApplyViewerColour(void (IViewerPane::*apply)()) {
    ForEachOpenFM([&](fFM& fm) {
        if (fm.ViewerIfMade()) (fm.ViewerIfMade()->*apply)();
    });
}

const ColourCommand kColours[] = {
    {Command::TreeForeColour, &UserSettings::TreeForeColour,
     [](ICommandFrame& f) { return OnActiveTree(f, &ShTree::SetForeColor); },
     [](ICommandFrame&, COLORREF c) {
         // Tree and list colours go through ResolveColour before they are applied; the tab
         // previews pass the raw value.
         ForEachOpenFM([&](fFM& fm) { fm.ShT().SetForeColor(ResolveColour(c)); });
     }},
    {Command::TreeBackColour, &UserSettings::TreeBackColour,
     [](ICommandFrame& f) { return OnActiveTree(f, &ShTree::SetBackColor); },
     [](ICommandFrame&, COLORREF c) {
         ForEachOpenFM([&](fFM& fm) { fm.ShT().SetBackColor(ResolveColour(c)); });
     }},
    {Command::ListForeColour, &UserSettings::ListForeColour,
     [](ICommandFrame& f) { return OnActiveList(f, &ShList::SetForeColor); },
     [](ICommandFrame&, COLORREF c) {
         ForEachOpenFM([&](fFM& fm) { fm.ShL().SetForeColor(ResolveColour(c)); });
     }},
    {Command::ListBackColour, &UserSettings::ListBackColour,
     [](ICommandFrame& f) { return OnActiveList(f, &ShList::SetBackColor); },
     [](ICommandFrame&, COLORREF c) {
         ForEachOpenFM([&](fFM& fm) { fm.ShL().SetBackColor(ResolveColour(c)); });
     }},
    {Command::TabForeColour, &UserSettings::TabForeColour,
     [](ICommandFrame& f) { return OnTabs(f, [](TabStrip& t, COLORREF c) { t.SetForeColor(c); }); },
     ApplyTabs},
    {Command::TabBackColour, &UserSettings::TabBackColour,
     [](ICommandFrame& f) {
         // The back tab colour previews on both the back and the front tabs.
         return OnTabs(f, [](TabStrip& t, COLORREF c) {
             t.SetBackTabColor(c);
             t.SetFrontTabColor(c);
         });
     },
     ApplyTabs},
    {Command::SelectedTabForeColour, &UserSettings::SelectedTabForeColour,
     [](ICommandFrame& f) {
         return OnTabs(f, [](TabStrip& t, COLORREF c) { t.SetFrontTabForeColor(c); });
     },
     ApplyTabs},
    {Command::BehindTabColour, &UserSettings::BehindTabColour,
     [](ICommandFrame& f) { return OnTabs(f, [](TabStrip& t, COLORREF c) { t.SetBackColor(c); }); },
     ApplyTabs},
    // The viewers read their colours from the settings: they take them once chosen.
    {Command::ViewerForeColour, &UserSettings::ViewerForeColour,
     [](ICommandFrame& f) { return OnActiveViewer(f, &IViewerPane::PreviewForeColour); },
     [](ICommandFrame&, COLORREF) { ApplyViewerColour(&IViewerPane::ApplyForeColour); }},
    {Command::ViewerBackColour, &UserSettings::ViewerBackColour,
     [](ICommandFrame& f) { return OnActiveViewer(f, &IViewerPane::PreviewBackColour); },
     [](ICommandFrame&, COLORREF c) {
         // The background is also passed to each file manager before the viewers reapply their
         // colour from the settings.
         ForEachOpenFM([&](fFM& fm) { fm.SetViewerBackColour(c); });
         ApplyViewerColour(&IViewerPane::ApplyBackColour);
     }},
};

void ColourCommandOf(ICommandFrame& frame, const CommandRequest& r) {
    // A linear search of the table; a command that is not in it does nothing.
    for (const ColourCommand& c : kColours) {
        if (r.command != c.command) continue;
        uint32_t& value = Options().*c.value;
        // ColourPick returns -1 on Cancel, otherwise a COLORREF that fits in uint32_t.
        const int64_t chosen = ColourPick(frame.Hwnd(), value, c.preview(frame));
        if (chosen != -1) {
            value = static_cast<uint32_t>(chosen);
            OptionsChanged();
        }
        // After a Cancel the old colour goes back over the previewed one.
        c.apply(frame, value);
        return;
    }
}

}  // namespace

void AddConfigureRoutes(Router& main) {
    using R = const CommandRequest&;
    main.Add(Command::ChooseEditor, [](ICommandFrame& f, R) { ChooseEditor(f); });
    main.Add(Command::TabsOnBottom, TabAppearance);
    main.Add(Command::ShadowTabText, TabAppearance);
    main.Add(Command::HidesToTray, [](ICommandFrame&, R) { Toggle(&UserSettings::HidesToTray); });
    main.Add(Command::RememberFolders,
             [](ICommandFrame&, R) { Toggle(&UserSettings::RememberFolders); });
    main.Add(Command::CaptionStatus, StatusBar);
    main.Add(Command::TreeWidth, TreeWidth);
    main.Add(Command::TileCount, TileNumber);
    main.Add(Command::InitialFMCount, InitialCount);
    main.Add(Command::StartupFolder, StartupFolder);
    main.Add(Command::HideTypeColumn, HideTypeColumn);
    // Every colour command shares the single table-driven handler.
    for (const ColourCommand& c : kColours) main.Add(c.command, ColourCommandOf);
}

void AddViewerOptionRoutes(Router& main) {
    using R = const CommandRequest&;
    main.Add(Command::TextLimit, TextLimit);
    main.Add(Command::CleanAscii, CleanAscii);
    main.Add(Command::OleViewer, OleExtensions);
    main.Add(Command::AutoSizeImages,
             [](ICommandFrame&, R) { Toggle(&UserSettings::AutoSizeImages); });
    main.Add(Command::KeepScreenSavers, KeepScreenSavers);
    // A disabled item that only shows its mark: choosing it does nothing.
    main.Add(Command::HtmlAsAscii, [](ICommandFrame&, R) {});
}

}  // namespace zandor
