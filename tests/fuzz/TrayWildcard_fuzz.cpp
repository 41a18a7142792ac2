// libFuzzer target: the companion's case-sensitive caption patterns against a plain statement
// of them (a table over pattern and text positions); a pattern with an unclosed "[" matches
// nothing.
// fuzz-sources: src/tray/Wildcard.cpp
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "FuzzText.h"
#include "tray/Wildcard.h"

using fuzz::Check;

namespace {

// One pattern element: a Set keeps inclusive (lo, hi) pairs in ranges, and a Literal keeps its
// character in c.
struct Token {
    enum Kind { Star, Any, Digit, Set, Literal } kind;
    std::vector<std::pair<wchar_t, wchar_t>> ranges;
    bool negate = false;
    wchar_t c = 0;
};

// Nothing when a list is not closed.
std::optional<std::vector<Token>> Tokens(const std::wstring& p) {
    std::vector<Token> out;
    for (size_t i = 0; i < p.size(); ++i) {
        const wchar_t c = p[i];
        if (c == L'*')
            out.push_back({Token::Star});
        else if (c == L'?')
            out.push_back({Token::Any});
        else if (c == L'#')
            out.push_back({Token::Digit});
        else if (c != L'[') {
            Token t{Token::Literal};
            t.c = c;
            out.push_back(t);
        } else {
            Token t{Token::Set};
            size_t j = i + 1;
            // A "!" straight after "[" negates the list, so "[!a]" matches any character but "a".
            if (j < p.size() && p[j] == L'!') t.negate = true, ++j;
            // The first member may be "]"; after it, "]" ends the list.
            bool first = true;
            while (j < p.size() && (first || p[j] != L']')) {
                first = false;
                // A "-" followed by "]" is a plain member: "[a-]" yields (a,a) and (-,-), while
                // "[a-z]" yields one pair (a,z).
                wchar_t lo = p[j++], hi = lo;
                if (j + 1 < p.size() && p[j] == L'-' && p[j + 1] != L']') hi = p[j + 1], j += 2;
                t.ranges.push_back({lo, hi});
            }
            // Running off the end means no closing "]" was found; "[]" lands here because its "]"
            // is taken as the first member.
            if (j >= p.size()) return std::nullopt;
            out.push_back(t);
            // i now sits on the closing "]", so the loop's ++i resumes just after the list.
            i = j;
        }
    }
    return out;
}

bool OneMatches(const Token& t, wchar_t c) {
    switch (t.kind) {
        case Token::Any: return true;
        case Token::Digit: return c >= L'0' && c <= L'9';
        case Token::Literal: return c == t.c;
        case Token::Set: {
            bool found = false;
            for (auto [lo, hi] : t.ranges) found = found || (c >= lo && c <= hi);
            // Comparing with negate inverts the membership test for a "[!...]" list.
            return found != t.negate;
        }
        default: return false;
    }
}

bool Reference(const std::wstring& text, const std::wstring& pattern) {
    const auto tokens = Tokens(pattern);
    if (!tokens) return false;
    const size_t n = tokens->size();
    // can[j] is set when the text read so far is matched by the first j tokens.
    std::vector<char> can(n + 1, 0), next(n + 1, 0);
    // A star may take nothing, so the state before it also holds after it; the left-to-right scan
    // carries this through runs of stars in one pass.
    auto close = [&](std::vector<char>& s) {
        for (size_t j = 0; j < n; ++j)
            if ((*tokens)[j].kind == Token::Star && s[j]) s[j + 1] = 1;
    };
    can[0] = 1;
    close(can);
    for (wchar_t c : text) {
        std::fill(next.begin(), next.end(), 0);
        for (size_t j = 0; j < n; ++j) {
            // The star also takes this character, so a state after the star stays set.
            if ((*tokens)[j].kind == Token::Star)
                next[j + 1] = can[j + 1];
            else if (can[j] && OneMatches((*tokens)[j], c))
                next[j + 1] = 1;
        }
        close(next);
        can.swap(next);
    }
    return can[n];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    const std::wstring pattern = fuzz::TakeWide(in, 64);
    const std::wstring text = fuzz::Wide(in.ConsumeRemainingBytesAsString());
    Check(kelvane::MatchesPattern(text, pattern) == Reference(text, pattern));
    // Without pattern characters every token is a Literal, so the text must match itself.
    if (text.find_first_of(L"*?#[") == std::wstring::npos)
        Check(kelvane::MatchesPattern(text, text));
    Check(kelvane::MatchesPattern(text, L"*"));
    return 0;
}
