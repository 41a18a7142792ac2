#pragma once
// The memory status the frame writes into its caption (read by the tray companion).
#include <cstdint>
#include <string>

namespace zandor {

struct MemoryFigures {
    unsigned load = 0;  // percent
    uint64_t totalPhys = 0, availPhys = 0;
    uint64_t totalPageFile = 0, availPageFile = 0;
    uint64_t totalVirtual = 0, availVirtual = 0;
};

// "OnStartUp:" & load & "% "
std::wstring StartupMemoryText(unsigned load);

// "~45% MemoryLoad OnStartUp:31%  AvailPhys:12,804/64,948KB AvailVirtual:1,983/2,047MB"
std::wstring MemoryCaption(const MemoryFigures& m, const std::wstring& startupText,
                           const std::wstring& thousandsSeparator);

}  // namespace zandor
