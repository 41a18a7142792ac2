/*
 * Implements the shared text helpers: searching, splitting, case changes, trimming, strict number
 * parsing, digit grouping and UTF-8 conversion. Each function stands alone and returns a new
 * string or an optional, leaving its input as it was. Case and blank tests use the C library's
 * wide-character functions, so they follow its current locale. The UTF-8 converters work by hand
 * on code points, forming surrogate pairs where wchar_t is 16 bits.
 */
#include "base/TextUtil.h"

#include <cmath>
#include <cwctype>

namespace zandor {

size_t LastInStr(std::wstring_view text, std::wstring_view what) {
    // An empty or longer `what` has no position. The 1-based result keeps 0 free for "none":
    // "a\b\c" searched for "\" gives 4.
    if (what.empty() || what.size() > text.size()) return 0;
    size_t pos = text.rfind(what);
    return pos == std::wstring_view::npos ? 0 : pos + 1;
}

std::wstring StripNull(std::wstring_view text) {
    size_t nul = text.find(L'\0');
    return std::wstring(nul == std::wstring_view::npos ? text : text.substr(0, nul));
}

std::vector<std::wstring> SplitText(std::wstring_view text, wchar_t separator) {
    std::vector<std::wstring> pieces;
    size_t start = 0;
    for (;;) {
        // Empty text gives one empty piece, and adjacent separators give empty pieces: "a;;b"
        // splits into "a", "", "b".
        size_t next = text.find(separator, start);
        if (next == std::wstring_view::npos) {
            pieces.emplace_back(text.substr(start));
            return pieces;
        }
        pieces.emplace_back(text.substr(start, next - start));
        start = next + 1;
    }
}

std::wstring ToLower(std::wstring_view text) {
    std::wstring out(text);
    for (auto& c : out) c = static_cast<wchar_t>(std::towlower(c));
    return out;
}

std::wstring ToUpper(std::wstring_view text) {
    std::wstring out(text);
    for (auto& c : out) c = static_cast<wchar_t>(std::towupper(c));
    return out;
}

// Lengths must match first; letters are then compared one code unit at a time through towlower.
bool EqualsNoCase(std::wstring_view a, std::wstring_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::towlower(a[i]) != std::towlower(b[i])) return false;
    return true;
}

std::wstring Trim(std::wstring_view text) {
    size_t b = 0, e = text.size();
    while (b < e && std::iswspace(text[b])) ++b;
    while (e > b && std::iswspace(text[e - 1])) --e;
    return std::wstring(text.substr(b, e - b));
}

std::optional<long long> ParseInteger(std::wstring_view text) {
    // Blanks are trimmed before the sign is checked, so " -42 " parses as -42 while "- 42" fails.
    std::wstring t = Trim(text);
    if (t.empty()) return std::nullopt;
    size_t i = 0;
    bool negative = false;
    if (t[0] == L'-' || t[0] == L'+') {
        negative = t[0] == L'-';
        i = 1;
    }
    // A lone sign has no digits, so it fails.
    if (i == t.size()) return std::nullopt;
    long long value = 0;
    for (; i < t.size(); ++i) {
        if (t[i] < L'0' || t[i] > L'9') return std::nullopt;
        // Refuses another digit once the value is above 2^53, which keeps value * 10 + 9 far
        // inside long long; longer digit runs fail instead of wrapping.
        if (value > (1LL << 53)) return std::nullopt;
        value = value * 10 + (t[i] - L'0');
    }
    return negative ? -value : value;
}

std::optional<double> ParseNumber(std::wstring_view text) {
    std::wstring t = Trim(text);
    if (t.empty()) return std::nullopt;
    // Only digits, signs, points and exponent letters pass, which keeps out text stod would
    // accept, such as "inf", "nan" and hex forms.
    for (wchar_t c : t)
        if (!(std::iswdigit(c) || c == L'.' || c == L'-' || c == L'+' || c == L'e' || c == L'E'))
            return std::nullopt;
    std::string narrow(t.begin(), t.end());
    size_t used = 0;
    double value = 0;
    try {
        // stod throws on text with no leading number and on out-of-range values; both become
        // nullopt.
        value = std::stod(narrow, &used);
    } catch (...) {
        return std::nullopt;
    }
    // used must cover the whole text, so "1-2", where stod stops at "-", fails.
    if (used != narrow.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::wstring GroupDigits(unsigned long long value, std::wstring_view separator) {
    std::wstring digits = std::to_wstring(value);
    std::wstring out;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A separator goes before digit i when the digits from i to the end number a multiple of
        // three: 1234567 with "," gives "1,234,567".
        if (i != 0 && (digits.size() - i) % 3 == 0) out += separator;
        out += digits[i];
    }
    return out;
}

std::wstring FromUtf8(std::string_view text) {
    std::wstring out;
    for (size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        // Starts as U+FFFD: a byte that is not a valid lead, or a lead whose sequence runs past
        // the end, yields it and consumes one byte.
        unsigned cp = 0xFFFD;
        size_t len = 1;
        // Lead bytes 110xxxxx, 1110xxxx and 11110xxx start sequences of 2, 3 and 4 bytes; the
        // bounds tests keep every continuation byte inside the text.
        if (c < 0x80)
            cp = c;
        else if ((c >> 5) == 6 && i + 1 < text.size())
            cp = ((c & 0x1F) << 6) | (text[i + 1] & 0x3F), len = 2;
        else if ((c >> 4) == 14 && i + 2 < text.size())
            cp = ((c & 0x0F) << 12) | ((text[i + 1] & 0x3F) << 6) | (text[i + 2] & 0x3F), len = 3;
        else if ((c >> 3) == 30 && i + 3 < text.size())
            cp = ((c & 0x07) << 18) | ((text[i + 1] & 0x3F) << 12) | ((text[i + 2] & 0x3F) << 6) |
                 (text[i + 3] & 0x3F),
            len = 4;
        i += len;
        // On 16-bit wchar_t, a code point above the Basic Multilingual Plane is split into a
        // surrogate pair: U+1F600 becomes D83D DE00.
        if (cp >= 0x10000 && sizeof(wchar_t) == 2) {
            cp -= 0x10000;
            out += static_cast<wchar_t>(0xD800 + (cp >> 10));
            out += static_cast<wchar_t>(0xDC00 + (cp & 0x3FF));
        } else {
            out += static_cast<wchar_t>(cp);
        }
    }
    return out;
}

std::string ToUtf8(std::wstring_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        unsigned cp = CodeUnit(text[i]);
        // A high surrogate takes the next unit as its low half to rebuild the code point; on
        // 32-bit wchar_t each unit is already a whole code point.
        if (sizeof(wchar_t) == 2 && cp >= 0xD800 && cp < 0xDC00 && i + 1 < text.size()) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (CodeUnit(text[++i]) - 0xDC00);
        }
        // Each code point takes one to four bytes depending on its range: U+00E9 becomes C3 A9.
        if (cp < 0x80)
            out += static_cast<char>(cp);
        else if (cp < 0x800)
            out += static_cast<char>(0xC0 | (cp >> 6)),
                out += static_cast<char>(0x80 | (cp & 0x3F));
        else if (cp < 0x10000)
            out += static_cast<char>(0xE0 | (cp >> 12)),
                out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F)),
                out += static_cast<char>(0x80 | (cp & 0x3F));
        else
            out += static_cast<char>(0xF0 | (cp >> 18)),
                out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F)),
                out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F)),
                out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

}  // namespace zandor
