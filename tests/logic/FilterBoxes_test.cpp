/*
 * Tests the 28 filter check boxes, which sit in four columns of seven with indices 0-6, 7-13,
 * 14-20 and 21-27. It checks the default pattern texts, each box's settings name, the index range
 * for each column, and how BuildFilter joins the texts of ticked boxes with semicolons.
 */
#include "tools/FilterBoxes.h"

#include <gtest/gtest.h>

using namespace zandor;

namespace {

// FilterTicks starts value-initialised, so every box not listed stays unticked.
FilterTicks Ticked(std::initializer_list<int> boxes) {
    FilterTicks ticks{};
    for (int i : boxes) ticks[i] = true;
    return ticks;
}

// Both ends of the range are ticked.
FilterTicks TickedRange(BoxRange r) {
    FilterTicks ticks{};
    for (int i = r.first; i <= r.last; ++i) ticks[i] = true;
    return ticks;
}

TEST(FilterBoxes, DefaultsSitInTheirColumns) {
    const FilterTexts& t = DefaultFilterTexts();
    EXPECT_EQ(t[0], L"*.txt");
    EXPECT_EQ(t[6], L"*.bak");
    EXPECT_EQ(t[7], L"*.exe");
    EXPECT_EQ(t[13], L"*.dll");
    EXPECT_EQ(t[14], L"*.html");
    EXPECT_EQ(t[20], L"*.vbp;*.cpp");
    EXPECT_EQ(t[21], L"*.wav;*.au");
    EXPECT_EQ(t[27], L"*.bmp;*.ico");
    EXPECT_EQ(FilterBoxSetting(0), L"chkF0");
    EXPECT_EQ(FilterBoxSetting(27), L"chkF27");
}

TEST(FilterBoxes, ColumnRangesAndTheAllPair) {
    struct Case {
        int column, first, last;
    } cases[] = {{0, 0, 6}, {1, 7, 13}, {2, 14, 20}, {3, 21, 27}, {4, 0, 27}};
    for (const Case& c : cases) {
        const BoxRange r = FilterColumnRange(c.column);
        EXPECT_EQ(r.first, c.first) << c.column;
        EXPECT_EQ(r.last, c.last) << c.column;
    }
}

TEST(FilterBoxes, TickedTextsJoinInIndexOrder) {
    const FilterTexts& t = DefaultFilterTexts();
    EXPECT_EQ(BuildFilter(t, Ticked({})), L"");
    // Output follows box index, not the order of ticking: ticking 1 and then 0 still gives box 0's
    // text first.
    EXPECT_EQ(BuildFilter(t, Ticked({1, 0})), L"*.txt;*.doc");
    EXPECT_EQ(BuildFilter(t, TickedRange(FilterColumnRange(1))),
              L"*.exe;*.com;*.bat;*.sys;*.ini;*.inf;*.reg;*.drv;*.ocx;*.dll");
    EXPECT_EQ(BuildFilter(t, Ticked({27})), L"*.bmp;*.ico");
    FilterTexts edited = t;
    edited[0] = L"*.md";
    // BuildFilter reads the texts it is handed, so an edited box text shows up in the result.
    EXPECT_EQ(BuildFilter(edited, Ticked({0, 5})), L"*.md;*.log");
}

}  // namespace
