#pragma once
// The menu bar: a flat list-style toolbar that shows a PopupMenu's top-level items as text
// buttons. A click or Alt+letter opens the submenu under its button, Left and Right move
// between the menus while one is open, Alt alone or F10 puts the keyboard on the bar.
#include <windows.h>
#include <commctrl.h>

#include <string>

#include "base/Handles_win.h"
#include "base/Window_win.h"
#include "controls/PopupMenu_win.h"

namespace zandor {

class CommandBar : public Window {
public:
    CommandBar() = default;
    ~CommandBar() override;

    // Creates the bar as a child of `parent` (a rebar or any window).
    bool Create(HWND parent);
    // Shows `menu`'s top-level items; choices raise the menu's Click. Not owned.
    void SetMenu(PopupMenu* menu);
    // Re-reads the top-level captions after they changed.
    void Refresh();
    // The menu font for a resolution (the system's menu font is sized for the system's).
    void SetDpi(int dpi);
    // The size that shows every button.
    SIZE IdealSize() const;
    HWND ToolbarHwnd() const { return toolbar_.get(); }

    // The frame's message loop calls this for every message before translating it; true
    // means the bar used the key and the message must not be dispatched.
    bool TranslateMenuKey(const MSG& msg);

    // Opens the submenu of the top-level item shown by button `button` (0-based); returns
    // once the menus are closed. `byKeyboard` selects the first item.
    void OpenMenu(int button, bool byKeyboard);

protected:
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;

private:
    static LRESULT CALLBACK ToolbarProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR id,
                                        DWORD_PTR self);
    static LRESULT CALLBACK MessageFilter(int code, WPARAM wp, LPARAM lp);
    bool FilterMenuMessage(const MSG& msg);
    int ButtonAt(POINT screen) const;
    int ButtonOfMnemonic(wchar_t ch) const;
    int TopItemOfButton(int button) const;
    void EnterKeyboardMode();
    void LeaveKeyboardMode();
    bool HandleKeyboardModeKey(const MSG& msg);

    PopupMenu* menu_ = nullptr;
    UniqueWindow toolbar_;
    UniqueFont font_;
    // Menu tracking state.
    int trackedButton_ = -1;
    int nextButton_ = -1;
    bool nextByKeyboard_ = false;
    HMENU trackedMenu_ = nullptr;
    HMENU selectedMenu_ = nullptr;
    bool selectedOpensSubmenu_ = false;
    POINT lastMouse_{-1, -1};
    // Keyboard state.
    bool altDown_ = false;
    bool altUsedWithOtherKey_ = false;
    bool keyboardMode_ = false;
    HWND focusBeforeKeyboardMode_ = nullptr;
};

}  // namespace zandor
