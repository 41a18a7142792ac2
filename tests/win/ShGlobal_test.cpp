#include "components/ShGlobal_win.h"

#include <windows.h>

#include <gtest/gtest.h>

using namespace zandor;

TEST(ShGlobal, IconIndexOfPath) {
    wchar_t windows[MAX_PATH];
    ASSERT_GT(GetWindowsDirectoryW(windows, MAX_PATH), 0u);
    EXPECT_GE(ShGlobal::IconIndexOfPath(windows), 1);
    EXPECT_LT(ShGlobal::IconIndexOfPath(L"Q:\\no\\such\\place\\x.qqq"), 1);
}

TEST(ShGlobal, ReportsTheNtFamilyAndCommonControls) {
    // The programs run on Windows 7 and later (or Wine), never on the Windows 95 family.
    EXPECT_TRUE(ShGlobal::IsWinNT());
    EXPECT_FALSE(ShGlobal::IsWin95());
    EXPECT_TRUE(ShGlobal::IsOSR2OrGreater());
    EXPECT_GE(ShGlobal::ComCtlVersion(), 4.71f);
}
