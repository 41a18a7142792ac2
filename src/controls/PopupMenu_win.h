#pragma once
// Popup-menu component: a PopupMenuModel shown as owner-drawn Win32 menus with icons,
// header lines, check and option marks and a side picture. Command ids are
// CommandId(index) and unique across all instances, so several menus can share one owner.
#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Handles_win.h"
#include "controls/PopupMenuModel.h"

namespace zandor {

class PopupMenu {
public:
    PopupMenu();
    ~PopupMenu();
    PopupMenu(const PopupMenu&) = delete;
    PopupMenu& operator=(const PopupMenu&) = delete;

    // The window that receives the menu messages and relative to which ShowAt places it.
    // The menus are measured for the owner's resolution.
    void SetOwner(HWND owner);
    HWND Owner() const { return owner_; }
    // Square icons (16 x 16 at 96 DPI, larger at higher resolutions); not owned, must outlive
    // the menu.
    void SetImageList(HIMAGELIST images) { images_ = images; }
    // The owner's resolution changed: fonts and item sizes follow it.
    void SetDpi(int dpi);
    int Dpi() const { return dpi_; }
    // A BMP file drawn as a strip at the left of the top menus. A missing or unreadable
    // file leaves the menus without it; returns whether a picture was loaded.
    bool SetSidePicture(const std::wstring& path);

    // Returns the new item's index (1, 2, 3...).
    int AddItem(const std::wstring& caption, int parent, int icon, bool checked, bool enabled,
                const std::wstring& key);

    int Count() const { return model_.Count(); }
    int IndexOfKey(std::wstring_view key) const { return model_.IndexOfKey(key); }
    std::wstring KeyOfItem(int index) const { return model_.KeyOfItem(index); }
    std::wstring Caption(int index) const { return model_.Caption(index); }
    void SetCaption(int index, const std::wstring& caption);
    bool Checked(int index) const { return model_.Checked(index); }
    void SetChecked(int index, bool checked);
    bool Enabled(int index) const { return model_.Enabled(index); }
    void SetEnabled(int index, bool enabled);
    bool OptionMarked(int index) const { return model_.OptionMarked(index); }
    // The option mark (a round mark); the program marks one item of each option group.
    void SetOptionMarked(int index, bool marked);
    const PopupMenuModel& Model() const { return model_; }

    // The Windows menu that holds the item (nullptr for an index that does not exist).
    HMENU MenuHandle(int index) const;
    // The menu of the top-level items.
    HMENU RootMenu() const { return root_.get(); }
    // The submenu an item opens; nullptr when it has none.
    HMENU SubMenuOf(int index) const;

    int CommandId(int index) const { return idBase_ + index; }
    // The index a command id stands for; 0 when the id is not this menu's.
    int IndexOfCommand(UINT id) const;

    // Pops the top-level items up at a point of the owner's client area in twips and
    // raises Click for the choice.
    void ShowAt(int xTwips, int yTwips);
    // Pops up `menu` (this menu's root or one of its submenus) at a screen point with
    // TrackPopupMenuEx flags; `exclude` may be null; `messageWindow` receives the menu's
    // messages (the owner when null). Returns the choosable index chosen, 0 for none, and
    // raises Click for it when `raiseClick` is set. Used by the command bar.
    int Track(HMENU menu, POINT screen, UINT flags, HWND messageWindow, const RECT* exclude,
              bool raiseClick = true);

    // Raised once per chosen item with its index.
    std::function<void(int index)> Click;
    // Raises Click when the index is choosable; returns whether it did.
    bool RaiseClick(int index);

    // The owner's window procedure calls this first: it draws and measures the items,
    // handles mnemonics (WM_MENUCHAR) and turns WM_COMMAND of this menu's ids into Click.
    // Returns true when the message was this menu's; `result` is then the answer.
    bool HandleOwnerMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result);

    // Whether `menu` is one of this component's Windows menus.
    bool OwnsMenu(HMENU menu) const;

private:
    // Item geometry in pixels at the menu's resolution.
    struct Metrics {
        int icon, iconColumn, textGap, shortcutGap, arrowColumn, separatorHeight;
    };
    Metrics Measures() const;
    struct Placement {
        HMENU menu = nullptr;     // the Windows menu holding the item
        UINT position = 0;        // its position there
        HMENU subMenu = nullptr;  // the menu it opens; owned through root_
    };
    void ApplyState(int index);
    HMENU EnsureSubMenu(int parent);
    int ParentOfMenu(HMENU menu) const;
    bool ShowsSidePicture(int index) const;
    void MeasureItem(MEASUREITEMSTRUCT& mis) const;
    void DrawItem(const DRAWITEMSTRUCT& dis) const;
    void DrawSideStrip(HDC dc, const RECT& strip) const;
    void DrawMark(HDC dc, const RECT& box, bool option, COLORREF colour) const;
    LRESULT OnMenuChar(wchar_t ch, HMENU menu) const;
    static LRESULT CALLBACK TrackingProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR id,
                                         DWORD_PTR self);

    PopupMenuModel model_;
    UniqueMenu root_;
    std::vector<Placement> placements_;  // by item index - 1
    HWND owner_ = nullptr;
    HIMAGELIST images_ = nullptr;
    UniqueBitmap sidePicture_;
    SIZE sidePictureSize_{};
    UniqueFont font_;
    UniqueFont boldFont_;
    int dpi_ = 96;
    int idBase_ = 0;
};

}  // namespace zandor
