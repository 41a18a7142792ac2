#pragma once
// Texts the companion shows and reads: its caption, the icon's tips, the frame's caption
// probe, the command line and the paths it starts.
#include <cstdint>
#include <string>
#include <string_view>

namespace kelvane {

// Window handles as the two programs write them in decimal: their low 32 bits.
using HandleValue = std::uint32_t;

inline constexpr wchar_t kCaptionPrefix[] = L"enavleK";
inline constexpr wchar_t kClosingCaption[] = L"Closing";
inline constexpr wchar_t kRunningMark = L'~';
// Characters of the frame's caption read by the hover probe.
inline constexpr std::size_t kProbeLength = 15;
// Characters a tip may hold before its terminating NUL.
inline constexpr std::size_t kTipCapacity = 63;

// The frame handle on the command line: a leading decimal number, rounded; 0 when there is
// none or it cannot be a 32-bit handle.
HandleValue ParseFrameHandle(std::wstring_view commandLine);

std::wstring CompanionCaption(HandleValue own);

// True when `caption` is exactly the caption a companion with window `handle` gives itself.
bool IsCompanionCaption(std::wstring_view caption, HandleValue handle);

bool IsRunningCaption(std::wstring_view caption);

// "45% ML | " from a probe starting "~45% MemoryLoad"; empty when the load does not fit.
std::wstring MemoryText(std::wstring_view probe);

std::wstring NotRunningTip(HandleValue frame);
std::wstring StatusTip(std::wstring_view probe, bool frameVisible, HandleValue frame);
std::wstring HiddenTip(HandleValue frame);
std::wstring ShownTip(HandleValue frame);

// The tip as the icon record holds it: at most kTipCapacity characters.
std::wstring FitTip(std::wstring_view tip);

// The main program beside the companion: its folder and "App.exe".
std::wstring AppPathBeside(std::wstring_view companionPath);

// The command line that restarts Windows; the program path is quoted so that the space in
// it cannot start another program.
std::wstring RestartWindowsCommandLine();
std::wstring RestartWindowsMissingMessage();

}  // namespace kelvane
