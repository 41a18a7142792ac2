// The Configure and Viewer Options groups of the main menu.
#include "commands/CommandHelpers_win.h"
#include "commands/Dispatch_win.h"
#include "components/ShList_win.h"
#include "slots/Arrangement_win.h"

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

void PlainToggle(ICommandFrame& frame, const CommandRequest& r) { Toggle(frame, r.family); }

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
    main.Add(L"mnuLASI", StoredToggle);
    main.Add(L"mnuLDCSS", PlainToggle);
}

}  // namespace zandor
