/*
 * Records each added button's key, style and tooltip in the order they are added, and returns
 * ButtonCount() minus one after appending as the button's index. Messages go to the window's
 * default handling.
 */
#include "components/Toolbar_win.h"

namespace zandor {

cToolbar::~cToolbar() = default;
bool cToolbar::Create(HWND, HIMAGELIST) { return false; }
int cToolbar::AddButton(const std::wstring& key, int style, int, const std::wstring& tooltip) {
    buttons_.push_back({key, style, tooltip});
    return ButtonCount() - 1;
}
std::wstring cToolbar::KeyOfButton(int) const { return {}; }
int cToolbar::ButtonIndex(std::wstring_view) const { return -1; }
std::wstring cToolbar::Tooltip(int) const { return {}; }
bool cToolbar::Pressed(std::wstring_view) const { return false; }
void cToolbar::SetPressed(std::wstring_view, bool) {}
SIZE cToolbar::IdealSize() const { return {}; }
LRESULT cToolbar::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) { return Default(msg, wp, lp); }

}  // namespace zandor
