#include "slots/Arrange.h"

#include <algorithm>

namespace zandor {

namespace {

constexpr long long kColumnGap = 25;

int TiledCount(const colFM& slots) { return std::min(slots.Spacer(), slots.Count()); }

PixelRect ToPixels(long long left, long long top, long long width, long long height,
                   const ClientArea& area) {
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
        const long long top = (slot.DisplayOrder - 1) * area.H / k;
        places.push_back({id, ToPixels(0, top, area.W, height, area), false});
    }
    return places;
}

std::vector<Placement> TileVerticalPlaces(const colFM& slots, const ClientArea& area) {
    std::vector<Placement> places;
    const int k = TiledCount(slots);
    if (k <= 0) return places;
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
    if (activeSlot != 0) places.push_back({activeSlot, whole, true});
    for (int id = 1; id <= colFM::FMLimit; ++id)
        if (id != activeSlot && slots.Item(id).Order != 0) places.push_back({id, whole, false});
    return places;
}

ArrangeEffects EffectsOf(ArrangeCommand command) {
    switch (command) {
        case ArrangeCommand::TileHorizontal:
            return {{{L"mnuWTV", false}, {L"mnuWRst", true}, {L"mnuWMax", false}},
                    1,
                    0,
                    {L"RESTORE", L"TH"},
                    {L"MAX", L"TV"}};
        case ArrangeCommand::TileVertical:
            return {{{L"mnuWTH", false}, {L"mnuWRst", true}, {L"mnuWMax", false}},
                    2,
                    0,
                    {L"RESTORE", L"TV"},
                    {L"MAX", L"TH"}};
        case ArrangeCommand::Maximise: return {{{L"mnuWRst", false}}, 0, 2, {L"MAX"}, {L"RESTORE"}};
        case ArrangeCommand::Restore: return {{{L"mnuWMax", false}}, 0, 0, {L"RESTORE"}, {L"MAX"}};
    }
    return {};
}

bool TakeTilingRecency(colFM& slots, int slotId) {
    const int spacer = slots.Spacer();
    cFM& self = slots.Item(slotId);
    const int place = self.DisplayOrder;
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
