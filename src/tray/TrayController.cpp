/*
 * Carries out the icon's mouse events and menu commands through TrayPlatform, so the rules run
 * without a real window. The controller keeps the frame handle and the last tip it sent.
 * FrameRunning counts a frame as running when the first character of its caption is the running
 * mark. The hover reads kProbeLength characters instead, so its tip can also show the memory text.
 * Every tip passes through SetTip, which trims it to kTipCapacity and stores it before sending it,
 * so Tip() always matches what the icon was last given.
 */
#include "TrayController.h"

namespace kelvane {

bool TrayController::FrameRunning(std::size_t probeChars) {
    return IsRunningCaption(platform_.FrameCaption(frame_, probeChars));
}

void TrayController::SetTip(const std::wstring& tip) {
    tip_ = FitTip(tip);
    platform_.SetTip(tip_);
}

void TrayController::OnMouseMove() {
    const std::wstring probe = platform_.FrameCaption(frame_, kProbeLength);
    if (!IsRunningCaption(probe)) {
        // frame_ drops to 0 only once, so later hovers over a frame that is gone leave the tip
        // alone.
        if (frame_ != 0) {
            frame_ = 0;
            SetTip(NotRunningTip(frame_));
        }
        return;
    }
    SetTip(StatusTip(probe, platform_.FrameVisible(frame_), frame_));
}

void TrayController::OnLeftButtonUp() {
    if (!FrameRunning(1)) {
        const LocalTime now = platform_.Now();
        if (!RestartAllowed(platform_.ReadTimeStamp(), now)) {
            SetTip(tip_);
            return;
        }
        // The stamp is written before the start, so any click in the next five seconds is refused.
        platform_.WriteTimeStamp(FormatTimeStamp(now));
        platform_.StartApp();
        Close();
        return;
    }
    if (platform_.FrameVisible(frame_)) {
        platform_.HideFrame(frame_);
        SetTip(HiddenTip(frame_));
    } else {
        platform_.ShowFrame(frame_);
        SetTip(ShownTip(frame_));
        platform_.ActivateRunningApp();
    }
}

void TrayController::Close() {
    if (FrameRunning(1)) {
        platform_.SetFrameCaption(frame_, kClosingCaption);
        platform_.SendClose(frame_);
    }
    platform_.Unload();
}

void TrayController::ExitSystem(unsigned flags) {
    // No "Closing" caption here: a frame that hides on close only hides, and the
    // system's own shutdown then closes it.
    if (FrameRunning(1)) platform_.SendClose(frame_);
    platform_.EndSession(flags);
    platform_.Unload();
}

void TrayController::RestartWindows() {
    if (!platform_.StartCommand(RestartWindowsCommandLine()))
        platform_.ShowMessage(RestartWindowsMissingMessage());
}

}  // namespace kelvane
