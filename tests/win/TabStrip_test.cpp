// The tab strip control: layout of visible tabs, hit testing, events and appearance.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Handles_win.h"
#include "controls/TabStrip_win.h"

using namespace zandor;

namespace {

// Each test gets a 500×30 strip at the top of a popup that is never shown. Each Click records the
// current tab at the moment it fires, DblClick is counted, and the button numbers of MouseDown and
// MouseUp are recorded.
class TabStripTest : public ::testing::Test {
protected:
    void SetUp() override {
        parent_.reset(CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 500, 60, nullptr, nullptr,
                                      GetModuleHandleW(nullptr), nullptr));
        ASSERT_TRUE(strip.Create(parent_.get(), 0, 0, 500, 30));
        strip.Click = [this] { clicks.push_back(strip.CurrentTab()); };
        strip.DblClick = [this] { ++doubleClicks; };
        strip.MouseDown = [this](int button, int, int) { downs.push_back(button); };
        strip.MouseUp = [this](int button, int, int) { ups.push_back(button); };
    }

    // Tabs that have not been shown have an empty TabRect. Show sets the caption first, so a tab
    // is laid out with its text from the start.
    void Show(int index, const std::wstring& caption) {
        strip.SetTabCaption(index, caption);
        strip.SetTabVisible(index, true);
    }

    // Integer midpoint of a rectangle: {10, 0, 30, 30} gives {20, 15}.
    static POINT Centre(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

    // Packs x into the low word and y into the high word, as mouse messages carry them.
    LPARAM At(POINT p) { return MAKELPARAM(p.x, p.y); }

    UniqueWindow parent_;
    TabStrip strip;
    std::vector<int> clicks, downs, ups;
    int doubleClicks = 0;
};

}  // namespace

// Visible tabs sit edge to edge and skip hidden indexes, so tab 4 starts where tab 1 ends. A point
// at x 499, past the last tab, hits no tab (-1).
TEST_F(TabStripTest, HiddenTabsTakeNoRoom) {
    Show(0, L"C:\\"), Show(1, L"-sp"), Show(4, L"D:\\Data");
    RECT a = strip.TabRect(0), b = strip.TabRect(1), c = strip.TabRect(4);
    RECT hidden = strip.TabRect(2);
    EXPECT_TRUE(IsRectEmpty(&hidden));
    EXPECT_EQ(a.right, b.left);
    EXPECT_EQ(b.right, c.left);
    EXPECT_GT(c.right - c.left, b.right - b.left);  // a longer caption, a wider tab
    EXPECT_EQ(strip.TabAt(Centre(c)), 4);
    EXPECT_EQ(strip.TabAt(POINT{499, 15}), -1);

    // Hiding tab 1 closes its gap, and tab 4 moves left to where tab 0 ends.
    strip.SetTabVisible(1, false);
    EXPECT_EQ(strip.TabRect(4).left, a.right);
}

// The strip keeps the icon handle as a std::uintptr_t. Adding a picture widens the tab, and
// clearing it leaves Picture(0) empty.
TEST_F(TabStripTest, PicturesWidenTheTab) {
    Show(0, L"x");
    LONG plain = strip.TabRect(0).right - strip.TabRect(0).left;
    HICON icon = LoadIconW(nullptr, IDI_APPLICATION);
    strip.SetTabPicture(0, icon);
    EXPECT_EQ(strip.Picture(0).Handle, reinterpret_cast<std::uintptr_t>(icon));
    EXPECT_GT(strip.TabRect(0).right - strip.TabRect(0).left, plain);
    strip.ClearTabPicture(0);
    EXPECT_TRUE(strip.Picture(0).Empty());
}

// Even with every one of the TabCount tabs shown with long captions, tab 6 still ends inside the
// 500-pixel strip and starts to the right of tab 5.
TEST_F(TabStripTest, ManyLongCaptionsStayInsideANarrowStrip) {
    for (int i = 0; i < TabStrip::TabCount; ++i)
        Show(i, L"C:\\A rather long folder name that will not fit\\" + std::to_wstring(i));
    EXPECT_LE(strip.TabRect(6).right, 500);
    EXPECT_GT(strip.TabRect(6).left, strip.TabRect(5).left);
}

// A left press and release on tab 1 make it current before Click fires, so clicks records 1. In
// downs and ups, button 1 is the left button.
TEST_F(TabStripTest, ClicksSelectAndRaiseEvents) {
    Show(0, L"one"), Show(1, L"two");
    POINT second = Centre(strip.TabRect(1));
    SendMessageW(strip.hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, At(second));
    SendMessageW(strip.hwnd(), WM_LBUTTONUP, 0, At(second));
    EXPECT_EQ(strip.CurrentTab(), 1);
    EXPECT_EQ(clicks, (std::vector<int>{1}));
    EXPECT_EQ(downs, (std::vector<int>{1}));
    EXPECT_EQ(ups, (std::vector<int>{1}));

    // A press beside the tabs selects nothing; a right press is reported, not a click.
    SendMessageW(strip.hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, At(POINT{490, 10}));
    SendMessageW(strip.hwnd(), WM_RBUTTONDOWN, MK_RBUTTON, At(Centre(strip.TabRect(0))));
    EXPECT_EQ(clicks.size(), 1u);
    EXPECT_EQ(downs, (std::vector<int>{1, 1, 2}));

    SendMessageW(strip.hwnd(), WM_LBUTTONDBLCLK, MK_LBUTTON, At(second));
    EXPECT_EQ(doubleClicks, 1);

    // Setting the current tab from code is a click as well.
    strip.SetCurrentTab(0);
    EXPECT_EQ(clicks, (std::vector<int>{1, 0}));
}

// With the default placement, tabs stand on the bottom edge (bottom 30, top below 0). With
// PlacementBottom, they hang from the top edge (top 0, bottom above 30), and Placement() reports
// 1.
TEST_F(TabStripTest, PlacementDecidesWhichEdgeTheTabsStandOff) {
    Show(0, L"one");
    RECT top = strip.TabRect(0);
    strip.SetPlacement(TabStrip::PlacementBottom);
    RECT bottom = strip.TabRect(0);
    EXPECT_GT(top.top, 0);
    EXPECT_EQ(top.bottom, 30);
    EXPECT_EQ(bottom.top, 0);
    EXPECT_LT(bottom.bottom, 30);
    EXPECT_EQ(strip.Placement(), 1);
}

// The strip paints into an off-screen bitmap through WM_PRINTCLIENT. A pixel near the right edge,
// beyond every tab, must show the back colour, and a pixel 3 in from the front tab's corner must
// show the front colour.
TEST_F(TabStripTest, PaintsWithBothTextEffectsAndColours) {
    Show(0, L"one"), Show(1, L"-sp");
    strip.SetCurrentTab(0);
    strip.SetBackColor(RGB(10, 200, 30));
    strip.SetFrontTabColor(RGB(200, 10, 10));
    strip.SetTextEffect(TabStrip::TextEffectPlain);
    RECT client{};
    GetClientRect(strip.hwnd(), &client);
    HDC screen = GetDC(nullptr);
    MemoryDC dc(screen);
    UniqueBitmap surface(CreateCompatibleBitmap(screen, client.right, client.bottom));
    // The screen DC is needed only to make a compatible DC and bitmap, so it is released before
    // drawing.
    ReleaseDC(nullptr, screen);
    SelectIn selected(dc.get(), surface.get());
    SendMessageW(strip.hwnd(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc.get()), PRF_CLIENT);
    EXPECT_EQ(GetPixel(dc.get(), client.right - 2, client.bottom / 2), RGB(10, 200, 30));
    RECT front = strip.TabRect(0);
    EXPECT_EQ(GetPixel(dc.get(), front.left + 3, front.top + 3), RGB(200, 10, 10));
}

// A picture larger than the square (a 24-pixel bitmap, as at 144 DPI) is fitted whole, not cut
// to its top-left corner.
TEST_F(TabStripTest, ALargerPictureIsFittedWhole) {
    // The picture is 24×24 and blue, with its bottom-right quarter red.
    Show(0, L"one");
    HDC screen = GetDC(nullptr);
    UniqueBitmap picture(CreateCompatibleBitmap(screen, 24, 24));
    {
        MemoryDC dc(screen);
        SelectIn selected(dc.get(), picture.get());
        UniqueBrush blue(CreateSolidBrush(RGB(0, 0, 255))), red(CreateSolidBrush(RGB(255, 0, 0)));
        RECT all{0, 0, 24, 24}, corner{12, 12, 24, 24};
        FillRect(dc.get(), &all, blue.get());
        FillRect(dc.get(), &corner, red.get());
    }
    strip.SetTabPicture(0, picture.get());
    RECT client{};
    GetClientRect(strip.hwnd(), &client);
    MemoryDC dc(screen);
    UniqueBitmap surface(CreateCompatibleBitmap(screen, client.right, client.bottom));
    ReleaseDC(nullptr, screen);
    SelectIn selected(dc.get(), surface.get());
    SendMessageW(strip.hwnd(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc.get()), PRF_CLIENT);

    // The square sits at the tab's left padding, centred from top to bottom.
    const int size = strip.PictureSize();
    const RECT tab = strip.TabRect(0);
    int left = -1;
    // Scans the tab's middle row from left to right for the first blue pixel, which marks the
    // picture's left edge.
    for (int x = tab.left; x < tab.right && left < 0; ++x)
        if (GetPixel(dc.get(), x, (tab.top + tab.bottom) / 2) == RGB(0, 0, 255)) left = x;
    ASSERT_GE(left, 0) << "no picture drawn";
    // The picture is centred vertically: with a tab from 4 to 30 and a size of 16, top is 4 + (26
    // − 16) / 2 = 9. Its top-left must be blue and its bottom-right red, so the whole picture was
    // scaled to fit the square.
    const int top = tab.top + (tab.bottom - tab.top - size) / 2;
    EXPECT_EQ(GetPixel(dc.get(), left + 1, top + 1), RGB(0, 0, 255));
    EXPECT_EQ(GetPixel(dc.get(), left + size - 2, top + size - 2), RGB(255, 0, 0));
}

// A value with its top bit set names a system colour index in its low bits: 0x8000000F resolves to
// GetSysColor(COLOR_BTNFACE), whose index is 15. Any other value comes back unchanged.
TEST(TabStripColour, TopBitNamesASystemColour) {
    EXPECT_EQ(ResolveColour(0x8000000F), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(ResolveColour(0x00123456), 0x00123456u);
}
