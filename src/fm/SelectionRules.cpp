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

namespace {

// One call to the list view costs about as much as a pass over this many selection ranges.
constexpr size_t kRangesPerCall = 200;

// Adding in order: every item beside the one before it joins its range, a pass over the ranges.
bool CheaperFromNothing(size_t count, size_t selected, size_t selectedRuns) {
    const size_t joins = selected - selectedRuns;
    return selected * kRangesPerCall + joins * selectedRuns <= (count - selected) * kRangesPerCall;
}

// The unselected runs from the last to the first, each run's items in order.
std::vector<size_t> UnselectedRunsFromTheEnd(const std::vector<bool>& wanted) {
    std::vector<size_t> items;
    size_t end = wanted.size();
    while (end > 0) {
        while (end > 0 && wanted[end - 1]) --end;
        size_t begin = end;
        while (begin > 0 && !wanted[begin - 1]) --begin;
        for (size_t i = begin; i < end; ++i) items.push_back(i);
        end = begin;
    }
    return items;
}

}  // namespace

SelectionPlan PlanSelection(const std::vector<bool>& now, const std::vector<bool>& wanted) {
    SelectionPlan plan;
    std::vector<size_t> changed;
    size_t selected = 0, selectedRuns = 0;
    for (size_t i = 0; i < wanted.size(); ++i) {
        const bool isNow = i < now.size() && now[i];
        if (isNow != wanted[i]) changed.push_back(i);
        selected += wanted[i];
        selectedRuns += wanted[i] && (i == 0 || !wanted[i - 1]);
    }
    if (changed.size() <= std::min(selected, wanted.size() - selected) + 1) {
        plan.items = std::move(changed);
        return plan;
    }
    if (CheaperFromNothing(wanted.size(), selected, selectedRuns)) {
        plan.first = SelectionPlan::First::UnselectAll;
        for (size_t i = 0; i < wanted.size(); ++i)
            if (wanted[i]) plan.items.push_back(i);
    } else {
        plan.first = SelectionPlan::First::SelectAll;
        plan.items = UnselectedRunsFromTheEnd(wanted);
    }
    return plan;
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
