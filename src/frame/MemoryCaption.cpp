/*
 * Builds the memory texts written into the frame's caption, using the locale's digit grouping.
 */
#include "frame/MemoryCaption.h"

#include "base/TextUtil.h"

namespace zandor {

std::wstring StartupMemoryText(unsigned load) {
    return L"OnStartUp:" + std::to_wstring(load) + L"% ";
}

std::wstring MemoryCaption(const MemoryFigures& m, const std::wstring& startupText,
                           const std::wstring& sep) {
    // Bytes are divided by 1024 for KB and by 1048576 for MB. For example, 13,111,296 free bytes
    // show as 12,804KB.
    return StatusCaption(std::to_wstring(m.load) + L"% MemoryLoad " + startupText + L" AvailPhys:" +
                         GroupDigits(m.availPhys / 1024, sep) + L"/" +
                         GroupDigits(m.totalPhys / 1024, sep) + L"KB AvailVirtual:" +
                         GroupDigits(m.availVirtual / 1048576, sep) + L"/" +
                         GroupDigits(m.totalVirtual / 1048576, sep) + L"MB");
}

}  // namespace zandor
