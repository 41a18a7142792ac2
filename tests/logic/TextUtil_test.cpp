/*
 * Checks the base text helpers against small fixed inputs, including empty strings, missing
 * matches and malformed numbers.
 */
#include "base/TextUtil.h"

#include <gtest/gtest.h>

using namespace zandor;

// LastInStr gives the 1-based position of the last match, or 0 when there is none; in "C:\a\b.txt"
// the last backslash is the fifth character. An empty pattern, or one longer than the text, also
// gives 0.
TEST(TextUtil, LastInStr) {
    struct {
        const wchar_t* text;
        const wchar_t* what;
        size_t want;
    } cases[] = {
        {L"C:\\a\\b.txt", L"\\", 5},
        {L"b.tar.gz", L".", 6},
        {L"none", L"\\", 0},
        {L"", L".", 0},
        {L"abc", L"", 0},
        {L"x", L"xy", 0},
    };
    for (auto& c : cases) EXPECT_EQ(LastInStr(c.text, c.what), c.want) << c.text;
}

TEST(TextUtil, StripNullKeepsTextBeforeFirstNul) {
    EXPECT_EQ(StripNull(std::wstring(L"ab\0cd", 5)), L"ab");
    EXPECT_EQ(StripNull(L"whole"), L"whole");
    EXPECT_EQ(StripNull(std::wstring(L"\0x", 2)), L"");
}

TEST(TextUtil, SplitTextKeepsEmptyPieces) {
    EXPECT_EQ(SplitText(L"a;;b;", L';'), (std::vector<std::wstring>{L"a", L"", L"b", L""}));
    EXPECT_EQ(SplitText(L"", L';'), (std::vector<std::wstring>{L""}));
}

// ParseInteger gives an empty result for anything beyond optional spaces, a sign and decimal
// digits, and for values too large to hold.
TEST(TextUtil, ParseIntegerRejectsAnythingButDigits) {
    EXPECT_EQ(ParseInteger(L" -42 "), -42);
    EXPECT_EQ(ParseInteger(L"0"), 0);
    for (const wchar_t* bad :
         {L"", L"-", L"12a", L"1.5", L"0x10", L"True", L"99999999999999999999"})
        EXPECT_FALSE(ParseInteger(bad)) << bad;
}

TEST(TextUtil, ParseNumber) {
    EXPECT_DOUBLE_EQ(*ParseNumber(L"7230.5"), 7230.5);
    EXPECT_DOUBLE_EQ(*ParseNumber(L"-20000"), -20000);
    for (const wchar_t* bad : {L"", L"abc", L"1,5", L"inf", L"nan", L"1.2.3"})
        EXPECT_FALSE(ParseNumber(bad)) << bad;
}

// A separator goes between each group of three digits counted from the right, so numbers under
// 1000 get none.
TEST(TextUtil, GroupDigits) {
    EXPECT_EQ(GroupDigits(0, L","), L"0");
    EXPECT_EQ(GroupDigits(999, L","), L"999");
    EXPECT_EQ(GroupDigits(12804, L","), L"12,804");
    EXPECT_EQ(GroupDigits(1234567, L"."), L"1.234.567");
}

TEST(TextUtil, Utf8RoundTrip) {
    std::wstring text = L"Größe \u65e5\u672c";
    EXPECT_EQ(FromUtf8(ToUtf8(text)), text);
}
