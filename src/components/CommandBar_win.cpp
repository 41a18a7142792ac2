/*
 * CommandBar's members here do no work of their own: Create and TranslateMenuKey report false,
 * IdealSize is zero, and every message goes to Default.
 */
#include "components/CommandBar_win.h"

namespace zandor {

CommandBar::~CommandBar() = default;
bool CommandBar::Create(HWND) { return false; }
// Only the pointer is kept; the menu is not owned and must outlive the bar.
void CommandBar::SetMenu(PopupMenu* menu) { menu_ = menu; }
void CommandBar::Refresh() {}
SIZE CommandBar::IdealSize() const { return {}; }
bool CommandBar::TranslateMenuKey(const MSG&) { return false; }
void CommandBar::OpenMenu(int, bool) {}
LRESULT CommandBar::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) { return Default(msg, wp, lp); }

}  // namespace zandor
