#include "slots/Arrange.h"

#include <gtest/gtest.h>

#include <vector>

using namespace zandor;

namespace {

// Opens `n` file managers; `places` optionally gives each slot's tiling place.
colFM Registry(int n, int spacer, std::vector<int> places = {}) {
    colFM c;
    c.SetSpacer(spacer);
    for (int i = 0; i < n; ++i) {
        int id = c.PreLoadFM();
        c.Item(id).Order = c.Count();
        c.Item(id).DisplayOrder = places.empty() ? c.Count() : places[i];
    }
    return c;
}

std::vector<PixelRect> Rects(const std::vector<Placement>& places) {
    std::vector<PixelRect> rects;
    for (const auto& p : places) rects.push_back(p.Rect);
    return rects;
}

}  // namespace

TEST(Arrange, TileHorizontalStacksTheFirstSpacerPlaces) {
    ClientArea area{9000, 6000, 15, 15};
    // Four file managers, two tiled: the others start at H and 1.5 H.
    EXPECT_EQ(Rects(TileHorizontalPlaces(Registry(4, 2), area)),
              (std::vector<PixelRect>{
                  {0, 0, 600, 200}, {0, 200, 600, 200}, {0, 400, 600, 200}, {0, 600, 600, 200}}));
    // One file manager fills the client area whatever the spacer.
    EXPECT_EQ(Rects(TileHorizontalPlaces(Registry(1, 3), area)),
              (std::vector<PixelRect>{{0, 0, 600, 400}}));
    // Windows come in slot order, each at its own tiling place.
    auto places = TileHorizontalPlaces(Registry(3, 3, {3, 1, 2}), area);
    ASSERT_EQ(places.size(), 3u);
    EXPECT_EQ(places[0].SlotID, 1);
    EXPECT_EQ(places[0].Rect.Top, 266);  // 2 * 6000 / 3 twips
    EXPECT_EQ(places[1].Rect.Top, 0);
    EXPECT_FALSE(places[0].Activate);
}

TEST(Arrange, TileHorizontalDividesTheWholeOffsetNotTheRowHeight) {
    // y = (d - 1) * H / k: with H = 1001 and k = 3 the third row starts at 667, not 666.
    ClientArea area{900, 1001, 1, 1};
    auto rects = Rects(TileHorizontalPlaces(Registry(3, 3), area));
    EXPECT_EQ(rects[1], (PixelRect{0, 333, 900, 333}));
    EXPECT_EQ(rects[2], (PixelRect{0, 667, 900, 333}));
}

TEST(Arrange, TileVerticalColumnsHaveGapsAndDropRemainders) {
    // Three file managers, spacer 4: three columns of (W - 50) / 3 with 25-twip gaps.
    ClientArea area{9050, 6000, 15, 15};
    EXPECT_EQ(Rects(TileVerticalPlaces(Registry(3, 4), area)),
              (std::vector<PixelRect>{{0, 0, 200, 400}, {201, 0, 200, 400}, {403, 0, 200, 400}}));
    // Beyond the spacer: columns start at or right of the right edge.
    auto rects = Rects(TileVerticalPlaces(Registry(3, 2), ClientArea{1025, 500, 1, 1}));
    EXPECT_EQ(rects[0], (PixelRect{0, 0, 500, 500}));
    EXPECT_EQ(rects[1], (PixelRect{525, 0, 500, 500}));
    EXPECT_EQ(rects[2], (PixelRect{1050, 0, 500, 500}));
    EXPECT_EQ(Rects(TileVerticalPlaces(Registry(1, 2), area)),
              (std::vector<PixelRect>{{0, 0, 603, 400}}));
}

TEST(Arrange, NothingOpenPlacesNothing) {
    ClientArea area{9000, 6000, 15, 15};
    EXPECT_TRUE(TileHorizontalPlaces(Registry(0, 2), area).empty());
    EXPECT_TRUE(TileVerticalPlaces(Registry(0, 2), area).empty());
    EXPECT_TRUE(MaximisePlaces(Registry(0, 2), 0, area).empty());
}

TEST(Arrange, MaximisePutsTheActiveWindowFirst) {
    ClientArea area{9000, 6000, 15, 15};
    auto places = MaximisePlaces(Registry(3, 2), 2, area);
    std::vector<Placement> expected{
        {2, {0, 0, 600, 400}, true}, {1, {0, 0, 600, 400}, false}, {3, {0, 0, 600, 400}, false}};
    EXPECT_EQ(places, expected);
    places = MaximisePlaces(Registry(2, 2), 0, area);
    ASSERT_EQ(places.size(), 2u);
    EXPECT_FALSE(places[0].Activate || places[1].Activate);
}

TEST(Arrange, ActivationTakesPlaceSpacerAndKeepsRecency) {
    struct Case {
        int spacer;
        std::vector<int> places;  // by slot 1..n
        int activate;
        bool changed;
        std::vector<int> after;
    } cases[] = {
        {2, {1, 2, 3, 4}, 4, true, {1, 3, 4, 2}},
        {2, {1, 2, 3, 4}, 2, true, {1, 2, 3, 4}},
        {2, {1, 2, 3, 4}, 1, false, {1, 2, 3, 4}},
        {3, {1, 2, 3, 4, 5}, 5, true, {1, 2, 4, 5, 3}},
        {3, {1, 2, 3, 4, 5}, 2, false, {1, 2, 3, 4, 5}},
        {4, {4, 3, 2, 1}, 1, true, {4, 3, 2, 1}},
    };
    for (const auto& c : cases) {
        colFM slots = Registry(static_cast<int>(c.places.size()), c.spacer, c.places);
        EXPECT_EQ(TakeTilingRecency(slots, c.activate), c.changed);
        std::vector<int> after;
        for (int id = 1; id <= static_cast<int>(c.places.size()); ++id)
            after.push_back(slots.Item(id).DisplayOrder);
        EXPECT_EQ(after, c.after) << "spacer " << c.spacer << " slot " << c.activate;
    }
}

// Each routine inverts its own item's mark, so choosing "Tile Horizontal" twice leaves it
// unmarked; the buttons follow only when there is a window to arrange.
TEST(Arrange, RoutinesMarkTheirItemsAndPressTheirButtons) {
    using Tile = WindowMarks::Tile;
    using Size = WindowMarks::Size;
    WindowMarks m;
    MarkArrangement(m, ArrangeCommand::TileHorizontal);
    EXPECT_TRUE(m.TileHorizontal && m.Restore && !m.TileVertical && !m.Maximise);
    MarkArrangement(m, ArrangeCommand::TileHorizontal);
    EXPECT_FALSE(m.TileHorizontal);
    EXPECT_EQ(m.TileButton, Tile::None);
    PressArrangementButtons(m, ArrangeCommand::TileVertical);
    EXPECT_EQ(m.TileButton, Tile::Vertical);
    EXPECT_EQ(m.SizeButton, Size::Restore);

    MarkArrangement(m, ArrangeCommand::Maximise);
    PressArrangementButtons(m, ArrangeCommand::Maximise);
    EXPECT_TRUE(m.Maximise);
    EXPECT_FALSE(m.Restore);
    EXPECT_EQ(m.SizeButton, Size::Maximise);
    EXPECT_EQ(m.TileButton, Tile::Vertical);  // the other group keeps its button
    MarkArrangement(m, ArrangeCommand::Restore);
    EXPECT_TRUE(m.Restore);
    EXPECT_FALSE(m.Maximise);

    EXPECT_EQ(ModesOf(ArrangeCommand::TileVertical).ArrangeMode, 2);
    EXPECT_EQ(ModesOf(ArrangeCommand::Maximise).ArrangeMode, 0);  // unchanged
    EXPECT_EQ(ModesOf(ArrangeCommand::Maximise).ChildWindowState, 2);
    EXPECT_EQ(ModesOf(ArrangeCommand::Restore).ChildWindowState, 0);
}
