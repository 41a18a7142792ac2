#include "frame/App_win.h"

#include <windows.h>

namespace zandor {

int RunApp() {
    MessageBoxW(nullptr, L"Zandor", L"Zandor", MB_OK);
    return 0;
}

}  // namespace zandor
