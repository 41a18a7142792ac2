/*
 * Matches text against a wildcard pattern without recursion. MatchesPattern walks text and pattern
 * with two indices and hands each pattern element that is not a star to MatchesOne. MatchesOne
 * consumes one element: a literal, "?", "#" or a bracket list, which it passes to MatchList. On a
 * mismatch the walk returns to the latest "*" and lets it absorb one more character.
 */
#include "Wildcard.h"

namespace kelvane {
namespace {

enum class ListResult { Match, NoMatch, Malformed };

// Tests `c` against the list that starts after "[" at `pattern[pos]`; `pos` ends past "]".
ListResult MatchList(wchar_t c, std::wstring_view pattern, std::size_t& pos) {
    bool negate = false;
    if (pos < pattern.size() && pattern[pos] == L'!') {
        negate = true;
        ++pos;
    }
    bool found = false;
    bool first = true;
    // The first character after "[" or "[!" is taken literally even when it is "]", so "[]a]"
    // lists "]" and "a".
    while (pos < pattern.size() && (first || pattern[pos] != L']')) {
        first = false;
        const wchar_t low = pattern[pos++];
        wchar_t high = low;
        // A "-" makes a range only when a character other than "]" follows it, so in "[a-]" the
        // dash is a listed character.
        if (pos + 1 < pattern.size() && pattern[pos] == L'-' && pattern[pos + 1] != L']') {
            high = pattern[pos + 1];
            pos += 2;
        }
        if (c >= low && c <= high) found = true;
    }
    if (pos >= pattern.size()) return ListResult::Malformed;
    ++pos;
    return found != negate ? ListResult::Match : ListResult::NoMatch;
}

bool MatchesOne(wchar_t c, std::wstring_view pattern, std::size_t& pos, bool& malformed) {
    // Advances pos past the whole element even on a mismatch; the caller passes a copy, so its own
    // index stays put.
    const wchar_t p = pattern[pos++];
    switch (p) {
        case L'?': return true;
        case L'#': return c >= L'0' && c <= L'9';
        case L'[': {
            const ListResult r = MatchList(c, pattern, pos);
            malformed = r == ListResult::Malformed;
            return r == ListResult::Match;
        }
        default: return c == p;
    }
}

}  // namespace

// Greedy matching with one backtrack point for the latest "*": linear in practice and
// never recursive, so long captions cannot exhaust the stack.
bool MatchesPattern(std::wstring_view text, std::wstring_view pattern) {
    std::size_t t = 0, p = 0;
    std::size_t starP = std::wstring_view::npos, starT = 0;
    while (t < text.size()) {
        if (p < pattern.size() && pattern[p] == L'*') {
            starP = ++p;
            starT = t;
            continue;
        }
        std::size_t next = p;
        bool malformed = false;
        if (p < pattern.size() && MatchesOne(text[t], pattern, next, malformed)) {
            p = next;
            ++t;
            continue;
        }
        // A malformed list fails at once, even after a star. Otherwise the latest star takes one
        // more text character: for text "abcd" and pattern "*cd", the walk retries from t = 1,
        // then from t = 2, where "cd" matches.
        if (malformed || starP == std::wstring_view::npos) return false;
        p = starP;
        t = ++starT;
    }
    while (p < pattern.size() && pattern[p] == L'*') ++p;
    return p == pattern.size();
}

}  // namespace kelvane
