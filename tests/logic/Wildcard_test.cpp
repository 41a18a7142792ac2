/*
 * Checks WildcardMatch against a table of patterns and names, then with letter case enforced, and
 * then checks PatternList, which splits semicolon-separated text into patterns. The table sets out
 * the dialect. "*" matches any run of characters, "?" one character and "#" one digit. Bracket
 * sets take "!" for negation and ranges, a "]" right after "[" is a member, and an unclosed "[" is
 * matched literally. By default case is folded, including for Cyrillic, Greek and accented
 * letters.
 */
#include "base/Wildcard.h"

#include <gtest/gtest.h>

using namespace zandor;

TEST(Wildcard, Table) {
    struct {
        const wchar_t* pattern;
        const wchar_t* name;
        bool want;
    } cases[] = {
        {L"*.txt", L"notes.txt", true},
        {L"*.txt", L"notes.txt.bak", false},
        {L"*.TXT", L"Notes.txt", true},
        {L"a?c", L"abc", true},
        {L"a?c", L"ac", false},
        {L"*", L"", true},
        {L"", L"", true},
        {L"", L"x", false},
        {L"file#.log", L"file7.log", true},
        {L"file#.log", L"fileX.log", false},
        {L"[abc]*", L"banana", true},
        {L"[!abc]*", L"banana", false},
        {L"[a-f]x", L"Dx", true},
        {L"[!a-f]x", L"gx", true},
        {L"[!a-f]x", L"ax", false},
        {L"*a*b*c", L"xaxxbyyc", true},
        {L"*a*b*c", L"xaxxbyy", false},
        {L"**.x", L"a.x", true},
        {L"[abc", L"[abc", true},
        {L"[]]", L"]", true},
        {L"*.*", L"noext", false},
        {L".*", L".hidden", true},
        {L"*ab", L"aab", true},
        {L"a*a*a", L"aaaa", true},
        {L"Отчёт*", L"отчёт 2024.doc", true},
        {L"ÄRGER?", L"ärger1", true},
        {L"*.Ξ", L"x.ξ", true},
        {L"*ž", L"Ž", true},
    };
    for (auto& c : cases)
        EXPECT_EQ(WildcardMatch(c.pattern, c.name), c.want) << c.pattern << L" ~ " << c.name;
}

TEST(Wildcard, CaseSensitiveLetters) {
    EXPECT_FALSE(WildcardMatch(L"*.TXT", L"a.txt", LetterCase::Match));
    EXPECT_TRUE(WildcardMatch(L"*.txt", L"a.txt", LetterCase::Match));
    // With LetterCase::Match a bracket range is case-sensitive too, so lowercase b falls outside
    // A-C.
    EXPECT_FALSE(WildcardMatch(L"[A-C]", L"b", LetterCase::Match));
}

TEST(Wildcard, PatternListDropsBlankPiecesAndEmptyMatchesAll) {
    PatternList all(L" ; ;");
    EXPECT_TRUE(all.MatchesAll());
    EXPECT_TRUE(all.Matches(L"anything"));
    // Blanks around each piece are trimmed, so " *.bat " still matches RUN.BAT, and the empty
    // piece after the last ";" is not counted.
    PatternList two(L"*.exe; *.bat ;");
    EXPECT_EQ(two.Patterns().size(), 2u);
    EXPECT_TRUE(two.Matches(L"RUN.BAT"));
    EXPECT_TRUE(two.Matches(L"a.exe"));
    EXPECT_FALSE(two.Matches(L"a.txt"));
}
