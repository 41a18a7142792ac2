#pragma once
// How the frame starts its tray companion: the program beside its own, by full path, so that
// a "Kelvane.exe" in the current folder or on the search path is never the one started.
#include <cstdint>
#include <string>
#include <string_view>

namespace zandor {

struct CompanionLaunch {
    std::wstring program;      // full path of the program to start
    std::wstring commandLine;  // "Kelvane.exe " and the frame's handle in decimal
};

CompanionLaunch MakeCompanionLaunch(std::wstring_view programFolder, std::uintptr_t frame);

}  // namespace zandor
