/*
 * Free functions that move captions, pictures and visibility among a TabModel's seven tabs so the
 * strip matches the colFM registry. They find a file manager's tab through GettsFromFM: Order - 1
 * below the spacer, Order itself from the spacer up, with the spacer tab at index Spacer - 1.
 * CloseFM shifts the tabs first and frees the slot last. SwapToFirst changes the registry first
 * and then swaps the tabs, using the spacer tab as a parking place.
 */
#include "slots/TabMoves.h"

#include <array>

namespace zandor {

void ShowNewFM(TabModel& tabs, const colFM& slots, int slotId) {
    tabs.At(slots.GettsFromFM(slotId)).Visible = true;
    Tab& spacer = tabs.At(slots.Spacer() - 1);
    if (spacer.Caption != kSpacerCaption) spacer.Caption = kSpacerCaption;
    spacer.Visible = true;
}

void CloseFM(TabModel& tabs, colFM& slots, int slotId) {
    const int spacer = slots.Spacer();
    const int n = slots.Count();
    // Tabs behind the closed one move one place left, stepping over the spacer tab.
    for (int i = slots.GettsFromFM(slotId); i <= n - 1; ++i) {
        // When the next tab is the spacer, the tab after it holds the following file manager; an
        // empty caption there means none follows, so this tab is hidden instead.
        if (i + 2 == spacer) {
            if (!tabs.At(i + 2).Caption.empty())
                tabs.CopyCaptionAndPicture(i + 2, i);
            else
                tabs.At(i).Visible = false;
        } else if (i + 1 == spacer) {
            // Here i is the spacer tab itself, which keeps its spacer caption.
            continue;
        } else if (!tabs.At(i + 1).Caption.empty()) {
            tabs.CopyCaptionAndPicture(i + 1, i);
        } else {
            tabs.At(i + 1).Caption = kErrCaption;
        }
    }
    // This is the tab left empty at the end. With spacer 2 and three open, Orders 1..3 sit at tabs
    // 0, 2, 3, so it is tab 3 = n. With spacer 5 and three open they sit at 0, 1, 2, so it is n -
    // 1.
    Tab& last = tabs.At(n < spacer ? n - 1 : n);
    last.Picture = {};
    last.Visible = false;
    // The registry is freed last because the loop above needs the closed slot's Order and the old
    // Count.
    slots.PreUnloadFM(slotId);
}

void SwapToFirst(TabModel& tabs, colFM& slots, int slotId) {
    const int current = slots.GettsFromFM(slotId);
    // `current` was read before the reorder, so the copies below still address the tab this file
    // manager showed in.
    slots.ReOrderToPosOne(slotId);
    const int parking = slots.Spacer() - 1;
    tabs.CopyCaptionAndPicture(current, parking);
    tabs.CopyCaptionAndPicture(0, current);
    tabs.CopyCaptionAndPicture(parking, 0);
    // The parking copy left the old first tab's caption on the spacer tab; this puts the spacer
    // back.
    tabs.MakeSpacer(parking);
}

namespace {
constexpr int kSpacerItem = 0;

// What a tab shows under a spacer number: the spacer (0) or a tab order 1..6.
int ItemOfTab(int tab, int spacer) {
    // Example with spacer 3: tab 2 gives item 0, tabs 0 and 1 give items 1 and 2, and tab 3 and
    // above keep their number; TabOfItem undoes this.
    if (tab == spacer - 1) return kSpacerItem;
    return tab < spacer - 1 ? tab + 1 : tab;
}

int TabOfItem(int item, int spacer) {
    if (item == kSpacerItem) return spacer - 1;
    return item < spacer ? item - 1 : item;
}
}  // namespace

int ChangeSpacer(TabModel& tabs, colFM& slots, int n, int current) {
    const int old = slots.Spacer();
    constexpr int TabCount = TabModel::TabCount;
    std::array<Tab, TabCount> moved;
    // Each tab goes through its item number under the old spacer to its index under the new one.
    // With old 2 and new 4: tab 1 (the spacer) goes to tab 3, tab 2 to tab 1, tab 3 to tab 2, and
    // tabs 0 and 4 to 6 stay.
    for (int t = 0; t < TabCount; ++t) moved[TabOfItem(ItemOfTab(t, old), n)] = tabs.At(t);
    for (int t = 0; t < TabCount; ++t) tabs.At(t) = moved[t];
    // The moved spacer tab gets its caption back, loses any picture and is shown.
    tabs.MakeSpacer(n - 1);
    tabs.At(n - 1).Visible = true;
    slots.SetSpacer(n);
    // A current index outside 0..6, or the old spacer tab, is returned as it is.
    if (current < 0 || current >= TabCount || current == old - 1) return current;
    return TabOfItem(ItemOfTab(current, old), n);
}

}  // namespace zandor
