#pragma once
// The selection commands of a file manager's list.
#include <string>

namespace zandor {

class ShList;

void SelectAll(ShList& list);
void InvertSelection(ShList& list);
// Selects every item whose type is the type of a selected item.
void SelectAllType(ShList& list);
// Unselects every item whose type is the type of an unselected item.
void UnSelectAllType(ShList& list);
// Refreshes the list, then selects every item named exactly `name`.
void FSelect(ShList& list, const std::wstring& name);
// The paths of the selected items in list order, joined with ",".
std::wstring SelectedPaths(ShList& list);

}  // namespace zandor
