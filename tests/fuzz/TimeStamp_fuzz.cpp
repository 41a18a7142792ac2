// libFuzzer target: the companion's "TimeStamp" text. A stored text that reads as a moment
// must be written back the same way and read as the same moment; the restart throttle never
// blocks for a text that is no date.
// fuzz-sources: src/tray/TimeStamp.cpp
#include <cstdint>
#include <string>

#include "FuzzText.h"
#include "tray/TimeStamp.h"

using namespace kelvane;
using fuzz::Check;

namespace {

LocalTime FromSeconds(std::int64_t s) {
    std::int64_t days = s / 86400, rest = s % 86400;
    if (rest < 0) rest += 86400, --days;
    // Civil date of a day count since 1970 (proleptic Gregorian).
    std::int64_t z = days + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    LocalTime t;
    t.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    t.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    t.year = static_cast<int>(yoe + era * 400 + (t.month <= 2));
    t.hour = static_cast<int>(rest / 3600);
    t.minute = static_cast<int>(rest / 60 % 60);
    t.second = static_cast<int>(rest % 60);
    return t;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    const std::int64_t nowSeconds =
        in.ConsumeIntegralInRange<std::int64_t>(-62167219200LL, 253402300799LL);
    const std::wstring text = fuzz::Wide(in.ConsumeRemainingBytesAsString());
    const auto stored = ParseTimeStamp(text);
    const LocalTime now = FromSeconds(nowSeconds);
    Check(SecondsOf(now) == nowSeconds);
    if (!stored) {
        Check(RestartAllowed(text, now));
        return 0;
    }
    const LocalTime t = FromSeconds(*stored);
    Check(t.year >= 0 && t.year <= 9999);
    const std::wstring written = FormatTimeStamp(t);
    Check(written.size() == 22);
    Check(ParseTimeStamp(written) == stored);
    const std::int64_t elapsed = nowSeconds - *stored;
    Check(RestartAllowed(text, now) == (elapsed > kRestartIntervalSeconds || elapsed < 0));
    return 0;
}
