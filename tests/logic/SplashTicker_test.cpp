/*
 * Tests a splash-screen ticker whose Tick returns the text for the next step of a seven-step
 * cycle, worked out from SystemFacts. It returns nullopt when the line should keep its current
 * text. It also tests the helpers that turn floats and version parts into text.
 */
#include "frame/SplashTicker.h"

#include <gtest/gtest.h>

#include <vector>

using namespace zandor;

namespace {

// The texts of `ticks` ticks; "-" where the line keeps its text.
std::vector<std::wstring> TickerTexts(const SystemFacts& facts, int ticks) {
    // A new ticker is built for each call, so every list starts at the first step.
    SplashTicker ticker;
    std::vector<std::wstring> texts;
    for (int i = 0; i < ticks; ++i) texts.push_back(ticker.Tick(facts).value_or(L"-"));
    return texts;
}

}  // namespace

TEST(SplashTicker, CyclesThroughSevenSteps) {
    // The fields are, in order, the 95 flag, the NT flag, the OSR2 flag and the version number, as
    // the windows-family test below reads them.
    const SystemFacts nt{false, true, true, 5.81f};
    const std::vector<std::wstring> cycle{L"Latest Version Available @",
                                          L"zandor.example.org",
                                          L"IsWinNT",
                                          L"IsOSR2orGreater: True",
                                          L"Requires ComCtl32Ver: 4.71+",
                                          L"You have ComCtl32Ver: 5.81",
                                          L"-"};
    // Fourteen ticks make two full cycles, which shows that the ticker wraps back to its first
    // step.
    std::vector<std::wstring> twice = cycle;
    twice.insert(twice.end(), cycle.begin(), cycle.end());
    EXPECT_EQ(TickerTexts(nt, 14), twice);
}

TEST(SplashTicker, WindowsFamilyStep) {
    // Setting the 95 flag instead of NT changes the family text at step 2 and makes the OSR2 text
    // read False.
    EXPECT_EQ(TickerTexts({true, false, false, 4.72f}, 4)[2], L"IsWin95");
    EXPECT_EQ(TickerTexts({true, false, false, 4.72f}, 4)[3], L"IsOSR2orGreater: False");
    // neither family: the web address stays on the line through step 2
    EXPECT_EQ(TickerTexts({false, false, false, 4.72f}, 3)[2], L"-");
}

TEST(SplashTicker, NumberTexts) {
    // SingleText prints the shortest decimal with no trailing zeros, so 6.0 gives "6".
    EXPECT_EQ(SingleText(5.81f), L"5.81");
    EXPECT_EQ(SingleText(4.72f), L"4.72");
    EXPECT_EQ(SingleText(6.0f), L"6");
    EXPECT_EQ(SingleText(6.1f), L"6.1");
    // VersionText joins the three parts with dots and adds no padding.
    EXPECT_EQ(VersionText(1, 0, 3), L"1.0.3");
    EXPECT_EQ(VersionText(12, 34, 567), L"12.34.567");
}
