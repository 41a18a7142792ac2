/*
 * Works out how much of a file to read, which encoding its bytes are in, and converts between
 * those bytes and the UTF-16 text of the box. DetectEncoding looks for a byte-order mark, then
 * checks the rest with the UTF-8 or UTF-16 checkers below. DecodePiece and EncodeUnicode apply the
 * same sequence and surrogate rules in opposite directions. PieceEnd cuts the bytes only at line
 * ends, so the loader can decode them piece by piece. UsesBareLineFeeds reads the loaded bytes,
 * and WithLineEnds then rewrites the box's paragraph ends to match them on save.
 */
#include "viewer/TextLoad.h"

#include <algorithm>
#include <cstring>

#include "base/TextUtil.h"

namespace zandor {

// Clean Ascii is checked before the limit. With limit 1,000,000, a 5,000,000-byte file is read
// whole when cleanAscii is set; otherwise only 1,000,000 bytes are read, with a warning. A file
// exactly at the limit reaches the last line, so all of it is read but it is still a warning.
TextLoadPlan PlanTextLoad(uint64_t length, uint64_t limit, bool cleanAscii) {
    if (cleanAscii) return {length, true};
    if (length < limit) return {length, false};
    return {limit, true};
}

bool ReplaceZeroBytes(std::string& bytes) {
    bool found = false;
    char* p = bytes.data();
    char* end = p + bytes.size();
    // memchr searches from just past the last replacement, because the body's post-increment moves
    // p on. The loop stops when memchr returns null; for empty bytes the search length is zero.
    while ((p = static_cast<char*>(std::memchr(p, 0, static_cast<size_t>(end - p))))) {
        *p++ = static_cast<char>(250);
        found = true;
    }
    return found;
}

namespace {

// Length of the valid UTF-8 sequence at p (0 when invalid); `cut` when it runs past the end.
size_t Utf8SequenceLength(const unsigned char* p, const unsigned char* end, bool& cut) {
    cut = false;
    const unsigned char b = *p;
    size_t n;
    uint32_t min;
    if (b < 0x80) return 1;
    // Lead bytes 0xC0 and 0xC1 could only start overlong two-byte forms, so they are left out.
    // Continuation bytes 0x80 to 0xBF and leads from 0xF5 up fall through to the invalid case.
    if (b >= 0xC2 && b <= 0xDF) {
        n = 2;
        min = 0x80;
    } else if (b >= 0xE0 && b <= 0xEF) {
        n = 3;
        min = 0x800;
    } else if (b >= 0xF0 && b <= 0xF4) {
        n = 4;
        min = 0x10000;
    } else {
        return 0;
    }
    // 0x7F >> n keeps only the payload bits of the lead byte. For n = 3 the mask is 0x0F, so lead
    // 0xE2 contributes 2.
    uint32_t cp = b & (0x7F >> n);
    for (size_t i = 1; i < n; ++i) {
        // A sequence that starts well but runs past end sets cut instead of failing plainly, so
        // callers can accept a read that the limit truncated.
        if (p + i >= end) {
            cut = true;
            return 0;
        }
        if ((p[i] & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (p[i] & 0x3F);
    }
    // This rejects overlong forms (E0 80 80 gives 0, below min 0x800), values past U+10FFFF (F4 90
    // 80 80 gives 0x110000), and the surrogate range.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return n;
}

void AppendUtf16(std::wstring& out, uint32_t cp) {
    // With a two-byte wchar_t, U+1F600 less 0x10000 is 0xF600, which gives high 0xD83D and low
    // 0xDE00. A four-byte wchar_t takes the code point as one unit.
    if (cp >= 0x10000 && sizeof(wchar_t) == 2) {
        cp -= 0x10000;
        out.push_back(static_cast<wchar_t>(0xD800 + (cp >> 10)));
        out.push_back(static_cast<wchar_t>(0xDC00 + (cp & 0x3FF)));
    } else {
        out.push_back(static_cast<wchar_t>(cp));
    }
}

// Valid UTF-8 without a zero byte; `nonAscii` tells whether it holds anything beyond ASCII.
bool IsUtf8Text(std::string_view bytes, bool truncated, bool& nonAscii) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const unsigned char* end = p + bytes.size();
    nonAscii = false;
    while (p < end) {
        if (*p < 0x80) {
            // A zero byte rules out Unicode text even inside valid UTF-8, so such bytes go the
            // ANSI way, where zeros are replaced.
            if (*p == 0) return false;
            ++p;
            continue;
        }
        bool cut = false;
        const size_t len = Utf8SequenceLength(p, end, cut);
        // A cut sequence can only be the last one, since cut is set only when it reaches end. It
        // is accepted for a truncated read, and nonAscii keeps what the earlier sequences set.
        if (len == 0) return cut && truncated;
        nonAscii = true;
        p += len;
    }
    return true;
}

// A control character of UTF-16 text other than tab, CR and LF.
bool IsControl(unsigned unit) {
    // This covers C0 controls except tab, LF and CR, plus DEL and the C1 range 0x7F to 0x9F.
    return (unit < 0x20 && unit != 9 && unit != 10 && unit != 13) || (unit >= 0x7F && unit < 0xA0);
}

// UTF-16 units (after the mark) that are text: no unpaired surrogate, no control character
// but tab, CR and LF. Cut by the limit, the bytes may end in half a unit or half a pair.
bool IsUtf16Text(std::string_view bytes, bool le, bool truncated) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t units = bytes.size() / 2;
    // An odd byte count passes only when truncated; units rounds down, so the half unit is never
    // read.
    if (bytes.size() % 2 && !truncated) return false;
    auto unit = [&](size_t i) {
        return le ? unsigned(p[2 * i] | (p[2 * i + 1] << 8))
                  : unsigned((p[2 * i] << 8) | p[2 * i + 1]);
    };
    for (size_t i = 0; i < units; ++i) {
        const unsigned u = unit(i);
        if (u >= 0xD800 && u <= 0xDBFF) {
            // A high surrogate in the last whole unit has lost its partner to the cut, which is
            // accepted only for a truncated read.
            if (i + 1 == units) return truncated;
            const unsigned low = unit(++i);
            if (low < 0xDC00 || low > 0xDFFF) return false;
        } else if ((u >= 0xDC00 && u <= 0xDFFF) || IsControl(u)) {
            return false;
        }
    }
    return true;
}

}  // namespace

TextEncoding DetectEncoding(std::string_view bytes, bool truncated) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t n = bytes.size();
    // FF FE marks little-endian and FE FF big-endian.
    if (n >= 2 && ((p[0] == 0xFF && p[1] == 0xFE) || (p[0] == 0xFE && p[1] == 0xFF))) {
        const bool le = p[0] == 0xFF;
        if (IsUtf16Text(bytes.substr(2), le, truncated))
            return le ? TextEncoding::Utf16LE : TextEncoding::Utf16BE;
        // Bytes with a UTF-16 mark that fail the unit check become ANSI; they are not tried as
        // UTF-8.
        return TextEncoding::Ansi;
    }
    const bool mark = n >= 3 && p[0] == 0xEF && p[1] == 0xBB && p[2] == 0xBF;
    bool nonAscii = false;
    if (!IsUtf8Text(bytes.substr(mark ? 3 : 0), truncated, nonAscii)) return TextEncoding::Ansi;
    if (mark) return TextEncoding::Utf8Bom;
    // Pure ASCII without a mark stays Ansi; Utf8 is reported only when some sequence goes beyond
    // ASCII.
    return nonAscii ? TextEncoding::Utf8 : TextEncoding::Ansi;
}

size_t ByteOrderMarkLength(TextEncoding encoding) {
    switch (encoding) {
        case TextEncoding::Utf8Bom: return 3;
        case TextEncoding::Utf16LE:
        case TextEncoding::Utf16BE: return 2;
        default: return 0;
    }
}

std::wstring DecodeUnicode(std::string_view bytes, TextEncoding encoding) {
    // std::min keeps substr in range when the bytes are shorter than the mark. A one-byte UTF-16
    // file yields an empty view instead of substr throwing.
    return DecodePiece(bytes.substr(std::min(ByteOrderMarkLength(encoding), bytes.size())),
                       encoding);
}

std::wstring DecodePiece(std::string_view bytes, TextEncoding encoding) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* end = p + bytes.size();
    std::wstring out;
    if (encoding == TextEncoding::Utf16LE || encoding == TextEncoding::Utf16BE) {
        const bool le = encoding == TextEncoding::Utf16LE;
        out.reserve(static_cast<size_t>(end - p) / 2);
        // Units go out unchanged, so surrogate pairs need no joining and lone surrogates are kept.
        // The p + 1 < end test leaves a single trailing byte for the next line.
        for (; p + 1 < end; p += 2) {
            const unsigned unit = le ? (p[0] | (p[1] << 8)) : ((p[0] << 8) | p[1]);
            out.push_back(static_cast<wchar_t>(unit));
        }
        if (p < end) out.push_back(L'\xFFFD');  // an odd last byte
        return out;
    }
    // Every encoding other than UTF-16 is decoded as UTF-8 here. One unit per byte is enough,
    // because a sequence never yields more units than it has bytes.
    out.reserve(static_cast<size_t>(end - p));
    while (p < end) {
        bool cut = false;
        const size_t len = Utf8SequenceLength(p, end, cut);
        // Each bad byte gives one U+FFFD, and decoding resumes at the very next byte, so C3 28
        // becomes U+FFFD then '('.
        if (len == 0) {
            out.push_back(L'\xFFFD');
            ++p;
            continue;
        }
        // Utf8SequenceLength has already validated the sequence, so the code point is rebuilt with
        // the same masks and no further checks.
        uint32_t cp = len == 1 ? *p : (*p & (0x7F >> len));
        for (size_t i = 1; i < len; ++i) cp = (cp << 6) | (p[i] & 0x3F);
        AppendUtf16(out, cp);
        p += len;
    }
    return out;
}

std::string EncodeUnicode(std::wstring_view text, TextEncoding encoding) {
    std::string out;
    if (encoding == TextEncoding::Utf16LE || encoding == TextEncoding::Utf16BE) {
        const bool le = encoding == TextEncoding::Utf16LE;
        // Each character becomes one 16-bit unit after the mark, with its low byte first for
        // little-endian.
        out = le ? "\xFF\xFE" : "\xFE\xFF";
        for (wchar_t c : text) {
            const auto unit = static_cast<uint16_t>(CodeUnit(c));
            out.push_back(static_cast<char>(le ? unit & 0xFF : unit >> 8));
            out.push_back(static_cast<char>(le ? unit >> 8 : unit & 0xFF));
        }
        return out;
    }
    // Utf8 and Ansi both get UTF-8 without a mark.
    if (encoding == TextEncoding::Utf8Bom) out = "\xEF\xBB\xBF";
    for (size_t i = 0; i < text.size(); ++i) {
        uint32_t cp = CodeUnit(text[i]);
        // The pair D83D DE00 joins as 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, which the last
        // branch writes as F0 9F 98 80.
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() &&
            CodeUnit(text[i + 1]) >= 0xDC00 && CodeUnit(text[i + 1]) <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (CodeUnit(text[++i]) - 0xDC00);
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = 0xFFFD;  // a lone surrogate
        }
        // The code point's size picks 1 to 4 bytes: U+00E9 is below 0x800, so it is written as C3
        // A9.
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

bool UsesBareLineFeeds(std::string_view bytes, TextEncoding encoding) {
    if (encoding != TextEncoding::Utf16LE && encoding != TextEncoding::Utf16BE) {
        // Only the first line feed decides: it is bare when it opens the bytes or follows anything
        // but CR. With no line feed the result is false, so the file is saved with CR LF.
        const size_t lf = bytes.find('\n');
        return lf != std::string_view::npos && (lf == 0 || bytes[lf - 1] != '\r');
    }
    // The units after the mark; the high byte of each is zero for CR and LF.
    const size_t low = encoding == TextEncoding::Utf16LE ? 0 : 1;
    // The scan starts at 2, past the mark. As above, the first LF unit decides, and at < 4 means
    // it is the first unit of the text.
    for (size_t at = 2; at + 1 < bytes.size(); at += 2) {
        if (bytes[at + low] != '\n' || bytes[at + 1 - low] != '\0') continue;
        return at < 4 || bytes[at - 2 + low] != '\r' || bytes[at - 1 - low] != '\0';
    }
    return false;
}

std::wstring WithLineEnds(std::wstring_view text, bool bareLineFeeds) {
    std::wstring out;
    // The extra 1/32 allows for growth when lone CRs or LFs become CR LF.
    out.reserve(text.size() + text.size() / 32);
    for (size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        if (c == L'\r' || c == L'\n') {
            // "\r\n", a lone "\r" (a paragraph end) and a lone "\n" are one line end each.
            if (c == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n') ++i;
            // "a\rb" becomes "a\r\nb" for a CR LF file and "a\nb" for a bare-line-feed one.
            out += bareLineFeeds ? L"\n" : L"\r\n";
        } else {
            out.push_back(c);
        }
    }
    return out;
}

size_t PieceEnd(std::string_view bytes, TextEncoding encoding, size_t from, size_t lines,
                size_t chars) {
    const bool utf16 = encoding == TextEncoding::Utf16LE || encoding == TextEncoding::Utf16BE;
    const bool le = encoding == TextEncoding::Utf16LE;
    const size_t width = utf16 ? 2 : 1;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    // end covers whole units from from onward, so a trailing odd UTF-16 byte is left out. When
    // from is past the size, end equals from and the loop does not run.
    const size_t end = from + (bytes.size() - std::min(from, bytes.size())) / width * width;
    auto unit = [&](size_t at) -> unsigned {
        if (!utf16) return p[at];
        return le ? unsigned(p[at] | (p[at + 1] << 8)) : unsigned((p[at] << 8) | p[at + 1]);
    };
    size_t ends = 0;
    for (size_t at = from; at < end; at += width) {
        const unsigned c = unit(at);
        // last keeps the look-ahead at at + width inside the bytes.
        const bool last = at + width >= end;
        // A CR followed by LF or CR is not an end of its own, so CR LF and CR CR LF end at their
        // LF. A CR at the end of the bytes counts.
        const bool lineEnd =
            c == '\n' ||
            (c == '\r' && (last || (unit(at + width) != '\n' && unit(at + width) != '\r')));
        if (lineEnd && (++ends >= lines || (at + width - from) / width >= chars)) return at + width;
    }
    // When no line end meets either limit, the piece takes the rest, a trailing odd byte included.
    return bytes.size();
}

}  // namespace zandor
