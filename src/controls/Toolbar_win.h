#pragma once
// The command toolbar `cToolbar`: image buttons of 24 x 24 with string keys, plain, check
// and check-group buttons, separators and tooltips of one or more lines.
#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Handles_win.h"
#include "base/Window_win.h"

namespace zandor {

class cToolbar : public Window {
public:
    // The Windows toolbar button styles the program uses.
    enum Style { Plain = 0, Separator = 1, Check = 2, CheckGroup = 6 };

    cToolbar() = default;
    ~cToolbar() override;

    // Creates the toolbar as a child of `parent`; `images` (24 x 24) is not owned.
    bool Create(HWND parent, HIMAGELIST images);
    HWND ToolbarHwnd() const { return toolbar_.get(); }
    // Pictures of another size (after a change of resolution); not owned.
    void SetImages(HIMAGELIST images);

    // Appends a button; returns its 0-based index (separators count). A separator has no
    // key, image or tooltip. Lines of a tooltip are joined by CR LF.
    int AddButton(const std::wstring& key, int style, int image, const std::wstring& tooltip);

    int ButtonCount() const { return static_cast<int>(buttons_.size()); }
    // "" for an index out of range or a separator.
    std::wstring KeyOfButton(int index) const;
    // Index of the first button with that key; -1 when there is none.
    int ButtonIndex(std::wstring_view key) const;

    // Pressed state by key; an unknown key reads false and sets nothing. Pressing a group
    // button releases the others of its group.
    bool Pressed(std::wstring_view key) const;
    void SetPressed(std::wstring_view key, bool pressed);

    // The size that shows every button.
    SIZE IdealSize() const;

    // Raised after a click with the button's index; a check button's state has already
    // changed then.
    std::function<void(int index)> ButtonClick;

protected:
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;

private:
    struct Button {
        std::wstring key;
        int style = Plain;
        std::wstring tooltip;
    };
    static constexpr int kFirstCommandId = 100;
    std::vector<int> GroupOf(int index) const;
    LRESULT OnNotify(NMHDR* hdr);

    UniqueWindow toolbar_;
    std::vector<Button> buttons_;
};

}  // namespace zandor
