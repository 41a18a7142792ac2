#include "fm/Selection_win.h"

#include <vector>

#include "components/ShList_win.h"
#include "fm/SelectionRules.h"

namespace zandor {

namespace {

std::vector<bool> SelectionFlags(ShList& list) {
    std::vector<bool> selected(static_cast<size_t>(list.ItemCount()), false);
    for (int i : list.SelectedIndexes())
        if (i >= 0 && static_cast<size_t>(i) < selected.size()) selected[i] = true;
    return selected;
}

void ChangeByType(ShList& list, TypeSelection mode) {
    const int count = list.ItemCount();
    // Types come from the list's model (by extension, cached), not from the window per item.
    std::vector<std::wstring> types;
    types.reserve(count);
    for (int i = 0; i < count; ++i) types.push_back(list.Item(i).TypeName());
    std::vector<std::wstring_view> views(types.begin(), types.end());
    const bool select = mode == TypeSelection::Select;
    for (size_t i : TypeSelectionChanges(views, SelectionFlags(list), mode))
        list.Item(static_cast<int>(i)).SetSelected(select);
}

}  // namespace

void SelectAll(ShList& list) {
    // Index -1 is the list view's "every item": one call however long the list.
    list.Item(-1).SetSelected(true);
}

void InvertSelection(ShList& list) {
    const std::vector<bool> selected = SelectionFlags(list);
    for (size_t i = 0; i < selected.size(); ++i)
        list.Item(static_cast<int>(i)).SetSelected(!selected[i]);
}

void SelectAllType(ShList& list) { ChangeByType(list, TypeSelection::Select); }

void UnSelectAllType(ShList& list) { ChangeByType(list, TypeSelection::Unselect); }

void FSelect(ShList& list, const std::wstring& name) {
    list.Refresh();
    for (int i = list.ItemCount() - 1; i >= 0; --i) {
        ShListItem item = list.Item(i);
        if (item.DisplayName() != name) continue;
        item.EnsureVisible(false);
        item.SetSelected(true);
    }
}

std::wstring SelectedPaths(ShList& list) {
    std::vector<std::wstring> paths;
    for (int i : list.SelectedIndexes()) paths.push_back(list.Item(i).PathName());
    return JoinSelectedPaths(paths);
}

}  // namespace zandor
