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

void TabAppearance(ICommandFrame& frame, const CommandRequest& r) {
    Toggle(frame, r.family);
    frame.ApplyTabAppearance(frame.MenuChecked(L"mnuCTS"), frame.MenuChecked(L"mnuCTTS"));
    Store().WriteBool(r.family, frame.MenuChecked(r.family));
}

// A plain toggle whose setting has the item's key.
void StoredToggle(ICommandFrame& frame, const CommandRequest& r) {
    Store().WriteBool(r.family, Toggle(frame, r.family));
}

void StatusBar(ICommandFrame& frame, const CommandRequest& r) {
    const std::wstring n = Number(r.number);
    bool on = Toggle(frame, L"mnuCCSBar(" + n + L")");
    Store().WriteBool(L"mnuCCSBar" + n, on);
    frame.SetMemoryTimer(on);
}

// An option group whose setting has the family's name and holds the chosen number.
void StoredOption(ICommandFrame& frame, const CommandRequest& r) {
    frame.ChooseMenuOption(r.family + L"(" + Number(r.number) + L")");
    Store().WriteInt(r.family, r.number);
}

void TreeWidth(ICommandFrame& frame, const CommandRequest& r) {
    frame.ChooseMenuOption(L"mnuCITWV(" + Number(r.number) + L")");
    const int twips = InitialTreeWidth(r.number);
    ForEachOpenFM([&](fFM& fm) {
        fm.SetTreeControlWidth(twips);
        Relayout(fm);
    });
    Store().WriteInt(L"mnuCITWV", r.number);
}

void TileNumber(ICommandFrame&, const CommandRequest& r) {
    ChangeTileNumber(r.number, L"mnuCTLxCx(" + Number(r.number) + L")");
}

void HideTypeColumn(ICommandFrame& frame, const CommandRequest& r) {
    bool hide = Toggle(frame, r.family);
    App().Values.HideTypeColumn = hide;
    ForEachOpenFM([&](fFM& fm) { fm.ShL().SetColumnWidth(2, hide ? 0 : 1000); });
    Store().WriteBool(L"mnuCHTTag", hide);
}

const wchar_t kTextLimitPrompt[] =
    L"Please Enter the Maximum amount of Data to be read into the text viewer? The smaller then "
    L"amount the faster it will be. Note when the text goes red in the viewer it means that "
    L"either this limit has been reached and the text has been truncated or the file is the is a "
    L"binary or has readonly or system attribs. If the text is not red then the file can be "
    L"edited. You will be asked if you want to save any changes when the viewer loses focus.";

void TextLimit(ICommandFrame& frame, const CommandRequest&) {
    FrameValues& values = App().Values;
    const auto answer =
        InputBox()(frame.Hwnd(), kTextLimitPrompt, L"", std::to_wstring(values.TextLimit));
    if (auto limit = TextLimitFromAnswer(answer.value_or(L""))) {
        values.TextLimit = *limit;
        Store().WriteInt(L"LLimit", *limit);
    }
}

void CleanAscii(ICommandFrame& frame, const CommandRequest&) {
    fFM* fm = ActiveFM(frame);
    const std::wstring path = fm ? fm->SelectedItemPath() : std::wstring();
    if (!fm || !fm->Viewer() || path.empty()) return;
    fm->Viewer()->RequestCleanAscii();
    if (!fm->ViewerVisible()) {
        fm->SetViewerVisible(true);
        Relayout(*fm);
        RedrawWindow(fm->hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
    }
    fm->FVFileView(path);
}

void OleExtensions(ICommandFrame& frame, const CommandRequest&) {
    FrameValues& values = App().Values;
    const auto answer =
        InputBox()(frame.Hwnd(), L".ext", L"Extra Viewer Extentions", values.OleViewerExts);
    if (answer && !answer->empty()) {
        values.OleViewerExts = *answer;
        Store().Write(L"OLEViewer", *answer);
    }
}

// "dont clear ScreenSavers": turning it off closes the previews running now.
void KeepScreenSavers(ICommandFrame& frame, const CommandRequest& r) {
    if (Toggle(frame, r.family)) return;
    ForEachOpenFM([&](fFM& fm) {
        if (!fm.ViewerIfMade()) return;
        frame.SetBusyCursor(true);
        fm.ViewerIfMade()->CloseScreenSavers();
        frame.SetBusyCursor(false);
    });
}

void StartupFolder(ICommandFrame& frame, const CommandRequest& r) {
    const int n = r.number;
    if (n < 1 || n > 6) return;
    std::wstring& folder = App().InitialFolders[n];
    ShFolderBrowseDlg dialog;
    dialog.Title = L"Select the start up Root";
    const int start = StartupFolderBrowseStart(folder);
    if (start >= 0)
        dialog.CSIDL = start;
    else
        dialog.Folder = folder;
    if (!dialog.Show(frame.Hwnd())) return;
    folder = StartupFolderOfChoice(dialog.Folder);
    Store().Write(L"mnuCRI" + Number(n), folder);
}

// ---- Colours ----

using Preview = std::function<void(COLORREF)>;

// One colour command: its value, what previews it and what it is applied to.
struct ColourCommand {
    const wchar_t* key;
    uint32_t FrameValues::*value;
    Preview (*preview)(ICommandFrame&);
    void (*apply)(ICommandFrame&, COLORREF);
};

Preview OnActiveTree(ICommandFrame& f, void (ShTree::*set)(COLORREF)) {
    fFM* fm = ActiveFM(f);
    if (!fm) return {};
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

void ApplyTabs(ICommandFrame& f, COLORREF) {
    const FrameValues& v = App().Values;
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
    {L"mnuCCCSHTf", &FrameValues::TreeForeColour,
     [](ICommandFrame& f) { return OnActiveTree(f, &ShTree::SetForeColor); },
     [](ICommandFrame&, COLORREF c) {
         ForEachOpenFM([&](fFM& fm) { fm.ShT().SetForeColor(ResolveColour(c)); });
     }},
    {L"mnuCCCSHTb", &FrameValues::TreeBackColour,
     [](ICommandFrame& f) { return OnActiveTree(f, &ShTree::SetBackColor); },
     [](ICommandFrame&, COLORREF c) {
         ForEachOpenFM([&](fFM& fm) { fm.ShT().SetBackColor(ResolveColour(c)); });
     }},
    {L"mnuCCCSHLf", &FrameValues::ListForeColour,
     [](ICommandFrame& f) { return OnActiveList(f, &ShList::SetForeColor); },
     [](ICommandFrame&, COLORREF c) {
         ForEachOpenFM([&](fFM& fm) { fm.ShL().SetForeColor(ResolveColour(c)); });
     }},
    {L"mnuCCCSHLb", &FrameValues::ListBackColour,
     [](ICommandFrame& f) { return OnActiveList(f, &ShList::SetBackColor); },
     [](ICommandFrame&, COLORREF c) {
         ForEachOpenFM([&](fFM& fm) { fm.ShL().SetBackColor(ResolveColour(c)); });
     }},
    {L"mnuCCCTf", &FrameValues::TabForeColour,
     [](ICommandFrame& f) { return OnTabs(f, [](TabStrip& t, COLORREF c) { t.SetForeColor(c); }); },
     ApplyTabs},
    {L"mnuCCCTb", &FrameValues::TabBackColour,
     [](ICommandFrame& f) {
         return OnTabs(f, [](TabStrip& t, COLORREF c) {
             t.SetBackTabColor(c);
             t.SetFrontTabColor(c);
         });
     },
     ApplyTabs},
    {L"mnuCCCSTf", &FrameValues::SelectedTabForeColour,
     [](ICommandFrame& f) {
         return OnTabs(f, [](TabStrip& t, COLORREF c) { t.SetFrontTabForeColor(c); });
     },
     ApplyTabs},
    {L"mnuCCCBTb", &FrameValues::BehindTabColour,
     [](ICommandFrame& f) { return OnTabs(f, [](TabStrip& t, COLORREF c) { t.SetBackColor(c); }); },
     ApplyTabs},
    // The viewers read their colours from the settings: they take them once chosen.
    {L"mnuCCCVf", &FrameValues::ViewerForeColour,
     [](ICommandFrame& f) { return OnActiveViewer(f, &IViewerPane::PreviewForeColour); },
     [](ICommandFrame&, COLORREF) { ApplyViewerColour(&IViewerPane::ApplyForeColour); }},
    {L"mnuCCCVb", &FrameValues::ViewerBackColour,
     [](ICommandFrame& f) { return OnActiveViewer(f, &IViewerPane::PreviewBackColour); },
     [](ICommandFrame&, COLORREF c) {
         ForEachOpenFM([&](fFM& fm) { fm.SetViewerBackColour(c); });
         ApplyViewerColour(&IViewerPane::ApplyBackColour);
     }},
};

void ColourCommandOf(ICommandFrame& frame, const CommandRequest& r) {
    for (const ColourCommand& c : kColours) {
        if (r.family != c.key) continue;
        uint32_t& value = App().Values.*c.value;
        const int64_t chosen = ColourPick(frame.Hwnd(), value, c.preview(frame));
        if (chosen != -1) {
            value = static_cast<uint32_t>(chosen);
            Store().WriteInt(c.key, chosen);
        }
        // After a Cancel the old colour goes back over the previewed one.
        c.apply(frame, value);
        return;
    }
}

}  // namespace

void AddConfigureRoutes(Router& main) {
    main.Add(L"mnuCDE", [](ICommandFrame& f, const CommandRequest&) { ChooseEditor(f); });
    main.Add(L"mnuCTS", TabAppearance);
    main.Add(L"mnuCTTS", TabAppearance);
    main.Add(L"mnuCCTO", StoredToggle);
    main.Add(L"mnuCRF", StoredToggle);
    main.Add(L"mnuCCSBar", StatusBar);
    main.Add(L"mnuCITWV", TreeWidth);
    main.Add(L"mnuCTLxCx", TileNumber);
    main.Add(L"mnuCIMc", StoredOption);
    main.Add(L"mnuCRI", StartupFolder);
    main.Add(L"mnuCHT", HideTypeColumn);
    for (const ColourCommand& c : kColours) main.Add(c.key, ColourCommandOf);
}

void AddViewerOptionRoutes(Router& main) {
    main.Add(L"mnuLLimit", TextLimit);
    main.Add(L"mnuLD", CleanAscii);
    main.Add(L"mnuLOLEC", OleExtensions);
    main.Add(L"mnuLASI", StoredToggle);
    main.Add(L"mnuLDCSS", KeepScreenSavers);
}

}  // namespace zandor
