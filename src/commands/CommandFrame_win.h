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
};

}  // namespace zandor
