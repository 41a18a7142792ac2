#pragma once
// Process-wide state shared by the frame, the file managers and the commands, and the two
// interfaces through which this layer reaches the windows above it: the frame (IFrame) and each
// file manager (IFileManager). The frame and fFM implement them; window tests may supply fakes.
#include <windows.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "base/TextUtil.h"
#include "settings/SettingsStore.h"
#include "settings/UserSettings.h"
#include "slots/colFM.h"

namespace zandor {

class TabStrip;

// What the slots and the commands need of one open file manager.
class IFileManager {
public:
    virtual ~IFileManager() = default;
    virtual HWND Hwnd() const = 0;
    // Unloads and destroys the window.
    virtual void Close() = 0;
    // Pointer over the viewer grab area: size west-east when the viewer is beside the list.
    virtual void SetViewerGrabVertical(bool vertical) = 0;
};

class IFrame {
public:
    virtual ~IFrame() = default;
    virtual HWND Hwnd() const = 0;
    virtual HWND MdiClient() const = 0;
    // Creates and shows the file manager of a reserved slot (LoadingSlot) and returns its
    // window; nullptr when it could not be made.
    virtual HWND CreateFileManagerWindow(int slot) = 0;
    virtual std::wstring Caption() const = 0;
    virtual void SetCaption(const std::wstring& text) = 0;
    // The status caption: "~" followed by the text.
    void ShowStatus(const std::wstring& text) { SetCaption(StatusCaption(text)); }
    // When the memory-status timer runs: restart it with 2000 ms.
    virtual void HoldCaptionTwoSeconds() = 0;
    virtual void ArrangeChildren() = 0;
    virtual TabStrip* Tabs() = 0;
    virtual bool Minimised() const = 0;
    virtual void SetBusyCursor(bool busy) = 0;
    // The menus' marks, captions and enabled states and the toolbar's pressed states are drawn
    // again from the settings object (App().Options) and the run's state.
    virtual void ShowOptions() = 0;
    virtual bool AddressBarOpen() const = 0;
    virtual void Beep() = 0;
    // The bar `picts` holding the tab strip; showing or hiding it re-lays out the frame.
    virtual bool TabBarVisible() const = 0;
    virtual void ShowTabBar(bool show) = 0;
    // Background of the client area behind the file managers; the top bit names a system colour.
    virtual void SetClientBackColour(COLORREF colour) = 0;
    // Pops up the tab menu `m_tsRC` at a screen point.
    virtual void ShowTabMenu(POINT screen) = 0;
    // Opens the address bar over the tab strip, unlocked.
    virtual void OpenAddressBar() = 0;

    // A file manager became active / showed another folder (empty for a virtual one): the
    // address bar follows.
    virtual void FileManagerActivated(HWND /*fm*/) {}
    virtual void FolderShown(const std::wstring& /*folder*/) {}
    // Prepares and pops up the file-list menu `m_fmRC` at a screen point.
    virtual void ShowFileManagerMenu(POINT /*screen*/) {}

    // The re-entrancy guards of what the frame holds, since its own window changes raise
    // resize, activation and tab events synchronously: the layouts of its file managers are held
    // off (LayoutBusy; its own resize releases them), its resize does not arrange while an
    // arrangement runs (Arranging), and its tab strip's clicks are the program's own while it
    // moves the current tab (TabSyncBusy).
    bool LayoutBusy = false;
    bool Arranging = false;
    bool TabSyncBusy = false;
};

// Process-wide state; one instance for the program.
struct AppState {
    int LoadingSlot = 0;
    std::array<IFileManager*, 7> FMForms{};  // by slot ID 1..6; [0] unused
    std::array<HWND, 7> FMWindows{};         // the same file managers' windows
    std::wstring StartupMemoryText;
    // The failure of a guarded start-up step, reported at the end of the frame's load;
    // creating a file manager clears it.
    std::optional<std::wstring> PendingFailure;
    std::wstring LastFolder;
    // A folder was recorded in the history this run (its captions then keep their letters).
    bool HistoryRecorded = false;
    colFM Slots;
    // The settings object, and what the store holds of it.
    UserSettings Options;
    UserSettings StoredOptions;
    IFrame* Frame = nullptr;
    Settings* Store = nullptr;
};

AppState& App();

// The frame; nullptr before it is made and after it is gone.
inline IFrame* Frame() { return App().Frame; }

// The file manager of a slot ID; nullptr when the ID is out of range or the slot has none.
IFileManager* FileManagerOfSlot(int slot);

// After a change of the settings object: what changed is written to the store at once (the keys
// written at the frame's unload wait for it), and the frame draws its menus and toolbar again.
void OptionsChanged();
// Writes what changed and the `named` keys whatever they hold.
void SaveOptions(const std::vector<std::wstring>& named = {});

}  // namespace zandor
