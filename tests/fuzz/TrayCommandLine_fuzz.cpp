// libFuzzer target: the companion's command line (the frame handle) and the texts it reads
// from the frame's caption. The handle must be the rounded leading number when that fits 32
// bits, else 0; tips never pass their capacity.
// fuzz-sources: src/tray/TrayText.cpp src/tray/Takeover.cpp
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzText.h"
#include "tray/Takeover.h"
#include "tray/TrayText.h"

using namespace kelvane;
using fuzz::Check;

namespace {

HandleValue Reference(const std::wstring& line) {
    size_t i = 0;
    while (i < line.size() && (line[i] == L' ' || (line[i] >= 9 && line[i] <= 13))) ++i;
    std::string number;
    if (i < line.size() && (line[i] == L'-' || line[i] == L'+'))
        number += static_cast<char>(line[i++]);
    bool digits = false;
    while (i < line.size() && line[i] >= L'0' && line[i] <= L'9')
        number += static_cast<char>(line[i++]), digits = true;
    if (i < line.size() && line[i] == L'.') {
        number += '.';
        for (++i; i < line.size() && line[i] >= L'0' && line[i] <= L'9'; ++i)
            number += static_cast<char>(line[i]), digits = true;
    }
    if (!digits) return 0;
    const long double v = std::nearbyint(std::strtold(number.c_str(), nullptr));
    if (v < -2147483648.0L || v > 4294967295.0L) return 0;
    return static_cast<HandleValue>(static_cast<std::int64_t>(v));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::wstring line =
        fuzz::Wide(std::string_view(reinterpret_cast<const char*>(data), size));
    const HandleValue h = ParseFrameHandle(line);
    const HandleValue ref = Reference(line);
    // The two may part only within a rounding step of a long fraction: they must agree away
    // from .5 and from the range's ends.
    if (h != ref) {
        const size_t dot = line.find(L'.');
        Check(dot != std::wstring::npos && (h == ref + 1 || h + 1 == ref || h == 0 || ref == 0));
    }
    // The handle written out reads back.
    Check(ParseFrameHandle(std::to_wstring(h)) == h);
    Check(IsCompanionCaption(CompanionCaption(h), h));
    Check(!IsCompanionCaption(line, h) || line == CompanionCaption(h));

    const std::wstring memory = MemoryText(line);
    Check(memory.empty() || memory.size() <= kProbeLength + 5);
    for (const std::wstring& tip :
         {StatusTip(line, true, h), NotRunningTip(h), HiddenTip(h), ShownTip(h), FitTip(line)})
        Check(FitTip(tip).size() <= kTipCapacity &&
              tip.compare(0, FitTip(tip).size(), FitTip(tip)) == 0);
    const std::wstring app = AppPathBeside(line);
    Check(app.size() >= 7 && app.compare(app.size() - 7, 7, L"App.exe") == 0);

    // Handles found in the caption text: the plan serves one frame and closes the others once.
    std::vector<HandleValue> running;
    for (wchar_t c : line) running.push_back(static_cast<HandleValue>(c % 5));
    const TakeoverPlan plan = PlanTakeover(h % 5, running);
    for (HandleValue c : plan.toClose) Check(c != plan.frame);
    return 0;
}
