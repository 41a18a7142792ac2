#pragma once
// Geometry and menu/toolbar effects of the window arrangements, and the tiling recency that
// an activation updates. Positions in twips; the results handed to Windows are pixels.
#include <string>
#include <vector>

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

struct MenuMark {
    std::wstring Key;
    bool Checked = false;
    bool operator==(const MenuMark&) const = default;
};

// What a routine does besides inverting the check mark of the item it is given.
struct ArrangeEffects {
    std::vector<MenuMark> OtherMarks;           // applied right after the inversion
    int ArrangeMode = 0;                        // 0: unchanged
    int ChildWindowState = 0;                   // 0 tiled, 2 maximised
    std::vector<std::wstring> PressedButtons;   // only when there is an active child
    std::vector<std::wstring> ReleasedButtons;  // their group partners, with them
};

ArrangeEffects EffectsOf(ArrangeCommand command);

// The tiling place update of an activation: a window at place Spacer or beyond takes place
// Spacer and pushes the ones between down by one. True when places changed (the frame must
// re-arrange unless its children are maximised).
bool TakeTilingRecency(colFM& slots, int slotId);

}  // namespace zandor
