/*
 * Converts between 64-bit file-time counts, calendar fields and the editor's "DD/MM/YYYY hh:mm:ss
 * AM/PM" text, shifting by the zone's current bias. FileTimeToText reads a UTC file time into
 * fields, moves it to local time and formats it. TextToSystemTime runs the other way: ParseLocal
 * reads and checks the local fields, SystemTimeToFileTime turns them into a count, the bias is
 * added, and the result is read back into UTC fields. Each step returns nothing on any
 * out-of-range value, and the result is nothing too, so no partial value is produced.
 */
#include "tools/mWinDT.h"

#include <cstdio>

#include "base/TextUtil.h"

namespace zandor::mWinDT {

namespace {

constexpr std::int64_t kTicksPerSecond = 10'000'000;
constexpr std::int64_t kTicksPerMinute = 60 * kTicksPerSecond;
// One file-time tick is 100 ns, so a day is 864,000,000,000 ticks; this needs 64 bits.
constexpr std::int64_t kTicksPerDay = 86'400 * kTicksPerSecond;
constexpr std::int64_t kDays1601To1970 = 134'774;
constexpr int kLastYear = 30827;

// Days since 1 January 1970 of a date of the proleptic Gregorian calendar.
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
    y -= m <= 2;
    // The date is split into 400-year eras of 146,097 days each, with years counted from March so
    // that the leap day falls last; the negative branch rounds toward minus infinity for years
    // before 0.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void CivilFromDays(std::int64_t z, int& year, int& month, int& day) {
    // The inverse of DaysFromCivil: it finds the era, then the year of the era, then the
    // March-based day of the year, and maps month indexes 10 and 11 back to January and February
    // of the next year.
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yoe + era * 400 + (month <= 2));
}

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

// Reads exactly `count` digits at `pos`.
bool Digits(std::wstring_view text, size_t pos, size_t count, int& value) {
    // Fails without writing past the end when fewer than `count` characters remain; no sign or
    // blank is accepted.
    if (pos + count > text.size()) return false;
    value = 0;
    for (size_t i = pos; i < pos + count; ++i) {
        if (text[i] < L'0' || text[i] > L'9') return false;
        value = value * 10 + (text[i] - L'0');
    }
    return true;
}

// A locale that reports an empty designator still gets a readable one, so formatting never ends in
// a bare space.
const std::wstring& Am(const TimeContext& c) {
    static const std::wstring fallback = L"AM";
    return c.am.empty() ? fallback : c.am;
}

const std::wstring& Pm(const TimeContext& c) {
    static const std::wstring fallback = L"PM";
    return c.pm.empty() ? fallback : c.pm;
}

// The local date and time of a text, unshifted; nothing when any part is missing or out of
// range. "hh:mm:ss" with a designator is the 12-hour clock; without one, the 24-hour clock.
std::optional<SystemTime> ParseLocal(std::wstring_view raw, const TimeContext& context) {
    const std::wstring text = Trim(raw);
    SystemTime st;
    // The date part is fixed width: two-digit day and month and a four-digit year, so "1/2/2024"
    // is rejected.
    if (text.size() < 10 || text[2] != L'/' || text[5] != L'/') return std::nullopt;
    if (!Digits(text, 0, 2, st.day) || !Digits(text, 3, 2, st.month) ||
        !Digits(text, 6, 4, st.year))
        return std::nullopt;
    // Any text after the date must start with a blank and hold a time; a date alone leaves the
    // fields at midnight.
    std::wstring_view rest = std::wstring_view(text).substr(10);
    if (!rest.empty()) {
        if (rest[0] != L' ') return std::nullopt;
        const std::wstring time = Trim(rest);
        if (time.size() < 8 || time[2] != L':' || time[5] != L':') return std::nullopt;
        if (!Digits(time, 0, 2, st.hour) || !Digits(time, 3, 2, st.minute) ||
            !Digits(time, 6, 2, st.second))
            return std::nullopt;
        const std::wstring designator = Trim(std::wstring_view(time).substr(8));
        if (!designator.empty()) {
            // With a designator the hour must be 1 to 12 on the 12-hour clock, so "13:00:00 PM" is
            // rejected.
            if (time[8] != L' ' || st.hour < 1 || st.hour > 12) return std::nullopt;
            const bool am =
                EqualsNoCase(designator, Am(context)) || EqualsNoCase(designator, L"AM");
            const bool pm =
                EqualsNoCase(designator, Pm(context)) || EqualsNoCase(designator, L"PM");
            // Rejects a designator that matches neither word, and one that matches both, as when
            // the locale's AM text equals "PM".
            if (am == pm) return std::nullopt;
            // Maps 12 AM to 0, 12 PM to 12 and 1 PM to 13.
            st.hour = st.hour % 12 + (pm ? 12 : 0);
        }
    }
    // Catches what the digit checks cannot: 31/02, month 13, hour 24, or a year before 1601.
    if (!SystemTimeToFileTime(st)) return std::nullopt;
    return st;
}

}  // namespace

std::int64_t FileTimeToCount(FileTime ft) {
    return static_cast<std::int64_t>((static_cast<std::uint64_t>(ft.high) << 32) | ft.low);
}

FileTime CountToFileTime(std::int64_t count) {
    const auto bits = static_cast<std::uint64_t>(count);
    return {static_cast<std::uint32_t>(bits), static_cast<std::uint32_t>(bits >> 32)};
}

long TimeZoneBiasNow(const ZoneInfo& zone) {
    return zone.bias + (zone.daylightNow ? zone.daylightBias : zone.standardBias);
}

std::optional<SystemTime> FileTimeToSystemTime(FileTime ft) {
    const std::int64_t count = FileTimeToCount(ft);
    // A count of 2^63 or more is negative here and has no date.
    if (count < 0) return std::nullopt;
    const std::int64_t days = count / kTicksPerDay;
    std::int64_t ticks = count % kTicksPerDay;
    SystemTime st;
    CivilFromDays(days - kDays1601To1970, st.year, st.month, st.day);
    if (st.year > kLastYear) return std::nullopt;
    st.dayOfWeek = static_cast<int>((days + 1) % 7);  // 1 January 1601 was a Monday
    st.hour = static_cast<int>(ticks / (3600 * kTicksPerSecond));
    ticks %= 3600 * kTicksPerSecond;
    st.minute = static_cast<int>(ticks / kTicksPerMinute);
    ticks %= kTicksPerMinute;
    st.second = static_cast<int>(ticks / kTicksPerSecond);
    // 10,000 ticks make one millisecond; the sub-millisecond rest is dropped.
    st.milliseconds = static_cast<int>(ticks % kTicksPerSecond / 10'000);
    return st;
}

std::optional<FileTime> SystemTimeToFileTime(const SystemTime& st) {
    if (st.year < 1601 || st.year > kLastYear || st.month < 1 || st.month > 12 || st.day < 1 ||
        st.day > DaysInMonth(st.year, st.month) || st.hour < 0 || st.hour > 23 || st.minute < 0 ||
        st.minute > 59 || st.second < 0 || st.second > 59 || st.milliseconds < 0 ||
        st.milliseconds > 999)
        return std::nullopt;
    const std::int64_t days = DaysFromCivil(st.year, st.month, st.day) + kDays1601To1970;
    // Example: 02/01/1601 00:00:01 is 1 day and 1 second, 864,010,000,000 ticks.
    const std::int64_t count = days * kTicksPerDay +
                               ((st.hour * 60LL + st.minute) * 60 + st.second) * kTicksPerSecond +
                               st.milliseconds * 10'000LL;
    return CountToFileTime(count);
}

std::wstring SystemTimeToText(const SystemTime& st, const TimeContext& context) {
    // Hours 0 and 12 both show as 12; the designator tells them apart.
    const int hour12 = st.hour % 12 == 0 ? 12 : st.hour % 12;
    wchar_t buffer[64];
    std::swprintf(buffer, 64, L"%02d/%02d/%04d %02d:%02d:%02d ", st.day, st.month, st.year, hour12,
                  st.minute, st.second);
    return buffer + (st.hour < 12 ? Am(context) : Pm(context));
}

std::wstring FileTimeToText(FileTime ft, bool dateOnly, const TimeContext& context) {
    // Rejects file times that the system could not convert, before any shift is applied.
    if (!FileTimeToSystemTime(ft)) return L"";
    // local + bias = UTC, so local = UTC − bias; with a bias of −120 minutes the local time is two
    // hours ahead.
    const std::int64_t local =
        FileTimeToCount(ft) - TimeZoneBiasNow(context.zone) * kTicksPerMinute;
    const auto st = local < 0 ? std::nullopt : FileTimeToSystemTime(CountToFileTime(local));
    // A time shifted before 1601 also gives "".
    if (!st || st->year > 9999) return L"";  // the text has room for four digits
    const std::wstring text = SystemTimeToText(*st, context);
    return dateOnly ? text.substr(0, 10) : text;
}

std::optional<SystemTime> TextToSystemTime(std::wstring_view text, const TimeContext& context) {
    const auto local = ParseLocal(text, context);
    if (!local) return std::nullopt;
    // The parse has already passed SystemTimeToFileTime, so the dereference has a value.
    const std::int64_t utc = FileTimeToCount(*SystemTimeToFileTime(*local)) +
                             TimeZoneBiasNow(context.zone) * kTicksPerMinute;
    if (utc < 0) return std::nullopt;
    auto st = FileTimeToSystemTime(CountToFileTime(utc));
    // The text holds no milliseconds, so the result always has 0.
    if (st) st->milliseconds = 0;
    return st;
}

}  // namespace zandor::mWinDT
