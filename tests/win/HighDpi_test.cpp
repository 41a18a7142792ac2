// Checks that hold at the resolution the run was started at (ZANDOR_TEST_DPI, set together
// with Wine's LogPixels by run-at-dpi.sh); skipped in the ordinary 96 DPI run.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>

#include "base/Handles_win.h"
#include "base/Screen_win.h"
#include "base/Twips.h"
#include "components/PopupMenu_win.h"
#include "components/TabStrip_win.h"

using namespace zandor;

namespace {

int AskedDpi() {
    const char* asked = std::getenv("ZANDOR_TEST_DPI");
    return asked ? std::atoi(asked) : 0;
}

}  // namespace

TEST(HighDpi, WindowsSeeTheResolutionAndItsTwips) {
    const int dpi = AskedDpi();
    if (!dpi) GTEST_SKIP() << "run at the screen's own resolution";
    UniqueWindow window(CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 100, 100, nullptr,
                                        nullptr, GetModuleHandleW(nullptr), nullptr));
    EXPECT_EQ(SystemDpi(), dpi);
    EXPECT_EQ(DpiOfWindow(window.get()), dpi);
    EXPECT_EQ(TwipsPerPixelX(window.get()), 1440 / dpi);
    EXPECT_EQ(TwipsPerPixelY(), 1440 / dpi);

    // The tab strip and the menus take that resolution's sizes from their window.
    TabStrip strip;
    ASSERT_TRUE(strip.Create(window.get(), 0, 0, 100, 30));
    EXPECT_EQ(strip.Dpi(), dpi);
    EXPECT_EQ(strip.PictureSize(), ScaleForDpi(16, dpi));
    EXPECT_GE(strip.IdealHeight(), ScaleForDpi(16, dpi) + 4);
    PopupMenu menu;
    menu.SetOwner(window.get());
    EXPECT_EQ(menu.Dpi(), dpi);
}
