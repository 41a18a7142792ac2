#pragma once
// The selection-by-type rules of the file list, over plain per-item data so that a list of any
// size is read once from its model.
#include <string>
#include <string_view>
#include <vector>

namespace zandor {

enum class TypeSelection { Select, Unselect };

// Select: the types of the selected items; every unselected item of one of those types is to
// be selected. Unselect: the types of the unselected items; every selected item of one of them
// is to be unselected. Type texts compare case-sensitively; an empty type takes part in nothing.
// Returns the indexes whose selection changes, in order.
std::vector<size_t> TypeSelectionChanges(const std::vector<std::wstring_view>& types,
                                         const std::vector<bool>& selected, TypeSelection mode);

// How to bring a list view's selection from one state to another: at most one call for every
// item, then single items, each set to its wanted state, in the given order.
struct SelectionPlan {
    enum class First { Nothing, SelectAll, UnselectAll };
    First first = First::Nothing;
    std::vector<size_t> items;
};

// Few changes go item by item. Otherwise the plan starts from everything or nothing selected,
// whichever leaves less to do, given that list views keep the selection as ranges and that some
// pass over all of them to add an item beside a range or to remove one from a range far down
// the list: from everything selected, the unselected runs are removed from the last to the first
// (so each lies in the first range), and from nothing selected, items are added in order.
SelectionPlan PlanSelection(const std::vector<bool>& now, const std::vector<bool>& wanted);

// The paths handed to the mail: joined with "," and no spaces.
std::wstring JoinSelectedPaths(const std::vector<std::wstring>& paths);

}  // namespace zandor
