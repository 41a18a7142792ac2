#pragma once
// Process-wide state shared by the frame, the file managers and the commands, and the frame
// services that file managers and commands call. The frame fMDIApp implements IFrame; window
// tests may supply a fake.
#include <windows.h>

#include <array>
#include <string>

#include "frame/SettingsStore.h"
#include "slots/colFM.h"

namespace zandor {

class fFM;
class TabStrip;

// Values read while the main menu is built and held for the life of the program.
struct FrameValues {
    std::wstring EditorPath = L"c:\\windows\\notepad.exe";
    int InitialViewStyle = 3;
    bool HideTypeColumn = true;
    int InitialFMCount = 2;
    long TextLimit = 640000;
    std::wstring OleViewerExts = L".wri .doc .xls";
    int ArrangeMode = 1;
    int HistoryAddDelay = 60000;
    COLORREF TreeForeColour = 0, TreeBackColour = 0xFFFFFF;
    COLORREF ListForeColour = 0, ListBackColour = 0xFFFFFF;
    COLORREF TabForeColour = 0, TabBackColour = 0x8000000F;
    COLORREF SelectedTabForeColour = 0xFF0000, BehindTabColour = 0x8000000F;
    COLORREF ViewerForeColour = 0xFFFFFF, ViewerBackColour = 0x404040;
};

class IFrame {
public:
    virtual ~IFrame() = default;
    virtual HWND Hwnd() const = 0;
    virtual HWND MdiClient() const = 0;
    // The frame's active child as a file manager; nullptr when there is none.
    virtual fFM* ActiveFM() const = 0;
    virtual std::wstring Caption() const = 0;
    virtual void SetCaption(const std::wstring& text) = 0;
    // Check mark of a main-menu item by key (false when the key is unknown).
    virtual bool MenuChecked(const std::wstring& key) const = 0;
    virtual void SetMenuCaption(const std::wstring& key, const std::wstring& caption) = 0;
    // When the memory-status timer runs: restart it with 2000 ms.
    virtual void HoldCaptionTwoSeconds() = 0;
    virtual void ArrangeChildren() = 0;
    virtual TabStrip* Tabs() = 0;
    virtual bool IsMinimized() const = 0;
    virtual void SetBusyCursor(bool busy) = 0;
};

// Process-wide state; one instance for the program.
struct AppState {
    bool LayoutBusy = false;
    bool TabSyncBusy = false;
    int LoadingSlot = 0;
    std::array<fFM*, 7> FMForms{};  // by slot ID 1..6; [0] unused
    std::array<std::wstring, 7> InitialFolders{};
    int ChildWindowState = 0;
    std::wstring StartupMemoryText;
    std::wstring LastFolder;
    colFM Slots;
    FrameValues Values;
    IFrame* Frame = nullptr;
    Settings* Store = nullptr;
};

AppState& App();

}  // namespace zandor
