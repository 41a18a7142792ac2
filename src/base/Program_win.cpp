/*
 * Finds the executable's folder by cutting its module path at the last backslash.
 */
#include "base/Program_win.h"

#include <windows.h>

#include "base/TextUtil.h"

namespace zandor {

std::wstring ProgramFolder() {
    std::wstring path(32768, L'\0');
    DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    path.resize(n);
    size_t slash = LastInStr(path, L"\\");
    // LastInStr is 1-based, so slash - 1 is the backslash's index: "C:\App\z.exe" gives 7, so the
    // result is "C:\App". An empty path from a failed call has no backslash and gives ".".
    return slash ? path.substr(0, slash - 1) : std::wstring(L".");
}

}  // namespace zandor
