/*
 * Builds the real main, file-list and tab menus into a PopupMenuModel and checks how DrawMenu
 * marks them from user settings: check marks, option marks, captions, enabled state and the
 * pressed state of toolbar buttons. Drawn holds an in-memory settings store, the UserSettings
 * loaded from it and the menu. It also holds the remaining inputs: the last folder and whether a
 * recording happened. Its first Draw loads the options and builds the menu; later Draws only
 * redraw from the current options, so a test edits options directly and draws again.
 */
#include "commands/MenuState.h"
#include "controls/PopupMenuModel.h"

#include <gtest/gtest.h>

#include <map>

using namespace zandor;

namespace {

// The main menu built from its rows and drawn from the settings a store holds.
struct Drawn {
    // store must be declared before settings, which is built from it, because members are
    // initialised in declaration order.
    MemorySettingsStore store;
    Settings settings{store};
    UserSettings options;
    PopupMenuModel menu;
    std::wstring lastFolder;
    bool recorded = false;

    void Draw() {
        if (menu.Count() == 0) {
            // Options are loaded only on the first draw, so settings written after it are never
            // read.
            options = UserSettings::Load(settings);
            BuildMenu(menu, MainMenuRows());
        }
        DrawMenu(menu, MainMenuRows(), Inputs());
    }
    MenuInputs Inputs() const { return {options, lastFolder, recorded}; }
    // Checked, Option and Caption all find their item by key through this index.
    int At(const wchar_t* key) const { return menu.IndexOfKey(key); }
    bool Checked(const wchar_t* key) const { return menu.Checked(At(key)); }
    bool Option(const wchar_t* key) const { return menu.OptionMarked(At(key)); }
    std::wstring Caption(const wchar_t* key) const { return menu.Caption(At(key)); }
    std::map<std::wstring, bool> Pressed() const {
        std::map<std::wstring, bool> pressed;
        for (const auto& row : ToolbarRows())
            if (row.style == 2 || row.style == 6) pressed[row.key] = ButtonPressed(row, Inputs());
        return pressed;
    }
};

std::wstring Item(const wchar_t* family, int n) {
    // Item("mnuFMRU", 3) gives "mnuFMRU(3)".
    return family + std::wstring(L"(") + std::to_wstring(n) + L")";
}

}  // namespace

TEST(MenuState, TheBuildAddsOneItemARowWithItsKey) {
    PopupMenuModel menu;
    BuildMenu(menu, MainMenuRows());
    // There is one item per row, in row order, so the loop below compares keys by 1-based
    // position.
    ASSERT_EQ(menu.Count(), static_cast<int>(MainMenuRows().size()));
    for (int i = 1; i <= menu.Count(); ++i) EXPECT_EQ(menu.KeyOfItem(i), MainMenuRows()[i - 1].key);
    // Submenu rows hold their items.
    EXPECT_EQ(menu.Item(menu.IndexOfKey(L"mnuFCFHADi(1)")).Parent, menu.IndexOfKey(L"mnuFCFHAD"));
    EXPECT_EQ(menu.Item(menu.IndexOfKey(L"mnuFND")).Parent, menu.IndexOfKey(L"mnuF"));
}

TEST(MenuState, FirstStartWithoutSettings) {
    Drawn d;
    d.Draw();
    // With an empty store every choice takes its default.
    EXPECT_TRUE(d.Option(L"mnuFCFHADi(5)"));
    EXPECT_TRUE(d.Option(L"mnuVCI(3)"));
    EXPECT_TRUE(d.Option(L"mnuCITWV(5)"));  // the trees' own 3000 twips
    EXPECT_TRUE(d.Option(L"mnuCTLxCx(2)"));
    EXPECT_TRUE(d.Option(L"mnuCIMc(2)"));
    EXPECT_FALSE(d.Option(L"mnuCIMc(1)"));
    for (auto key : {L"mnuCCTO", L"mnuCCSBar(1)", L"mnuCTTS", L"mnuCHT", L"mnuLASI", L"mnuLSHTML"})
        EXPECT_TRUE(d.Checked(key)) << key;
    for (auto key : {L"mnuCTS", L"mnuCRF", L"mnuVTV", L"mnuWHTV", L"mnuCCSBar(0)", L"mnuLDCSS",
                     L"mnuWTH", L"mnuWTV", L"mnuWMax", L"mnuWRst", L"mnuVFV"})
        EXPECT_FALSE(d.Checked(key)) << key;
    // The editor's name keeps the item's shortcut.
    EXPECT_EQ(d.Caption(L"mnuEEdit"), L"notepad\tCtrl+E");
    // The F6 shortcut follows the caption after a tab.
    EXPECT_EQ(d.Caption(L"mnuFND"), L"New Folder\tF6");
    // With no history, all nine history items have empty captions yet stay enabled.
    for (int j = 1; j <= 9; ++j) EXPECT_EQ(d.Caption(Item(L"mnuFMRU", j).c_str()), L"");
    EXPECT_EQ(d.Caption(L"mnuFHcur"), L"");
    EXPECT_FALSE(d.menu.Enabled(d.At(L"mnuF6")));
    EXPECT_FALSE(d.menu.Enabled(d.At(L"mnuFET")));
    EXPECT_FALSE(d.menu.Enabled(d.At(L"mnuCCSBar(0)")));
    EXPECT_TRUE(d.menu.Enabled(d.At(L"mnuFMRU(1)")));
    const std::map<std::wstring, bool> pressed = {
        {L"ADDRESS", false}, {L"VIEWTH", true}, {L"VIEWTV", false}, {L"TH", true},
        {L"TV", false},      {L"TREE", true},   {L"MAX", false},    {L"RESTORE", false}};
    // The toolbar's pressed states follow the same defaults as the menu marks.
    EXPECT_EQ(d.Pressed(), pressed);
}

TEST(MenuState, StoredValuesAreShown) {
    Drawn d;
    struct {
        const wchar_t* key;
        const wchar_t* value;
    } stored[] = {
        {L"mnuCCSBar1", L"0"},
        {L"mnuCTS", L"1"},
        {L"mnuVTV", L"True"},
        {L"mnuWHTV", L"True"},
        {L"mnuVCI", L"1"},
        {L"mnuCITWV", L"9"},
        {L"mnuVTLxC", L"4"},
        {L"mnuCIMc", L"5"},
        {L"lFHAD", L"1"},
        {L"lArrange", L"2"},
        {L"Editor", L"D:\\Ed\\vim.exe"},
    };
    // The values are written before the first Draw, so Load reads them.
    for (auto& s : stored) d.settings.Write(s.key, s.value);
    d.Draw();
    // The stored key "mnuCCSBar1" set to "0" unchecks the menu item keyed "mnuCCSBar(1)"; stored
    // keys and menu keys differ.
    EXPECT_FALSE(d.Checked(L"mnuCCSBar(1)"));
    // Both "1" and "True" are read as true.
    EXPECT_TRUE(d.Checked(L"mnuCTS"));
    EXPECT_TRUE(d.Checked(L"mnuVTV"));
    EXPECT_TRUE(d.Checked(L"mnuWHTV"));
    for (auto key :
         {L"mnuVCI(1)", L"mnuCITWV(9)", L"mnuCTLxCx(4)", L"mnuCIMc(5)", L"mnuFCFHADi(1)"})
        EXPECT_TRUE(d.Option(key)) << key;
    for (auto key :
         {L"mnuVCI(3)", L"mnuCITWV(5)", L"mnuCTLxCx(2)", L"mnuCIMc(2)", L"mnuFCFHADi(5)"})
        EXPECT_FALSE(d.Option(key)) << key;
    // The editor caption comes from the stored "Editor" path: the file name without its extension.
    EXPECT_EQ(d.Caption(L"mnuEEdit"), L"vim\tCtrl+E");
    const auto pressed = d.Pressed();
    EXPECT_TRUE(pressed.at(L"VIEWTV"));
    EXPECT_FALSE(pressed.at(L"VIEWTH"));
    EXPECT_TRUE(pressed.at(L"TV"));
    EXPECT_FALSE(pressed.at(L"TREE"));  // the trees are hidden
}

// An add delay outside the table marks no choice; an initial count or tree width outside its
// range is its default.
TEST(MenuState, OutOfRangeSettingsMarkTheirDefaultOrNothing) {
    Drawn d;
    for (auto [key, value] : {std::pair{L"lFHAD", L"8"},
                              {L"mnuCIMc", L"12"},
                              {L"mnuCITWV", L"-1"},
                              {L"mnuCCTO", L"maybe"},
                              {L"mnuVCI", L"x"}})
        d.settings.Write(key, value);
    d.Draw();
    // An add delay of 8 lies outside the table, so none of the six choices is marked.
    for (int n = 1; n <= 6; ++n) EXPECT_FALSE(d.Option(Item(L"mnuFCFHADi", n).c_str())) << n;
    // A tree width of -1 is out of range, so only the default, 5, is marked.
    for (int n = 0; n <= 9; ++n) EXPECT_EQ(d.Option(Item(L"mnuCITWV", n).c_str()), n == 5) << n;
    EXPECT_TRUE(d.Option(L"mnuCIMc(2)"));
    // Unreadable values such as "maybe" and "x" leave their defaults marked.
    EXPECT_TRUE(d.Checked(L"mnuCCTO"));
    EXPECT_TRUE(d.Option(L"mnuVCI(3)"));
}

TEST(MenuState, ChangesMoveTheMarksAndCaptions) {
    Drawn d;
    d.Draw();
    // After the first draw the options are edited directly, since Draw does not reload them.
    d.options.AddDelayChoice = 2;
    d.options.TreesHidden = true;
    d.options.Marks.TileHorizontal = true;
    d.options.Marks.SizeButton = WindowMarks::Size::Maximise;
    d.options.EditorPath = L"C:\\Tools\\Edit Plus\\ep.exe";
    d.options.EditorForThisRun = L"C:\\other\\noname";  // serves the run, leaves the caption
    d.lastFolder = L"C:\\A folder of 25 chars12";
    d.Draw();
    EXPECT_TRUE(d.Option(L"mnuFCFHADi(2)"));
    EXPECT_FALSE(d.Option(L"mnuFCFHADi(5)"));
    EXPECT_TRUE(d.Checked(L"mnuWHTV"));
    EXPECT_TRUE(d.Checked(L"mnuWTH"));
    EXPECT_EQ(d.Caption(L"mnuEEdit"), L"ep\tCtrl+E");
    // The 25-character last folder is shown as ".." followed by its last 20 characters, with its
    // letters unchanged.
    EXPECT_EQ(d.Caption(L"mnuFHcur"), L"..folder of 25 chars12");
    // A SizeButton of Maximise presses MAX and leaves RESTORE up.
    EXPECT_TRUE(d.Pressed().at(L"MAX"));
    EXPECT_FALSE(d.Pressed().at(L"RESTORE"));
}

// After a start the history shows its last 16 characters in lower case, after a recording its
// last 20 in its own letters; item 1 is the newest.
TEST(MenuState, HistoryCaptionsNewestFirst) {
    Drawn d;
    d.settings.Write(L"mnuFMRU1", L"C:\\A");
    d.settings.Write(L"mnuFMRU2", L"C:\\Folder\\Number17");
    d.Draw();
    // Item 1 is the last stored entry; its 18 characters are cut to the last 16 and lower-cased.
    EXPECT_EQ(d.Caption(L"mnuFMRU(1)"), L"..\\folder\\number17");
    EXPECT_EQ(d.Caption(L"mnuFMRU(2)"), L"c:\\a");
    EXPECT_EQ(d.Caption(L"mnuFMRU(3)"), L"");
    // HistoryFolderOfItem returns the full stored folder for a 1-based item, and empty text for 0
    // or for a position past the end.
    EXPECT_EQ(HistoryFolderOfItem(d.options.FolderHistory, 1), L"C:\\Folder\\Number17");
    EXPECT_EQ(HistoryFolderOfItem(d.options.FolderHistory, 3), L"");
    EXPECT_EQ(HistoryFolderOfItem(d.options.FolderHistory, 0), L"");
    // After a recording, captions keep their own letters and their last 20 characters.
    d.recorded = true;
    d.options.FolderHistory.push_back(L"C:\\The Folder Of Twenty-Five");
    d.Draw();
    EXPECT_EQ(d.Caption(L"mnuFMRU(1)"), L"..older Of Twenty-Five");
    // The pushed folder becomes item 1, so "C:\A" moves down to item 3.
    EXPECT_EQ(d.Caption(L"mnuFMRU(3)"), L"C:\\A");
}

// The file-list menu: its history items are enabled with an entry, its Viewer item shows the
// active viewer and Paste the clipboard.
TEST(MenuState, TheFileListMenu) {
    UserSettings options;
    options.FolderHistory = {L"C:\\Old", L"C:\\New"};
    PopupMenuModel menu;
    BuildMenu(menu, FileManagerMenuRows());
    // The last folder "C:\New" and the recording flag are given directly rather than through a
    // Drawn.
    MenuInputs in{options, L"C:\\New", true};
    in.viewerShown = true;
    in.canPaste = false;
    DrawMenu(menu, FileManagerMenuRows(), in);
    auto at = [&](const wchar_t* key) { return menu.IndexOfKey(key); };
    // Item 1 shows the newest entry; item 3 lies past the two-entry history and is disabled.
    EXPECT_EQ(menu.Caption(at(L"mnuSHRDHMRU(1)")), L"C:\\New");
    EXPECT_TRUE(menu.Enabled(at(L"mnuSHRDHMRU(2)")));
    EXPECT_FALSE(menu.Enabled(at(L"mnuSHRDHMRU(3)")));
    EXPECT_EQ(menu.Caption(at(L"mnuSHRCFHcur")), L"C:\\New");
    EXPECT_TRUE(menu.Checked(at(L"mnuCV")));
    // canPaste set to false disables Paste, and viewerShown checks the Viewer item.
    EXPECT_FALSE(menu.Enabled(at(L"mnuSHRCPst")));
    in.viewerShown = false;
    in.canPaste = true;
    DrawMenu(menu, FileManagerMenuRows(), in);
    EXPECT_FALSE(menu.Checked(at(L"mnuCV")));
    EXPECT_TRUE(menu.Enabled(at(L"mnuSHRCPst")));
}
