/*
 * Produces the About window's rotating ticker text, plus the version and number strings. Tick
 * walks through seven steps, one per call, and wraps back to the first.
 */
#include "frame/SplashTicker.h"

#include <cstdio>

namespace zandor {

std::optional<std::wstring> SplashTicker::Tick(const SystemFacts& facts) {
    std::optional<std::wstring> text;
    switch (step_) {
        case 0: text = L"Latest Version Available @"; break;
        case 1: text = kMakerWebAddress; break;
        // Step 2 shows nothing on a system reported as neither Win95 nor NT. Step 6 always shows
        // nothing, so for that tick the line keeps its last text.
        case 2:
            if (facts.isWin95)
                text = L"IsWin95";
            else if (facts.isWinNT)
                text = L"IsWinNT";
            break;
        case 3:
            text =
                std::wstring(L"IsOSR2orGreater: ") + (facts.isOSR2OrGreater ? L"True" : L"False");
            break;
        case 4: text = L"Requires ComCtl32Ver: 4.71+"; break;
        case 5: text = L"You have ComCtl32Ver: " + SingleText(facts.comCtlVersion); break;
        default: break;
    }
    step_ = (step_ + 1) % 7;
    return text;
}

std::wstring VersionText(unsigned major, unsigned minor, unsigned revision) {
    return std::to_wstring(major) + L"." + std::to_wstring(minor) + L"." +
           std::to_wstring(revision);
}

// Seven significant digits are what a single-precision value holds.
std::wstring SingleText(float value) {
    char text[32];
    // %.7g drops trailing zeros, so 4.71f gives "4.71" and 6.0f gives "6".
    std::snprintf(text, sizeof text, "%.7g", static_cast<double>(value));
    return std::wstring(text, text + std::char_traits<char>::length(text));
}

}  // namespace zandor
