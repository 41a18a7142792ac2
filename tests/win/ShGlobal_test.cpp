/*
 * Checks ShGlobal's system-icon lookup for a real folder, a missing path and a folder beyond
 * MAX_PATH. It also checks that sh's memory of long paths stays bounded while lookups still
 * round-trip, and what the platform queries report.
 */
#include "shell/ShGlobal_win.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "ShFixture.h"

using namespace zandor;

TEST(ShGlobal, IconIndexOfPath) {
    wchar_t windows[MAX_PATH];
    ASSERT_GT(GetWindowsDirectoryW(windows, MAX_PATH), 0u);
    // A real folder gets an index of at least 1; a path on a drive that does not exist gets less
    // than 1.
    EXPECT_GE(ShGlobal::IconIndexOfPath(windows), 1);
    EXPECT_LT(ShGlobal::IconIndexOfPath(L"Q:\\no\\such\\place\\x.qqq"), 1);
}

TEST(ShGlobal, IconIndexOfAFolderBeyondMaxPath) {
    test::TempFolder dir;
    std::wstring deep = dir.path();
    // Five levels of 60 characters each add 305 characters with their separators, which alone
    // exceeds MAX_PATH (260).
    for (int i = 0; i < 5; ++i) {
        deep = JoinPath(deep, std::wstring(60, static_cast<wchar_t>(L'k' + i)));
        ASSERT_TRUE(CreateDirectoryW(sh::LongPath(deep).c_str(), nullptr));
    }
    ASSERT_GT(deep.size(), static_cast<size_t>(MAX_PATH));
    EXPECT_GE(ShGlobal::IconIndexOfPath(deep), 1);
}

TEST(ShFolder, LongPathsRememberedStayBounded) {
    test::TempFolder dir;
    std::wstring deep = dir.path();
    for (int i = 0; i < 5; ++i) {
        deep = JoinPath(deep, std::wstring(50, static_cast<wchar_t>(L'p' + i)));
        ASSERT_TRUE(CreateDirectoryW(sh::LongPath(deep).c_str(), nullptr));
    }
    std::wstring last;
    // Parses 40 more long folders than the bound allows, so old entries must be dropped. The last
    // folder must still parse and map back to exactly its own path.
    for (size_t i = 0; i < sh::kRememberedLongPaths + 40; ++i) {
        last = JoinPath(deep, std::to_wstring(i) + std::wstring(50, L'z'));
        ASSERT_TRUE(CreateDirectoryW(sh::LongPath(last).c_str(), nullptr));
        UniqueIdList id;
        ASSERT_EQ(sh::ParseFolderPath(last, id), S_OK) << i << " " << last.size();
    }
    EXPECT_LE(sh::RememberedLongPaths(), sh::kRememberedLongPaths);
    UniqueIdList id;
    ASSERT_EQ(sh::ParseFolderPath(last, id), S_OK);
    EXPECT_EQ(sh::PathOf(id.get()), last);
}

TEST(ShGlobal, ReportsTheNtFamilyAndCommonControls) {
    // The programs run on Windows 7 and later (or Wine), never on the Windows 95 family.
    EXPECT_TRUE(ShGlobal::IsWinNT());
    EXPECT_FALSE(ShGlobal::IsWin95());
    EXPECT_TRUE(ShGlobal::IsOSR2OrGreater());
    EXPECT_GE(ShGlobal::ComCtlVersion(), 4.71f);
}
