/*
 * Tests two path helpers. ParentFolderPath drops the last component but never climbs above a drive
 * root or a share, and it keeps any "\\?\" prefix. NearestExistingFolder starts from a path and
 * walks up through parents until a caller-supplied existence check succeeds.
 */
#include "shell/FolderPaths.h"

#include <gtest/gtest.h>

#include <set>

using namespace zandor;

// A trailing backslash is ignored. Drive roots, share roots and the empty path have an empty
// parent, and the long "\\?\UNC" form stops at its share.
TEST(FolderPaths, ParentStopsAtTheDriveOrShare) {
    const struct {
        const wchar_t* path;
        const wchar_t* parent;
    } cases[] = {
        {L"C:\\a\\b", L"C:\\a"},
        {L"C:\\a\\b\\", L"C:\\a"},
        {L"C:\\a", L"C:\\"},
        {L"C:\\", L""},
        {L"\\\\srv\\share\\x\\y", L"\\\\srv\\share\\x"},
        {L"\\\\srv\\share\\x", L"\\\\srv\\share"},
        {L"\\\\srv\\share", L""},
        {L"\\\\?\\C:\\deep\\er", L"\\\\?\\C:\\deep"},
        {L"\\\\?\\C:\\deep", L"\\\\?\\C:\\"},
        {L"\\\\?\\UNC\\srv\\share\\x", L"\\\\?\\UNC\\srv\\share"},
        {L"", L""},
    };
    for (const auto& c : cases) EXPECT_EQ(ParentFolderPath(c.path), c.parent) << c.path;
}

TEST(FolderPaths, NearestExistingFolderWalksUp) {
    const std::set<std::wstring> existing = {L"C:\\", L"C:\\keep", L"\\\\srv\\share"};
    // Existence comes only from this set, so the tests never touch the real disk.
    auto exists = [&](const std::wstring& p) { return existing.count(p) > 0; };
    EXPECT_EQ(NearestExistingFolder(L"C:\\keep\\gone\\deeper", exists), L"C:\\keep");
    EXPECT_EQ(NearestExistingFolder(L"C:\\keep", exists), L"C:\\keep");
    EXPECT_EQ(NearestExistingFolder(L"C:\\other", exists), L"C:\\");
    EXPECT_EQ(NearestExistingFolder(L"\\\\srv\\share\\a\\b", exists), L"\\\\srv\\share");
    // When no ancestor passes the check, the result is empty.
    EXPECT_EQ(NearestExistingFolder(L"D:\\x", exists), L"");  // the drive has gone too
}
