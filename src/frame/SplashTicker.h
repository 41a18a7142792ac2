#pragma once
// The About window's ticker line and version text.
#include <optional>
#include <string>

namespace zandor {

inline constexpr unsigned kSplashTickMs = 3000;
inline constexpr wchar_t kMakerName[] = L"The Zandor developers";
inline constexpr wchar_t kMakerWebAddress[] = L"zandor.example.org";

// What the shell controls' global object reports about the system.
struct SystemFacts {
    bool isWin95 = false;
    bool isWinNT = false;
    bool isOSR2OrGreater = false;
    float comCtlVersion = 0.0f;
};

class SplashTicker {
public:
    // Advances one step; gives the new text of the ticker line, or nothing when the line
    // keeps its text this tick.
    std::optional<std::wstring> Tick(const SystemFacts& facts);

private:
    int step_ = 0;
};

// "major.minor.revision" of the program's version numbers.
std::wstring VersionText(unsigned major, unsigned minor, unsigned revision);

// A single-precision number as text, shortest form: 5.81, 4.72, 6.
std::wstring SingleText(float value);

}  // namespace zandor
