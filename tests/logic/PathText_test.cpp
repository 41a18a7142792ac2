/*
 * Tests JoinPath over a table of folders and names covering drive roots, bare drives, UNC shares,
 * extended-length prefixes, empty parts and non-ASCII text. A separator is added only when the
 * folder does not already end in one, and when either side is empty the other is returned
 * unchanged.
 */
#include "base/PathText.h"

#include <gtest/gtest.h>

using namespace zandor;

TEST(PathText, JoinPathPutsOneSeparatorBetweenFolderAndName) {
    struct {
        const wchar_t* folder;
        const wchar_t* name;
        const wchar_t* want;
    } cases[] = {
        {L"C:\\dir", L"a.txt", L"C:\\dir\\a.txt"},
        {L"C:\\", L"a.txt", L"C:\\a.txt"},  // a drive's root already ends in the separator
        {L"C:", L"a.txt", L"C:\\a.txt"},
        {L"C:\\dir\\", L"sub", L"C:\\dir\\sub"},
        {L"\\\\server\\share", L"doc", L"\\\\server\\share\\doc"},
        {L"\\\\server\\share\\", L"doc", L"\\\\server\\share\\doc"},
        {L"\\\\?\\C:\\deep", L"leaf", L"\\\\?\\C:\\deep\\leaf"},
        {L"\\\\?\\C:\\", L"leaf", L"\\\\?\\C:\\leaf"},
        {L"\\\\?\\UNC\\server\\share", L"x", L"\\\\?\\UNC\\server\\share\\x"},
        {L"\\\\?\\", L"C:", L"\\\\?\\C:"},
        {L"C:\\dir", L"*", L"C:\\dir\\*"},
        {L"C:\\dir", L"sub\\a.txt", L"C:\\dir\\sub\\a.txt"},
        {L"", L"a.txt", L"a.txt"},
        {L"C:\\dir", L"", L"C:\\dir"},
        {L"C:\\", L"", L"C:\\"},
        {L"", L"", L""},
        {L"C:\\Отчёты", L"Ünïcode name", L"C:\\Отчёты\\Ünïcode name"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(JoinPath(c.folder, c.name), c.want) << c.folder << L" + " << c.name;
}
