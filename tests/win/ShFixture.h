/*
 * Helpers shared by the window tests: files created and probed through sh::LongPath, a message
 * pump bounded by time, a temporary folder deleted recursively when it goes out of scope, and a
 * bare top-level window to parent controls. The pump waits on the thread's queue in steps of at
 * most 20 ms, so it neither spins nor blocks long past its deadline.
 */
#pragma once
// Shared by the shell-control window tests: a temporary folder of fixtures, a host window and
// a bounded message pump.
#include <windows.h>

#include <functional>
#include <string>

#include "base/PathText.h"
#include "base/Window_win.h"
#include "shell/ShFolder_win.h"

namespace zandor::test {

// CREATE_ALWAYS replaces any existing file. The default empty text writes zero bytes, which leaves
// an empty file.
inline void MakeFile(const std::wstring& path, const char* text = "") {
    HANDLE h = CreateFileW(sh::LongPath(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    WriteFile(h, text, static_cast<DWORD>(strlen(text)), &written, nullptr);
    CloseHandle(h);
}

inline bool Exists(const std::wstring& path) {
    return GetFileAttributesW(sh::LongPath(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Lets messages through until `done` holds or `ms` have passed.
inline bool PumpUntil(const std::function<bool()>& done, DWORD ms = 10000) {
    // done is checked before every wait, so the function returns true at once if done already
    // holds. It returns false only when the deadline passes with done still false.
    const ULONGLONG end = GetTickCount64() + ms;
    while (!done()) {
        if (GetTickCount64() > end) return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        PumpWaitingMessages();
    }
    return true;
}

// Always runs for ms. The inner limit of ms + 1000 is longer than that, so for Pump(100) the
// lambda ends the loop after about 100 ms, and the result is not needed.
inline void Pump(DWORD ms) {
    const ULONGLONG end = GetTickCount64() + ms;
    PumpUntil([&] { return GetTickCount64() > end; }, ms + 1000);
}

// A fresh folder under the temporary folder, removed with everything in it afterwards.
class TempFolder {
public:
    TempFolder() {
        wchar_t base[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, base);
        std::wstring root = base;
        // GetTempPathW ends its path with a backslash; dropping it avoids a doubled separator when
        // the name is appended.
        if (!root.empty() && root.back() == L'\\') root.pop_back();
        // The process id plus a per-process counter keeps the names distinct, for example "zsh
        // 4242-1" and then "zsh 4242-2". The name contains a space.
        static int counter = 0;
        path_ = root + L"\\zsh " + std::to_wstring(GetCurrentProcessId()) + L"-" +
                std::to_wstring(++counter);
        CreateDirectoryW(path_.c_str(), nullptr);
    }
    ~TempFolder() { Remove(path_); }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::wstring& path() const { return path_; }

    // Works depth first: files are deleted and subfolders are emptied and removed before the
    // folder itself, because RemoveDirectoryW fails on a folder that is not empty. "." and ".."
    // are skipped so the walk never re-enters the folder or climbs to its parent.
    static void Remove(const std::wstring& folder) {
        WIN32_FIND_DATAW data;
        HANDLE find = FindFirstFileW(sh::LongPath(JoinPath(folder, L"*")).c_str(), &data);
        if (find != INVALID_HANDLE_VALUE) {
            do {
                std::wstring name = data.cFileName;
                if (name == L"." || name == L"..") continue;
                std::wstring full = JoinPath(folder, name);
                if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                    Remove(full);
                else
                    DeleteFileW(sh::LongPath(full).c_str());
            } while (FindNextFileW(find, &data));
            FindClose(find);
        }
        RemoveDirectoryW(sh::LongPath(folder).c_str());
    }

private:
    std::wstring path_;
};

// A top-level window that hosts the controls under test.
class Host {
public:
    // On a second Host, RegisterClassW fails because the class already exists, and CreateWindowExW
    // still uses that existing class. DefWindowProcW gives the window no handling of its own.
    Host() {
        WNDCLASSW wc{};
        wc.lpfnWndProc = DefWindowProcW;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"ZandorShTestHost";
        RegisterClassW(&wc);
        hwnd_ = CreateWindowExW(0, wc.lpszClassName, L"host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0,
                                0, 800, 600, nullptr, nullptr, wc.hInstance, nullptr);
    }
    ~Host() { DestroyWindow(hwnd_); }
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;
    HWND hwnd() const { return hwnd_; }

private:
    HWND hwnd_;
};

}  // namespace zandor::test
