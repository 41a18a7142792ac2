/*
 * Tests ResizeNormalFrame, which enforces frame size limits in twips through the IFrameSizer
 * interface. FakeFrame stands in for the frame: it holds the size, reports the client height as
 * height minus a fixed chrome, and records each effect (new size, stored height, tab bar shown,
 * children arranged). The table feeds each case into a fresh FakeFrame and checks every recorded
 * effect afterwards.
 */
#include "frame/FrameSizing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

using namespace zandor;

namespace {

// A frame whose bars and caption take `chrome` twips; the rest is client area.
struct FakeFrame : IFrameSizer {
    // `count` is the number of open file managers. `chrome` is the height taken by bars and
    // caption, 1500 twips by default.
    int count = 2;
    long width = 12000, height = 8000, chrome = 1500;
    bool tabBarShown = false;
    std::optional<long> stored;
    int arranged = 0;

    int OpenCount() const override { return count; }
    long Width() const override { return width; }
    long Height() const override { return height; }
    // Never below zero, even when the frame is shorter than its chrome.
    long ClientHeight() const override { return std::max(0L, height - chrome); }
    void SetWidth(long t) override { width = t; }
    void SetHeight(long t) override { height = t; }
    // The fixed height that the tests expect a rolled-up frame to snap to.
    long CollapsedHeight() const override { return 450; }
    void ShowTabBar() override { tabBarShown = true; }
    void StoreHeight(long t) override { stored = t; }
    void ArrangeChildren() override { ++arranged; }
};

}  // namespace

// A height of 4000 with file managers open rises to 6000 and is not stored. Width 8000 widens to
// 10000 even with one open. A height of 600 counts as rolled up and snaps to 450 with no
// rearranging. An empty frame drops to its chrome (9000 becomes 1500) and shows the tab bar.
TEST(FrameSizing, Table) {
    struct Case {
        const char* what;
        int count;
        long width, height;
        long wantWidth, wantHeight;
        std::optional<long> wantStored;
        bool wantArranged, wantTabBar;
    } cases[] = {
        {"too low with file managers: 6000, nothing stored",
         2,
         12000,
         4000,
         12000,
         6000,
         {},
         true,
         false},
        {"a normal height is stored", 2, 12000, 7000, 12000, 7000, 7000, true, false},
        {"too narrow", 1, 8000, 7000, 10000, 7000, 7000, true, false},
        {"rolled up to 600: caption button and border",
         2,
         12000,
         600,
         12000,
         450,
         {},
         false,
         false},
        {"empty frame shrinks to its bars and shows the tab bar",
         0,
         12000,
         9000,
         12000,
         1500,
         {},
         false,
         true},
        {"empty frame keeps the shrunk height", 0, 12000, 1500, 12000, 1500, {}, false, true},
    };
    for (const Case& c : cases) {
        FakeFrame f;
        f.count = c.count;
        f.width = c.width;
        f.height = c.height;
        // Each case starts from a fresh FakeFrame, so no effect carries over from the case before.
        ResizeNormalFrame(f);
        EXPECT_EQ(f.width, c.wantWidth) << c.what;
        EXPECT_EQ(f.height, c.wantHeight) << c.what;
        EXPECT_EQ(f.stored, c.wantStored) << c.what;
        // Only whether ArrangeChildren ran is checked, not how many times.
        EXPECT_EQ(f.arranged > 0, c.wantArranged) << c.what;
        EXPECT_EQ(f.tabBarShown, c.wantTabBar) << c.what;
    }
}
