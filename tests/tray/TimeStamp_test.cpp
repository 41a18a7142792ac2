/*
 * Tests a dd/mm/yyyy hh:mm:ss AM/PM time stamp, its parser, which returns seconds or nothing, and
 * SecondsOf, which counts seconds from 1 January 1970 for a LocalTime given as year, month, day,
 * hour, minute, second. RestartAllowed uses the parser to decide whether a stored stamp is old
 * enough.
 */
#include "TimeStamp.h"

#include <gtest/gtest.h>

using namespace kelvane;

TEST(TimeStamp, FormatsTwelveHourClock) {
    // Hour 0 prints as 12 AM and hour 12 as 12 PM.
    EXPECT_EQ(FormatTimeStamp({2026, 12, 13, 0, 58, 7}), L"13/12/2026 12:58:07 AM");
    EXPECT_EQ(FormatTimeStamp({2026, 1, 2, 12, 0, 0}), L"02/01/2026 12:00:00 PM");
    EXPECT_EQ(FormatTimeStamp({2026, 1, 2, 23, 5, 9}), L"02/01/2026 11:05:09 PM");
}

TEST(TimeStamp, ReadsBackWhatItWrites) {
    for (LocalTime t : {LocalTime{2026, 12, 13, 0, 58, 7}, LocalTime{2024, 2, 29, 12, 0, 0},
                        LocalTime{1999, 12, 31, 23, 59, 59}})
        EXPECT_EQ(ParseTimeStamp(FormatTimeStamp(t)), SecondsOf(t)) << FormatTimeStamp(t);
}

TEST(TimeStamp, AcceptsDateAloneAndTwentyFourHourTime) {
    EXPECT_EQ(ParseTimeStamp(L"13/12/2026"), SecondsOf({2026, 12, 13, 0, 0, 0}));
    // A date alone means midnight, and a 24-hour time may leave out the seconds.
    EXPECT_EQ(ParseTimeStamp(L"13/12/2026 17:30"), SecondsOf({2026, 12, 13, 17, 30, 0}));
}

TEST(TimeStamp, RejectsTextThatIsNoDate) {
    // Rejected: impossible dates, two-digit years, hour 25, 13 with PM, a one-digit hour, minute
    // 61, an unknown designator and trailing junk.
    for (const wchar_t* bad :
         {L"", L"now", L"31/02/2026", L"29/02/2025", L"00/01/2026", L"01/13/2026", L"13/12/26",
          L"13/12/2026 25:00:00", L"13/12/2026 13:00:00 PM", L"13/12/2026 0:00 AM",
          L"13/12/2026 10:61", L"13/12/2026 10:00:00 XM", L"13/12/2026 junk"})
        EXPECT_FALSE(ParseTimeStamp(bad)) << bad;
}

TEST(TimeStamp, RestartAtMostOncePerFiveSeconds) {
    const LocalTime now{2026, 12, 13, 10, 0, 0};
    struct {
        const wchar_t* stored;
        bool want;
    } cases[] = {
        {L"13/12/2026 10:00:00 AM", false},
        {L"13/12/2026 09:59:55 AM", false},  // exactly five seconds ago
        {L"13/12/2026 09:59:54 AM", true},
        {L"12/12/2026 10:00:03 AM", true},  // the day before
        {L"07/12/2026 10:00:00 AM", true},  // the default: six days ago
        {L"not a date", true},
        {L"13/12/2026 10:00:03 AM", true},  // in the future: the clock went back
    };
    // Restart is refused only when the stored stamp is at most five seconds before now. An
    // unreadable stamp or one in the future allows it.
    for (auto& c : cases) EXPECT_EQ(RestartAllowed(c.stored, now), c.want) << c.stored;
}

TEST(TimeStamp, SecondsCrossMonthAndYearBoundaries) {
    EXPECT_EQ(SecondsOf({2027, 1, 1, 0, 0, 0}) - SecondsOf({2026, 12, 31, 23, 59, 59}), 1);
    // 2024 is a leap year, so 28 February to 1 March spans two days.
    EXPECT_EQ(SecondsOf({2024, 3, 1, 0, 0, 0}) - SecondsOf({2024, 2, 28, 0, 0, 0}), 2 * 86400);
    EXPECT_EQ(SecondsOf({1970, 1, 1, 0, 0, 0}), 0);
}
