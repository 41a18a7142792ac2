#pragma once
// What the companion does on the icon's mouse events and its menu commands, over the
// system calls it needs (TrayPlatform), so that the rules run without a window.
#include <string>

#include "TimeStamp.h"
#include "TrayText.h"

namespace kelvane {

inline constexpr unsigned kExitShutDown = 1;
inline constexpr unsigned kExitReboot = 2;

class TrayPlatform {
public:
    virtual ~TrayPlatform() = default;
    // The first `maxChars` characters of the frame's caption; empty when it is gone.
    virtual std::wstring FrameCaption(HandleValue frame, std::size_t maxChars) = 0;
    virtual bool FrameVisible(HandleValue frame) = 0;
    virtual void HideFrame(HandleValue frame) = 0;
    // Brings the frame forward and shows it.
    virtual void ShowFrame(HandleValue frame) = 0;
    // Activates the program whose window caption begins with "~".
    virtual void ActivateRunningApp() = 0;
    virtual void SetFrameCaption(HandleValue frame, const std::wstring& caption) = 0;
    virtual void SendClose(HandleValue frame) = 0;
    // Sets the icon's tip and modifies the icon.
    virtual void SetTip(const std::wstring& tip) = 0;
    virtual std::wstring ReadTimeStamp() = 0;
    virtual void WriteTimeStamp(const std::wstring& text) = 0;
    virtual LocalTime Now() = 0;
    virtual bool StartApp() = 0;
    // Asks the system to shut down or restart; the seam that keeps tests from doing so.
    virtual void EndSession(unsigned flags) = 0;
    virtual bool StartCommand(const std::wstring& commandLine) = 0;
    virtual void ShowMessage(const std::wstring& text) = 0;
    // Removes the icon and ends the companion.
    virtual void Unload() = 0;
};

class TrayController {
public:
    TrayController(TrayPlatform& platform, HandleValue frame)
        : platform_(platform), frame_(frame), tip_(NotRunningTip(frame)) {}

    HandleValue Frame() const { return frame_; }
    // The icon's current tip, also used when the icon is added again.
    const std::wstring& Tip() const { return tip_; }
    bool RollUpEnabled() const { return frame_ != 0; }

    void OnMouseMove();
    void OnLeftButtonUp();
    void Close();
    void ExitSystem(unsigned flags);
    void RestartWindows();

private:
    bool FrameRunning(std::size_t probeChars);
    void SetTip(const std::wstring& tip);

    TrayPlatform& platform_;
    HandleValue frame_;
    std::wstring tip_;
};

}  // namespace kelvane
