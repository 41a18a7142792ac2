/*
 * Matches names against wildcard patterns, optionally ignoring case, and tests names against
 * ";"-separated pattern lists. WildcardMatch walks the pattern and the name together. MatchOne
 * handles every token except a star, using BracketLength to find a set's extent and InBracket to
 * test membership. SameLetter compares through FoldCase when case is ignored. PatternList splits
 * and trims its list once at construction, then tries each pattern in turn.
 */
#include "base/Wildcard.h"

#include <cwctype>

#include "base/TextUtil.h"

namespace zandor {

// Folds fixed code-point ranges before falling back to towlower. ASCII, Latin-1 capitals (skipping
// 0xD7, which has no lower case), Greek capitals (skipping the unassigned 0x3A2) and Cyrillic
// capitals each add 0x20; Cyrillic 0x400 to 0x40F add 0x50.
wchar_t FoldCase(wchar_t c) {
    if (c < 0x80) return (c >= L'A' && c <= L'Z') ? static_cast<wchar_t>(c + 32) : c;
    if ((c >= 0xC0 && c <= 0xDE && c != 0xD7) || (c >= 0x391 && c <= 0x3AB && c != 0x3A2) ||
        (c >= 0x410 && c <= 0x42F))
        return static_cast<wchar_t>(c + 0x20);
    if (c >= 0x400 && c <= 0x40F) return static_cast<wchar_t>(c + 0x50);
    // Example: U+0100, even, gives U+0101; in a shifted run, odd U+0139 gives U+013A. A lower-case
    // letter comes back unchanged, and the excluded points have no even/odd partner.
    if (c >= 0x100 && c <= 0x17F && c != 0x130 && c != 0x131 && c != 0x138 && c != 0x149) {
        // Latin Extended-A pairs upper and lower case as even/odd, shifted by one in two runs.
        const bool oddUpper = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        const bool upper = oddUpper ? (c % 2 == 1) : (c % 2 == 0);
        return upper ? static_cast<wchar_t>(c + 1) : c;
    }
    return static_cast<wchar_t>(std::towlower(c));
}

namespace {

bool SameLetter(wchar_t a, wchar_t b, LetterCase letters) {
    return a == b || (letters == LetterCase::Ignore && FoldCase(a) == FoldCase(b));
}

// Length of the bracket expression starting at pattern[pos] ("[" ... "]"), 0 when unclosed.
size_t BracketLength(std::wstring_view pattern, size_t pos) {
    size_t i = pos + 1;
    if (i < pattern.size() && pattern[i] == L'!') ++i;
    if (i < pattern.size() && pattern[i] == L']') ++i;  // a leading "]" is a member
    while (i < pattern.size() && pattern[i] != L']') ++i;
    // The span runs from "[" through "]": "[a-c]" gives 5. A "]" right after "[" or "[!" is a
    // member, so "[]]" gives 3.
    return i < pattern.size() ? i - pos + 1 : 0;
}

bool InBracket(std::wstring_view body, wchar_t c, LetterCase letters) {
    bool negate = !body.empty() && body[0] == L'!';
    if (negate) body.remove_prefix(1);
    bool found = false;
    for (size_t i = 0; i < body.size() && !found; ++i) {
        // A "-" between two members makes a range. A "-" that comes first or last is an ordinary
        // member, so "[a-]" matches "a" or "-".
        if (i + 2 < body.size() && body[i + 1] == L'-') {
            wchar_t lo = body[i], hi = body[i + 2];
            // When case is ignored, the folded character is also tried against the folded ends, so
            // "[a-z]" takes "Q".
            found = (c >= lo && c <= hi) ||
                    (letters == LetterCase::Ignore &&
                     ((FoldCase(c) >= FoldCase(lo) && FoldCase(c) <= FoldCase(hi))));
            i += 2;
        } else {
            found = SameLetter(body[i], c, letters);
        }
    }
    // Negation flips the result only after the whole set has been searched.
    return found != negate;
}

// Matches one non-star token at pattern[p] against c; `advance` is the token's length.
bool MatchOne(std::wstring_view pattern, size_t p, wchar_t c, LetterCase letters, size_t& advance) {
    advance = 1;
    switch (pattern[p]) {
        case L'?': return true;
        // Only ASCII digits match.
        case L'#': return c >= L'0' && c <= L'9';
        case L'[':
            if (size_t len = BracketLength(pattern, p)) {
                advance = len;
                return InBracket(pattern.substr(p + 1, len - 2), c, letters);
            }
            return c == L'[';
        default: return SameLetter(pattern[p], c, letters);
    }
}

}  // namespace

// Greedy with one backtrack point: every token but "*" takes exactly one character, so going
// back to the last star is enough.
bool WildcardMatch(std::wstring_view pattern, std::wstring_view name, LetterCase letters) {
    // Trace "a*c" on "abbc": "a" matches, and the star sets starP to 2 and starN to 1. "c" fails
    // on each "b", so the star grows by one each time. Then "c" meets "c", and pattern and name
    // end together.
    size_t p = 0, n = 0;
    // starP is the pattern position just after the last star, npos until one is seen; starN is
    // where that star's swallowed run ends in the name.
    size_t starP = std::wstring_view::npos, starN = 0;
    while (n < name.size()) {
        size_t advance = 0;
        if (p < pattern.size() && pattern[p] == L'*') {
            starP = ++p;
            starN = n;
        } else if (p < pattern.size() && MatchOne(pattern, p, name[n], letters, advance)) {
            p += advance;
            ++n;
        } else if (starP != std::wstring_view::npos) {
            p = starP;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == L'*') ++p;
    return p == pattern.size();
}

// Pieces are trimmed and blank ones dropped, so " *.txt ; ;*.log" keeps two patterns.
PatternList::PatternList(std::wstring_view list, LetterCase letters) : letters_(letters) {
    for (auto& piece : SplitText(list, L';')) {
        std::wstring pattern = Trim(piece);
        if (!pattern.empty()) patterns_.push_back(std::move(pattern));
    }
}

bool PatternList::Matches(std::wstring_view name) const {
    if (patterns_.empty()) return true;
    for (const auto& pattern : patterns_)
        if (WildcardMatch(pattern, name, letters_)) return true;
    return false;
}

}  // namespace zandor
