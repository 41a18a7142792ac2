#include "slots/TabModel.h"

namespace zandor {

// A slot freed before its window is gone maps to tab -1; such an index reaches a blank tab
// whose changes are dropped, never memory beside the tabs.
Tab& TabModel::At(int index) {
    if (index < 0 || index >= TabCount) {
        outside_ = {};
        return outside_;
    }
    return tabs_[index];
}

const Tab& TabModel::At(int index) const {
    static const Tab blank;
    if (index < 0 || index >= TabCount) return blank;
    return tabs_[index];
}

void TabModel::HideAll() {
    for (auto& tab : tabs_) tab.Visible = false;
}

void TabModel::CopyCaptionAndPicture(int from, int to) {
    At(to).Caption = At(from).Caption;
    At(to).Picture = At(from).Picture;
}

void TabModel::MakeSpacer(int index) {
    At(index).Caption = kSpacerCaption;
    At(index).Picture = {};
}

void TabModel::ShowNewFM(const colFM& slots, int slotId) {
    At(slots.GettsFromFM(slotId)).Visible = true;
    Tab& spacer = At(slots.Spacer() - 1);
    if (spacer.Caption != kSpacerCaption) spacer.Caption = kSpacerCaption;
    spacer.Visible = true;
}

void TabModel::CloseFM(colFM& slots, int slotId) {
    const int spacer = slots.Spacer();
    const int n = slots.Count();
    // Tabs behind the closed one move one place left, stepping over the spacer tab.
    for (int i = slots.GettsFromFM(slotId); i <= n - 1; ++i) {
        if (i + 2 == spacer) {
            if (!At(i + 2).Caption.empty())
                CopyCaptionAndPicture(i + 2, i);
            else
                At(i).Visible = false;
        } else if (i + 1 == spacer) {
            continue;
        } else if (!At(i + 1).Caption.empty()) {
            CopyCaptionAndPicture(i + 1, i);
        } else {
            At(i + 1).Caption = kErrCaption;
        }
    }
    Tab& last = At(n < spacer ? n - 1 : n);
    last.Picture = {};
    last.Visible = false;
    slots.PreUnloadFM(slotId);
}

void TabModel::SwapToFirst(colFM& slots, int slotId) {
    const int current = slots.GettsFromFM(slotId);
    slots.ReOrderToPosOne(slotId);
    const int parking = slots.Spacer() - 1;
    CopyCaptionAndPicture(current, parking);
    CopyCaptionAndPicture(0, current);
    CopyCaptionAndPicture(parking, 0);
    MakeSpacer(parking);
}

namespace {
constexpr int kSpacerItem = 0;

// What a tab shows under a spacer number: the spacer (0) or a tab order 1..6.
int ItemOfTab(int tab, int spacer) {
    if (tab == spacer - 1) return kSpacerItem;
    return tab < spacer - 1 ? tab + 1 : tab;
}

int TabOfItem(int item, int spacer) {
    if (item == kSpacerItem) return spacer - 1;
    return item < spacer ? item - 1 : item;
}
}  // namespace

int TabModel::ChangeSpacer(colFM& slots, int n, int current) {
    const int old = slots.Spacer();
    std::array<Tab, TabCount> moved;
    for (int t = 0; t < TabCount; ++t) moved[TabOfItem(ItemOfTab(t, old), n)] = tabs_[t];
    tabs_ = moved;
    MakeSpacer(n - 1);
    At(n - 1).Visible = true;
    slots.SetSpacer(n);
    if (current < 0 || current >= TabCount || current == old - 1) return current;
    return TabOfItem(ItemOfTab(current, old), n);
}

}  // namespace zandor
