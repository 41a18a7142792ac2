/*
 * Exercises MatchesPattern against a table of text and pattern pairs. In the patterns, "*" matches
 * any run and "?" one character, "#" one digit, and "[...]" a list with "!" negation and "a-z"
 * ranges. Matching is case-sensitive, and an unclosed list fails. A second test keeps matching
 * fast on long text with several stars.
 */
#include "Wildcard.h"

#include <gtest/gtest.h>

using namespace kelvane;

// Inside a list, a trailing "-" and a "*" are taken literally. A pattern must consume the whole
// text, which is why "ab" does not match "abc".
TEST(Wildcard, Patterns) {
    struct {
        const wchar_t* text;
        const wchar_t* pattern;
        bool want;
    } cases[] = {
        {L"~45% MemoryLoad", L"~*", true},
        {L"~", L"~*", true},
        {L"Closing", L"~*", false},
        {L"", L"*", true},
        {L"", L"?", false},
        {L"enavleK123", L"enavleK*", true},
        {L"EnavleK123", L"enavleK*", false},  // case counts
        {L"abc", L"a?c", true},
        {L"ac", L"a?c", false},
        {L"v1", L"v#", true},
        {L"vx", L"v#", false},
        {L"b", L"[abc]", true},
        {L"d", L"[abc]", false},
        {L"d", L"[!abc]", true},
        {L"m", L"[a-z]", true},
        {L"M", L"[a-z]", false},
        {L"-", L"[a-]", true},
        {L"*", L"[*]", true},
        {L"x", L"[*]", false},
        {L"aXbXc", L"a*b*c", true},
        {L"aXbXd", L"a*b*c", false},
        {L"abcabd", L"*abd", true},  // needs backtracking past the first "ab"
        {L"mississippi", L"*sip*", true},
        {L"abc", L"abc*", true},
        {L"abc", L"ab", false},
        {L"abc", L"[abc", false},  // unclosed list
        {L"abc", L"*[", false},
    };
    for (auto& c : cases)
        EXPECT_EQ(MatchesPattern(c.text, c.pattern), c.want) << c.text << " / " << c.pattern;
}

// Four stars over 20000 copies of "a" would make a matcher that retries every star at every
// position far too slow. The first call must fail because there is no "b", and the second must
// find the one at the end.
TEST(Wildcard, LongTextWithManyStarsStaysFast) {
    const std::wstring text(20000, L'a');
    EXPECT_FALSE(MatchesPattern(text, L"*a*a*a*a*b"));
    EXPECT_TRUE(MatchesPattern(text + L"b", L"*a*a*a*a*b"));
}
