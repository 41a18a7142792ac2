#pragma once
// Geometry and the menu and toolbar marks of the window arrangements, and the tiling recency that
// an activation updates. Positions in twips; the results handed to Windows are pixels.
#include <vector>

#include "settings/UserSettings.h"
#include "slots/colFM.h"

namespace zandor {

struct PixelRect {
    int Left = 0, Top = 0, Width = 0, Height = 0;
    bool operator==(const PixelRect&) const = default;
};

// One window's place; `Activate` allows the move to activate it (the maximised active one).
struct Placement {
    int SlotID = 0;
    PixelRect Rect;
    bool Activate = false;
    bool operator==(const Placement&) const = default;
};

// The client area in twips and the screen's twips per pixel in each direction.
struct ClientArea {
    long long W = 0, H = 0;
    int TwipsPerPixelX = 15, TwipsPerPixelY = 15;
};

// Stacked rows for every open slot in ID order; only the first Spacer tiling places are
// inside the client area.
std::vector<Placement> TileHorizontalPlaces(const colFM& slots, const ClientArea& area);
// Side-by-side columns with 25-twip gaps, likewise.
std::vector<Placement> TileVerticalPlaces(const colFM& slots, const ClientArea& area);
// Every window fills the client area; `activeSlot` (0 = none) comes first, the others follow
// in ID order. Each is inserted at the bottom of the Z order, so the first stays on top.
std::vector<Placement> MaximisePlaces(const colFM& slots, int activeSlot, const ClientArea& area);

enum class ArrangeCommand { TileHorizontal, TileVertical, Maximise, Restore };

// The modes a routine sets: ArrangeMode 0 leaves it as it is.
struct ArrangeModes {
    int ArrangeMode = 0;
    int ChildWindowState = 0;  // 0 tiled, 2 maximised
};
ArrangeModes ModesOf(ArrangeCommand command);

// The Window menu's marks after a routine: it inverts the check mark of its own item and sets the
// others it names.
void MarkArrangement(WindowMarks& marks, ArrangeCommand command);
// The arrangement buttons a routine presses (only when there is an active child); pressing one
// releases its group partner.
void PressArrangementButtons(WindowMarks& marks, ArrangeCommand command);

// The tiling place update of an activation: a window at place Spacer or beyond takes place
// Spacer and pushes the ones between down by one. True when places changed (the frame must
// re-arrange unless its children are maximised).
bool TakeTilingRecency(colFM& slots, int slotId);

}  // namespace zandor
