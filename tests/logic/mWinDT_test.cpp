/*
 * Tests mWinDT's conversions between file times, broken-down SystemTime values and dd/mm/yyyy
 * hh:mm:ss text with AM/PM designators. A file time is a 64-bit count split into low and high
 * halves. Utc builds a file time from a UTC date through SystemTimeToFileTime. Zone builds a
 * TimeContext whose zone carries the bias, the standard bias, the daylight bias and whether
 * daylight time is in force now. Text conversions shift by the bias in force now, whatever the
 * date's season, and they yield empty text or no value for invalid or out-of-range dates.
 */
#include "tools/mWinDT.h"

#include <gtest/gtest.h>

using namespace zandor::mWinDT;

namespace {

// The file time of a UTC date and time.
FileTime Utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    SystemTime st;
    st.year = y, st.month = mo, st.day = d, st.hour = h, st.minute = mi, st.second = s;
    // This dereferences without checking, so it may only be given valid dates.
    return *SystemTimeToFileTime(st);
}

TimeContext Zone(long bias, long standardBias, long daylightBias, bool daylightNow) {
    TimeContext c;
    c.zone = {bias, standardBias, daylightBias, daylightNow};
    return c;
}

// UTC is local time plus the bias in minutes, so -600 means local time runs ten hours ahead.
const TimeContext kUtcPlus10 = Zone(-600, 0, -60, false);
// Central Europe: UTC+1, UTC+2 while daylight time is in force.
const TimeContext kEuropeWinter = Zone(-60, 0, -60, false);
const TimeContext kEuropeSummer = Zone(-60, 0, -60, true);

TEST(mWinDT, FileTimeCountIsTheHighHalfAboveTheLowHalf) {
    EXPECT_EQ(FileTimeToCount({0x89ABCDEF, 0x01234567}), 0x0123456789ABCDEFLL);
    EXPECT_EQ(FileTimeToCount({0, 0x80000000}), INT64_MIN);  // signed, as comparisons see it
    EXPECT_LT(FileTimeToCount(Utc(2001, 1, 1)), FileTimeToCount(Utc(2001, 1, 1, 0, 0, 1)));
    // CountToFileTime reverses the split exactly.
    EXPECT_EQ(CountToFileTime(FileTimeToCount({7, 9})), (FileTime{7, 9}));
}

TEST(mWinDT, BiasNowAddsDaylightOrStandardBiasByWhatIsInForceNow) {
    EXPECT_EQ(TimeZoneBiasNow(kUtcPlus10.zone), -600);
    EXPECT_EQ(TimeZoneBiasNow(kEuropeWinter.zone), -60);
    // While daylight time is in force the daylight bias is added: -60 + -60 = -120.
    EXPECT_EQ(TimeZoneBiasNow(kEuropeSummer.zone), -120);
    // Otherwise the standard bias is added: 300 + 10 = 310.
    EXPECT_EQ(TimeZoneBiasNow({300, 10, -60, false}), 310);
}

TEST(mWinDT, SystemTimesConvertAsTheSystemDoes) {
    EXPECT_EQ(FileTimeToCount(Utc(1601, 1, 1)), 0);
    EXPECT_EQ(FileTimeToCount(Utc(1970, 1, 1)), 116444736000000000LL);
    const auto st = FileTimeToSystemTime(Utc(2000, 2, 29, 23, 59, 58));
    ASSERT_TRUE(st);
    EXPECT_EQ(st->dayOfWeek, 2);  // a Tuesday
    // Converting to a file time and back gives the same SystemTime, day of week included.
    EXPECT_EQ(FileTimeToSystemTime(*SystemTimeToFileTime(*st)), st);
    EXPECT_FALSE(FileTimeToSystemTime({0, 0x80000000}));  // 2^63 and above
    // Rejected inputs: 29 February in 2001 and in 1900, month 13, a year before 1601, hour 24 and
    // 31 April.
    for (SystemTime bad :
         {SystemTime{2001, 2, 0, 29}, SystemTime{1900, 2, 0, 29}, SystemTime{2001, 13, 0, 1},
          SystemTime{1600, 12, 0, 31}, SystemTime{2001, 1, 0, 1, 24}, SystemTime{2001, 4, 0, 31}})
        EXPECT_FALSE(SystemTimeToFileTime(bad)) << bad.year << "-" << bad.month << "-" << bad.day;
}

TEST(mWinDT, TimeTextIsTwelveHourWithTheLocaleDesignators) {
    struct Case {
        int hour;
        const wchar_t* text;
    } cases[] = {{0, L"03/04/2001 12:05:05 AM"},   // midnight
                 {12, L"03/04/2001 12:05:05 PM"},  // noon
                 {15, L"03/04/2001 03:05:05 PM"},
                 {9, L"03/04/2001 09:05:05 AM"}};
    for (const Case& c : cases) {
        // The fields run year, month, dayOfWeek, day, hour, minute and second, then a last field
        // left at 0, so 3 April 2001 prints day first as 03/04/2001.
        SystemTime st{2001, 4, 2, 3, c.hour, 5, 5, 0};
        EXPECT_EQ(SystemTimeToText(st, TimeContext{}), c.text);
        // Reading the text back must give the identical SystemTime, so the reader has to fill in
        // dayOfWeek as well.
        EXPECT_EQ(TextToSystemTime(c.text, TimeContext{}), st) << c.text;
    }
    TimeContext german;
    german.am = L"vorm.";
    german.pm = L"nachm.";
    const std::wstring text = SystemTimeToText({2001, 4, 2, 3, 15, 5, 5, 0}, german);
    EXPECT_EQ(text, L"03/04/2001 03:05:05 nachm.");
    EXPECT_EQ(TextToSystemTime(text, german)->hour, 15);
    TimeContext none;  // a locale without designators still gets a readable, reversible text
    none.am = none.pm = L"";
    // Empty designators fall back to AM and PM, so the text can still be read back.
    EXPECT_EQ(SystemTimeToText({2001, 4, 2, 3, 15, 5, 5, 0}, none), L"03/04/2001 03:05:05 PM");
}

TEST(mWinDT, UtcPlusTenRoundTripsThroughTheText) {
    const auto st = TextToSystemTime(L"01/01/2001 10:00:00 AM", kUtcPlus10);
    ASSERT_TRUE(st);
    EXPECT_EQ(*SystemTimeToFileTime(*st), Utc(2001, 1, 1));
    EXPECT_EQ(FileTimeToText(Utc(2001, 1, 1), false, kUtcPlus10), L"01/01/2001 10:00:00 AM");
    // With the date-only flag, 20:00 UTC plus ten hours lands on the next local day, 02/01/2001.
    EXPECT_EQ(FileTimeToText(Utc(2001, 1, 1, 20), true, kUtcPlus10), L"02/01/2001");
    // The date alone is local midnight.
    EXPECT_EQ(*SystemTimeToFileTime(*TextToSystemTime(L"02/01/2001", kUtcPlus10)),
              Utc(2001, 1, 1, 14));
}

TEST(mWinDT, TheBiasInForceNowIsUsedWhateverTheSeasonOfTheDate) {
    const FileTime july = Utc(2001, 7, 1, 12);
    const FileTime january = Utc(2001, 1, 1, 12);
    // The summer context adds two hours even to a January date, and the winter context adds only
    // one even to July.
    EXPECT_EQ(FileTimeToText(july, false, kEuropeSummer), L"01/07/2001 02:00:00 PM");
    EXPECT_EQ(FileTimeToText(july, false, kEuropeWinter), L"01/07/2001 01:00:00 PM");
    EXPECT_EQ(FileTimeToText(january, false, kEuropeSummer), L"01/01/2001 02:00:00 PM");
    EXPECT_EQ(*SystemTimeToFileTime(*TextToSystemTime(L"01/01/2001 02:00:00 PM", kEuropeSummer)),
              january);
}

TEST(mWinDT, EdgesOfTheRangeGiveNoTextRatherThanAWrongOne) {
    // A count with the top bit set cannot be converted, so the text is empty.
    EXPECT_EQ(FileTimeToText({0, 0x80000000}, false, TimeContext{}), L"");
    // Local time before 1601 cannot be shown.
    EXPECT_EQ(FileTimeToText(Utc(1601, 1, 1), false, Zone(60, 0, 0, false)), L"");
    // Bias 60 puts local time an hour behind UTC, so 02:00 UTC shows as 01:00, while midnight UTC
    // would fall in 1600.
    EXPECT_EQ(FileTimeToText(Utc(1601, 1, 1, 2), false, Zone(60, 0, 0, false)),
              L"01/01/1601 01:00:00 AM");
    // Local 00:30 at UTC+10 is 14:30 UTC on 31 December 1600, so no value results.
    EXPECT_FALSE(TextToSystemTime(L"01/01/1601 12:30:00 AM", kUtcPlus10));
}

TEST(mWinDT, TextsThatAreNotAValidDateAndTimeGiveNothing) {
    // Rejected: blank text, impossible dates, one-digit fields, two-digit years, other separators,
    // hour 13 or 00 with a designator, missing seconds, minute 60, an unknown designator, hour 24,
    // and text glued to the year or to the designator.
    for (const wchar_t* bad :
         {L"", L"   ", L"garbage", L"31/02/2001", L"29/02/2001 01:00:00 AM", L"00/01/2001",
          L"01/13/2001", L"1/1/2001", L"01-01-2001", L"01/01/01", L"01/01/2001 13:00:00 PM",
          L"01/01/2001 00:00:00 AM", L"01/01/2001 10:00 AM", L"01/01/2001 10:60:00 AM",
          L"01/01/2001 10:00:00 XM", L"01/01/2001 24:00:00", L"01/01/2001x10:00:00 AM",
          L"01/01/2001 10:00:00AM", L"01/01/20011"})
        EXPECT_FALSE(TextToSystemTime(bad, TimeContext{})) << testing::PrintToString(bad);
}

TEST(mWinDT, TextsAreReadForgivingOfBlanksAndCase) {
    const SystemTime quarterPast{2001, 4, 2, 3, 15, 15, 0, 0};
    // Accepted: blanks around the text, doubled blanks, a lowercase designator, and a 24-hour time
    // with no designator.
    for (const wchar_t* ok : {L" 03/04/2001 03:15:00 PM ", L"03/04/2001 03:15:00 pm",
                              L"03/04/2001  03:15:00  PM", L"03/04/2001 15:15:00"})
        EXPECT_EQ(TextToSystemTime(ok, TimeContext{}), quarterPast) << testing::PrintToString(ok);
    // 29 February passes in 2000, a leap year.
    EXPECT_EQ(TextToSystemTime(L"29/02/2000", TimeContext{})->day, 29);
}

}  // namespace
