#pragma once
// The restart throttle: "TimeStamp" holds, as local date and time text
// "DD/MM/YYYY hh:mm:ss AMPM", the moment the companion last restarted the main program.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kelvane {

struct LocalTime {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

inline constexpr std::int64_t kRestartIntervalSeconds = 5;

std::wstring FormatTimeStamp(const LocalTime& t);

// Seconds since 1 January 1970 of a stored text; nothing when it is not a valid date.
std::optional<std::int64_t> ParseTimeStamp(std::wstring_view text);

std::int64_t SecondsOf(const LocalTime& t);

// True when more than five seconds lie between the stored moment and now. A text that is
// no date counts as long ago; so does one in the future (the clock was set back), which
// would otherwise block restarts until the clock caught up.
bool RestartAllowed(std::wstring_view storedTimeStamp, const LocalTime& now);

}  // namespace kelvane
