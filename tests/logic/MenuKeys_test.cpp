/*
 * Checks the menu and toolbar catalogues as tables. Each row that can be chosen carries a command
 * shared by its key family, along with the bracketed number from its key, while separators,
 * headers and submenus carry none. CommandOfItem maps a 1-based menu position, and CommandOfButton
 * a 0-based toolbar index, to a command request; both answer Command::None out of range. Further
 * tests check which shortcut texts ParseShortcut accepts and count the File menu's items, the
 * top-level menus and the toolbar's buttons and images.
 */
#include "commands/MenuCatalogue.h"
#include "commands/MenuKeys.h"
#include "commands/ToolbarCatalogue.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <map>
#include <set>
#include <span>
#include <string>

using namespace zandor;

namespace {

// A row's key as its family and bracketed number: "mnuFMRU(3)" is "mnuFMRU" and 3.
std::pair<std::wstring, int> FamilyOf(const std::wstring& key) {
    // A key without '(' is its own family with number 0, which matches rows that have no bracketed
    // number.
    const size_t open = key.find(L'(');
    if (open == std::wstring::npos) return {key, 0};
    // stoi reads the digits after '(' and stops at ')', so "mnuFMRU(3)" gives 3.
    return {key.substr(0, open), std::stoi(key.substr(open + 1))};
}

void ExpectRowsCarryTheirCommands(std::span<const MenuRow> rows) {
    std::map<std::wstring, Command> commandOfFamily;
    for (const MenuRow& r : rows) {
        // SCOPED_TRACE takes a narrow string, so each wide character of the key is narrowed one by
        // one.
        SCOPED_TRACE(testing::Message() << std::string(r.key, r.key + wcslen(r.key)));
        // An item sits below a top-level menu at depth above 0; a depth-0 row that is neither a
        // submenu nor a separator is an item of a menu with no top level.
        const bool item = !(r.flags & kMenuSubmenu) && r.caption[0] != L'-' && r.depth > 0;
        const bool contextItem = r.depth == 0 && !(r.flags & kMenuSubmenu) && r.caption[0] != L'-';
        if (!item && !contextItem) {
            EXPECT_EQ(r.command, Command::None);  // separators, headers, submenus
            continue;
        }
        // A family's members share one command and carry their bracketed number.
        const auto [family, number] = FamilyOf(r.key);
        if (r.command != Command::None) {
            EXPECT_EQ(r.number, number);
            // emplace keeps the first command seen for a family, so a later member with a
            // different command fails the check on the next line.
            auto [it, added] = commandOfFamily.emplace(family, r.command);
            EXPECT_EQ(it->second, r.command);
        } else {
            // A row with no command must be disabled so that it can never be chosen.
            EXPECT_TRUE(r.flags & kMenuDisabled);  // a placeholder such as "Extract to.."
        }
    }
}

}  // namespace

TEST(MenuCatalogue, RowsCarryTheirCommandAndNumber) {
    ExpectRowsCarryTheirCommands(MainMenuRows());
    ExpectRowsCarryTheirCommands(FileManagerMenuRows());
    ExpectRowsCarryTheirCommands(TabMenuRows());
    EXPECT_EQ(CommandOfItem(MainMenuRows(), 2), (CommandRequest{Command::NewFolder, 0}));
    const auto rows = MainMenuRows();
    // i runs over 1-based positions while rows is indexed from 0, hence rows[i - 1].
    for (int i = 1; i <= static_cast<int>(rows.size()); ++i) {
        if (std::wstring(rows[i - 1].key) == L"mnuFMRU(3)") {
            EXPECT_EQ(CommandOfItem(rows, i), (CommandRequest{Command::HistoryEntry, 3}));
        }
    }
    // Positions 0 and size + 1 lie just outside the 1-based range and give Command::None.
    EXPECT_EQ(CommandOfItem(rows, 0).command, Command::None);
    EXPECT_EQ(CommandOfItem(rows, static_cast<int>(rows.size()) + 1).command, Command::None);
}

TEST(MenuKeys, Shortcuts) {
    // 0x75 and 0x7B are the Windows virtual-key codes for F6 and F12.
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
        // A depth-0 row starts a top-level menu, and rows below it count for File only while the
        // last top-level key was "mnuF".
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
    // The 19th direct item, at index 18, is the one that starts the second column.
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
        // Rows of style 1 carry no key and no image (-1) and are not counted as buttons.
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
    // Eighteen distinct image numbers with 17 as the largest mean no two buttons share an image.
    EXPECT_EQ(*images.rbegin(), 17);
}

TEST(ToolbarCatalogue, EveryButtonCarriesItsCommandByIndex) {
    const auto rows = ToolbarRows();
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        // A row has a command exactly when it has a key, so keyless rows map to Command::None.
        EXPECT_EQ(rows[i].command == Command::None, rows[i].key == nullptr) << i;
        EXPECT_EQ(CommandOfButton(i), (CommandRequest{rows[i].command, rows[i].number}));
    }
    // Indexes -1 and size lie just outside the 0-based range.
    EXPECT_EQ(CommandOfButton(-1).command, Command::None);
    EXPECT_EQ(CommandOfButton(static_cast<int>(rows.size())).command, Command::None);
    EXPECT_EQ(CommandOfButton(0), (CommandRequest{Command::UpOneLevel, 0}));
    EXPECT_EQ(CommandOfButton(2), (CommandRequest{Command::Network, 0}));  // "MAPNWDRV"
}
