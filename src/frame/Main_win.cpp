// Entry routine of App.
#include <windows.h>

#include "frame/App_win.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) { return zandor::RunApp(); }
