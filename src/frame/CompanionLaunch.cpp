/*
 * Builds the companion's launch: its full path in the program folder and a command line carrying
 * the frame handle.
 */
#include "frame/CompanionLaunch.h"

#include "base/PathText.h"

namespace zandor {

CompanionLaunch MakeCompanionLaunch(std::wstring_view programFolder, std::uintptr_t frame) {
    return {JoinPath(programFolder, L"Kelvane.exe"), L"Kelvane.exe " + std::to_wstring(frame)};
}

}  // namespace zandor
