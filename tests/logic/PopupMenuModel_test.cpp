/*
 * Tests a popup menu model that keeps its items in one list in the order they were added, each
 * with a parent index, caption, key, checked, enabled and option-mark state. Items are numbered
 * from 1, and index 0 stands for the top level. A key that is not found gives 0, and setters given
 * an index outside the list leave the model unchanged. The model also sorts captions into
 * separators, headers and commands and finds their mnemonic letters.
 */
#include "controls/PopupMenuModel.h"

#include <gtest/gtest.h>

namespace zandor {
namespace {

// Two submenus with an option group each, so choices can leak across parents.
class OptionMenu : public ::testing::Test {
protected:
    void SetUp() override {
        // The fourth and fifth arguments are read back later as checked and enabled. The second is
        // the parent index, with 0 for the top level. The return value is the new item's index.
        view = m.AddItem(L"&View", 0, -1, false, true, L"mnuV");
        large = m.AddItem(L"Large", view, 47, false, true, L"mnuVCI(0)");
        small = m.AddItem(L"Small", view, 48, false, true, L"mnuVCI(1)");
        delay = m.AddItem(L"Add Delay", 0, -1, false, true, L"mnuFCFHAD");
        instant = m.AddItem(L"instant", delay, -1, false, true, L"mnuFCFHADi(1)");
        tenSec = m.AddItem(L"10 sec", delay, -1, false, true, L"mnuFCFHADi(2)");
    }
    PopupMenuModel m;
    // These start at zero so that a failing SetUp cannot leave them holding stray values.
    int view = 0, large = 0, small = 0, delay = 0, instant = 0, tenSec = 0;
};

// The first item added gets index 1, so six items end at 6. ChildrenOf keeps the order of adding,
// and asking for index 0 lists the top-level items.
TEST_F(OptionMenu, IndexesFollowOrderOfAdding) {
    EXPECT_EQ(1, view);
    EXPECT_EQ(6, tenSec);
    EXPECT_EQ((std::vector<int>{large, small}), m.ChildrenOf(view));
    EXPECT_EQ((std::vector<int>{view, delay}), m.ChildrenOf(0));
}

// Marks in the two groups are separate: marking an item in the second group leaves the first
// group's mark in place, and clearing one mark leaves the other.
TEST_F(OptionMenu, OptionMarksAreSetAndClearedItemByItem) {
    m.SetOptionMarked(large, true);
    m.SetOptionMarked(tenSec, true);
    EXPECT_TRUE(m.OptionMarked(large));
    EXPECT_FALSE(m.OptionMarked(small));
    EXPECT_TRUE(m.OptionMarked(tenSec));
    m.SetOptionMarked(large, false);
    EXPECT_FALSE(m.OptionMarked(large));
    EXPECT_TRUE(m.OptionMarked(tenSec));
}

TEST_F(OptionMenu, MissingIndexesChangeNothing) {
    m.SetOptionMarked(large, true);
    // A key that is not there gives index 0; marking it must not touch the top level.
    m.SetOptionMarked(m.IndexOfKey(L"mnuFCFHADi(9)"), true);
    // Index 99 is far past the six items, -1 is below the first one, and 7 is one past the last.
    m.SetOptionMarked(99, true);
    m.SetChecked(-1, true);
    m.SetCaption(7, L"x");
    EXPECT_TRUE(m.OptionMarked(large));
    // The count stays at 6, so none of these calls created an item.
    EXPECT_EQ(6, m.Count());
    // The top level has no key, so its key reads as empty even after the missing-key call.
    EXPECT_EQ(L"", m.KeyOfItem(0));
    EXPECT_EQ(L"", m.Caption(7));
    EXPECT_FALSE(m.Checked(99));
}

// A parent and its child share one key here. Lookup returns the one added first, a shorter stem of
// the key finds nothing, and an empty key finds nothing either.
TEST(PopupMenuModel, IndexOfKeyFindsTheFirstOfDuplicates) {
    PopupMenuModel m;
    const int network = m.AddItem(L"Network", 0, 1, false, true, L"mnuFNW(0)");
    const int map = m.AddItem(L"Map network drive", network, -1, false, true, L"mnuFNW(0)");
    EXPECT_EQ(network, m.IndexOfKey(L"mnuFNW(0)"));
    EXPECT_EQ(L"mnuFNW(0)", m.KeyOfItem(map));
    EXPECT_EQ(0, m.IndexOfKey(L"mnuFNW"));
    EXPECT_EQ(0, m.IndexOfKey(L""));
}

TEST(PopupMenuModel, StateReadsBackAsWritten) {
    PopupMenuModel m;
    // The item is added with an empty caption, checked and disabled, so each setter below has a
    // change to make.
    const int i = m.AddItem(L"", 0, -1, true, false, L"mnuFHcur");
    EXPECT_TRUE(m.Checked(i));
    EXPECT_FALSE(m.Enabled(i));
    m.SetChecked(i, !m.Checked(i));
    m.SetEnabled(i, true);
    m.SetCaption(i, L"c:\\windows");
    EXPECT_FALSE(m.Checked(i));
    EXPECT_TRUE(m.Enabled(i));
    EXPECT_EQ(L"c:\\windows", m.Caption(i));
}

// Only index 0 exists when the first item is added, so parent 5 points nowhere and the item is
// placed at the top level.
TEST(PopupMenuModel, UnknownParentPutsTheItemAtTopLevel) {
    PopupMenuModel m;
    const int i = m.AddItem(L"a", 5, -1, false, true, L"k");
    EXPECT_EQ(0, m.Item(i).Parent);
    // Its own index is no earlier item either.
    const int j = m.AddItem(L"b", 2, -1, false, true, L"k2");
    EXPECT_EQ(0, m.Item(j).Parent);
}

// An item can be chosen only if it is an enabled command with no children. A caption of "-" is a
// separator, a leading "-" makes a header, and index 0 is not an item. An empty caption still
// counts as a command.
TEST(PopupMenuModel, OnlyEnabledCommandsWithoutSubmenuAreChoosable) {
    PopupMenuModel m;
    const int sub = m.AddItem(L"Network", 0, -1, false, true, L"mnuFNW(0)");
    const int child = m.AddItem(L"Map", sub, -1, false, true, L"mnuFNW(0)");
    const int sep = m.AddItem(L"-", 0, -1, false, true, L"mnuF0");
    const int header = m.AddItem(L"-History", 0, -1, false, true, L"mnuF8");
    const int off = m.AddItem(L"Extract to..", 0, -1, false, false, L"mnuFET");
    const int empty = m.AddItem(L"", 0, -1, false, true, L"mnuFMRU(1)");
    EXPECT_FALSE(m.IsChoosable(sub));
    EXPECT_TRUE(m.IsChoosable(child));
    EXPECT_FALSE(m.IsChoosable(sep));
    EXPECT_FALSE(m.IsChoosable(header));
    EXPECT_FALSE(m.IsChoosable(off));
    EXPECT_TRUE(m.IsChoosable(empty));
    EXPECT_FALSE(m.IsChoosable(0));
}

// A lone "-" is a separator, while "-" followed by text is a header whose text is the rest, so
// "--" is a header reading "-". The mnemonic is the lower-cased letter after a single "&". "&&"
// stands for a literal ampersand, and a trailing "&" gives no mnemonic.
TEST(PopupMenuModel, CaptionKindsAndMnemonics) {
    struct Case {
        const wchar_t* caption;
        MenuItemKind kind;
        const wchar_t* header;
        wchar_t mnemonic;
    } cases[] = {
        {L"-", MenuItemKind::Separator, L"", 0},
        {L"-Last Folder", MenuItemKind::Header, L"Last Folder", 0},
        {L"--", MenuItemKind::Header, L"-", 0},
        {L"", MenuItemKind::Command, L"", 0},
        {L" .. for type(s)", MenuItemKind::Command, L"", 0},
        {L"&File", MenuItemKind::Command, L"", L'f'},
        {L"Propert&ies", MenuItemKind::Command, L"", L'i'},
        {L"Tom && &Jerry", MenuItemKind::Command, L"", L'j'},
        {L"Trailing&", MenuItemKind::Command, L"", 0},
    };
    for (const auto& c : cases) {
        // The trace labels each failure with its caption, because the loop hides which table row
        // failed.
        SCOPED_TRACE(c.caption);
        EXPECT_EQ(c.kind, KindOfCaption(c.caption));
        EXPECT_EQ(c.header, HeaderText(c.caption));
        EXPECT_EQ(c.mnemonic, PopupMenuModel::Mnemonic(c.caption));
    }
}

}  // namespace
}  // namespace zandor
