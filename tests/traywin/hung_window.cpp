// A program whose window stops answering messages: it creates a top-level window with the
// caption given, then waits on the named event given (at most a minute) before it pumps its
// messages. WM_CLOSE ends it.
//
// hung_window <caption> <event name>
#include <windows.h>

namespace {

LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_CLOSE) {
        DestroyWindow(hwnd);
        return 0;
    }
    if (msg == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 3) return 2;
    WNDCLASSW wc{};
    wc.lpfnWndProc = Proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"ZandorHungWindow";
    RegisterClassW(&wc);
    HANDLE release = CreateEventW(nullptr, TRUE, FALSE, argv[2]);
    if (!release) return 3;
    if (!CreateWindowExW(0, wc.lpszClassName, argv[1], WS_OVERLAPPED, 0, 0, 100, 100, nullptr,
                         nullptr, wc.hInstance, nullptr))
        return 4;
    WaitForSingleObject(release, 60000);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
    CloseHandle(release);
    return 0;
}
