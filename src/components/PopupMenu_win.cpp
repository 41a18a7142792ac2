/*
 * PopupMenu passes item building and item state (add, caption, check, enabled, option marks) to
 * model_, so the BuildMenu and DrawMenu templates drive it. root_ is made by CreatePopupMenu. The
 * handle, lookup, show, track, click and owner-message members here return nullptr, 0 or false and
 * keep no state.
 */
#include "components/PopupMenu_win.h"

namespace zandor {

PopupMenu::PopupMenu() : root_(CreatePopupMenu()) {}
PopupMenu::~PopupMenu() = default;
bool PopupMenu::SetSidePicture(const std::wstring&) { return false; }
int PopupMenu::AddItem(const std::wstring& caption, int parent, int icon, bool checked,
                       bool enabled, const std::wstring& key) {
    // The index AddItem returns is the one BuildMenu keeps as a parent for the next level of rows.
    return model_.AddItem(caption, parent, icon, checked, enabled, key);
}
void PopupMenu::SetCaption(int index, const std::wstring& caption) { model_.SetCaption(index, caption); }
void PopupMenu::SetChecked(int index, bool checked) { model_.SetChecked(index, checked); }
void PopupMenu::SetEnabled(int index, bool enabled) { model_.SetEnabled(index, enabled); }
// MarkOption and ChooseOption are passed on with the index unchanged; what they do to other items
// of a group is up to model_.
void PopupMenu::MarkOption(int index) { model_.MarkOption(index); }
void PopupMenu::ChooseOption(int index) { model_.ChooseOption(index); }
HMENU PopupMenu::MenuHandle(int) const { return nullptr; }
HMENU PopupMenu::SubMenuOf(int) const { return nullptr; }
int PopupMenu::IndexOfCommand(UINT) const { return 0; }
void PopupMenu::ShowAt(int, int) {}
int PopupMenu::Track(HMENU, POINT, UINT, HWND, const RECT*) { return 0; }
bool PopupMenu::RaiseClick(int) { return false; }
bool PopupMenu::HandleOwnerMessage(UINT, WPARAM, LPARAM, LRESULT&) { return false; }
bool PopupMenu::OwnsMenu(HMENU) const { return false; }

}  // namespace zandor
