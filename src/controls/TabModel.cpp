#include "controls/TabModel.h"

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

void TabModel::CopyCaptionAndPicture(int from, int to) {
    At(to).Caption = At(from).Caption;
    At(to).Picture = At(from).Picture;
}

void TabModel::MakeSpacer(int index) {
    At(index).Caption = kSpacerCaption;
    At(index).Picture = {};
}

}  // namespace zandor
