// The Configure and Viewer Options groups of the main menu.
#include "commands/CommandHelpers_win.h"
#include "commands/Dispatch_win.h"
#include "components/InputBox_win.h"
#include "components/ShList_win.h"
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
    const std::wstring name = fm ? fm->SelectedItemName() : std::wstring();
    if (!fm || !fm->Viewer() || name.empty()) return;
    fm->Viewer()->RequestCleanAscii();
    if (!fm->ViewerVisible()) {
        fm->SetViewerVisible(true);
        Relayout(*fm);
        RedrawWindow(fm->hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
    }
    fm->FVFileView(name);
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
        if (!fm.Viewer()) return;
        frame.SetBusyCursor(true);
        fm.Viewer()->CloseScreenSavers();
        frame.SetBusyCursor(false);
    });
}

}  // namespace

void AddConfigureRoutes(Router& main) {
    main.Add(L"mnuCTS", TabAppearance);
    main.Add(L"mnuCTTS", TabAppearance);
    main.Add(L"mnuCCTO", StoredToggle);
    main.Add(L"mnuCRF", StoredToggle);
    main.Add(L"mnuCCSBar", StatusBar);
    main.Add(L"mnuCITWV", StoredOption);
    main.Add(L"mnuCTLxCx", TileNumber);
    main.Add(L"mnuCIMc", StoredOption);
    main.Add(L"mnuCHT", HideTypeColumn);
}

void AddViewerOptionRoutes(Router& main) {
    main.Add(L"mnuLLimit", TextLimit);
    main.Add(L"mnuLD", CleanAscii);
    main.Add(L"mnuLOLEC", OleExtensions);
    main.Add(L"mnuLASI", StoredToggle);
    main.Add(L"mnuLDCSS", KeepScreenSavers);
}

}  // namespace zandor
