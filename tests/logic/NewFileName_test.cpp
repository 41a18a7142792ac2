/*
 * Tests NewTextFileName, which calls a caller-given exists test on each candidate in turn and
 * returns the first free one, joined to the folder: "New File.txt" first, then "New File (2).txt"
 * and upward.
 */
#include "tools/NewFileName.h"

#include <gtest/gtest.h>

#include <set>

using namespace zandor;

TEST(NewFileName, FirstFreeCandidate) {
    std::set<std::wstring> taken;
    auto exists = [&](const std::wstring& p) { return taken.count(p) > 0; };
    EXPECT_EQ(NewTextFileName(L"C:\\d", exists), L"C:\\d\\New File.txt");
    taken = {L"C:\\d\\New File.txt", L"C:\\d\\New File (2).txt"};
    // Both the plain name and (2) are taken, so (3) is the first free one.
    EXPECT_EQ(NewTextFileName(L"C:\\d", exists), L"C:\\d\\New File (3).txt");
    EXPECT_EQ(NewTextFileName(L"C:\\", exists), L"C:\\New File.txt");
    EXPECT_FALSE(NewTextFileName(L"", exists));  // a virtual folder: no file anywhere

    int tests = 0;
    auto allTaken = [&](const std::wstring&) {
        ++tests;
        return true;
    };
    // After 100 taken candidates, the plain name and (2) through (100), the name with (101) is
    // returned untested.
    EXPECT_EQ(NewTextFileName(L"C:\\d", allTaken), L"C:\\d\\New File (101).txt");
    EXPECT_EQ(tests, 100);  // the 101st is used without a test
}
