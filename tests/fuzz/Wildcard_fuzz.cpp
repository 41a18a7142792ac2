// libFuzzer target: the file-name wildcard matcher against a plain statement of the patterns
// (a table over pattern and name positions), with and without letter case, and the ";" lists.
// fuzz-sources: src/base/Wildcard.cpp src/base/TextUtil.cpp
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzText.h"
#include "base/Wildcard.h"

using namespace zandor;
using fuzz::Check;

namespace {

struct Token {
    enum Kind { Star, Any, Digit, Set, Literal } kind;
    std::wstring body;  // the set's members, "!" first for a negated set
    wchar_t c = 0;
};

std::vector<Token> Tokens(const std::wstring& p) {
    std::vector<Token> out;
    for (size_t i = 0; i < p.size(); ++i) {
        if (p[i] == L'*')
            out.push_back({Token::Star, L"", 0});
        else if (p[i] == L'?')
            out.push_back({Token::Any, L"", 0});
        else if (p[i] == L'#')
            out.push_back({Token::Digit, L"", 0});
        else if (p[i] == L'[') {
            size_t j = i + 1;
            if (j < p.size() && p[j] == L'!') ++j;
            if (j < p.size() && p[j] == L']') ++j;
            const size_t close = p.find(L']', j);
            if (close == std::wstring::npos) {
                out.push_back({Token::Literal, L"", L'['});
            } else {
                out.push_back({Token::Set, p.substr(i + 1, close - i - 1), 0});
                i = close;
            }
        } else {
            out.push_back({Token::Literal, L"", p[i]});
        }
    }
    return out;
}

bool Same(wchar_t a, wchar_t b, LetterCase lc) {
    return a == b || (lc == LetterCase::Ignore && FoldCase(a) == FoldCase(b));
}

bool InSet(std::wstring body, wchar_t c, LetterCase lc) {
    const bool negate = !body.empty() && body[0] == L'!';
    if (negate) body.erase(0, 1);
    bool found = false;
    for (size_t i = 0; i < body.size(); ++i) {
        if (i + 2 < body.size() && body[i + 1] == L'-') {
            const wchar_t lo = body[i], hi = body[i + 2];
            if ((c >= lo && c <= hi) || (lc == LetterCase::Ignore && FoldCase(c) >= FoldCase(lo) &&
                                         FoldCase(c) <= FoldCase(hi)))
                found = true;
            i += 2;
        } else if (Same(body[i], c, lc)) {
            found = true;
        }
    }
    return found != negate;
}

bool OneMatches(const Token& t, wchar_t c, LetterCase lc) {
    switch (t.kind) {
        case Token::Any: return true;
        case Token::Digit: return c >= L'0' && c <= L'9';
        case Token::Set: return InSet(t.body, c, lc);
        case Token::Literal: return Same(t.c, c, lc);
        default: return false;
    }
}

bool Reference(const std::wstring& pattern, const std::wstring& name, LetterCase lc) {
    const auto tokens = Tokens(pattern);
    // can[j]: the name so far is matched by the first j tokens. A star may take nothing, so a
    // state before a star is also the state after it.
    std::vector<char> can(tokens.size() + 1, 0), next(tokens.size() + 1, 0);
    auto close = [&](std::vector<char>& s) {
        for (size_t j = 0; j < tokens.size(); ++j)
            if (tokens[j].kind == Token::Star && s[j]) s[j + 1] = 1;
    };
    can[0] = 1;
    close(can);
    for (wchar_t c : name) {
        std::fill(next.begin(), next.end(), 0);
        for (size_t j = 0; j < tokens.size(); ++j) {
            if (tokens[j].kind == Token::Star)
                next[j + 1] = can[j + 1];  // the star takes this character too
            else if (can[j] && OneMatches(tokens[j], c, lc))
                next[j + 1] = 1;
        }
        close(next);
        can.swap(next);
    }
    return can[tokens.size()];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    const std::wstring pattern = fuzz::TakeWide(in, 64);
    const std::wstring name = fuzz::TakeWide(in, 128);
    for (LetterCase lc : {LetterCase::Ignore, LetterCase::Match}) {
        const bool got = WildcardMatch(pattern, name, lc);
        Check(got == Reference(pattern, name, lc));
        // A name matches itself as a pattern when it holds no pattern characters.
        if (name.find_first_of(L"*?#[") == std::wstring::npos) Check(WildcardMatch(name, name, lc));
        // Case ignored matches at least what case kept matches, unless a negated list is
        // narrowed by the folding ("[!t]" refuses "T" once case is ignored).
        if (lc == LetterCase::Match && got && pattern.find(L"[!") == std::wstring::npos)
            Check(WildcardMatch(pattern, name, LetterCase::Ignore));
    }
    Check(WildcardMatch(L"*", name));
    // A list matches when one of its non-blank pieces does; a list of blanks matches all.
    const std::wstring list = pattern + L";" + name;
    const PatternList patterns(list);
    bool any = patterns.Patterns().empty();
    for (const auto& p : patterns.Patterns()) {
        Check(!p.empty() && p.find(L';') == std::wstring::npos);
        any = any || WildcardMatch(p, name);
    }
    Check(patterns.Matches(name) == any);
    return 0;
}
