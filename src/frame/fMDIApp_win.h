#pragma once
// The frame: a multiple-document frame holding the file managers, with the menu bar and the
// toolbar on a rebar in `picHolder`, the tab strip in `picts`, and the memory status in its
// caption.
#include <windows.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Handles_win.h"
#include "base/Window_win.h"
#include "commands/CommandFrame_win.h"
#include "controls/CommandBar_win.h"
#include "controls/PopupMenu_win.h"
#include "controls/ReBar_win.h"
#include "controls/TabStrip_win.h"
#include "controls/Toolbar_win.h"
#include "frame/AddressBar_win.h"
#include "slots/AppState_win.h"

namespace zandor {

// A plain child that hands the notifications of the controls it holds to the frame.
class ForwardingPanel final : public Window {
public:
    HWND Create(HWND parent, HWND target);

protected:
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;

private:
    HWND target_ = nullptr;
};

class fMDIApp final : public Window, public ICommandFrame {
public:
    fMDIApp();
    ~fMDIApp() override;

    // Creates the window (hidden) and runs the load; false when the window cannot be made.
    bool Create();
    // The message loop's hook for the menu bar, the child windows and the accelerators.
    bool PreTranslate(MSG& msg);

    // IFrame
    HWND Hwnd() const override { return hwnd(); }
    HWND MdiClient() const override { return mdiClient_; }
    HWND CreateFileManagerWindow(int slot) override;
    std::wstring Caption() const override;
    void SetCaption(const std::wstring& text) override;
    void HoldCaptionTwoSeconds() override;
    void ArrangeChildren() override;
    TabStrip* Tabs() override { return &tsFM_; }
    bool Minimised() const override;
    void SetBusyCursor(bool busy) override;
    void ShowOptions() override;
    bool AddressBarOpen() const override { return picPath_.IsOpen(); }
    void Beep() override;
    bool TabBarVisible() const override;
    void ShowTabBar(bool show) override;
    void SetClientBackColour(COLORREF colour) override;
    void ShowTabMenu(POINT screen) override;
    void OpenAddressBar() override;
    void FileManagerActivated(HWND fm) override { picPath_.FileManagerActivated(fm); }
    void FolderShown(const std::wstring& folder) override { picPath_.FolderShown(folder); }
    void ShowFileManagerMenu(POINT screen) override;

    // ICommandFrame
    void Exit() override;
    void ApplyTabAppearance(bool onBottom, bool shadow) override;
    void SetMemoryTimer(bool on) override;
    void ShowAbout() override;
    bool ShShell(std::wstring& path, std::wstring& message) override;
    void ToggleAddressBarLocked() override;
    void SetTabColours(COLORREF fore, COLORREF back, COLORREF selectedFore,
                       COLORREF behind) override;
    std::wstring ContextHistoryFolder(int n) const override;

    AddressBar& AddressBarWindow() { return picPath_; }
    // The file-list menu drawn from the settings object, the clipboard and the viewer; the folders
    // behind its history items are kept while it is open.
    void PrepareFileManagerMenu();

    PopupMenu& MainMenu() { return m_Main; }
    PopupMenu& FileManagerMenu() { return m_fmRC; }
    PopupMenu& TabMenu() { return m_tsRC; }
    cToolbar& Toolbar() { return tbstd_; }
    // Window state as stored: 0 normal, 1 minimised, 2 maximised.
    int WindowState() const;
    // The real program starts the tray companion at the end of its load and ends its message
    // loop when the frame is gone; frames made by tests do neither.
    bool IsProgram = true;

protected:
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;
    LRESULT DefaultProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) override;
    void OnDestroyed() override;

private:
    void Load();
    void LoadOptions();
    bool Unreadable(const wchar_t* key) const;
    void BuildToolbar();
    void BuildMainMenu();
    void BuildContextMenus();
    void ApplyOptions();
    void BuildRebar();
    void SplitFileMenu();
    void BuildAccelerators();
    void PlaceOffScreen();
    void OpenInitialFileManagers();
    void RestorePlace();
    void StartCompanion();
    bool QueryClose(bool fromUser);
    void RememberFolders();
    void CloseForReal();
    void Unload();
    // The frame's place into the settings object, naming the keys to write.
    void SavePlace(std::vector<std::wstring>& named);
    void OnSize();
    void LayoutBars();
    void OnMemoryTimer();
    void OnDpiChanged(int dpi, const RECT& suggested);
    void OnToolbarClick(int index);

    // Frame geometry in twips.
    RECT WindowRectPx() const;
    long ClientHeightTwips() const;
    void MoveFrameTwips(std::optional<long> left, std::optional<long> top,
                        std::optional<long> width, std::optional<long> height);

    friend class FrameSizer;

    HWND mdiClient_ = nullptr;
    ForwardingPanel picHolder_;
    ForwardingPanel picts_;
    AddressBar picPath_;
    PopupMenu m_Main, m_fmRC, m_tsRC;
    CommandBar tbMenu_;
    cToolbar tbstd_;
    cReBar rbstd_;
    TabStrip tsFM_;
    UniqueImageList menuIcons_;
    UniqueImageList toolbarIcons_;
    UniqueAccel accelerators_;
    UniqueBrush clientBrush_;
    UniqueIcon icon_;
    // The keys whose stored text did not convert at start-up.
    std::vector<std::wstring> unreadable_;
    // The file-list menu's history folders, [1..9], and its window states, as last prepared.
    std::array<std::wstring, 10> contextFolders_{};
    bool contextViewerShown_ = false;
    bool contextCanPaste_ = false;
    bool memoryTimerOn_ = false;
    bool tabsOnBottom_ = false;
    bool closing_ = false;
    bool closeMarked_ = false;  // the caption was set to "Closing"
    bool runningCaptionTraced_ = false;
    bool unloaded_ = false;
    int holderHeightPx_ = 0;
};

}  // namespace zandor
