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

// The paths handed to the mail: joined with "," and no spaces.
std::wstring JoinSelectedPaths(const std::vector<std::wstring>& paths);

}  // namespace zandor
