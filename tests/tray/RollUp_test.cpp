/*
 * Tests TwipsPerPixel, which derives a factor from a DPI, and RolledUpRect, which sizes a
 * rolled-up strip from those factors. In the table, x and width divide fixed amounts by tx and
 * height by ty, truncating, so tx 8 gives x 156 and width 1250, and ty 12 gives height 50.
 */
#include "RollUp.h"

#include <gtest/gtest.h>

using namespace kelvane;

TEST(RollUp, StripGeometry) {
    struct {
        int tx, ty;
        PixelRect want;
    } cases[] = {
        {15, 15, {83, -1, 666, 40}},    // 96 DPI
        {10, 10, {125, -1, 1000, 60}},  // 144 DPI
        {8, 12, {156, -1, 1250, 50}},
    };
    for (auto& c : cases) {
        const PixelRect r = RolledUpRect(c.tx, c.ty);
        EXPECT_EQ(r.x, c.want.x);
        EXPECT_EQ(r.y, c.want.y);
        EXPECT_EQ(r.width, c.want.width);
        EXPECT_EQ(r.height, c.want.height);
    }
}

TEST(RollUp, TwipsPerPixelRounds) {
    struct {
        int dpi, want;
    } cases[] = {{96, 15}, {120, 12}, {144, 10}, {192, 8}, {200, 7}, {3000, 1}, {0, 15}};
    // The table fits 1440/dpi rounded: 200 gives 7.2 and so 7, 3000 still gives 1, and 0 gives the
    // 96-DPI value 15.
    for (auto& c : cases) EXPECT_EQ(TwipsPerPixel(c.dpi), c.want) << c.dpi;
}
