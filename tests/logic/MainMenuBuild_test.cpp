/*
 * Tests MainMenuBuilder, which reads the stored settings into a PopupMenuModel and into the
 * frame's values. Built gathers an in-memory settings store, the Settings over it, FrameValues,
 * the colFM slots, the menu and the MainMenuOutcome. Tests write settings first and then call
 * Build, which ticks or marks menu items, fills the values and the outcome, and writes back only
 * what it needs to. Menu items are found by key, where "(n)" selects one item of an indexed group.
 */
#include "commands/MainMenuBuild.h"
#include "controls/PopupMenuModel.h"

#include <gtest/gtest.h>

using namespace zandor;

namespace {

// Members are built in declaration order, so `store` exists before `settings` is bound to it.
struct Built {
    MemorySettingsStore store;
    Settings settings{store};
    FrameValues values;
    colFM slots;
    PopupMenuModel menu;
    MainMenuOutcome outcome;

    // A new builder is made on each call, so settings written before Build are the ones it reads.
    void Build() {
        MainMenuBuilder<PopupMenuModel> builder(menu, settings, values, slots);
        outcome = builder.Build();
    }
    // These helpers look an item up by key, and any check on an item goes through that lookup.
    bool Checked(const wchar_t* key) const { return menu.Checked(menu.IndexOfKey(key)); }
    bool Option(const wchar_t* key) const { return menu.OptionMarked(menu.IndexOfKey(key)); }
    std::wstring Caption(const wchar_t* key) const { return menu.Caption(menu.IndexOfKey(key)); }
};

}  // namespace

TEST(MainMenuBuild, FirstStartWithoutSettings) {
    Built b;
    b.Build();
    // With no stored value, option 5 is marked and gives a history delay of 60000.
    EXPECT_TRUE(b.Option(L"mnuFCFHADi(5)"));
    EXPECT_EQ(b.values.HistoryAddDelay, 60000);
    // The default option is saved as its index in text form.
    EXPECT_EQ(b.settings.Read(L"lFHAD", L""), L"5");  // written back at once
    EXPECT_TRUE(b.Option(L"mnuVCI(3)"));
    EXPECT_TRUE(b.Option(L"mnuCITWV(5)"));  // the trees' own 3000 twips
    EXPECT_TRUE(b.Option(L"mnuCTLxCx(2)"));
    EXPECT_TRUE(b.Option(L"mnuCIMc(2)"));
    for (auto key : {L"mnuCCTO", L"mnuCCSBar(1)", L"mnuCTTS", L"mnuCHT", L"mnuLASI", L"mnuLSHTML"})
        EXPECT_TRUE(b.Checked(key)) << key;
    for (auto key : {L"mnuCTS", L"mnuCRF", L"mnuVTV", L"mnuWHTV", L"mnuCCSBar(0)", L"mnuLDCSS"})
        EXPECT_FALSE(b.Checked(key)) << key;
    EXPECT_EQ(b.Caption(L"mnuEEdit"), L"notepad");
    for (int j = 1; j <= 9; ++j)
        EXPECT_EQ(b.Caption((L"mnuFMRU(" + std::to_wstring(j) + L")").c_str()), L"");
    // The spacer default matches the marked option mnuCTLxCx(2).
    EXPECT_EQ(b.slots.Spacer(), 2);
    EXPECT_EQ(b.values.InitialFMCount, 2);
    EXPECT_EQ(b.values.ArrangeMode, 1);
    EXPECT_EQ(b.outcome.ChildWindowState, 0);
    EXPECT_TRUE(b.outcome.MemoryInCaption);
    EXPECT_EQ(b.values.TabBackColour, 0x8000000Fu);
    EXPECT_EQ(b.values.ViewerBackColour, 0x404040u);
    EXPECT_EQ(b.values.HomePageAddress.empty(), false);
    EXPECT_FALSE(b.menu.Enabled(b.menu.IndexOfKey(L"mnuF6")));
    EXPECT_FALSE(b.menu.Enabled(b.menu.IndexOfKey(L"mnuFET")));
    // Only "lFHAD" is written by the build.
    EXPECT_EQ(b.store.size(), 1u);
}

// Ten stored folders give a nine-entry history. Captions list newest first and are lower-cased and
// shortened; HistoryPaths keeps full spelling, indexed from 1 with the newest at 1.
TEST(MainMenuBuild, HistoryShowsNewestFirstAndDeletesATenthValue) {
    Built b;
    for (int i = 1; i <= 10; ++i)
        b.settings.Write(L"mnuFMRU" + std::to_wstring(i),
                         L"C:\\Folder\\Number" + std::to_wstring(i));
    b.Build();
    EXPECT_EQ(b.values.FolderHistory.size(), 9u);
    EXPECT_EQ(b.Caption(L"mnuFMRU(1)"), L"..:\\folder\\number9");  // 17 characters
    EXPECT_EQ(b.values.HistoryPaths[1], L"C:\\Folder\\Number9");
    EXPECT_EQ(b.values.HistoryPaths[9], L"C:\\Folder\\Number1");
    // The tenth key is removed from the store, while the ninth stays.
    EXPECT_FALSE(b.store.Get(kAppName, kSettingsSection, L"mnuFMRU10"));
    EXPECT_TRUE(b.store.Get(kAppName, kSettingsSection, L"mnuFMRU9"));
}

// Entries stop at the missing mnuFMRU4, and the repeat of "C:\A" shows only once. Captions list
// "c:\b" before "c:\a", and the third slot stays empty.
TEST(MainMenuBuild, HistoryWithAGapAndARepeat) {
    Built b;
    b.settings.Write(L"mnuFMRU1", L"C:\\A");
    b.settings.Write(L"mnuFMRU2", L"C:\\B");
    b.settings.Write(L"mnuFMRU3", L"C:\\A");
    b.settings.Write(L"mnuFMRU5", L"C:\\Hidden");
    b.Build();
    EXPECT_EQ(b.values.FolderHistory, (std::vector<std::wstring>{L"C:\\A", L"C:\\B"}));
    EXPECT_EQ(b.Caption(L"mnuFMRU(1)"), L"c:\\b");
    EXPECT_EQ(b.Caption(L"mnuFMRU(2)"), L"c:\\a");
    EXPECT_EQ(b.Caption(L"mnuFMRU(3)"), L"");
    EXPECT_TRUE(b.store.Get(kAppName, kSettingsSection, L"mnuFMRU5"));  // nothing is lost
}

// "lFHAD" 1 gives a 100 delay. The editor caption is the program's file name without folder or
// extension: "D:\Ed\vim.exe" becomes "vim". "mnuCRI2" fills InitialFolders[2] and leaves [1]
// empty.
TEST(MainMenuBuild, StoredValuesAreApplied) {
    Built b;
    struct {
        const wchar_t* key;
        const wchar_t* value;
    } stored[] = {
        {L"mnuCCSBar1", L"0"},      {L"mnuCTS", L"1"},    {L"mnuVTV", L"True"},
        {L"mnuWHTV", L"True"},      {L"mnuVCI", L"1"},    {L"mnuCITWV", L"9"},
        {L"mnuVTLxC", L"4"},        {L"mnuCIMc", L"5"},   {L"lFHAD", L"1"},
        {L"lArrange", L"2"},        {L"lState", L"2"},    {L"Editor", L"D:\\Ed\\vim.exe"},
        {L"mnuCCCVb", L"255"},      {L"LLimit", L"1000"}, {L"OLEViewer", L".doc"},
        {L"mnuCRI2", L"\\Desktop"},
    };
    // Written through Settings so that Build reads them as real stored values.
    for (auto& s : stored) b.settings.Write(s.key, s.value);
    b.Build();
    EXPECT_FALSE(b.outcome.MemoryInCaption);
    EXPECT_TRUE(b.outcome.TabsOnBottom);
    EXPECT_TRUE(b.outcome.ViewerBeside);
    EXPECT_TRUE(b.outcome.TreesHidden);
    EXPECT_TRUE(b.Option(L"mnuVCI(1)"));
    EXPECT_FALSE(b.Option(L"mnuVCI(3)"));
    EXPECT_TRUE(b.Option(L"mnuCITWV(9)"));
    EXPECT_TRUE(b.Option(L"mnuCTLxCx(4)"));
    EXPECT_EQ(b.slots.Spacer(), 4);
    EXPECT_TRUE(b.Option(L"mnuCIMc(5)"));
    EXPECT_EQ(b.values.InitialFMCount, 5);
    EXPECT_EQ(b.values.HistoryAddDelay, 100);
    EXPECT_EQ(b.values.ArrangeMode, 2);
    EXPECT_EQ(b.outcome.ChildWindowState, 2);
    EXPECT_EQ(b.Caption(L"mnuEEdit"), L"vim");
    EXPECT_EQ(b.values.ViewerBackColour, 255u);
    EXPECT_EQ(b.values.TextLimit, 1000);
    EXPECT_EQ(b.values.OleViewerExts, L".doc");
    EXPECT_EQ(b.outcome.InitialFolders[2], L"\\Desktop");
    EXPECT_EQ(b.outcome.InitialFolders[1], L"");
}

// Text that does not parse falls back to defaults: view style 3, spacer 2, file manager count 2,
// foreground colour 0 and text limit 640000. A delay index outside the table leaves the value
// already set and marks no option.
TEST(MainMenuBuild, CorruptOrOutOfRangeSettingsNeverStopTheBuild) {
    Built b;
    struct {
        const wchar_t* key;
        const wchar_t* value;
    } stored[] = {
        {L"mnuCCTO", L"maybe"}, {L"mnuVCI", L"x"},     {L"mnuVTLxC", L"9"}, {L"mnuCIMc", L"12"},
        {L"lFHAD", L"8"},       {L"mnuCCCTf", L"red"}, {L"LLimit", L""},    {L"mnuCITWV", L"-1"},
    };
    for (auto& s : stored) b.settings.Write(s.key, s.value);
    // Preset so the test can tell that an out-of-range "lFHAD" leaves the value alone.
    b.values.HistoryAddDelay = 30000;
    b.Build();
    EXPECT_TRUE(b.Checked(L"mnuCCTO"));  // unreadable: the default
    EXPECT_EQ(b.values.InitialViewStyle, 3);
    EXPECT_EQ(b.slots.Spacer(), 2);
    EXPECT_EQ(b.values.InitialFMCount, 2);
    EXPECT_EQ(b.values.HistoryAddDelay, 30000);  // out of the table: unchanged
    for (int n = 1; n <= 6; ++n)
        EXPECT_FALSE(b.Option((L"mnuFCFHADi(" + std::to_wstring(n) + L")").c_str()));
    EXPECT_EQ(b.values.TabForeColour, 0u);
    EXPECT_EQ(b.values.TextLimit, 640000);
    // Outside 0..9 the width does not convert: the menu marks its own default (3000 twips).
    for (int n = 0; n <= 9; ++n)
        EXPECT_EQ(b.Option((L"mnuCITWV(" + std::to_wstring(n) + L")").c_str()), n == 5) << n;
}
