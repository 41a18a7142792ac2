#pragma once
// `ColourPick`: the colour dialog with a live preview of the colour being picked.
#include <windows.h>

#include <cstdint>
#include <functional>

namespace zandor {

// Shows the colour dialog starting at `current`; while it is open `preview` receives the
// dialog's colour each time its sample is drawn. Returns the chosen colour, -1 on Cancel.
int64_t ColourPick(HWND owner, uint32_t current, std::function<void(COLORREF)> preview);

}  // namespace zandor
