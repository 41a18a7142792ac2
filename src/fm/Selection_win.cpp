#include "fm/Selection_win.h"

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <vector>

#include "fm/SelectionRules.h"
#include "shell/ShList_win.h"

namespace zandor {

namespace {

// Many items change at once: the list draws once at the end rather than per item.
class RedrawOff {
public:
    explicit RedrawOff(ShList& list) : hwnd_(list.hwnd()) {
        if (hwnd_) SendMessageW(hwnd_, WM_SETREDRAW, FALSE, 0);
    }
    ~RedrawOff() {
        if (!hwnd_) return;
        SendMessageW(hwnd_, WM_SETREDRAW, TRUE, 0);
        InvalidateRect(hwnd_, nullptr, TRUE);
    }
    RedrawOff(const RedrawOff&) = delete;
    RedrawOff& operator=(const RedrawOff&) = delete;

private:
    HWND hwnd_;
};

// Selection states go straight to the list view's own procedure: the subclasses in front of it
// have no use for them, and some systems make every pass through a subclass chain a round trip.
// The list view still notifies its parent of each change.
LRESULT ListViewCall(HWND list, UINT msg, WPARAM wp, LPARAM lp) {
    auto proc = reinterpret_cast<WNDPROC>(GetClassLongPtrW(list, GCLP_WNDPROC));
    return proc ? CallWindowProcW(proc, list, msg, wp, lp) : SendMessageW(list, msg, wp, lp);
}

std::vector<bool> SelectionFlags(ShList& list) {
    const int count = list.ItemCount();
    HWND hwnd = list.hwnd();
    const int selectedCount = hwnd ? ListView_GetSelectedCount(hwnd) : 0;
    std::vector<bool> selected(static_cast<size_t>(count), selectedCount >= count && count > 0);
    if (selectedCount == 0 || selectedCount >= count) return selected;
    for (int i = static_cast<int>(ListViewCall(hwnd, LVM_GETNEXTITEM, static_cast<WPARAM>(-1),
                                               MAKELPARAM(LVNI_SELECTED, 0)));
         i >= 0 && i < count;
         i = static_cast<int>(ListViewCall(hwnd, LVM_GETNEXTITEM, static_cast<WPARAM>(i),
                                           MAKELPARAM(LVNI_SELECTED, 0))))
        selected[i] = true;
    return selected;
}

void SetSelected(HWND list, size_t index, bool selected) {
    LVITEMW item{};
    item.stateMask = LVIS_SELECTED;
    item.state = selected ? LVIS_SELECTED : 0;
    ListViewCall(list, LVM_SETITEMSTATE, index, reinterpret_cast<LPARAM>(&item));
}

// Brings the list to `wanted` in the calls the plan gives (index -1 is the list view's "every
// item").
void ApplySelection(ShList& list, const std::vector<bool>& now, const std::vector<bool>& wanted) {
    const SelectionPlan plan = PlanSelection(now, wanted);
    if (plan.first == SelectionPlan::First::Nothing && plan.items.empty()) return;
    RedrawOff quiet(list);
    // Some list views select "every item" one item at a time, each joining its neighbours'
    // range: cheap from nothing selected, a pass over all ranges per item from a scattered
    // selection. Unselecting every item is cheap from any state.
    if (plan.first != SelectionPlan::First::Nothing) list.Item(-1).SetSelected(false);
    if (plan.first == SelectionPlan::First::SelectAll) list.Item(-1).SetSelected(true);
    for (size_t i : plan.items) SetSelected(list.hwnd(), i, wanted[i]);
}

void ChangeByType(ShList& list, TypeSelection mode) {
    const int count = list.ItemCount();
    // Types come from the list's model (by extension, cached), not from the window per item.
    std::vector<std::wstring> types;
    types.reserve(count);
    for (int i = 0; i < count; ++i) types.push_back(list.Item(i).TypeName());
    std::vector<std::wstring_view> views(types.begin(), types.end());
    const std::vector<bool> now = SelectionFlags(list);
    std::vector<bool> wanted = now;
    const bool select = mode == TypeSelection::Select;
    for (size_t i : TypeSelectionChanges(views, now, mode)) wanted[i] = select;
    ApplySelection(list, now, wanted);
}

}  // namespace

void SelectAll(ShList& list) {
    RedrawOff quiet(list);
    list.Item(-1).SetSelected(true);
}

void InvertSelection(ShList& list) {
    const std::vector<bool> now = SelectionFlags(list);
    std::vector<bool> wanted(now.size());
    for (size_t i = 0; i < now.size(); ++i) wanted[i] = !now[i];
    ApplySelection(list, now, wanted);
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
