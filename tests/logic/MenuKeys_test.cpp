#include "commands/MenuCatalogue.h"
#include "commands/MenuKeys.h"
#include "commands/ToolbarCatalogue.h"

#include <gtest/gtest.h>

#include <set>

using namespace zandor;

TEST(MenuKeys, ParseSplitsPrefixFamilyAndNumber) {
    struct {
        const wchar_t* key;
        const wchar_t* prefix;
        const wchar_t* family;
        int number;
    } cases[] = {
        {L"mnuFNW(0)", L"mnuF", L"mnuFNW", 0},
        {L"mnuFMRU(9)", L"mnuF", L"mnuFMRU", 9},
        {L"mnuFExit", L"mnuF", L"mnuFExit", 0},
        {L"mnuCTLxCx(3)", L"mnuC", L"mnuCTLxCx", 3},
        {L"mnuVCI(2)", L"mnuV", L"mnuVCI", 2},
        {L"mnuX(abc)", L"mnuX", L"mnuX", 0},
        {L"mnu", L"mnu", L"mnu", 0},
        {L"", L"", L"", 0},
    };
    for (auto& c : cases) {
        CommandRequest r = ParseMenuKey(c.key);
        EXPECT_EQ(r.prefix, c.prefix) << c.key;
        EXPECT_EQ(r.family, c.family) << c.key;
        EXPECT_EQ(r.number, c.number) << c.key;
    }
}

TEST(MenuKeys, PrefixChoosesTheGroup) {
    EXPECT_EQ(GroupOfPrefix(L"mnuF"), CommandGroup::File);
    EXPECT_EQ(GroupOfPrefix(L"mnuC"), CommandGroup::Configure);
    EXPECT_EQ(GroupOfPrefix(L"mnuL"), CommandGroup::ViewerOptions);
    EXPECT_EQ(GroupOfPrefix(L"mnuS"), CommandGroup::None);
    EXPECT_EQ(GroupOfPrefix(L"tsRC"), CommandGroup::None);
}

TEST(MenuKeys, Shortcuts) {
    EXPECT_EQ(ParseShortcut(L"F6")->virtualKey, 0x75u);
    EXPECT_FALSE(ParseShortcut(L"F6")->ctrl);
    EXPECT_EQ(ParseShortcut(L"F12")->virtualKey, 0x7Bu);
    auto ctrlE = ParseShortcut(L"Ctrl+E");
    EXPECT_TRUE(ctrlE->ctrl);
    EXPECT_EQ(ctrlE->virtualKey, static_cast<unsigned>('E'));
    for (const wchar_t* bad :
         {L"", L"F0", L"F25", L"Ctrl+", L"Ctrl+e", L"Alt+X", L"\u00C9", L"Ctrl+\u00C9", L"\uFF21"})
        EXPECT_FALSE(ParseShortcut(bad)) << bad;
}

TEST(MenuCatalogue, FileMenuHoldsThirtyThreeItemsAndTheSecondColumnAtF6) {
    auto rows = MainMenuRows();
    std::vector<std::wstring> fileKeys;
    bool inFile = false;
    for (auto& r : rows) {
        if (r.depth == 0)
            inFile = std::wstring(r.key) == L"mnuF";
        else if (inFile)
            fileKeys.push_back(r.key);
    }
    EXPECT_EQ(fileKeys.size(), 33u + 4u + 6u);  // 33 items plus the two submenus' items
    std::vector<std::wstring> direct;
    inFile = false;
    for (auto& r : rows) {
        if (r.depth == 0)
            inFile = std::wstring(r.key) == L"mnuF";
        else if (inFile && r.depth == 1)
            direct.push_back(r.key);
    }
    ASSERT_EQ(direct.size(), 33u);
    EXPECT_EQ(direct[18], L"mnuF6");
    EXPECT_EQ(direct.back(), L"mnuFCFHAD");
}

TEST(MenuCatalogue, EveryShortcutParsesAndEveryLookedUpKeyIsUnique) {
    std::multiset<std::wstring> keys;
    int topLevel = 0;
    for (auto& r : MainMenuRows()) {
        keys.insert(r.key);
        if (r.depth == 0) ++topLevel;
        if (r.shortcut) {
            EXPECT_TRUE(ParseShortcut(r.shortcut)) << r.key;
        }
    }
    EXPECT_EQ(topLevel, 8);
    for (auto& k : keys) {
        size_t want = k == L"mnuFNW(0)" ? 2u : 1u;  // the submenu shares its first item's key
        EXPECT_EQ(keys.count(k), want) << k;
    }
    EXPECT_EQ(FileManagerMenuRows().size(), 28u);
    EXPECT_EQ(TabMenuRows().size(), 4u);
}

TEST(ToolbarCatalogue, EighteenButtonsEachWithItsOwnImage) {
    std::set<int> images;
    int buttons = 0;
    for (auto& r : ToolbarRows()) {
        if (r.style == 1) {
            EXPECT_EQ(r.key, nullptr);
            EXPECT_EQ(r.image, -1);
            continue;
        }
        images.insert(r.image);
        ++buttons;
    }
    EXPECT_EQ(buttons, 18);
    EXPECT_EQ(images.size(), 18u);
    EXPECT_EQ(*images.rbegin(), 17);
    EXPECT_STREQ(MenuKeyOfButton(L"VIEWTH"), L"mnuVTV");
    EXPECT_EQ(MenuKeyOfButton(L"NEW"), nullptr);
}
