/*
 * Answers DPI, twips-per-pixel and system-metric questions, either for the screen or for one
 * window. Per-window answers use GetDpiForWindow and GetSystemMetricsForDpi when user32 exports
 * them, each looked up once on first use. Otherwise they fall back to the screen DC's LOGPIXELS
 * values and plain GetSystemMetrics. Twips per pixel comes from whichever DPI applies.
 */
#include "base/Screen_win.h"

#include "base/Twips.h"

namespace zandor {

namespace {

// Reads one axis from the screen DC and releases the DC straight away; gives 96 when no DC can be
// had.
int ScreenDpi(int axis) {
    HDC dc = GetDC(nullptr);
    int dpi = dc ? GetDeviceCaps(dc, axis) : kBaseDpi;
    if (dc) ReleaseDC(nullptr, dc);
    return dpi;
}

// Windows 7 and 8 have no GetDpiForWindow: look it up once instead of linking to it.
using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
// Null where user32 lacks the export; callers test for that before calling. GetModuleHandleW takes
// no reference, so nothing is freed.
GetDpiForWindowFn GetDpiForWindowEntry() {
    static const GetDpiForWindowFn entry = [] {
        HMODULE user32 = GetModuleHandleW(L"user32.dll");
        FARPROC found = user32 ? GetProcAddress(user32, "GetDpiForWindow") : nullptr;
        return reinterpret_cast<GetDpiForWindowFn>(reinterpret_cast<void*>(found));
    }();
    return entry;
}

using GetSystemMetricsForDpiFn = int(WINAPI*)(int, UINT);
// Same once-only lookup for GetSystemMetricsForDpi; null when it is absent.
GetSystemMetricsForDpiFn GetSystemMetricsForDpiEntry() {
    static const GetSystemMetricsForDpiFn entry = [] {
        HMODULE user32 = GetModuleHandleW(L"user32.dll");
        FARPROC found = user32 ? GetProcAddress(user32, "GetSystemMetricsForDpi") : nullptr;
        return reinterpret_cast<GetSystemMetricsForDpiFn>(reinterpret_cast<void*>(found));
    }();
    return entry;
}

}  // namespace

// The metric is asked at the window's own DPI, so a window on a 144 DPI monitor gets sizes for 144
// even when the system DPI is 96.
int SystemMetricFor(HWND hwnd, int index) {
    if (GetSystemMetricsForDpiFn get = GetSystemMetricsForDpiEntry())
        return get(index, static_cast<UINT>(DpiOfWindow(hwnd)));
    return GetSystemMetrics(index);
}

int SystemDpi() { return ScreenDpi(LOGPIXELSY); }

// A zero answer, which GetDpiForWindow gives for a handle that is not a window, also falls back to
// the system DPI.
int DpiOfWindow(HWND hwnd) {
    if (hwnd) {
        if (GetDpiForWindowFn get = GetDpiForWindowEntry()) {
            const UINT dpi = get(hwnd);
            if (dpi > 0) return static_cast<int>(dpi);
        }
    }
    return SystemDpi();
}

// Each axis comes from its own LOGPIXELS value: 1440 / 96 = 15 and 1440 / 120 = 12.
int TwipsPerPixelX() { return TwipsPerPixelForDpi(ScreenDpi(LOGPIXELSX)); }
int TwipsPerPixelY() { return TwipsPerPixelForDpi(ScreenDpi(LOGPIXELSY)); }

COLORREF ResolveColour(COLORREF colour) {
    // For example 0x80000005 becomes GetSysColor(5); a value without the top bit passes unchanged.
    if (colour & 0x80000000u) return GetSysColor(static_cast<int>(colour & 0xFF));
    return colour;
}

// One DPI serves both axes of a window.
int TwipsPerPixelX(HWND hwnd) { return TwipsPerPixelForDpi(DpiOfWindow(hwnd)); }
int TwipsPerPixelY(HWND hwnd) { return TwipsPerPixelForDpi(DpiOfWindow(hwnd)); }

}  // namespace zandor
