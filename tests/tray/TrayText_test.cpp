/*
 * Checks the tray companion's text helpers with fixed inputs and exact wide-string results. It
 * covers reading a frame handle from a command line, building and recognising the companion's own
 * caption, composing tray tips from a probe caption and a visibility flag, and cutting tips to
 * kTipCapacity. It also covers recognising a running frame by its caption, placing App.exe beside
 * the companion, and the restart command. Any change to the wording, spacing or separators of
 * these helpers fails here first.
 */
#include "TrayText.h"

#include <gtest/gtest.h>

using namespace kelvane;

// The table sets the parse rules. Leading and trailing spaces are allowed, and digits stop at the
// first other character ("12abc" gives 12). "7.6" rounds to 8, and "-1" wraps to 0xFFFFFFFF. A
// value past 32 bits, or text with no digits at all, gives 0.
TEST(TrayText, FrameHandleFromCommandLine) {
    struct {
        const wchar_t* line;
        HandleValue want;
    } cases[] = {
        {L"65602", 65602},
        {L"  131172 ", 131172},
        {L"", 0},
        {L"abc", 0},
        {L"12abc", 12},
        {L"7.6", 8},
        {L"-1", 0xFFFFFFFFu},
        {L"4294967295", 0xFFFFFFFFu},
        {L"4294967296", 0},
        {L"99999999999999999999999", 0},
        {L"-", 0},
        {L".", 0},
    };
    for (auto& c : cases) EXPECT_EQ(ParseFrameHandle(c.line), c.want) << c.line;
}

TEST(TrayText, CompanionCaptionNamesItsOwnHandleExactly) {
    // The caption is the fixed prefix followed by the handle in decimal.
    EXPECT_EQ(CompanionCaption(4242), L"enavleK4242");
    EXPECT_TRUE(IsCompanionCaption(L"enavleK4242", 4242));
    // Recognition needs the exact handle: no digits, a prefix of it ("42"), extra digits ("42420")
    // or a different letter case in the prefix are all rejected.
    for (const wchar_t* other : {L"enavleK", L"enavleK42", L"enavleK42420", L"enavlek4242"})
        EXPECT_FALSE(IsCompanionCaption(other, 4242)) << other;
}

// The tip begins with "<n>% ML | " only when the probe holds a load that fits. Otherwise it starts
// at the visibility word, and the handle always closes it.
TEST(TrayText, StatusTipTakesLoadFromProbe) {
    struct {
        const wchar_t* probe;
        bool visible;
        const wchar_t* want;
    } cases[] = {
        {L"~45% MemoryLoad", true, L"45% ML | Zandor Visable | hWnd:77"},
        {L"~5% MemoryLoad ", false, L"5% ML | Zandor Hidden | hWnd:77"},
        // a three-digit load does not fit into the 15 characters of the probe
        {L"~100% MemoryLoad", true, L"Zandor Visable | hWnd:77"},
        {L"~C:\\Temp", true, L"Zandor Visable | hWnd:77"},
        {L"~", false, L"Zandor Hidden | hWnd:77"},
    };
    for (auto& c : cases) EXPECT_EQ(StatusTip(c.probe, c.visible, 77), c.want) << c.probe;
}

TEST(TrayText, FixedTips) {
    EXPECT_EQ(NotRunningTip(0), L"Zandor not running | hWnd:0");
    EXPECT_EQ(HiddenTip(12), L"Zandor Hidden | hWnd:12");
    EXPECT_EQ(ShownTip(12), L"Zandor Visable - hWnd12");
    // Eighty characters are cut to exactly kTipCapacity, while short text comes back unchanged.
    EXPECT_EQ(FitTip(std::wstring(80, L'x')).size(), kTipCapacity);
    EXPECT_EQ(FitTip(L"short"), L"short");
}

TEST(TrayText, RunningCaption) {
    // Only a caption whose first character is "~" counts as running, so " ~" with a leading space
    // does not.
    EXPECT_TRUE(IsRunningCaption(L"~"));
    EXPECT_TRUE(IsRunningCaption(L"~45% MemoryLoad"));
    for (const wchar_t* gone : {L"", L"Closing", L"Zandor Loading", L" ~"})
        EXPECT_FALSE(IsRunningCaption(gone)) << gone;
}

TEST(TrayText, AppPathBesideCompanion) {
    EXPECT_EQ(AppPathBeside(L"C:\\Program Files\\Zandor\\Kelvane.exe"),
              L"C:\\Program Files\\Zandor\\App.exe");
    // a companion in a drive's root must not give a doubled separator
    EXPECT_EQ(AppPathBeside(L"D:\\Kelvane.exe"), L"D:\\App.exe");
    // A bare file name with no separator yields a bare sibling name.
    EXPECT_EQ(AppPathBeside(L"Kelvane.exe"), L"App.exe");
}

TEST(TrayText, RestartWindowsQuotesProgramPath) {
    // The program path contains spaces, so it is quoted for the command line to split correctly.
    EXPECT_EQ(RestartWindowsCommandLine(), L"\"C:\\Windows\\Exit To Dos.pif\" /K exit");
    EXPECT_EQ(RestartWindowsMissingMessage(), L"\"Exit To Dos.pif\" not found..");
}
