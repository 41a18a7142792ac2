#include "frame/CompanionLaunch.h"

namespace zandor {

CompanionLaunch MakeCompanionLaunch(std::wstring_view programFolder, std::uintptr_t frame) {
    std::wstring folder(programFolder);
    if (!folder.empty() && folder.back() != L'\\') folder += L'\\';
    return {folder + L"Kelvane.exe", L"Kelvane.exe " + std::to_wstring(frame)};
}

}  // namespace zandor
