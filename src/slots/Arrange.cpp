/*
 * Turns the slot registry and the client area into window places for the tile and maximise
 * arrangements, and keeps the Window menu marks, the toolbar buttons and the tiling places in step
 * with each command. Sizes stay in twips as long long and become pixels only in ToPixels; only
 * slots with a nonzero Order are placed, and their DisplayOrder counts from 1.
 */
#include "slots/Arrange.h"

#include <algorithm>

namespace zandor {

namespace {

// At 15 twips per pixel this 25-twip gap truncates to 1 pixel.
constexpr long long kColumnGap = 25;

// With Spacer 3 and 5 windows open, rows are a third of the height, and places 4 and 5 start at or
// below its bottom.
int TiledCount(const colFM& slots) { return std::min(slots.Spacer(), slots.Count()); }

PixelRect ToPixels(long long left, long long top, long long width, long long height,
                   const ClientArea& area) {
    // Truncating division: a 100-twip width at 15 twips per pixel gives 6 pixels.
    return {static_cast<int>(left / area.TwipsPerPixelX),
            static_cast<int>(top / area.TwipsPerPixelY),
            static_cast<int>(width / area.TwipsPerPixelX),
            static_cast<int>(height / area.TwipsPerPixelY)};
}

}  // namespace

std::vector<Placement> TileHorizontalPlaces(const colFM& slots, const ClientArea& area) {
    std::vector<Placement> places;
    const int k = TiledCount(slots);
    if (k <= 0) return places;
    const long long height = area.H / k;
    for (int id = 1; id <= colFM::FMLimit; ++id) {
        const cFM& slot = slots.Item(id);
        if (slot.Order == 0) continue;
        // Each top is worked out from its own place, not as height times place: with H 1001 and k
        // 3, row 3 starts at 667 rather than 666.
        const long long top = (slot.DisplayOrder - 1) * area.H / k;
        places.push_back({id, ToPixels(0, top, area.W, height, area), false});
    }
    return places;
}

std::vector<Placement> TileVerticalPlaces(const colFM& slots, const ClientArea& area) {
    std::vector<Placement> places;
    const int k = TiledCount(slots);
    if (k <= 0) return places;
    // W 3000 and k 3 give columns of (3000 - 50) / 3 = 983 twips, with lefts at 0, 1008 and 2016.
    const long long column = (area.W - kColumnGap * (k - 1)) / k;
    for (int id = 1; id <= colFM::FMLimit; ++id) {
        const cFM& slot = slots.Item(id);
        if (slot.Order == 0) continue;
        const long long left = (slot.DisplayOrder - 1) * (column + kColumnGap);
        places.push_back({id, ToPixels(left, 0, column, area.H, area), false});
    }
    return places;
}

std::vector<Placement> MaximisePlaces(const colFM& slots, int activeSlot, const ClientArea& area) {
    std::vector<Placement> places;
    const PixelRect whole = ToPixels(0, 0, area.W, area.H, area);
    // An active slot of 0 leaves every window unactivated.
    if (activeSlot != 0) places.push_back({activeSlot, whole, true});
    for (int id = 1; id <= colFM::FMLimit; ++id)
        if (id != activeSlot && slots.Item(id).Order != 0) places.push_back({id, whole, false});
    return places;
}

ArrangeModes ModesOf(ArrangeCommand command) {
    switch (command) {
        case ArrangeCommand::TileHorizontal: return {1, 0};
        case ArrangeCommand::TileVertical: return {2, 0};
        case ArrangeCommand::Maximise: return {0, 2};
        case ArrangeCommand::Restore: return {0, 0};
    }
    // An out-of-range command value gets the modes of Restore.
    return {};
}

void MarkArrangement(WindowMarks& m, ArrangeCommand command) {
    switch (command) {
        case ArrangeCommand::TileHorizontal:
        case ArrangeCommand::TileVertical: {
            const bool horizontal = command == ArrangeCommand::TileHorizontal;
            bool& own = horizontal ? m.TileHorizontal : m.TileVertical;
            // Choosing the same tiling twice clears its check again, while Restore stays checked.
            own = !own;
            (horizontal ? m.TileVertical : m.TileHorizontal) = false;
            m.Restore = true;
            m.Maximise = false;
            break;
        }
        case ArrangeCommand::Maximise:
            m.Maximise = !m.Maximise;
            m.Restore = false;
            break;
        case ArrangeCommand::Restore:
            m.Restore = !m.Restore;
            m.Maximise = false;
            break;
    }
}

void PressArrangementButtons(WindowMarks& m, ArrangeCommand command) {
    using Tile = WindowMarks::Tile;
    using Size = WindowMarks::Size;
    switch (command) {
        case ArrangeCommand::TileHorizontal:
        case ArrangeCommand::TileVertical:
            m.TileButton =
                command == ArrangeCommand::TileHorizontal ? Tile::Horizontal : Tile::Vertical;
            m.SizeButton = Size::Restore;
            break;
        case ArrangeCommand::Maximise: m.SizeButton = Size::Maximise; break;
        case ArrangeCommand::Restore: m.SizeButton = Size::Restore; break;
    }
}

bool TakeTilingRecency(colFM& slots, int slotId) {
    const int spacer = slots.Spacer();
    cFM& self = slots.Item(slotId);
    const int place = self.DisplayOrder;
    // With Spacer 2, activating place 4 moves it to place 2, places 2 and 3 become 3 and 4, and
    // place 1 stays; a window already at place 1 returns false.
    if (place < spacer) return false;
    for (int id = 1; id <= colFM::FMLimit; ++id) {
        cFM& other = slots.Item(id);
        if (other.Order != 0 && other.DisplayOrder >= spacer && other.DisplayOrder < place)
            ++other.DisplayOrder;
    }
    self.DisplayOrder = spacer;
    return true;
}

}  // namespace zandor
