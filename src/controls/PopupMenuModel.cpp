/*
 * Keeps popup menu items in a vector addressed by 1-based index, each holding the index of the
 * item whose submenu it belongs to. Every accessor checks Exists first, so reads out of range give
 * empty values and writes are dropped. An item's kind comes from its caption alone, and whether it
 * can be chosen combines enabled state, kind and whether any item names it as parent.
 */
#include "controls/PopupMenuModel.h"

#include <cwctype>

namespace zandor {

MenuItemKind KindOfCaption(std::wstring_view caption) {
    // An empty caption is a command, "-" alone a separator, and "-Tools" a header that shows
    // "Tools".
    if (caption.empty() || caption.front() != L'-') return MenuItemKind::Command;
    return caption.size() == 1 ? MenuItemKind::Separator : MenuItemKind::Header;
}

std::wstring HeaderText(std::wstring_view caption) {
    return KindOfCaption(caption) == MenuItemKind::Header ? std::wstring(caption.substr(1))
                                                          : std::wstring();
}

int PopupMenuModel::AddItem(std::wstring caption, int parent, int icon, bool checked, bool enabled,
                            std::wstring key) {
    PopupMenuItem item;
    item.Caption = std::move(caption);
    item.Key = std::move(key);
    // Checked before the push, so only an earlier item can be a parent; an item never becomes its
    // own parent and the tree has no cycles.
    item.Parent = Exists(parent) ? parent : 0;
    item.Icon = icon;
    item.Checked = checked;
    item.Enabled = enabled;
    items_.push_back(std::move(item));
    // After the push the count equals the new item's index: the first item gets 1.
    return Count();
}

int PopupMenuModel::IndexOfKey(std::wstring_view key) const {
    // Linear search in order of adding, so with duplicate keys the earliest item wins.
    for (int i = 1; i <= Count(); ++i)
        if (Item(i).Key == key) return i;
    return 0;
}

std::wstring PopupMenuModel::KeyOfItem(int index) const {
    return Exists(index) ? Item(index).Key : std::wstring();
}

std::wstring PopupMenuModel::Caption(int index) const {
    return Exists(index) ? Item(index).Caption : std::wstring();
}

void PopupMenuModel::SetCaption(int index, std::wstring caption) {
    if (Exists(index)) items_[index - 1].Caption = std::move(caption);
}

bool PopupMenuModel::Checked(int index) const { return Exists(index) && Item(index).Checked; }

void PopupMenuModel::SetChecked(int index, bool checked) {
    if (Exists(index)) items_[index - 1].Checked = checked;
}

bool PopupMenuModel::Enabled(int index) const { return Exists(index) && Item(index).Enabled; }

void PopupMenuModel::SetEnabled(int index, bool enabled) {
    if (Exists(index)) items_[index - 1].Enabled = enabled;
}

bool PopupMenuModel::OptionMarked(int index) const { return Exists(index) && Item(index).Option; }

void PopupMenuModel::SetOptionMarked(int index, bool marked) {
    if (Exists(index)) items_[index - 1].Option = marked;
}

std::vector<int> PopupMenuModel::ChildrenOf(int parent) const {
    std::vector<int> children;
    for (int i = 1; i <= Count(); ++i)
        if (Item(i).Parent == parent) children.push_back(i);
    return children;
}

bool PopupMenuModel::HasChildren(int index) const {
    // Index 0 asks whether any top-level item exists.
    for (const auto& item : items_)
        if (item.Parent == index) return true;
    return false;
}

bool PopupMenuModel::IsChoosable(int index) const {
    return Exists(index) && Item(index).Enabled &&
           KindOfCaption(Item(index).Caption) == MenuItemKind::Command && !HasChildren(index);
}

wchar_t PopupMenuModel::Mnemonic(std::wstring_view caption) {
    // Stops one short of the end, so a trailing "&" names nothing; "Save && &Quit" gives 'q'.
    for (size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != L'&') continue;
        if (caption[i + 1] != L'&') return static_cast<wchar_t>(std::towlower(caption[i + 1]));
        ++i;  // "&&" is a literal ampersand
    }
    return 0;
}

}  // namespace zandor
