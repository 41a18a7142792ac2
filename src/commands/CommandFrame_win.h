#pragma once
// What the command handlers need of the frame beyond the slots' IFrame; the frame implements
// it, window tests may supply a fake.
#include <string>

#include "slots/AppState_win.h"

namespace zandor {

class ICommandFrame : public IFrame {
public:
    // File, Exit: saves and closes for real.
    virtual void Exit() = 0;
    virtual void ApplyTabAppearance(bool onBottom, bool shadow) = 0;
    virtual void SetMemoryTimer(bool on) = 0;
    // Help, About.
    virtual void ShowAbout() = 0;
    // `shShell`: goes to a typed path or history entry in the active file manager, or opens
    // a document; true on failure with `message` set; `path` is normalised.
    virtual bool ShShell(std::wstring& path, std::wstring& message) = 0;
    // The toolbar's "ADDRESS": closes an open address bar, else opens it locked.
    virtual void ToggleAddressBarLocked() = 0;
    // The frame's colour controls.
    virtual void SetTabColours(COLORREF fore, COLORREF back, COLORREF selectedFore,
                               COLORREF behind) = 0;
    // The folder behind the file-list menu's history item n (1..9) as the menu showed it.
    virtual std::wstring ContextHistoryFolder(int n) const = 0;
};

}  // namespace zandor
