#pragma once
// Wildcard patterns as file filters and name tests use them: "?" one character, "*" any run,
// "#" one digit, "[abc]" / "[a-z]" one character in the list, "[!abc]" one character not in it.
#include <string>
#include <string_view>
#include <vector>

namespace zandor {

enum class LetterCase { Ignore, Match };

// True when the whole of `name` matches `pattern`. An unclosed "[" stands for itself.
bool WildcardMatch(std::wstring_view pattern, std::wstring_view name,
                   LetterCase letters = LetterCase::Ignore);

// A ";"-separated list of patterns; blank pieces are dropped and an empty list matches all.
class PatternList {
public:
    PatternList() = default;
    explicit PatternList(std::wstring_view list, LetterCase letters = LetterCase::Ignore);

    bool Matches(std::wstring_view name) const;
    bool MatchesAll() const { return patterns_.empty(); }
    const std::vector<std::wstring>& Patterns() const { return patterns_; }

private:
    std::vector<std::wstring> patterns_;
    LetterCase letters_ = LetterCase::Ignore;
};

// Simple case folding that does not depend on the C library's locale (Latin, Greek, Cyrillic).
wchar_t FoldCase(wchar_t c);

}  // namespace zandor
