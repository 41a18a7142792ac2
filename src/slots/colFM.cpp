/*
 * Keeps six slots whose IDs are fixed at construction. Opening and closing renumber Order and
 * DisplayOrder so the open slots' Orders run 1..Count. GettsFromFM and GetFMFromts convert between
 * Order and strip index around spacer_.
 */
#include "slots/colFM.h"

#include <cassert>
#include <utility>

namespace zandor {

colFM::colFM() {
    for (int id = 1; id <= FMLimit; ++id) slots_[id - 1].ID = id;
}

cFM& colFM::Item(int position) {
    assert(position >= 1 && position <= FMLimit);
    return slots_[position - 1];
}

const cFM& colFM::Item(int position) const {
    assert(position >= 1 && position <= FMLimit);
    return slots_[position - 1];
}

// Count rises before the search, so the new slot's Order equals the new Count; the lowest-ID free
// slot is taken.
int colFM::PreLoadFM() {
    ++count_;
    for (auto& slot : slots_) {
        if (slot.Order == 0) {
            slot.Order = count_;
            return slot.ID;
        }
    }
    assert(!"PreLoadFM with every slot open");
    return 0;
}

void colFM::PreUnloadFM(int lID) {
    --count_;
    cFM& gone = Item(lID);
    int o = gone.Order, d = gone.DisplayOrder;
    gone.Order = 0;
    gone.DisplayOrder = 0;
    gone.Folder.clear();
    // Example: closing the slot with Order 2 among Orders 1, 2, 3 turns 3 into 2; DisplayOrder
    // closes its gap the same way.
    for (auto& slot : slots_) {
        if (slot.Order > o) --slot.Order;
        if (slot.DisplayOrder > d) --slot.DisplayOrder;
    }
}

void colFM::ReOrderToPosOne(int lFrom) {
    cFM& a = Item(lFrom);
    // Slot 6 is the fallback partner when no slot holds Order 1; a slot already at Order 1 returns
    // without a swap.
    cFM* b = &slots_[FMLimit - 1];
    for (auto& slot : slots_) {
        if (slot.Order == 1) {
            b = &slot;
            break;
        }
    }
    if (b == &a) return;
    std::swap(a.Order, b->Order);
    std::swap(a.DisplayOrder, b->DisplayOrder);
    std::swap(a.Folder, b->Folder);
}

int colFM::GettsFromFM(int FMIndex) const {
    int o = Item(FMIndex).Order;
    // Spacer 2: Order 1 gives tab 0, Order 2 gives tab 2, because tab 1 belongs to the spacer.
    return o < spacer_ ? o - 1 : o;
}

int colFM::GetFMFromts(int tsIndex) const {
    // Inverse for file-manager tabs: with spacer 2, tab 0 looks for Order 1 and tab 3 for Order 3.
    int target = tsIndex < spacer_ ? tsIndex + 1 : tsIndex;
    for (const auto& slot : slots_)
        if (slot.Order == target) return slot.ID;
    return 0;
}

}  // namespace zandor
