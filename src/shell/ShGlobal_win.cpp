#include "shell/ShGlobal_win.h"

#include <windows.h>
#include <shellapi.h>
#include <shlwapi.h>

#include <atomic>

#include "shell/ShFolder_win.h"

namespace zandor::ShGlobal {
namespace {

// Read by the list's workers while the frame may set them.
std::atomic<int> g_changeNotifyDelay{300};
std::atomic<int> g_batchInterval{200};

OSVERSIONINFOW WindowsVersion() {
    OSVERSIONINFOW info{};
    info.dwOSVersionInfoSize = sizeof info;
    GetVersionExW(&info);
    return info;
}

}  // namespace

int IconIndexOfPath(const std::wstring& path) {
    SHFILEINFOW info{};
    if (SHGetFileInfoW(path.c_str(), 0, &info, sizeof info, SHGFI_SYSICONINDEX)) return info.iIcon;
    if (path.size() < MAX_PATH - 12) return 0;
    // Beyond MAX_PATH the shell finds a folder by its identifier list, and anything else by its
    // attributes, read through the "\\?\" path.
    UniqueIdList id;
    if (SUCCEEDED(sh::ParseFolderPath(path, id)) && id &&
        SHGetFileInfoW(reinterpret_cast<LPCWSTR>(id.get()), 0, &info, sizeof info,
                       SHGFI_PIDL | SHGFI_SYSICONINDEX) &&
        info.iIcon > 0)
        return info.iIcon;
    const DWORD attributes = GetFileAttributesW(sh::LongPath(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return 0;
    const std::wstring name = path.substr(path.find_last_of(L'\\') + 1);
    if (!SHGetFileInfoW(name.c_str(), attributes, &info, sizeof info,
                        SHGFI_USEFILEATTRIBUTES | SHGFI_SYSICONINDEX))
        return 0;
    return info.iIcon;
}

bool IsWin95() { return WindowsVersion().dwPlatformId == VER_PLATFORM_WIN32_WINDOWS; }

bool IsWinNT() { return WindowsVersion().dwPlatformId == VER_PLATFORM_WIN32_NT; }

// OSR2 is build 1111 of Windows 95; every later 9x release and NT 5 and later include
// what it brought.
bool IsOSR2OrGreater() {
    const OSVERSIONINFOW v = WindowsVersion();
    if (v.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS)
        return v.dwMinorVersion > 0 || LOWORD(v.dwBuildNumber) >= 1111;
    return v.dwPlatformId == VER_PLATFORM_WIN32_NT && v.dwMajorVersion >= 5;
}

float ComCtlVersion() {
    HMODULE comctl = GetModuleHandleW(L"comctl32.dll");
    if (!comctl) return 0.0f;
    auto getVersion = reinterpret_cast<DLLGETVERSIONPROC>(
        reinterpret_cast<void*>(GetProcAddress(comctl, "DllGetVersion")));
    if (!getVersion) return 0.0f;
    DLLVERSIONINFO info{};
    info.cbSize = sizeof info;
    if (FAILED(getVersion(&info))) return 0.0f;
    return static_cast<float>(info.dwMajorVersion) +
           static_cast<float>(info.dwMinorVersion) / 100.0f;
}

void SetChangeNotifyDelay(int ms) { g_changeNotifyDelay = ms; }
int ChangeNotifyDelay() { return g_changeNotifyDelay; }
void SetBatchInterval(int ms) { g_batchInterval = ms; }
int BatchInterval() { return g_batchInterval; }

}  // namespace zandor::ShGlobal
