#pragma once
// The moves that keep the tab strip's seven tabs in step with the slot registry when file
// managers open, close, swap places or the "Tile Last x Clicked" number changes.
#include "controls/TabModel.h"
#include "slots/colFM.h"

namespace zandor {

// Tab of the file manager just created in `slotId`, and the spacer tab, become visible.
void ShowNewFM(TabModel& tabs, const colFM& slots, int slotId);

// Closes the gap left by the file manager of `slotId` and frees its slot.
void CloseFM(TabModel& tabs, colFM& slots, int slotId);

// Gives the file manager of `slotId` the first tab position, the spacer tab serving as the
// parking place; the former first takes its place.
void SwapToFirst(TabModel& tabs, colFM& slots, int slotId);

// Moves the spacer tab to index n - 1 and sets the registry's Spacer to n. Every file
// manager's tab keeps its caption, picture and visibility. Returns the new current tab.
int ChangeSpacer(TabModel& tabs, colFM& slots, int n, int current);

}  // namespace zandor
