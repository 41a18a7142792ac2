/*
 * Starts the tray companion for the frame named on the command line and pumps its messages until
 * WM_QUIT, or until GetMessageW fails; it exits with 1 when Start fails.
 */
#include <windows.h>

#include "TrayText.h"
#include "TrayWindow_win.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR commandLine, int) {
    kelvane::TrayWindow tray;
    if (!tray.Start(instance, kelvane::ParseFrameHandle(commandLine ? commandLine : L""))) return 1;
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return 0;
}
