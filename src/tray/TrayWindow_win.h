#pragma once
// fTray: the companion's hidden window. It owns the notification icon and its popup menu,
// receives the icon's callback and carries the caption "enavleK" and its handle.
#include <windows.h>
#include <shellapi.h>

#include <memory>
#include <string>

#include "TrayController.h"
#include "TrayHandles_win.h"

namespace kelvane {

// The icon's callback message, with the mouse event in the low word of lParam.
inline constexpr UINT kIconCallback = WM_MOUSEMOVE;
inline constexpr UINT kIconId = 1;
inline constexpr wchar_t kTrayClassName[] = L"KelvaneTray";
// How long a message to another program's window may take; a hung window must not stop the
// companion.
inline constexpr UINT kSendTimeoutMs = 3000;

// The notification area, a seam so that tests can watch what is added and removed.
class IconArea {
public:
    virtual ~IconArea() = default;
    virtual bool Notify(DWORD message, NOTIFYICONDATAW& record) = 0;
};

class ShellIconArea : public IconArea {
public:
    bool Notify(DWORD message, NOTIFYICONDATAW& record) override {
        return Shell_NotifyIconW(message, &record) != FALSE;
    }
};

class TrayWindow : private TrayPlatform {
public:
    TrayWindow() : iconArea_(shellIconArea_) {}
    explicit TrayWindow(IconArea& iconArea) : iconArea_(iconArea) {}
    TrayWindow(const TrayWindow&) = delete;
    TrayWindow& operator=(const TrayWindow&) = delete;
    // Destroying the window removes the icon.
    ~TrayWindow() override;

    // Creates the window, takes over from other main programs and companions, and adds
    // the icon. False when the window cannot be created.
    bool Start(HINSTANCE instance, HandleValue givenFrame);
    HWND Window() const { return hwnd_; }

private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp);

    void TakeOverMainPrograms(HandleValue givenFrame);
    void CloseOlderCompanions();
    void BuildMenu();
    void AddIcon();
    void OnIconEvent(UINT mouseEvent);
    void ShowMenu();
    void OnCommand(UINT id);
    void ToggleRollUp();
    NOTIFYICONDATAW IconRecord(const std::wstring& tip) const;

    // TrayPlatform
    std::wstring FrameCaption(HandleValue frame, std::size_t maxChars) override;
    bool FrameVisible(HandleValue frame) override;
    void HideFrame(HandleValue frame) override;
    void ShowFrame(HandleValue frame) override;
    void ActivateRunningApp() override;
    void SetFrameCaption(HandleValue frame, const std::wstring& caption) override;
    void SendClose(HandleValue frame) override;
    void SetTip(const std::wstring& tip) override;
    std::wstring ReadTimeStamp() override;
    void WriteTimeStamp(const std::wstring& text) override;
    LocalTime Now() override;
    bool StartApp() override;
    void EndSession(unsigned flags) override;
    bool StartCommand(const std::wstring& commandLine) override;
    void ShowMessage(const std::wstring& text) override;
    void Unload() override;

    ShellIconArea shellIconArea_;
    IconArea& iconArea_;
    HINSTANCE instance_ = nullptr;
    HWND hwnd_ = nullptr;
    OwnedIcon icon_;
    UINT taskbarCreated_ = 0;
    bool rolledUp_ = false;
    RECT savedFrameRect_{};
    OwnedMenu menu_;
    std::unique_ptr<TrayController> controller_;
};

}  // namespace kelvane
