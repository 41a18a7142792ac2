#include "base/Twips.h"

#include <gtest/gtest.h>

using namespace zandor;

TEST(Twips, ScreenResolutions) {
    struct Case {
        int dpi, twipsPerPixel, icon16, bar7;
    } cases[] = {
        {96, 15, 16, 7},  {120, 12, 20, 9}, {144, 10, 24, 11},
        {192, 7, 32, 14}, {0, 15, 16, 7},  // no resolution: the 96 DPI sizes
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TwipsPerPixelForDpi(c.dpi), c.twipsPerPixel) << c.dpi;
        EXPECT_EQ(ScaleForDpi(16, c.dpi), c.icon16) << c.dpi;
        EXPECT_EQ(ScaleForDpi(7, c.dpi), c.bar7) << c.dpi;
    }
    EXPECT_EQ(ScaleForDpi(-3, 144), -5);  // offsets scale symmetrically
    // The window's own 4485 x 2070 twips at 144 DPI.
    EXPECT_EQ(TwipsToPixels(4485, TwipsPerPixelForDpi(144)), 448);
    EXPECT_EQ(TwipsToPixels(2070, TwipsPerPixelForDpi(144)), 207);
}
