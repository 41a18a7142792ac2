#pragma once
// Conversions between file times and the text in which the dates editor shows and takes them:
// "DD/MM/YYYY hh:mm:ss AMPM" in local time, or the date alone as "DD/MM/YYYY". The zone and the
// locale's AM/PM designators come in as values, so the rules run and are tested without Windows.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zandor::mWinDT {

// The fields of a Windows SYSTEMTIME.
struct SystemTime {
    int year = 1601;
    int month = 1;
    int dayOfWeek = 0;  // 0 Sunday; not significant when converting to a file time
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int milliseconds = 0;
    bool operator==(const SystemTime&) const = default;
};

// A Windows FILETIME: 100-nanosecond intervals since 1 January 1601 UTC, in two halves.
struct FileTime {
    std::uint32_t low = 0;
    std::uint32_t high = 0;
    bool operator==(const FileTime&) const = default;
};

// What the zone reports: the Bias, StandardBias and DaylightBias in minutes (local + bias =
// UTC) and whether daylight time is in force now.
struct ZoneInfo {
    long bias = 0;
    long standardBias = 0;
    long daylightBias = 0;
    bool daylightNow = false;
};

// The zone now and the locale's designators; empty designators read as "AM" and "PM".
struct TimeContext {
    ZoneInfo zone;
    std::wstring am = L"AM";
    std::wstring pm = L"PM";
};

// The 8 bytes as one signed 64-bit number, the high half above the low half.
std::int64_t FileTimeToCount(FileTime ft);
FileTime CountToFileTime(std::int64_t count);

// Bias plus DaylightBias when daylight time is in force now, else plus StandardBias. The bias
// in force now is used for every date, whatever its season.
long TimeZoneBiasNow(const ZoneInfo& zone);

// As the system converts: no result for a file time of 2^63 or more or past the year 30827.
std::optional<SystemTime> FileTimeToSystemTime(FileTime ft);
// No result for fields out of range (31/02, month 13, hour 24) or a year outside 1601..30827.
std::optional<FileTime> SystemTimeToFileTime(const SystemTime& st);

// The time text of the fields as they stand (no shift).
std::wstring SystemTimeToText(const SystemTime& st, const TimeContext& context);
// The local time text (or the date-only text) of a file time; "" when it cannot be converted.
std::wstring FileTimeToText(FileTime ft, bool dateOnly, const TimeContext& context);
// The UTC time a time text stands for, milliseconds 0; a missing time of day is midnight.
// Nothing for a text that is not a valid date and time, so that the caller leaves that time
// unchanged instead of writing a guess.
std::optional<SystemTime> TextToSystemTime(std::wstring_view text, const TimeContext& context);

}  // namespace zandor::mWinDT
