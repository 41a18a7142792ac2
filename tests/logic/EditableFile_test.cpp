#include "commands/EditableFile.h"

#include <gtest/gtest.h>

using namespace zandor;

// FILE_ATTRIBUTE_READONLY 0x1, _HIDDEN 0x2, _SYSTEM 0x4, _DIRECTORY 0x10, _ARCHIVE 0x20.
TEST(EditableFile, OnlyPlainAndReadOnlyFilesOfTheirOwnNameInAFolderWithAPath) {
    struct {
        const wchar_t* folder;
        const wchar_t* item;
        std::optional<FoundEntry> found;
        bool editable;
    } cases[] = {
        {L"C:\\Data", L"a.txt", FoundEntry{L"a.txt", 0x20}, true},
        {L"C:\\Data", L"A.TXT", FoundEntry{L"a.txt", 0x80}, true},  // letters ignored
        {L"C:\\Data", L"r.txt", FoundEntry{L"r.txt", 0x1 | 0x20}, true},
        {L"C:\\Data", L"h.txt", FoundEntry{L"h.txt", 0x2}, false},
        {L"C:\\Data", L"s.txt", FoundEntry{L"s.txt", 0x4 | 0x20}, false},
        {L"C:\\Data", L"sub", FoundEntry{L"sub", 0x10}, false},
        // A shown name that is no file name: a hidden extension, or a short name the search
        // took for a long one.
        {L"C:\\Data", L"readme", std::nullopt, false},
        {L"C:\\Data", L"PROGRA~1", FoundEntry{L"Program Files", 0x20}, false},
        // A virtual folder has no path: nothing of the program's own folder is opened instead.
        {L"", L"a.txt", FoundEntry{L"a.txt", 0x20}, false},
        {L"C:\\Data", L"", FoundEntry{L"a.txt", 0x20}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsEditableFile(c.folder, c.item, c.found), c.editable) << c.item;
}
