// Sizes at a resolution above 96 DPI. The first check holds at the resolution the run was
// started at (ZANDOR_TEST_DPI, set together with Wine's LogPixels by run-at-dpi.sh) and is
// skipped in the ordinary run.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>

#include "base/Handles_win.h"
#include "base/Screen_win.h"
#include "base/Twips.h"
#include "controls/PopupMenu_win.h"
#include "controls/TabStrip_win.h"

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

// Menu items are measured for their menu's resolution: at 144 DPI an item holds a 24-pixel
// icon box and the larger font.
TEST(HighDpi, MenuItemsAreMeasuredForTheirResolution) {
    PopupMenu menu;
    const int file = menu.AddItem(L"&File", 0, -1, false, true, L"mnuF");
    const int item = menu.AddItem(L"New Folder\tCtrl+N", file, -1, false, true, L"mnuFNF");
    auto measure = [&](int dpi) {
        menu.SetDpi(dpi);
        MEASUREITEMSTRUCT mis{};
        mis.CtlType = ODT_MENU;
        mis.itemID = static_cast<UINT>(menu.CommandId(item));
        mis.itemData = static_cast<ULONG_PTR>(menu.CommandId(item));
        LRESULT result = 0;
        EXPECT_TRUE(
            menu.HandleOwnerMessage(WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&mis), result));
        return mis;
    };
    const MEASUREITEMSTRUCT at96 = measure(96), at144 = measure(144);
    EXPECT_GE(at96.itemHeight, 16u + 4u);
    EXPECT_GE(at144.itemHeight, 24u + 4u);
    EXPECT_GT(at144.itemHeight, at96.itemHeight);
    EXPECT_GT(at144.itemWidth, at96.itemWidth * 5 / 4);
}
