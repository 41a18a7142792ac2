#pragma once
// Drives a modal dialog of the test's thread (the colour dialog, the folder browser) from
// inside the dialog's own message loop.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace zandor::test {

// Drives a modal dialog of this thread from inside its own message loop: each timer tick
// runs the next step on the dialog shown then.
struct DialogDriver {
    static inline DialogDriver* current = nullptr;
    std::vector<std::function<void(HWND dialog)>> steps;
    size_t step = 0;

    static BOOL CALLBACK FindDialog(HWND w, LPARAM out) {
        wchar_t cls[16] = L"";
        GetClassNameW(w, cls, 16);
        if (std::wstring(cls) != L"#32770" || !IsWindowVisible(w)) return TRUE;
        *reinterpret_cast<HWND*>(out) = w;
        return FALSE;
    }
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
        DialogDriver& d = *current;
        HWND dialog = nullptr;
        EnumThreadWindows(GetCurrentThreadId(), FindDialog, reinterpret_cast<LPARAM>(&dialog));
        if (!dialog || d.step >= d.steps.size()) return;
        d.steps[d.step++](dialog);
    }
    void Run(const std::function<void()>& command) {
        current = this;
        UINT_PTR timer = SetTimer(nullptr, 0, 150, Tick);
        command();
        KillTimer(nullptr, timer);
        current = nullptr;
    }
};

}  // namespace zandor::test
