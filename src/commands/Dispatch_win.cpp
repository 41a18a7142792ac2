#include "commands/Dispatch_win.h"

#include "commands/MenuKeys.h"
#include "commands/MenuRules.h"
#include "commands/OpenSyncTool_win.h"
#include "components/ShList_win.h"
#include "components/ShTree_win.h"
#include "fm/fFM_win.h"
#include "frame/fMDIApp_win.h"
#include "frame/fSplash_win.h"
#include "slots/Arrangement_win.h"
#include "tools/mWinShell_win.h"

namespace zandor {

namespace {

Settings& Store() { return *App().Store; }

std::wstring Number(int n) { return std::to_wstring(n); }

// Every open file manager, in slot order.
template <typename Fn>
void ForEachOpenFM(Fn fn) {
    for (int id = 1; id <= colFM::FMLimit; ++id) {
        fFM* fm = App().FMForms[static_cast<size_t>(id)];
        if (App().Slots.Item(id).Order != 0 && fm) fn(*fm);
    }
}

void Relayout(fFM& fm) { SendMessageW(fm.hwnd(), WM_SIZE, SIZE_RESTORED, 0); }

// A toggle: the item's check becomes the negation of its value; returns the new check.
bool Toggle(fMDIApp& frame, const std::wstring& key) {
    bool now = !frame.MenuChecked(key);
    frame.SetMenuChecked(key, now);
    return now;
}

void AddDelayChoice(fMDIApp& frame, int n) {
    frame.ChooseMenuOption(L"mnuFCFHADi(" + Number(n) + L")");
    if (auto ms = HistoryAddDelayMs(n)) App().Values.HistoryAddDelay = *ms;
    Store().WriteInt(L"lFHAD", n);
}

void NewFolder(fMDIApp& frame) {
    fFM* fm = frame.ActiveFM();
    if (!fm) return;
    if (GetFocus() == fm->ShT().hwnd())
        fm->ShT().CreateNewFolder(true);
    else
        fm->ShL().CreateNewFolder(true);
}

void ConfigureCommand(fMDIApp& frame, const std::wstring& family, int number) {
    const std::wstring n = Number(number);
    if (family == L"mnuCTS" || family == L"mnuCTTS") {
        Toggle(frame, family);
        frame.ApplyTabAppearance(frame.MenuChecked(L"mnuCTS"), frame.MenuChecked(L"mnuCTTS"));
        Store().WriteBool(family, frame.MenuChecked(family));
    } else if (family == L"mnuCCTO" || family == L"mnuCRF") {
        Store().WriteBool(family, Toggle(frame, family));
    } else if (family == L"mnuCCSBar") {
        bool on = Toggle(frame, L"mnuCCSBar(" + n + L")");
        Store().WriteBool(L"mnuCCSBar" + n, on);
        frame.SetMemoryTimer(on);
    } else if (family == L"mnuCITWV") {
        frame.ChooseMenuOption(L"mnuCITWV(" + n + L")");
        Store().WriteInt(L"mnuCITWV", number);
    } else if (family == L"mnuCTLxCx") {
        ChangeTileNumber(number, L"mnuCTLxCx(" + n + L")");
    } else if (family == L"mnuCIMc") {
        frame.ChooseMenuOption(L"mnuCIMc(" + n + L")");
        Store().WriteInt(L"mnuCIMc", number);
    } else if (family == L"mnuCHT") {
        bool hide = Toggle(frame, family);
        App().Values.HideTypeColumn = hide;
        ForEachOpenFM([&](fFM& fm) { fm.ShL().SetColumnWidth(2, hide ? 0 : 1000); });
        Store().WriteBool(L"mnuCHTTag", hide);
    }
}

void ViewerOptionsCommand(fMDIApp& frame, const std::wstring& family) {
    if (family == L"mnuLASI")
        Store().WriteBool(family, Toggle(frame, family));
    else if (family == L"mnuLDCSS")
        Toggle(frame, family);
}

void HelpCommand(fMDIApp& frame, const std::wstring& family) {
    const FrameValues& v = App().Values;
    if (family == L"mnuHH")
        mWinShell::ShellOpenMsg(v.OnlineGuideAddress);
    else if (family == L"mnuHR")
        mWinShell::ShellOpenMsg(ProgramFolder() + L"\\readme.txt");
    else if (family == L"mnuHC")
        mWinShell::ShellOpenMsg(L"https://zandor.example.org/comments/");
    else if (family == L"mnuHReg")
        mWinShell::ShellOpenMsg(v.HomePageAddress);
    else if (family == L"mnuHAbt")
        ShowSplash(frame.hwnd());
}

}  // namespace

void FileCommand(fMDIApp& frame, const std::wstring& family, int number) {
    fFM* fm = frame.ActiveFM();
    if (family == L"mnuFND")
        NewFolder(frame);
    else if (family == L"mnuFR" && fm) {
        if (auto item = fm->ShL().Selected()) item->EditText();
    } else if (family == L"mnuFF" && fm)
        fm->ShL().DoCommandForFolder(L"FIND");
    else if (family == L"mnuFExit")
        frame.Exit();
    else if (family == L"mnuFCFHADi")
        AddDelayChoice(frame, number);
}

void EditCommand(fMDIApp& frame, const std::wstring& family) {
    fFM* fm = frame.ActiveFM();
    if (!fm) return;
    if (family == L"mnuECut")
        fm->ShL().DoCommandForAllSelected(L"cut");
    else if (family == L"mnuECpy")
        fm->ShL().DoCommandForAllSelected(L"copy");
    else if (family == L"mnuEPst")
        fm->ShL().DoCommandForFolder(L"paste");
}

void ViewCommand(fMDIApp& frame, const std::wstring& family, int number) {
    fFM* fm = frame.ActiveFM();
    if (!fm) return;
    if (family == L"mnuVFV") {
        fm->ToggleViewer();
        Relayout(*fm);
    } else if (family == L"mnuVI") {
        ForEachOpenFM([&](fFM& each) { each.ShL().SetViewStyle(number); });
    } else if (family == L"mnuVTV") {
        ToggleViewerBeside(L"mnuVTV");
    } else if (family == L"mnuVCI") {
        frame.ChooseMenuOption(L"mnuVCI(" + Number(number) + L")");
        App().Values.InitialViewStyle = number;
        Store().WriteInt(L"mnuVCI", number);
    } else if (family == L"mnuVR") {
        fm->SetROOT(fm->ShL().Folder().PathName());
    } else if (family == L"mnuVRR") {
        fm->SetROOT(L"\\Desktop");
    } else if (family == L"mnuVRef") {
        fm->ShL().Refresh();
    }
}

void DispatchMainMenuClick(fMDIApp& frame, int index) {
    CommandRequest r = ParseMenuKey(frame.MainMenu().KeyOfItem(index));
    switch (GroupOfPrefix(r.prefix)) {
        case CommandGroup::File: FileCommand(frame, r.family, r.number); break;
        case CommandGroup::Edit: EditCommand(frame, r.family); break;
        case CommandGroup::View: ViewCommand(frame, r.family, r.number); break;
        case CommandGroup::Configure: ConfigureCommand(frame, r.family, r.number); break;
        case CommandGroup::Tools:
            if (r.family == L"mnuTSync") OpenSyncTool(frame);
            break;
        case CommandGroup::Window: WindowMenuCommand(r.family); break;
        case CommandGroup::ViewerOptions: ViewerOptionsCommand(frame, r.family); break;
        case CommandGroup::Help: HelpCommand(frame, r.family); break;
        case CommandGroup::None: break;
    }
}

void DispatchFileManagerMenuClick(fMDIApp& frame, int index) {
    CommandRequest r = ParseMenuKey(frame.FileManagerMenu().KeyOfItem(index));
    fFM* fm = frame.ActiveFM();
    if (!fm) return;
    const std::wstring& key = r.family;
    if (key == L"mnuSHRCPst")
        fm->ShL().DoCommandForFolder(L"Paste");
    else if (key == L"mnuCND")
        FileCommand(frame, L"mnuFND", 0);
    else if (key == L"mnuCF")
        FileCommand(frame, L"mnuFF", 0);
    else if (key == L"mnuCV")
        ViewCommand(frame, L"mnuVFV", 0);
    else if (key == L"mnuCC")
        CloseActiveFileManager();
    else if (key == L"mnuSHRCP")
        fm->ShL().DoCommandForFolder(L"Properties");
}

void ToolbarCommand(fMDIApp& frame, const std::wstring& key) {
    fFM* fm = frame.ActiveFM();
    if (key == L"UPONELVL") {
        if (fm) fm->ShL().GoUp(1);
    } else if (key == L"NEW") {
        CreateFileManager();
    } else if (key == L"CLOSE") {
        CloseActiveFileManager();
    } else if (key == L"TREE") {
        HideOrShowTrees(L"mnuWHTV");
    } else if (key == L"VIEW") {
        ViewCommand(frame, L"mnuVFV", 0);
    } else if (key == L"ADDRESS") {
        // There is no address bar to open yet: the button stays released.
        frame.SetToolbarPressed(L"ADDRESS", false);
    } else if (key == L"PIE") {
        MessageBoxW(frame.hwnd(), L"Pie Chart and \"Folder sizes read\" coming soon..", L"Zandor",
                    MB_OK);
    } else if (key == L"FIND") {
        if (fm) fm->ShL().DoCommandForFolder(L"FIND");
    } else if (key == L"VDETAILS" || key == L"VLIST") {
        if (fm) fm->ShL().SetViewStyle(key == L"VDETAILS" ? 3 : 2);
    } else if (key == L"VIEWTV" || key == L"VIEWTH") {
        ToggleViewerBeside(L"mnuVTV");
    } else if (key == L"MAX") {
        MaximiseChildren(L"mnuWMax");
    } else if (key == L"RESTORE") {
        RestoreChildren(L"mnuWRst");
    } else if (key == L"TH") {
        TileHorizontal(L"mnuWTH");
    } else if (key == L"TV") {
        TileVertical(L"mnuWTV");
    }
}

}  // namespace zandor
