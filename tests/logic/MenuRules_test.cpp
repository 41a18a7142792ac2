/*
 * Tests the pure helpers behind the menus. They cover history captions shortened from the left,
 * the editor caption taken from a path, the delay table for adding a folder to the history, and
 * loading the stored history. They also cover the memory caption, the startup folder stored for a
 * chosen folder, and the custom colours offered when picking a colour. Each helper is a plain
 * function of its inputs, so the tests pass values and compare the text or numbers returned.
 */
#include "commands/MenuRules.h"
#include "frame/MemoryCaption.h"
#include "settings/UserSettings.h"

#include <gtest/gtest.h>

using namespace zandor;

TEST(MenuRules, HistoryCaptions) {
    // The 16-character path is shown whole in lower case; the 17-character one keeps only its last
    // 16 after "..", so it loses its leading "C".
    EXPECT_EQ(StartupHistoryCaption(L"C:\\Data\\Photos12"), L"c:\\data\\photos12");     // 16
    EXPECT_EQ(StartupHistoryCaption(L"C:\\Data\\Photos123"), L"..:\\data\\photos123");  // 17
    EXPECT_EQ(StartupHistoryCaption(L""), L"");
}

TEST(MenuRules, EditorCaption) {
    struct {
        const wchar_t* path;
        const wchar_t* want;
    } cases[] = {
        {L"c:\\windows\\notepad.exe", L"notepad"},
        {L"C:\\Tools\\my.editor.exe", L"my.editor"},
        {L"C:\\dot.dir\\vim", L"vim"},
        {L"notepad.exe", L"notepad"},
        {L"", L""},
    };
    // The caption is the file name with its last extension dropped; a dot in a folder name is not
    // taken as an extension.
    for (auto& c : cases) EXPECT_EQ(EditorCaption(c.path), c.want) << c.path;
}

TEST(MenuRules, AddDelayTable) {
    EXPECT_EQ(HistoryAddDelayMs(1), 100);
    EXPECT_EQ(HistoryAddDelayMs(5), 60000);
    EXPECT_EQ(HistoryAddDelayMs(6), 120000);
    // Choices 0 and 7 fall outside the table and give an empty result.
    EXPECT_FALSE(HistoryAddDelayMs(0));
    EXPECT_FALSE(HistoryAddDelayMs(7));
}

TEST(MenuRules, HistoryLoadStopsAtTheFirstGapAndDropsRepeats) {
    // Loading stops at the first empty entry, so "d", which follows the gap, is never read.
    auto load = LoadHistoryFrom({L"a", L"b", L"", L"d"});
    EXPECT_EQ(load.folders, (std::vector<std::wstring>{L"a", L"b"}));
    EXPECT_FALSE(load.deleteTenth);
    load = LoadHistoryFrom({L"a", L"b", L"A", L""});  // a repeat in other letters too
    EXPECT_EQ(load.folders, (std::vector<std::wstring>{L"a", L"b"}));
    std::vector<std::wstring> ten;
    for (int i = 1; i <= 10; ++i) ten.push_back(L"f" + std::to_wstring(i));
    load = LoadHistoryFrom(ten);
    // Of ten stored entries only nine are kept, and deleteTenth asks for the tenth to be removed;
    // an empty tenth needs no deletion.
    EXPECT_EQ(load.folders.size(), 9u);
    EXPECT_TRUE(load.deleteTenth);
    ten.back().clear();
    EXPECT_FALSE(LoadHistoryFrom(ten).deleteTenth);
}

TEST(MemoryCaption, Format) {
    MemoryFigures m;
    m.load = 45;
    // The 1023 bytes that make up less than a kilobyte are dropped, so 12804 KB is shown.
    m.availPhys = 12804ull * 1024 + 1023;
    m.totalPhys = 64948ull * 1024;
    m.availVirtual = 1983ull * 1048576;
    // The 5 extra bytes are dropped from the megabyte figure.
    m.totalVirtual = 2047ull * 1048576 + 5;
    EXPECT_EQ(MemoryCaption(m, StartupMemoryText(31), L","),
              L"~45% MemoryLoad OnStartUp:31%  AvailPhys:12,804/64,948KB "
              L"AvailVirtual:1,983/2,047MB");
    m = MemoryFigures{};
    // With an empty startup text, the two spaces that follow it stay in place.
    EXPECT_EQ(MemoryCaption(m, L"", L"."), L"~0% MemoryLoad  AvailPhys:0/0KB AvailVirtual:0/0MB");
}

TEST(MenuRules, ChosenEditorAndStartupFolders) {
    EXPECT_EQ(ChosenEditorCaption(L"C:\\Tools\\Edit Plus\\ep.exe"), L"ep");
    EXPECT_FALSE(ChosenEditorCaption(L"C:\\dot.dir\\vim"));  // no "." in the file name

    struct {
        const wchar_t* chosen;
        const wchar_t* stored;
    } cases[] = {
        {L"", L""},
        {L"C:\\Users\\me\\Desktop", L"\\Desktop"},
        {L"\\Desktop", L"\\Desktop"},
        {L"C:\\Data", L"C:\\Data"},
        {L"C:\\MyDesktop", L"C:\\MyDesktop"},
    };
    // Only a folder ending in "\Desktop" is cut down to "\Desktop"; "C:\MyDesktop" does not match
    // because the match needs the separator.
    for (auto& c : cases) EXPECT_EQ(StartupFolderOfChoice(c.chosen), c.stored) << c.chosen;
    // The browse start differs by the stored form: empty, Desktop-relative and full path each give
    // their own value.
    EXPECT_EQ(StartupFolderBrowseStart(L""), 17);
    EXPECT_EQ(StartupFolderBrowseStart(L"\\Desktop"), 0);
    EXPECT_EQ(StartupFolderBrowseStart(L"C:\\Data"), -1);
}

TEST(MenuRules, ColourPickGreyRamp) {
    auto c = ColourPickCustomColours();
    ASSERT_EQ(c.size(), 16u);
    EXPECT_EQ(c[0], 0u);
    EXPECT_EQ(c[1], 0x101010u);
    // Entry n is n times 0x101010, so each of the three bytes steps by 0x10 and entry 15 is
    // 0xF0F0F0.
    EXPECT_EQ(c[15], 0xF0F0F0u);
    EXPECT_FALSE(IsColourSampleWidth(20));
    // Sample widths from 21 to 99 are accepted; 20 and 100 are not.
    EXPECT_TRUE(IsColourSampleWidth(21));
    EXPECT_TRUE(IsColourSampleWidth(99));
    EXPECT_FALSE(IsColourSampleWidth(100));
}
