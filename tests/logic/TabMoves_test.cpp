/*
 * Drives the tab strip logic through a Strip fixture that pairs a colFM slot registry with a
 * TabModel. The fixture opens file managers in the same order of steps the program uses, and the
 * tests then call CloseFM, SwapToFirst, ChangeSpacer and TakeTilingRecency. The expectations read
 * the visible captions in tab order, with the spacer tab expected at index Spacer() - 1 under the
 * caption "-sp". Each slot id from 1 to 6 maps to a tab through GettsFromFM and back through
 * GetFMFromts. Every test checks that captions and pictures stay with their slot when tabs shift.
 */
#include "slots/TabMoves.h"

#include "slots/Arrange.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <utility>
#include <vector>

using namespace zandor;

namespace {

// A frame's worth of state: the registry, the tabs and the current tab.
struct Strip {
    colFM slots;
    TabModel tabs;
    // Index of the active tab, -1 before the first Open; the random test passes it to ChangeSpacer
    // and keeps the index it returns.
    int current = -1;

    // Indexed by slot id, so entry 0 is unused and ids 1 to 6 fill the rest; the random test
    // compares each open slot's tab caption with this entry.
    std::array<std::wstring, 7> windowFolder;  // what each slot's window shows

    explicit Strip(int spacer = 2) { slots.SetSpacer(spacer); }

    // Creation, the file manager's load and its first folder change.
    int Open(const std::wstring& folder, std::uintptr_t picture = 0) {
        // Count() already includes the slot PreLoadFM just took, so the first file manager gets
        // Order and DisplayOrder 1; the close cases rely on this when closeOrder 1 removes A.
        int id = slots.PreLoadFM();
        slots.Item(id).Order = slots.Count();
        slots.Item(id).DisplayOrder = slots.Count();
        slots.Item(id).Folder = folder;
        windowFolder[id] = folder;
        // Caption and picture are written to the slot's tab before ShowNewFM is called.
        Tab& tab = tabs.At(slots.GettsFromFM(id));
        tab.Caption = folder;
        tab.Picture = {picture, false};
        ShowNewFM(tabs, slots, id);
        // current follows the tab of the newest file manager.
        current = slots.GettsFromFM(id);
        return id;
    }

    // Collects the captions of visible tabs in index order, so hidden tabs leave no gap and the
    // spacer appears as "-sp" among the others.
    std::vector<std::wstring> Visible() const {
        std::vector<std::wstring> shown;
        for (int t = 0; t < TabModel::TabCount; ++t)
            if (tabs.At(t).Visible) shown.push_back(tabs.At(t).Caption);
        return shown;
    }
};

using Captions = std::vector<std::wstring>;

}  // namespace

TEST(TabModel, NewFileManagersShowTheirTabAndTheSpacer) {
    Strip s;
    s.Open(L"A");
    // With spacer 2 the first file manager takes tab 0, the spacer takes tab 1, and later file
    // managers take tabs 2, 3 and onwards.
    EXPECT_EQ(s.Visible(), (Captions{L"A", L"-sp"}));
    s.Open(L"B"), s.Open(L"C");
    EXPECT_EQ(s.Visible(), (Captions{L"A", L"-sp", L"B", L"C"}));

    // With spacer 4 and one file manager, only tabs 0 and 3 show; tabs 1 and 2 stay hidden.
    Strip wide(4);
    wide.Open(L"A");
    EXPECT_EQ(wide.Visible(), (Captions{L"A", L"-sp"}));
    EXPECT_TRUE(wide.tabs.At(3).Visible);
    EXPECT_FALSE(wide.tabs.At(1).Visible);
}

// Each case opens file managers A, B, ... with pictures 1, 2, ... and closes the one whose tab
// order is closeOrder. For spacer 2 with four open, the strip is A, -sp, B, C, D on tabs 0 to 4.
// Closing A moves B to tab 0, skips the spacer, moves C to tab 2 and D to tab 3, and hides tab 4.
TEST(TabModel, ClosingShiftsTheTabsBehindOverTheSpacer) {
    struct Case {
        int spacer;
        int open;
        int closeOrder;  // tab order of the file manager to close
        Captions visible;
    } cases[] = {
        {2, 4, 1, {L"B", L"-sp", L"C", L"D"}},
        {2, 4, 2, {L"A", L"-sp", L"C", L"D"}},
        {2, 4, 4, {L"A", L"-sp", L"B", L"C"}},
        {3, 4, 1, {L"B", L"C", L"-sp", L"D"}},
        {3, 4, 2, {L"A", L"C", L"-sp", L"D"}},
        {4, 5, 1, {L"B", L"C", L"D", L"-sp", L"E"}},
        {4, 2, 1, {L"B", L"-sp"}},
        {2, 1, 1, {L"-sp"}},
        {3, 2, 2, {L"A", L"-sp"}},
    };
    const wchar_t* names[] = {L"A", L"B", L"C", L"D", L"E", L"F"};
    for (const auto& c : cases) {
        Strip s(c.spacer);
        for (int i = 0; i < c.open; ++i) s.Open(names[i], static_cast<std::uintptr_t>(i + 1));
        // Finds the slot whose Order matches the case; ids run from 1 to 6 as elsewhere.
        int id = 0;
        for (int slot = 1; slot <= 6; ++slot)
            if (s.slots.Item(slot).Order == c.closeOrder) id = slot;
        CloseFM(s.tabs, s.slots, id);
        EXPECT_EQ(s.Visible(), c.visible) << c.spacer << " " << c.open << " " << c.closeOrder;
        EXPECT_EQ(s.slots.Count(), c.open - 1);
        // A closed slot's Order drops to 0, which is how the random test tells free slots apart.
        EXPECT_EQ(s.slots.Item(id).Order, 0);
        // Pictures travel with their captions; the vacated last tab has none.
        for (int t = 0; t < TabModel::TabCount; ++t) {
            const Tab& tab = s.tabs.At(t);
            if (!tab.Visible) continue;
            std::uintptr_t expected =
                tab.Caption == L"-sp" ? 0 : static_cast<std::uintptr_t>(tab.Caption[0] - L'A' + 1);
            EXPECT_EQ(tab.Picture.Handle, expected) << tab.Caption;
        }
        // While fewer file managers are open than the spacer index, the spacer lies beyond them
        // and the last one sits at open - 1; otherwise the spacer is among them and the last one
        // is at open. With spacer 4 and two open, B moves from tab 1 to tab 0, leaving tab 1
        // vacated.
        int last = c.open < c.spacer ? c.open - 1 : c.open;
        EXPECT_TRUE(s.tabs.At(last).Picture.Empty());
    }
}

TEST(TabModel, ClosingInFrontOfATabWithoutCaptionMarksIt) {
    Strip s(2);
    s.Open(L"A"), s.Open(L"B"), s.Open(L"C");
    s.tabs.At(3).Caption.clear();  // C has not named its folder yet
    // Closing B on tab 2 leaves B's caption on tab 2 instead of copying the empty caption forward,
    // and tab 3 is labelled "err" and hidden.
    CloseFM(s.tabs, s.slots, 2);
    EXPECT_EQ(s.tabs.At(2).Caption, L"B");
    EXPECT_EQ(s.tabs.At(3).Caption, L"err");
    EXPECT_FALSE(s.tabs.At(3).Visible);
}

TEST(TabModel, SwapToFirstParksThroughTheSpacer) {
    Strip s(2);
    s.Open(L"A", 1), s.Open(L"B", 2), s.Open(L"C", 3);
    // Slot 3 holds C on tab 3. C moves to tab 0 and A takes tab 3, while the spacer tab keeps no
    // picture.
    SwapToFirst(s.tabs, s.slots, 3);
    EXPECT_EQ(s.Visible(), (Captions{L"C", L"-sp", L"B", L"A"}));
    EXPECT_EQ(s.tabs.At(0).Picture.Handle, 3u);
    EXPECT_TRUE(s.tabs.At(1).Picture.Empty());
    EXPECT_EQ(s.tabs.At(3).Picture.Handle, 1u);
    EXPECT_EQ(s.slots.Item(3).Order, 1);
    EXPECT_EQ(s.slots.GetFMFromts(0), 3);

    Strip first(3);
    first.Open(L"A", 1), first.Open(L"B", 2), first.Open(L"C", 3);
    // A is already first, so the strip stays as it was.
    SwapToFirst(first.tabs, first.slots, 1);
    EXPECT_EQ(first.Visible(), (Captions{L"A", L"B", L"-sp", L"C"}));
    EXPECT_EQ(first.tabs.At(0).Picture.Handle, 1u);
}

// ChangeSpacer moves the spacer tab to index to - 1 and returns the tab that now shows the file
// manager the old current tab showed. Going from spacer 2 to 3 with A, -sp, B, C, D, B moves from
// tab 2 to tab 1, so 1 is returned, while C on tab 3 keeps its index.
TEST(TabModel, ChangingTheSpacerKeepsEveryTabWithItsFileManager) {
    struct Case {
        int from, to, open, current;
        Captions visible;
        int newCurrent;
    } cases[] = {
        {2, 3, 4, 2, {L"A", L"B", L"-sp", L"C", L"D"}, 1},
        {2, 3, 4, 3, {L"A", L"B", L"-sp", L"C", L"D"}, 3},
        {3, 2, 4, 1, {L"A", L"-sp", L"B", L"C", L"D"}, 2},
        {2, 4, 5, 3, {L"A", L"B", L"C", L"-sp", L"D", L"E"}, 2},
        {4, 2, 5, 2, {L"A", L"-sp", L"B", L"C", L"D", L"E"}, 3},
        {2, 4, 1, 0, {L"A", L"-sp"}, 0},
        {3, 3, 3, 3, {L"A", L"B", L"-sp", L"C"}, 3},
    };
    const wchar_t* names[] = {L"A", L"B", L"C", L"D", L"E", L"F"};
    for (const auto& c : cases) {
        Strip s(c.from);
        for (int i = 0; i < c.open; ++i) s.Open(names[i]);
        // Slot shown by the current tab before the change, compared afterwards with the slot on
        // the returned tab.
        int shownBefore = s.slots.GetFMFromts(c.current);
        int current = ChangeSpacer(s.tabs, s.slots, c.to, c.current);
        EXPECT_EQ(s.slots.Spacer(), c.to);
        EXPECT_EQ(s.Visible(), c.visible) << c.from << "->" << c.to;
        EXPECT_EQ(current, c.newCurrent) << c.from << "->" << c.to;
        EXPECT_EQ(s.slots.GetFMFromts(current), shownBefore);
        EXPECT_EQ(s.tabs.At(c.to - 1).Caption, L"-sp");
    }
}

TEST(TabModel, RandomSequencesKeepTabsAndSlotsInStep) {
    // The fixed seed keeps the 3000-step sequence reproducible.
    std::mt19937 rng(11);
    Strip s;
    // Each picture is 1000 plus the number in its folder name, so the checks below can rebuild
    // every handle from the window's folder.
    s.Open(L"f0", 1000);
    for (int step = 1; step < 3000; ++step) {
        std::vector<int> open;
        for (int id = 1; id <= 6; ++id)
            if (s.slots.Item(id).Order) open.push_back(id);
        switch (rng() % 5) {
            case 0:
                // At most six slots exist.
                if (s.slots.Count() < 6)
                    s.Open(L"f" + std::to_wstring(step), static_cast<std::uintptr_t>(1000 + step));
                break;
            case 1:
                if (!open.empty()) CloseFM(s.tabs, s.slots, open[rng() % open.size()]);
                break;
            case 2:
                if (!open.empty()) SwapToFirst(s.tabs, s.slots, open[rng() % open.size()]);
                break;
            case 3:
                s.current =
                    ChangeSpacer(s.tabs, s.slots, 2 + static_cast<int>(rng() % 3), s.current);
                break;
            default:
                if (!open.empty()) {  // activation
                    int id = open[rng() % open.size()];
                    s.current = s.slots.GettsFromFM(id);
                    TakeTilingRecency(s.slots, id);
                }
        }
        // After every step the spacer tab must carry "-sp" and no picture. Each open slot must
        // have a distinct DisplayOrder from 1 to Count(), and its tab must show its window's
        // folder and picture and map back to it. Only the spacer tab and the open slots' tabs may
        // be visible.
        const int spacer = s.slots.Spacer();
        std::vector<bool> shouldShow(TabModel::TabCount, false);
        shouldShow[spacer - 1] = true;
        EXPECT_EQ(s.tabs.At(spacer - 1).Caption, L"-sp");
        EXPECT_TRUE(s.tabs.At(spacer - 1).Picture.Empty());
        int count = 0;
        std::vector<bool> placeTaken(7, false);
        for (int id = 1; id <= 6; ++id) {
            const cFM& slot = s.slots.Item(id);
            // Free slots keep DisplayOrder 0.
            if (slot.Order == 0) {
                EXPECT_EQ(slot.DisplayOrder, 0);
                continue;
            }
            ++count;
            ASSERT_TRUE(slot.DisplayOrder >= 1 && slot.DisplayOrder <= s.slots.Count());
            EXPECT_FALSE(placeTaken[slot.DisplayOrder]) << "step " << step;
            placeTaken[slot.DisplayOrder] = true;
            int t = s.slots.GettsFromFM(id);
            shouldShow[t] = true;
            const std::wstring& folder = s.windowFolder[id];
            // ASSERT ends the test at the first step where tabs and slots disagree, instead of
            // reporting every later step as well.
            ASSERT_EQ(s.tabs.At(t).Caption, folder) << "step " << step;
            EXPECT_EQ(s.tabs.At(t).Picture.Handle,
                      static_cast<std::uintptr_t>(1000 + std::stoi(folder.substr(1))));
            EXPECT_EQ(s.slots.GetFMFromts(t), id);
        }
        ASSERT_EQ(count, s.slots.Count());
        for (int t = 0; t < TabModel::TabCount; ++t)
            ASSERT_EQ(s.tabs.At(t).Visible, shouldShow[t]) << "step " << step << " tab " << t;
    }
}

// A window whose slot was freed first asks for tab -1; nothing may change, in or beside the
// tabs.
TEST(TabModel, IndexesOutsideTheStripAreHarmless) {
    Strip s;
    s.Open(L"C:\\");
    s.Open(L"D:\\");
    // Copy of the real tabs, compared at the end to show that none of the writes reached them.
    const TabModel before = s.tabs;
    for (int index : {-1, -7, 7, 1000}) {
        // At returns a spare Tab for indexes outside 0 to TabCount - 1; both overloads read back a
        // default Tab even after the writes below.
        Tab& tab = s.tabs.At(index);
        tab.Caption = L"written";
        tab.Visible = true;
        tab.Picture = {42, true};
        EXPECT_EQ(s.tabs.At(index), Tab{}) << index;
        EXPECT_EQ(std::as_const(s.tabs).At(index), Tab{}) << index;
    }
    for (int i = 0; i < TabModel::TabCount; ++i) EXPECT_EQ(s.tabs.At(i), before.At(i)) << i;
}
