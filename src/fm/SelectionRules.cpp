#include "fm/SelectionRules.h"

#include <algorithm>
#include <unordered_set>

namespace zandor {

std::vector<size_t> TypeSelectionChanges(const std::vector<std::wstring_view>& types,
                                         const std::vector<bool>& selected, TypeSelection mode) {
    const size_t count = std::min(types.size(), selected.size());
    // The set comes from the items in the state the command moves others away from.
    const bool source = mode == TypeSelection::Select;
    std::unordered_set<std::wstring_view> set;
    for (size_t i = 0; i < count; ++i)
        if (selected[i] == source && !types[i].empty()) set.insert(types[i]);
    std::vector<size_t> changes;
    if (set.empty()) return changes;
    for (size_t i = 0; i < count; ++i)
        if (selected[i] != source && !types[i].empty() && set.count(types[i])) changes.push_back(i);
    return changes;
}

std::wstring JoinSelectedPaths(const std::vector<std::wstring>& paths) {
    std::wstring joined;
    for (size_t i = 0; i < paths.size(); ++i) {
        if (i) joined += L',';
        joined += paths[i];
    }
    return joined;
}

}  // namespace zandor
