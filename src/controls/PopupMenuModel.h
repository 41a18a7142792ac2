#pragma once
// The items of one popup menu as data: index in order of adding (1, 2, 3...), parent index
// (0 = top level), caption, key, icon, check mark, enabled state and option mark.
// A caption "-" is a separator; "-" followed by text is a header line, never a command.
#include <string>
#include <string_view>
#include <vector>

namespace zandor {

enum class MenuItemKind { Command, Separator, Header };

MenuItemKind KindOfCaption(std::wstring_view caption);
// The text a header line shows (the caption after its "-").
std::wstring HeaderText(std::wstring_view caption);

struct PopupMenuItem {
    std::wstring Caption;
    std::wstring Key;
    int Parent = 0;
    int Icon = -1;
    bool Checked = false;
    bool Enabled = true;
    bool Option = false;
};

class PopupMenuModel {
public:
    // Returns the new item's index. A parent that is not an earlier item puts it at top level.
    int AddItem(std::wstring caption, int parent, int icon, bool checked, bool enabled,
                std::wstring key);

    int Count() const { return static_cast<int>(items_.size()); }
    bool Exists(int index) const { return index >= 1 && index <= Count(); }
    // Only for an index that exists.
    const PopupMenuItem& Item(int index) const { return items_[index - 1]; }

    // Index of the first item with that key; 0 when there is none.
    int IndexOfKey(std::wstring_view key) const;
    // Reads of an index that does not exist give the empty or false value; writes do nothing.
    std::wstring KeyOfItem(int index) const;
    std::wstring Caption(int index) const;
    void SetCaption(int index, std::wstring caption);
    bool Checked(int index) const;
    void SetChecked(int index, bool checked);
    bool Enabled(int index) const;
    void SetEnabled(int index, bool enabled);
    bool OptionMarked(int index) const;
    void SetOptionMarked(int index, bool marked);

    // Items under a parent, in order of adding.
    std::vector<int> ChildrenOf(int parent) const;
    bool HasChildren(int index) const;
    // A choice of this item raises Click: it exists, is enabled, is no separator or header
    // and opens no submenu.
    bool IsChoosable(int index) const;

    // The item's mnemonic character in lower case ("&File" gives 'f'); 0 when it has none.
    static wchar_t Mnemonic(std::wstring_view caption);

private:
    std::vector<PopupMenuItem> items_;
};

}  // namespace zandor
