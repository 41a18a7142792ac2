#pragma once
// fSplash: the About window.
#include <windows.h>

namespace zandor {

// Shows the About window modally, owned by `owner`, centred on it; each showing starts the
// ticker afresh. Returns when OK, Enter or Esc closes it.
void ShowSplash(HWND owner);

}  // namespace zandor
