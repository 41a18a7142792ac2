/*
 * Exercises colFM, a fixed table of FMLimit file-manager slots in which an open slot holds a
 * 1-based Order and DisplayOrder, and a closed slot has both at zero and an empty Folder. Open
 * mimics a load: PreLoadFM picks the slot, then the caller sets both orders to Count(), so Count()
 * must already include the new slot. ExpectInvariants requires the open orders to run 1..Count()
 * with no gaps, and PreUnloadFM must restore this by shifting later slots down. The tests also
 * cover ReOrderToPosOne and the conversions between Order and tab index around a spacer tab.
 */
#include "slots/colFM.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

using namespace zandor;

namespace {

// What the file-manager load does after PreLoadFM.
int Open(colFM& c) {
    int id = c.PreLoadFM();
    c.Item(id).Order = c.Count();
    c.Item(id).DisplayOrder = c.Count();
    return id;
}

// Every slot's ID must equal its index. Order and DisplayOrder are sorted separately because one
// slot may hold different values in each.
void ExpectInvariants(const colFM& c) {
    std::vector<int> orders, places;
    for (int id = 1; id <= colFM::FMLimit; ++id) {
        const cFM& s = c.Item(id);
        EXPECT_EQ(s.ID, id);
        if (s.Order == 0) {
            EXPECT_EQ(s.DisplayOrder, 0);
            EXPECT_EQ(s.Folder, L"");
        } else {
            orders.push_back(s.Order);
            places.push_back(s.DisplayOrder);
        }
    }
    ASSERT_EQ(static_cast<int>(orders.size()), c.Count());
    std::sort(orders.begin(), orders.end());
    std::sort(places.begin(), places.end());
    for (int i = 0; i < c.Count(); ++i) {
        EXPECT_EQ(orders[i], i + 1);
        EXPECT_EQ(places[i], i + 1);
    }
}

}  // namespace

TEST(colFM, ClosingCompactsBothOrdersAndReusesTheLowestSlot) {
    colFM c;
    EXPECT_EQ(Open(c), 1);
    EXPECT_EQ(Open(c), 2);
    EXPECT_EQ(Open(c), 3);
    c.Item(2).Folder = L"C:\\x";
    // Closing slot 2 clears its Folder and moves slot 3 from Order 3 down to 2. Reopening then
    // reuses slot 2, the lowest free slot, at Order 3.
    c.PreUnloadFM(2);
    EXPECT_EQ(c.Item(3).Order, 2);
    EXPECT_EQ(c.Item(3).DisplayOrder, 2);
    EXPECT_EQ(c.Item(2).Folder, L"");
    EXPECT_EQ(Open(c), 2);
    EXPECT_EQ(c.Item(2).Order, 3);
    ExpectInvariants(c);
}

TEST(colFM, ReOrderToPosOneExchangesWithTheFirstTab) {
    colFM c;
    Open(c), Open(c), Open(c);
    c.Item(1).Folder = L"one";
    c.Item(3).Folder = L"three";
    // After this swap slot 3 is shown second and slot 2 third, so the display place differs from
    // Order for both slots.
    c.Item(3).DisplayOrder = 2, c.Item(2).DisplayOrder = 3;
    // Slots 3 and 1 exchange Folder and take each other's places. Slot 3 ends at Order 1 and
    // display place 1 holding "one", and slot 1 takes slot 3's old Order 3 and display place 2.
    c.ReOrderToPosOne(3);
    EXPECT_EQ(c.Item(3).Order, 1);
    EXPECT_EQ(c.Item(3).DisplayOrder, 1);
    EXPECT_EQ(c.Item(3).Folder, L"one");
    EXPECT_EQ(c.Item(1).Order, 3);
    EXPECT_EQ(c.Item(1).DisplayOrder, 2);
    EXPECT_EQ(c.Item(1).Folder, L"three");

    colFM same;
    Open(same), Open(same);
    same.Item(1).Folder = L"f";
    // Moving the slot that is already first leaves its Order and Folder unchanged.
    same.ReOrderToPosOne(1);
    EXPECT_EQ(same.Item(1).Order, 1);
    EXPECT_EQ(same.Item(1).Folder, L"f");
}

TEST(colFM, ReOrderToPosOneWithoutAFirstTabUsesSlotSix) {
    colFM c;
    for (int i = 0; i < 6; ++i) Open(c);
    c.PreUnloadFM(1);  // now slot 2 has Order 1; fake a registry without Order 1
    c.Item(2).Order = 6;
    // With no slot at Order 1 the exchange uses slot 6: slot 3 takes slot 6's Order 5 and slot 6
    // takes slot 3's Order 2.
    c.ReOrderToPosOne(3);
    EXPECT_EQ(c.Item(3).Order, 5);  // slot 6's Order
    EXPECT_EQ(c.Item(6).Order, 2);
}

TEST(colFM, TabConversionsAroundTheSpacer) {
    colFM c;
    for (int i = 0; i < 4; ++i) Open(c);
    // SetSpacer(3) leaves tab 2 empty before Order 3, so Orders 1 and 2 map to tabs 0 and 1 and
    // Orders 3 and 4 move up to tabs 3 and 4.
    c.SetSpacer(3);
    struct {
        int order;
        int tab;
    } toTab[] = {{1, 0}, {2, 1}, {3, 3}, {4, 4}};
    for (auto& t : toTab) EXPECT_EQ(c.GettsFromFM(t.order), t.tab) << t.order;
    EXPECT_EQ(c.GetFMFromts(0), 1);
    EXPECT_EQ(c.GetFMFromts(2), 3);  // the spacer tab maps to the tab after it
    EXPECT_EQ(c.GetFMFromts(3), 3);
    EXPECT_EQ(c.GetFMFromts(5), 0);  // beyond the last file manager
    // Moving the spacer to 2 puts the gap at tab 1, right after Order 1.
    c.SetSpacer(2);
    EXPECT_EQ(c.GettsFromFM(1), 0);
    EXPECT_EQ(c.GettsFromFM(2), 2);
    EXPECT_EQ(c.GetFMFromts(1), 2);
}

TEST(colFM, RandomSequencesKeepTheInvariants) {
    // The fixed seed keeps all 2000 random steps the same on every run.
    std::mt19937 rng(7);
    colFM c;
    for (int step = 0; step < 2000; ++step) {
        int action = static_cast<int>(rng() % 3);
        std::vector<int> open;
        for (int id = 1; id <= 6; ++id)
            if (c.Item(id).Order) open.push_back(id);
        if (action == 0 && c.Count() < 6) {
            int id = Open(c);
            c.Item(id).Folder = L"f" + std::to_wstring(step);
        } else if (action == 1 && !open.empty()) {
            c.PreUnloadFM(open[rng() % open.size()]);
        } else if (!open.empty()) {
            c.ReOrderToPosOne(open[rng() % open.size()]);
        }
        // Each step moves the spacer to 2, 3 or 4, so the round trip below is checked for every
        // spacer position.
        c.SetSpacer(2 + static_cast<int>(rng() % 3));
        ExpectInvariants(c);
        for (int id : open) {
            if (c.Item(id).Order == 0) continue;
            // Only slots still open after the step are checked: converting the slot id to a tab
            // and back must return the same id.
            EXPECT_EQ(c.GetFMFromts(c.GettsFromFM(id)), id);
        }
    }
}
