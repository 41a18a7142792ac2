/*
 * Implements the file list on an owner-data list view, which stores no rows itself: each text,
 * icon and check state is asked for through LVN_GETDISPINFOW and read from the model. After every
 * model change, SetCount must pass the new row count to the view. Impl maps a row to a path, a
 * child identifier list or an absolute one, and answers the view's notifications for find,
 * sorting, in-place rename, keys and clicks. ShListItem addresses a row by index and checks it
 * against ItemCount in most of its calls. ShList creates the view with four columns and passes
 * selection and folder verbs to the shell helpers, refreshing afterwards only when auto-refresh is
 * off.
 */
#include "shell/ShList_win.h"

#include <shlobj.h>
#include <shlwapi.h>
#include <windowsx.h>

#include <algorithm>

#include "base/PathText.h"
#include "base/Screen_win.h"
#include "base/TextUtil.h"
#include "base/Twips.h"
#include "base/Window_win.h"
#include "shell/ShListImpl_win.h"
#include "shell/ShShell_win.h"

namespace zandor {

namespace {

// The twips width that SetColumnWidth treats as showing the Type column again.
constexpr int kTwips1000 = 1000;

}  // namespace

// Binds the shown folder on first use and keeps it in boundFolder for later calls. When binding
// fails, this returns null and the next call tries again.
IShellFolder* ShList::Impl::ShellFolder() {
    if (!boundFolder) boundFolder = sh::BindFolder(self.folder_.IdList());
    return boundFolder.get();
}

// An entry's key indexes tags. A negative or out-of-range key gives null, and so does a tag that
// is not a ShellItemTag.
const ShellItemTag* ShList::Impl::TagOf(const ListEntry& e) const {
    if (e.key < 0 || static_cast<size_t>(e.key) >= tags.size()) return nullptr;
    return dynamic_cast<const ShellItemTag*>(tags[e.key].get());
}

// A tagged row uses its stored path. Otherwise the shown folder's path is joined with the entry's
// name, and a shown folder without a path gives an empty result.
std::wstring ShList::Impl::PathOfRow(size_t row) const {
    const ListEntry& e = self.model_.Row(row);
    if (const ShellItemTag* tag = TagOf(e)) return tag->path;
    return path.empty() ? std::wstring() : JoinPath(path, e.name);
}

// A tagged row gets a clone of its stored id, so the caller owns its own copy. Other rows are
// parsed by name in the bound folder, which gives null when the folder is unbound or the name does
// not parse.
UniqueChildIdList ShList::Impl::ChildOfRow(size_t row) {
    const ListEntry& e = self.model_.Row(row);
    if (const ShellItemTag* tag = TagOf(e))
        return UniqueChildIdList(static_cast<PITEMID_CHILD>(ILClone(tag->id.get())));
    return sh::ChildByName(ShellFolder(), self.hwnd_, e.name);
}

// Combines the row's child with the shown folder's list. When no child is found, it falls back to
// parsing the row's full path, and it stays empty when there is no path either.
UniqueIdList ShList::Impl::AbsoluteOfRow(size_t row) {
    UniqueChildIdList child = ChildOfRow(row);
    if (!child) {
        UniqueIdList parsed;
        const std::wstring full = PathOfRow(row);
        if (!full.empty()) sh::ParseFolderPath(full, parsed);
        return parsed;
    }
    return sh::Combine(self.folder_.IdList(), child.get());
}

// With keepScroll, the two flags stop the view from resetting its scroll position and repainting
// everything. The InvalidateRect then repaints without erasing the background.
void ShList::Impl::SetCount(bool keepScroll) {
    ListView_SetItemCountEx(self.hwnd_, static_cast<int>(self.model_.RowCount()),
                            keepScroll ? LVSICF_NOINVALIDATEALL | LVSICF_NOSCROLL : 0);
    InvalidateRect(self.hwnd_, nullptr, FALSE);
}

// Index -1 clears selection and focus on every row before the one row gets both. The view then
// scrolls so that row is fully visible.
void ShList::Impl::SelectOnly(size_t row) {
    ListView_SetItemState(self.hwnd_, -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    ListView_SetItemState(self.hwnd_, static_cast<int>(row), LVIS_SELECTED | LVIS_FOCUSED,
                          LVIS_SELECTED | LVIS_FOCUSED);
    ListView_EnsureVisible(self.hwnd_, static_cast<int>(row), FALSE);
}

// Rows whose child list cannot be found are skipped, so the result can be shorter than the
// selection.
std::vector<UniqueChildIdList> ShList::Impl::SelectedChildren() {
    std::vector<UniqueChildIdList> out;
    for (int i : self.SelectedIndexes())
        if (auto child = ChildOfRow(i)) out.push_back(std::move(child));
    return out;
}

// The pointers are borrowed from `ids` and are valid only while that vector lives.
std::vector<PCUITEMID_CHILD> ShList::Impl::Raw(const std::vector<UniqueChildIdList>& ids) {
    std::vector<PCUITEMID_CHILD> raw;
    for (const auto& id : ids) raw.push_back(id.get());
    return raw;
}

// With auto-refresh on, the file-system watch reloads the list, so the reload here happens only
// when it is off.
void ShList::Impl::AfterShellCommand() {
    if (!self.autoRefresh_) self.Refresh();
}

// Holding Shift asks the shell for extended verbs. An empty verb means the menu was dismissed.
// "rename" comes back uninvoked, so the list starts its own in-place edit, and any other verb
// counts as run.
void ShList::Impl::ShowContextMenu(POINT screen) {
    std::vector<UniqueChildIdList> ids = SelectedChildren();
    if (ids.empty()) return;
    std::wstring verb =
        sh::TrackItemMenu(self.hwnd_, ShellFolder(), Raw(ids), screen, GetKeyState(VK_SHIFT) < 0);
    if (EqualsNoCase(verb, L"rename")) {
        if (auto item = self.Selected()) item->EditText();
    } else if (!verb.empty()) {
        AfterShellCommand();
    }
}

// Folders are navigated to within the list, without raising OnBeforeOpen. Files raise OnBeforeOpen
// first, and a handler that sets `handled` keeps the shell from opening them. OpenItem gets both
// the absolute list, which may be null, and the path.
void ShList::Impl::OpenRow(int row) {
    if (row < 0 || static_cast<size_t>(row) >= self.model_.RowCount()) return;
    const ListEntry& e = self.model_.Row(row);
    if (e.folder) {
        if (UniqueIdList target = AbsoluteOfRow(row)) self.Navigate(target.get());
        return;
    }
    bool handled = false;
    if (self.OnBeforeOpen) self.OnBeforeOpen(handled);
    if (handled) return;
    UniqueIdList absolute = AbsoluteOfRow(row);
    listshell::OpenItem(self.hwnd_, absolute.get(), PathOfRow(row));
}

// Sub-items 0 to 3 give name, size, type and modified time. lstrcpynW cuts the text to the view's
// buffer. State image 2 shows a checked box and 1 an unchecked one, taken from the model because
// Create set the state-image callback mask.
void ShList::Impl::FillDisplayInfo(NMLVDISPINFOW& info) {
    LVITEMW& item = info.item;
    if (item.iItem < 0 || static_cast<size_t>(item.iItem) >= self.model_.RowCount()) return;
    ListEntry& e = self.model_.Row(item.iItem);
    if (item.mask & LVIF_TEXT) {
        std::wstring text;
        switch (item.iSubItem) {
            case 0: text = e.name; break;
            case 1: text = listshell::SizeText(e); break;
            case 2: text = TypeOf(e); break;
            case 3: text = listshell::TimeText(e.modified); break;
        }
        if (item.cchTextMax > 0) lstrcpynW(item.pszText, text.c_str(), item.cchTextMax);
    }
    if (item.mask & LVIF_IMAGE) item.iImage = IconOf(e);
    if (item.mask & LVIF_STATE) {
        item.state = (item.state & ~LVIS_STATEIMAGEMASK) | INDEXTOSTATEIMAGEMASK(e.checked ? 2 : 1);
        item.stateMask |= LVIS_STATEIMAGEMASK;
    }
}

// Only the model holds the check flag, so only this row is redrawn for the view to ask for it
// again.
void ShList::Impl::ToggleCheck(int row) {
    if (row < 0 || static_cast<size_t>(row) >= self.model_.RowCount()) return;
    self.model_.Row(row).checked = !self.model_.Row(row).checked;
    ListView_RedrawItems(self.hwnd_, row, row);
}

// With `quiet` set, nothing is raised. A row outside the model (LVN_ITEMCHANGED sends -1 for a
// change to all rows) raises the event with no item.
void ShList::Impl::RaiseSelection(int row) {
    if (quiet || !self.OnAfterSelectionChange) return;
    if (row >= 0 && static_cast<size_t>(row) < self.model_.RowCount())
        self.OnAfterSelectionChange(ShListItem(&self, row));
    else
        self.OnAfterSelectionChange(std::nullopt);
}

// Clicking the sorted column again flips its direction, and any other column starts ascending. For
// example, Name ascending becomes Name descending, and a click on Size then gives Size ascending.
// The selection is kept around the sort because the view selects by index and rows move.
void ShList::Impl::SortByColumn(int column) {
    const auto col = static_cast<ListColumn>(column);
    const bool ascending = self.model_.SortColumn() == col ? !self.model_.SortAscending() : true;
    KeepSelection();
    self.model_.SortBy(col, ascending);
    SetCount(true);
    RestoreSelection();
    ShowSortArrow();
}

// Clears both arrows on each of the four headers, then sets the one arrow on the sorted column.
void ShList::Impl::ShowSortArrow() {
    HWND header = ListView_GetHeader(self.hwnd_);
    for (int i = 0; i < 4; ++i) {
        HDITEMW item{};
        item.mask = HDI_FORMAT;
        Header_GetItem(header, i, &item);
        item.fmt &= ~(HDF_SORTUP | HDF_SORTDOWN);
        if (i == static_cast<int>(self.model_.SortColumn()))
            item.fmt |= self.model_.SortAscending() ? HDF_SORTUP : HDF_SORTDOWN;
        Header_SetItem(header, i, &item);
    }
}

// Always returns false, so the view never stores the typed text; the model is updated here
// instead. A null text is a cancelled edit. Names that are empty after trimming, or unchanged, are
// ignored, and a failed rename beeps.
bool ShList::Impl::EndLabelEdit(NMLVDISPINFOW& info) {
    editing = false;
    const int row = info.item.iItem;
    if (!info.item.pszText || row < 0 || static_cast<size_t>(row) >= self.model_.RowCount())
        return false;
    const std::wstring oldName = self.model_.Row(row).name;
    const std::wstring newName = Trim(info.item.pszText);
    if (newName.empty() || newName == oldName) return false;
    if (!Rename(row, newName)) {
        MessageBeep(MB_ICONWARNING);
        return false;
    }
    // A virtual folder is not watched: its items are read again to get their new ids.
    if (path.empty()) {
        self.Refresh();
        return false;
    }
    // The row is found again by its new name, since sorting may have moved it.
    self.model_.Rename(oldName, newName);
    SetCount(true);
    if (auto moved = self.model_.FindRow(newName)) SelectOnly(*moved);
    return false;
}

// Without a child list, no shell folder is passed, and listshell::Rename has only the folder path
// and the item's path to work with.
bool ShList::Impl::Rename(int row, const std::wstring& newName) {
    UniqueChildIdList child = ChildOfRow(row);
    return listshell::Rename(self.hwnd_, child ? ShellFolder() : nullptr, child.get(), path,
                             PathOfRow(row), newName);
}

// Space toggles every selected row's check only when checkboxes are shown and Ctrl is up.
// Otherwise it returns false and the key is left to the view.
bool ShList::Impl::OnKeyDown(WORD key) {
    const bool ctrl = GetKeyState(VK_CONTROL) < 0;
    switch (key) {
        case VK_RETURN: OpenRow(SelectedRow()); return true;
        case VK_BACK: self.GoUp(1); return true;
        case VK_F2:
            if (auto item = self.Selected()) item->EditText();
            return true;
        case VK_DELETE: self.DoCommandForAllSelected(L"delete"); return true;
        case VK_SPACE:
            if (ListView_GetExtendedListViewStyle(self.hwnd_) & LVS_EX_CHECKBOXES && !ctrl) {
                for (int i : self.SelectedIndexes()) ToggleCheck(i);
                return true;
            }
            return false;
        default: return false;
    }
}

// Returns -1 when nothing is selected.
int ShList::Impl::SelectedRow() {
    auto item = self.Selected();
    return item ? item->Index() : -1;
}

// Returns -1 when no row is at the point. `flags` is optional and receives the hit-test flags.
int ShList::Impl::HitRow(POINT client, UINT* flags) {
    LVHITTESTINFO hit{};
    hit.pt = client;
    int row = ListView_HitTest(self.hwnd_, &hit);
    if (flags) *flags = hit.flags;
    return row;
}

// Returns true for the notifications it handles, with `result` set where the view reads it. An
// owner-data view cannot search its own rows, so LVN_ODFINDITEMW type-ahead is answered from the
// model by prefix, from iStart clamped to 0, with -1 for no match.
bool ShList::Impl::OnNotify(NMHDR& header, LRESULT& result) {
    switch (header.code) {
        case LVN_GETDISPINFOW:
            FillDisplayInfo(reinterpret_cast<NMLVDISPINFOW&>(header));
            return true;
        case LVN_ODFINDITEMW: {
            auto& find = reinterpret_cast<NMLVFINDITEMW&>(header);
            result = -1;
            if ((find.lvfi.flags & (LVFI_STRING | LVFI_PARTIAL)) && find.lvfi.psz) {
                auto row = self.model_.FindPrefix(find.lvfi.psz, std::max(find.iStart, 0));
                if (row) result = static_cast<LRESULT>(*row);
            }
            return true;
        }
        case LVN_ITEMCHANGED: {
            auto& change = reinterpret_cast<NMLISTVIEW&>(header);
            if ((change.uChanged & LVIF_STATE) &&
                ((change.uOldState ^ change.uNewState) & LVIS_SELECTED))
                RaiseSelection(change.iItem);
            return true;
        }
        // Range changes in an owner-data view arrive here instead of as per-item changes. The
        // event is raised for the last row of the range.
        case LVN_ODSTATECHANGED: {
            auto& change = reinterpret_cast<NMLVODSTATECHANGE&>(header);
            if ((change.uOldState ^ change.uNewState) & LVIS_SELECTED) RaiseSelection(change.iTo);
            return true;
        }
        case LVN_COLUMNCLICK:
            SortByColumn(reinterpret_cast<NMLISTVIEW&>(header).iSubItem);
            return true;
        // Setting result TRUE refuses the edit. Renaming is allowed in a folder with a path, for
        // untagged rows, and for tagged rows the shell folder reports as renamable.
        case LVN_BEGINLABELEDITW: {
            const int row = reinterpret_cast<NMLVDISPINFOW&>(header).item.iItem;
            const bool canRename =
                row >= 0 && static_cast<size_t>(row) < self.model_.RowCount() &&
                (!path.empty() || self.model_.Row(row).key < 0 || CanRenameVirtual(row));
            editing = canRename;
            result = canRename ? FALSE : TRUE;
            return true;
        }
        case LVN_ENDLABELEDITW:
            result = EndLabelEdit(reinterpret_cast<NMLVDISPINFOW&>(header));
            return true;
        case LVN_KEYDOWN: return OnKeyDown(reinterpret_cast<NMLVKEYDOWN&>(header).wVKey);
        case NM_CLICK: {
            auto& click = reinterpret_cast<NMITEMACTIVATE&>(header);
            UINT flags = 0;
            int row = HitRow(click.ptAction, &flags);
            // A click toggles the check only on a row's state icon, and only when checkboxes are
            // on.
            if (row >= 0 && (flags & LVHT_ONITEMSTATEICON) &&
                (ListView_GetExtendedListViewStyle(self.hwnd_) & LVS_EX_CHECKBOXES))
                ToggleCheck(row);
            return true;
        }
        // The generation is captured before the handler runs. A row is opened only if the list
        // still shows the same folder and the double-click landed on a selected row.
        case NM_DBLCLK: {
            auto& click = reinterpret_cast<NMITEMACTIVATE&>(header);
            const unsigned shown = generation;
            if (self.OnDblClick) self.OnDblClick();
            // The handler may have moved the list elsewhere.
            if (shown == generation) {
                int row = HitRow(click.ptAction);
                if (row >= 0 && ListView_GetItemState(self.hwnd_, row, LVIS_SELECTED)) OpenRow(row);
            }
            return true;
        }
        default: return false;
    }
}

// Untagged rows give false here.
bool ShList::Impl::CanRenameVirtual(int row) {
    const ShellItemTag* tag = TagOf(self.model_.Row(row));
    return tag && listshell::CanRename(ShellFolder(), tag->id.get());
}

// Menu messages go first, so the shell's context menu can draw its owner-drawn parts while it is
// tracked. Messages that ListingMessage takes end here with 0.
LRESULT ShList::Impl::ControlMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    LRESULT menuResult = 0;
    if (sh::HandleMenuMessage(msg, wp, lp, menuResult)) return menuResult;
    if (ListingMessage(msg, wp)) return 0;
    switch (msg) {
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN: {
            // The list view tracks the button itself; the event follows what it selected.
            const int button = msg == WM_LBUTTONDOWN   ? kShLeft
                               : msg == WM_RBUTTONDOWN ? kShRight
                                                       : kShMiddle;
            // The shift state is read before the default handling, which keeps the mouse until the
            // view has finished tracking the press. hwnd_ is checked again after it because
            // ControlGone clears it.
            const int shift = ShiftStateNow();
            LRESULT r = DefSubclassProc(hwnd, msg, wp, lp);
            if (self.OnMouseDown && self.hwnd_)
                self.OnMouseDown(button, shift, GET_X_LPARAM(lp), GET_Y_LPARAM(lp));
            return r;
        }
        case WM_CONTEXTMENU: {
            POINT screen{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
            int row = -1;
            // (-1, -1) comes from the keyboard. The menu is then placed at the bottom-left of the
            // current row's icon, converted to screen coordinates.
            if (screen.x == -1 && screen.y == -1) {
                row = SelectedRow();
                RECT box{};
                if (row >= 0 && ListView_GetItemRect(hwnd, row, &box, LVIR_ICON)) {
                    screen = {box.left, box.bottom};
                    ClientToScreen(hwnd, &screen);
                }
            } else {
                POINT client = screen;
                ScreenToClient(hwnd, &client);
                row = HitRow(client);
            }
            // The shell menu appears only over a selected row. Anywhere else, the message goes on
            // to the default handling.
            if (row >= 0 && ListView_GetItemState(hwnd, row, LVIS_SELECTED)) {
                ShowContextMenu(screen);
                return 0;
            }
            break;
        }
        // Asking for Enter keeps a dialog from using it for its default button, so it reaches
        // LVN_KEYDOWN and opens the row.
        case WM_GETDLGCODE:
            if (lp && reinterpret_cast<MSG*>(lp)->message == WM_KEYDOWN &&
                reinterpret_cast<MSG*>(lp)->wParam == VK_RETURN)
                return DLGC_WANTALLKEYS;
            break;
    }
    return DefSubclassProc(hwnd, msg, wp, lp);
}

// Only WM_NOTIFY from the parent is passed on.
bool ShList::Impl::ParentNotify(UINT msg, WPARAM, LPARAM lp, LRESULT& result) {
    return msg == WM_NOTIFY && OnNotify(*reinterpret_cast<NMHDR*>(lp), result);
}

// Enumeration and watching stop before hwnd_ is cleared. Every later call that checks hwnd_ then
// does nothing.
void ShList::Impl::ControlGone() {
    StopEnumeration();
    StopWatching();
    self.hwnd_ = nullptr;
}

// ---- items ----

bool ShListItem::Selected() const {
    // With no window, the item reads as unselected.
    return list_->hwnd_ && ListView_GetItemState(list_->hwnd_, index_, LVIS_SELECTED) != 0;
}

void ShListItem::SetSelected(bool selected) {
    if (list_->hwnd_)
        ListView_SetItemState(list_->hwnd_, index_, selected ? LVIS_SELECTED : 0, LVIS_SELECTED);
}

std::wstring ShListItem::PathName() const {
    if (index_ < 0 || index_ >= list_->ItemCount()) return {};
    return list_->impl_->PathOfRow(index_);
}

std::wstring ShListItem::DisplayName() const {
    if (index_ < 0 || index_ >= list_->ItemCount()) return {};
    return list_->model_.Row(index_).name;
}

std::wstring ShListItem::TypeName() const {
    if (index_ < 0 || index_ >= list_->ItemCount()) return {};
    return list_->impl_->TypeOf(list_->model_.Row(index_));
}

bool ShListItem::IsFolder() const {
    return index_ >= 0 && index_ < list_->ItemCount() && list_->model_.Row(index_).folder;
}

bool ShListItem::Checked() const {
    return index_ >= 0 && index_ < list_->ItemCount() && list_->model_.Row(index_).checked;
}

void ShListItem::SetChecked(bool checked) {
    if (index_ < 0 || index_ >= list_->ItemCount()) return;
    list_->model_.Row(index_).checked = checked;
    // The check lives in the model, so the row is redrawn for the view to ask for it again.
    ListView_RedrawItems(list_->hwnd_, index_, index_);
}

// The list view edits a label only while it has the focus. Returns false when the view refuses,
// for example after LVN_BEGINLABELEDITW denies the rename.
bool ShListItem::EditText() {
    if (!list_->hwnd_ || index_ < 0 || index_ >= list_->ItemCount()) return false;
    SetFocus(list_->hwnd_);
    return ListView_EditLabel(list_->hwnd_, index_) != nullptr;
}

void ShListItem::EnsureVisible(bool partialOk) {
    if (list_->hwnd_) ListView_EnsureVisible(list_->hwnd_, index_, partialOk);
}

// ---- the list ----

ShList::ShList() : ShTreeFollower(ShFollowerKind::List), impl_(std::make_unique<Impl>(*this)) {
    // Lets the model get type texts, as when sorting by Type, from the same cache the view shows.
    model_.SetTypeNamer([this](const ListEntry& e) { return impl_->TypeOf(e); });
}

// The tree link and background work end before the hook is destroyed, and the window is still
// attached to the hook at that point.
ShList::~ShList() {
    SetLinkedTree(nullptr);
    impl_->StopEnumeration();
    impl_->StopWatching();
    impl_->hook.Destroy();
}

// LVS_OWNERDATA makes the view ask for every row through notifications. The loader is given the
// window and Impl::kMsgBatch, and the hook is attached to the control and its parent before any
// content is shown.
bool ShList::Create(HWND parent, int id) {
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_CLIPSIBLINGS | LVS_REPORT |
                        LVS_OWNERDATA | LVS_SHAREIMAGELISTS | LVS_EDITLABELS | LVS_SHOWSELALWAYS;
    hwnd_ = CreateChildControl(WC_LISTVIEWW, style, parent, id);
    if (!hwnd_) return false;
    impl_->loader = MakePostingLoader(hwnd_, Impl::kMsgBatch);
    impl_->hook.Attach(hwnd_, parent);
    ListView_SetExtendedListViewStyle(hwnd_, LVS_EX_DOUBLEBUFFER | LVS_EX_HEADERDRAGDROP);
    ListView_SetImageList(hwnd_, sh::SystemImageList(false), LVSIL_NORMAL);
    ListView_SetImageList(hwnd_, sh::SystemImageList(true), LVSIL_SMALL);
    // Makes the view ask FillDisplayInfo for the checkbox state image instead of storing it.
    ListView_SetCallbackMask(hwnd_, LVIS_STATEIMAGEMASK);
    const struct {
        const wchar_t* caption;
        int width;
        int format;
    } columns[] = {{L"Name", 200, LVCFMT_LEFT},
                   {L"Size", 80, LVCFMT_RIGHT},
                   {L"Type", 130, LVCFMT_LEFT},
                   {L"Modified", 130, LVCFMT_LEFT}};
    for (int i = 0; i < 4; ++i) {
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT | LVCF_SUBITEM;
        column.pszText = const_cast<wchar_t*>(columns[i].caption);
        // Column widths are scaled for the window's DPI.
        column.cx = ScaleForDpi(columns[i].width, DpiOfWindow(hwnd_));
        column.fmt = columns[i].format;
        column.iSubItem = i;
        ListView_InsertColumn(hwnd_, i, &column);
    }
    impl_->ShowSortArrow();
    // A null target starts the list on the Desktop.
    ShowFolder(nullptr);
    return true;
}

int ShList::ItemCount() const { return static_cast<int>(model_.RowCount()); }

// Prefers the focused row when it is selected, and otherwise takes the first selected row. Both
// are checked against the model's row count.
std::optional<ShListItem> ShList::Selected() {
    if (!hwnd_) return std::nullopt;
    int focus = ListView_GetNextItem(hwnd_, -1, LVNI_FOCUSED);
    if (focus >= 0 && focus < ItemCount() && ListView_GetItemState(hwnd_, focus, LVIS_SELECTED))
        return ShListItem(this, focus);
    int first = ListView_GetNextItem(hwnd_, -1, LVNI_SELECTED);
    if (first >= 0 && first < ItemCount()) return ShListItem(this, first);
    return std::nullopt;
}

std::vector<int> ShList::SelectedIndexes() const {
    std::vector<int> out;
    if (!hwnd_) return out;
    // The loop also ends at the first index past ItemCount.
    for (int i = ListView_GetNextItem(hwnd_, -1, LVNI_SELECTED); i >= 0 && i < ItemCount();
         i = ListView_GetNextItem(hwnd_, i, LVNI_SELECTED))
        out.push_back(i);
    return out;
}

void ShList::SetViewStyle(int style) {
    static const DWORD kViews[] = {LVS_ICON, LVS_SMALLICON, LVS_LIST, LVS_REPORT};
    // Styles outside 0 to 3 are ignored. For example, 1 selects LVS_SMALLICON. Only the view-type
    // bits of the window style are replaced.
    if (style < 0 || style > 3 || !hwnd_) return;
    viewStyle_ = style;
    LONG_PTR bits = GetWindowLongPtrW(hwnd_, GWL_STYLE);
    SetWindowLongPtrW(hwnd_, GWL_STYLE,
                      (bits & ~static_cast<LONG_PTR>(LVS_TYPEMASK)) | kViews[style]);
    InvalidateRect(hwnd_, nullptr, TRUE);
}

// Walks up `levels` parents, stopping when a parent is null or lies outside the linked tree.
// cameFrom keeps the last folder left, named by its path's last part when it has a path and by its
// display name otherwise. For example, going up 1 from C:\a\b shows C:\a with "b" selected after
// loading. Returns false when the walk did not move.
bool ShList::GoUp(int levels) {
    UniqueIdList target = sh::Clone(folder_.IdList());
    std::wstring cameFrom;
    const ShTree* tree = LinkedTree();
    for (int i = 0; i < levels && target; ++i) {
        UniqueIdList parent = sh::ParentOf(target.get());
        if (tree && !tree->Contains(parent.get())) break;
        cameFrom = sh::DisplayNameOf(target.get());
        std::wstring p = sh::PathOf(target.get());
        if (!p.empty()) cameFrom = p.substr(p.find_last_of(L'\\') + 1);
        target = std::move(parent);
    }
    if (sh::SameItem(target.get(), folder_.IdList())) return false;
    impl_->selectAfterLoad = cameFrom;
    Navigate(target.get());
    return true;
}

bool ShList::CreateNewFolder(bool edit) {
    std::wstring where = impl_->path;
    // The Desktop has no path of its own here, so its file-system folder is used. Other folders
    // without a path cannot get a new folder.
    if (where.empty() && folder_.IsDesktop()) where = listshell::DesktopPath();
    if (where.empty()) return false;
    const std::wstring name = listshell::MakeNewFolder(where);
    if (name.empty()) return false;
    // On the Desktop, the list is reloaded instead of appending a row.
    if (impl_->path.empty()) {
        Refresh();
        return true;
    }
    ListEntry entry;
    entry.name = name;
    entry.folder = true;
    // The new entry is appended, and its row is then found by name, since the model decides where
    // it goes.
    model_.Append({entry});
    impl_->SetCount(true);
    if (auto row = model_.FindRow(name)) {
        impl_->SelectOnly(*row);
        if (edit) Item(static_cast<int>(*row)).EditText();
    }
    return true;
}

bool ShList::DoCommandForFolder(std::wstring_view verb) {
    if (!hwnd_) return false;
    const bool done = listshell::FolderVerb(hwnd_, folder_.IdList(), impl_->path, verb);
    // Only "paste", in any case, changes the folder's contents, so only it refreshes.
    if (done && EqualsNoCase(verb, L"paste")) impl_->AfterShellCommand();
    return done;
}

bool ShList::DoCommandForAllSelected(std::wstring_view verb) {
    if (!hwnd_) return false;
    std::vector<UniqueChildIdList> ids = impl_->SelectedChildren();
    if (ids.empty()) return false;
    const bool done = sh::InvokeVerb(hwnd_, impl_->ShellFolder(), Impl::Raw(ids), verb);
    // Copy, cut and properties leave the folder unchanged, so they skip the refresh.
    if (done && !EqualsNoCase(verb, L"copy") && !EqualsNoCase(verb, L"cut") &&
        !EqualsNoCase(verb, L"properties"))
        impl_->AfterShellCommand();
    return done;
}

int ShList::ColumnWidth(int column) const {
    if (!hwnd_) return 0;
    // Converts the view's pixel width to twips.
    return ListView_GetColumnWidth(hwnd_, column) * TwipsPerPixelX(hwnd_);
}

void ShList::SetColumnWidth(int column, int twips) {
    if (!hwnd_) return;
    // Zero or negative twips hide the column, and any positive width gives at least 1 pixel. At 15
    // twips per pixel, 1000 twips is 66 pixels, which column 2 raises to the DPI-scaled 130.
    const int pixels = twips <= 0 ? 0 : std::max(1, twips / TwipsPerPixelX(hwnd_));
    // The type column shown again gets room for its text, not the bare 1000 twips.
    const bool typeShown = column == 2 && twips == kTwips1000;
    const int typeWidth = ScaleForDpi(130, DpiOfWindow(hwnd_));
    ListView_SetColumnWidth(hwnd_, column, typeShown ? std::max(pixels, typeWidth) : pixels);
}

void ShList::SetCheckBoxes(bool on) {
    if (hwnd_)
        ListView_SetExtendedListViewStyleEx(hwnd_, LVS_EX_CHECKBOXES, on ? LVS_EX_CHECKBOXES : 0);
}

void ShList::SetGridLines(bool on) {
    if (hwnd_)
        ListView_SetExtendedListViewStyleEx(hwnd_, LVS_EX_GRIDLINES, on ? LVS_EX_GRIDLINES : 0);
}

void ShList::SetFullRowSelect(bool on) {
    if (hwnd_)
        ListView_SetExtendedListViewStyleEx(hwnd_, LVS_EX_FULLROWSELECT,
                                            on ? LVS_EX_FULLROWSELECT : 0);
}

COLORREF ShList::ForeColor() const { return hwnd_ ? ListView_GetTextColor(hwnd_) : 0; }

void ShList::SetForeColor(COLORREF colour) {
    if (!hwnd_) return;
    ListView_SetTextColor(hwnd_, colour);
    InvalidateRect(hwnd_, nullptr, TRUE);
}

COLORREF ShList::BackColor() const { return hwnd_ ? ListView_GetBkColor(hwnd_) : 0; }

void ShList::SetBackColor(COLORREF colour) {
    if (!hwnd_) return;
    ListView_SetBkColor(hwnd_, colour);
    // The text background is set too, so the cell behind each label matches the list.
    ListView_SetTextBkColor(hwnd_, colour);
    InvalidateRect(hwnd_, nullptr, TRUE);
}

}  // namespace zandor
