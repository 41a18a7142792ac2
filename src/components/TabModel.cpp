/*
 * Gives assert-checked access to the tabs by index, and can hide every tab, copy one tab's caption
 * and picture onto another, or turn a tab into a spacer.
 */
#include "components/TabModel.h"

#include <cassert>

namespace zandor {

Tab& TabModel::At(int index) {
    assert(index >= 0 && index < TabCount);
    return tabs_[index];
}

const Tab& TabModel::At(int index) const {
    assert(index >= 0 && index < TabCount);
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
    // A spacer is a tab with the spacer caption and a default-constructed, empty picture.
    At(index).Caption = kSpacerCaption;
    At(index).Picture = {};
}

}  // namespace zandor
