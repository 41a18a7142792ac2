/*
 * Formats local times as "DD/MM/YYYY hh:mm:ss AM/PM" and reads such stamps back as seconds on a
 * day count from 1970, for the restart throttle. ParseTimeStamp is looser than the format: it
 * accepts 1- or 2-digit day, month and hour, optional seconds and blanks, and a case-sensitive AM
 * or PM. Any text left over fails the parse.
 */
#include "TimeStamp.h"

#include <cstdio>

namespace kelvane {
namespace {

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

// Days from 1970-01-01 to a civil date (proleptic Gregorian).
std::int64_t DaysFromCivil(int y, int m, int d) {
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = static_cast<int>(y - era * 400);
    const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

class Reader {
public:
    explicit Reader(std::wstring_view text) : text_(text) {}

    // Reads at most `maxDigits` digits, so the value cannot overflow, and fails when fewer than
    // `minDigits` were read; on failure the digits read so far stay consumed.
    std::optional<int> Number(std::size_t minDigits, std::size_t maxDigits) {
        std::size_t n = 0;
        int value = 0;
        while (pos_ < text_.size() && n < maxDigits && text_[pos_] >= L'0' && text_[pos_] <= L'9') {
            value = value * 10 + (text_[pos_++] - L'0');
            ++n;
        }
        if (n < minDigits) return std::nullopt;
        return value;
    }
    bool Skip(wchar_t c) {
        if (pos_ >= text_.size() || text_[pos_] != c) return false;
        ++pos_;
        return true;
    }
    void SkipBlanks() {
        while (pos_ < text_.size() && text_[pos_] == L' ') ++pos_;
    }
    bool Word(std::wstring_view w) {
        // substr clamps at the end of the text, so a short tail simply fails to match.
        if (text_.substr(pos_, w.size()) != w) return false;
        pos_ += w.size();
        return true;
    }
    bool AtEnd() const { return pos_ == text_.size(); }

private:
    std::wstring_view text_;
    std::size_t pos_ = 0;
};

bool ReadTime(Reader& r, LocalTime& t) {
    auto h = r.Number(1, 2);
    if (!h || !r.Skip(L':')) return false;
    auto mi = r.Number(2, 2);
    if (!mi) return false;
    std::optional<int> s = 0;
    // Seconds are optional, but a second colon must be followed by exactly two digits.
    if (r.Skip(L':') && !(s = r.Number(2, 2))) return false;
    r.SkipBlanks();
    const bool am = r.Word(L"AM"), pm = !am && r.Word(L"PM");
    if (am || pm) {
        // "0:30 AM" and "13:00 PM" are rejected; "12:05 AM" becomes 0:05.
        if (*h < 1 || *h > 12) return false;
        *h = *h % 12 + (pm ? 12 : 0);
    }
    t.hour = *h;
    t.minute = *mi;
    t.second = *s;
    return t.hour < 24 && t.minute < 60 && t.second < 60;
}

}  // namespace

std::wstring FormatTimeStamp(const LocalTime& t) {
    wchar_t text[40];
    const int hour12 = t.hour % 12 == 0 ? 12 : t.hour % 12;
    std::swprintf(text, std::size(text), L"%02d/%02d/%04d %02d:%02d:%02d %ls", t.day, t.month,
                  t.year, hour12, t.minute, t.second, t.hour < 12 ? L"AM" : L"PM");
    return text;
}

std::int64_t SecondsOf(const LocalTime& t) {
    return DaysFromCivil(t.year, t.month, t.day) * 86400 + t.hour * 3600 + t.minute * 60 + t.second;
}

std::optional<std::int64_t> ParseTimeStamp(std::wstring_view text) {
    Reader r(text);
    LocalTime t;
    r.SkipBlanks();
    auto d = r.Number(1, 2);
    if (!d || !r.Skip(L'/')) return std::nullopt;
    auto m = r.Number(1, 2);
    if (!m || !r.Skip(L'/')) return std::nullopt;
    auto y = r.Number(4, 4);
    if (!y) return std::nullopt;
    t.day = *d;
    t.month = *m;
    t.year = *y;
    if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > DaysInMonth(t.year, t.month))
        return std::nullopt;
    r.SkipBlanks();
    // Without a time of day the stamp counts as midnight.
    if (!r.AtEnd() && !ReadTime(r, t)) return std::nullopt;
    r.SkipBlanks();
    if (!r.AtEnd()) return std::nullopt;
    return SecondsOf(t);
}

bool RestartAllowed(std::wstring_view storedTimeStamp, const LocalTime& now) {
    const auto stored = ParseTimeStamp(storedTimeStamp);
    if (!stored) return true;
    // Both sides are local times counted the same way, so no zone shift is involved.
    const std::int64_t elapsed = SecondsOf(now) - *stored;
    // A stamp in the future, as after the clock was set back, also allows a restart, so a wrong
    // stamp cannot block restarts.
    return elapsed > kRestartIntervalSeconds || elapsed < 0;
}

}  // namespace kelvane
