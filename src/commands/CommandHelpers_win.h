#pragma once
// Small helpers the command handlers share.
#include <string>

#include "commands/CommandFrame_win.h"
#include "fm/fFM_win.h"

namespace zandor {

inline UserSettings& Options() { return App().Options; }

// The frame's active child as a file manager; nullptr when there is none.
fFM* ActiveFM(const IFrame& frame);

// Every open file manager, in slot order.
template <typename Fn>
void ForEachOpenFM(Fn fn) {
    for (int id = 1; id <= colFM::FMLimit; ++id) {
        fFM* fm = fFM::OfSlot(id);
        if (App().Slots.Item(id).Order != 0 && fm) fn(*fm);
    }
}

// The layout of the resize event, forced.
void Relayout(fFM& fm);

}  // namespace zandor
