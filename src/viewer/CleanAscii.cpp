#include "viewer/CleanAscii.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <new>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zandor {

namespace {

enum ByteClass : unsigned char { kOther, kPrintable, kLineFeed, kReturn, kZero };

constexpr std::array<unsigned char, 256> MakeClasses() {
    std::array<unsigned char, 256> c{};
    for (int b = 32; b <= 126; ++b) c[b] = kPrintable;
    c[10] = kLineFeed;
    c[13] = kReturn;
    c[0] = kZero;
    return c;
}

constexpr std::array<unsigned char, 256> kClasses = MakeClasses();

// The classes of 64 bytes as bit masks, bit i for byte i.
struct Masks {
    uint64_t output, zero, cr, lf, other;
};

#if defined(__SSE2__)
inline uint64_t Bits(__m128i v) { return static_cast<uint16_t>(_mm_movemask_epi8(v)); }

Masks Classify(const unsigned char* p) {
    Masks m{};
    const __m128i bias = _mm_set1_epi8(static_cast<char>(0x80));
    const __m128i low = _mm_set1_epi8(static_cast<char>((32 ^ 0x80) - 1));
    const __m128i high = _mm_set1_epi8(static_cast<char>((126 ^ 0x80) + 1));
    for (int k = 0; k < 4; ++k) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k));
        const __m128i s = _mm_xor_si128(v, bias);
        const __m128i printable = _mm_and_si128(_mm_cmpgt_epi8(s, low), _mm_cmplt_epi8(s, high));
        const __m128i lf = _mm_cmpeq_epi8(v, _mm_set1_epi8(10));
        m.output |= Bits(_mm_or_si128(printable, lf)) << (16 * k);
        m.lf |= Bits(lf) << (16 * k);
        m.cr |= Bits(_mm_cmpeq_epi8(v, _mm_set1_epi8(13))) << (16 * k);
        m.zero |= Bits(_mm_cmpeq_epi8(v, _mm_setzero_si128())) << (16 * k);
    }
    m.other = ~(m.output | m.cr | m.zero);
    return m;
}
#else
Masks Classify(const unsigned char* p) {
    Masks m{};
    for (int i = 0; i < 64; ++i) {
        const uint64_t bit = 1ull << i;
        switch (kClasses[p[i]]) {
            case kPrintable: m.output |= bit; break;
            case kLineFeed:
                m.output |= bit;
                m.lf |= bit;
                break;
            case kReturn: m.cr |= bit; break;
            case kZero: m.zero |= bit; break;
            default: m.other |= bit; break;
        }
    }
    return m;
}
#endif

// Bit 7 of each byte of the four at `p` that is a line feed (bit 31 for the last).
inline uint32_t LineFeedBytes(const char* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    v ^= 0x0A0A0A0Au;
    return ~(((v & 0x7F7F7F7Fu) + 0x7F7F7F7Fu) | v | 0x7F7F7F7Fu);
}

// The output bytes of [from, to) of a block whose span holds zeros: UTF-16 text (a printable
// byte, then a zero) goes sixteen input bytes at a time, anything else byte by byte.
size_t CopyWithZeros(const Masks& m, const unsigned char* block, int from, int to, char* o,
                     size_t w) {
    for (int j = from; j < to;) {
        const int n = std::min(16, to - j);
#if defined(__SSE2__)
        if (n == 16) {
            const uint64_t zeros = m.zero >> j & 0xFFFF, outputs = m.output >> j & 0xFFFF;
            if (zeros == 0xAAAA && outputs == 0x5555) {
                const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + j));
                _mm_storel_epi64(reinterpret_cast<__m128i*>(o + w),
                                 _mm_packus_epi16(units, _mm_setzero_si128()));
                w += 8;
                j += 16;
                continue;
            }
            if (zeros == 0x5555 && outputs == 0xAAAA) {
                ++j;  // text from the next byte on
                continue;
            }
        }
#endif
        for (const int stop = j + n; j < stop; ++j) {
            o[w] = static_cast<char>(block[j]);
            w += m.output >> j & 1;
        }
    }
    return w;
}

inline int LowestBit(uint64_t v) { return __builtin_ctzll(v); }
inline int HighestBit(uint64_t v) { return 63 - __builtin_clzll(v); }

// The countdown start after the last line break among `breaks`, or `current` without one;
// without a branch, as line breaks in binary data come at random.
inline uint64_t CountdownAfter(const Masks& m, uint64_t breaks, uint64_t pos, uint64_t current) {
    const int j = HighestBit(breaks | 1);
    const uint64_t after = pos + static_cast<uint64_t>(j) + 4 - (m.cr >> j & 1);
    const uint64_t keep = uint64_t{0} - static_cast<uint64_t>(breaks == 0);
    return (current & keep) | (after & ~keep);
}

}  // namespace

char* CleanAsciiCleaner::Reserve(size_t used, size_t bytes) {
    if (capacity_ - used < bytes) {
        const size_t want = std::max(used + bytes, capacity_ + capacity_ / 2 + (1 << 16));
        char* grown = static_cast<char*>(std::realloc(buffer_, want));
        if (!grown) throw std::bad_alloc();
        // The cut test of a short output looks at the first bytes before they are written.
        if (!buffer_) std::memset(grown, 0, 8);
        buffer_ = grown;
        capacity_ = want;
    }
    return buffer_;
}

bool CleanAsciiCleaner::Feed(std::string_view bytes) {
    if (stopped_) return false;
    // Branch-free per byte: binary input makes every class test unpredictable. Each step writes
    // four bytes past the output's end speculatively and advances by what it really wrote.
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* end = p + bytes.size();
    size_t w = size_;
    uint32_t run = run_ ? 1 : 0, held = held_ >= 0 ? 1 : 0;
    uint32_t heldByte = held_ >= 0 ? static_cast<uint32_t>(held_) : 0;
    uint64_t pos = position_, negativeFrom = negativeFrom_;
    bool over = false;
    // Whole blocks of 64 bytes go by their class masks, one step per change of state rather
    // than per byte, while the output is far enough from the limit that no step can pass it.
    constexpr size_t kBlock = 64, kRoom = 2 * kBlock + 32;
    unsigned char local[kBlock + 16] = {};
    // True while a new run can cut nothing: the last four output bytes hold no line feed (or
    // there are four or fewer) and nothing was written since that was seen.
    bool settled = false;
    while (static_cast<size_t>(end - p) >= kBlock && limit_ - w >= kRoom) {
        char* o = Reserve(w, kRoom);
        const Masks m = Classify(p);
        std::memcpy(local, p, kBlock);
        int i = 0;
        while (i < 64) {
            uint64_t from = ~0ull << i;
            if (!run && settled) {
                // With no cut possible, a printable byte alone between other bytes only
                // replaces the held byte: skip to the first zero, or printable byte that another
                // text byte follows.
                const uint64_t alone = m.output & (m.other >> 1) & from;
                const uint64_t next = (m.zero | (m.output & ~(m.other >> 1))) & from;
                const uint64_t skipped = next ? alone & ((1ull << LowestBit(next)) - 1) : alone;
                // Without a branch: whether a lone byte comes is a coin toss in binary data.
                const uint32_t keep = 0u - static_cast<uint32_t>(skipped == 0);
                heldByte = (heldByte & keep) | (p[HighestBit(skipped | 1)] & ~keep);
                held |= ~keep & 1;
                if (!next) break;
                i = LowestBit(next);
                from = ~0ull << i;
            }
            if (!run) {
                const uint64_t events = (m.output | m.zero) & from;
                if (!events) break;
                const int k = LowestBit(events);
                run = 1;
                i = k + 1;
                if (m.zero >> k & 1) continue;
                // A new run: the countdown from the last line break at or before this byte.
                const uint64_t breaks = (m.cr | m.lf) & (k == 63 ? ~0ull : (2ull << k) - 1);
                if (breaks && !settled) {
                    const int j = HighestBit(breaks);
                    negativeFrom = pos + static_cast<uint64_t>(j) + ((m.cr >> j & 1) ? 3 : 4);
                }
                if (w <= 4) {
                    settled = true;
                } else if (pos + static_cast<uint64_t>(k) >= negativeFrom) {
                    // The line feed nearest the end among the last four output bytes.
                    if (const uint32_t lf = LineFeedBytes(o + w - 4)) {
                        w -= 5 - static_cast<size_t>(HighestBit(lf) / 8);
                        w -= w > 0 && o[w - 1] == '\r';
                        settled = w <= 4 || LineFeedBytes(o + w - 4) == 0;
                    } else {
                        settled = true;
                    }
                }
                held = 1;
                heldByte = p[k];
                continue;
            }
            const uint64_t others = m.other & from;
            const int spanEnd = others ? LowestBit(others) : 64;
            uint64_t span = (spanEnd == 64 ? ~0ull : (1ull << spanEnd) - 1) & (~0ull << i);
            if (held) {
                const uint64_t outputs = m.output & span;
                if (outputs) {
                    const int k = LowestBit(outputs);
                    if (w >= 4) {
                        o[w++] = '\r';
                        o[w++] = '\n';
                    }
                    o[w++] = static_cast<char>(heldByte);
                    held = 0;
                    settled = false;
                    i = k;
                    span &= ~0ull << k;
                }
            }
            if (!held) {
                if (m.output & span) settled = false;
                if (!((m.zero | m.cr) & span)) {
                    // Sixteen bytes at a time from the padded copy: the room covers the excess.
                    for (int j = i; j < spanEnd; j += 16)
                        std::memcpy(o + w + (j - i), local + j, 16);
                    w += static_cast<size_t>(spanEnd - i);
                } else {
                    w = CopyWithZeros(m, local, i, spanEnd, o, w);
                }
            }
            if (spanEnd == 64) break;
            // The run ends: a line too long to be cut lets the next runs skip the test.
            if (!settled) settled = w <= 4 || LineFeedBytes(o + w - 4) == 0;
            run = 0;
            i = spanEnd + 1;
        }
        negativeFrom = CountdownAfter(m, m.cr | m.lf, pos, negativeFrom);
        p += kBlock;
        pos += kBlock;
    }
    while (p < end && !over) {
        const size_t block = std::min<size_t>(static_cast<size_t>(end - p), 1 << 16);
        // At most four output bytes per two input bytes, and four of slack.
        char* o = Reserve(w, 2 * block + 8);
        const unsigned char* stop = p + block;
        for (; p < stop; ++p) {
            const uint32_t b = *p;
            const uint32_t c = kClasses[b];
            const uint32_t isLineFeed = c == kLineFeed;
            const uint32_t isOutput = (c == kPrintable) | isLineFeed;
            negativeFrom = c == kReturn ? pos + 3 : negativeFrom;
            negativeFrom = isLineFeed ? pos + 4 : negativeFrom;
            const uint32_t runNow = (run | (c == kZero)) & (c != kOther);
            const uint32_t write = isOutput & runNow;
            const uint32_t start = isOutput & (runNow ^ 1);

            // Written: this byte alone, or [CR LF] held byte, this byte.
            const uint32_t lineBreak = w >= 4 ? 2 : 0;
            const uint32_t withHeld =
                (0x0A0Du | (heldByte << 16) | (b << 24)) >> (8 * (2 - lineBreak));
            const uint32_t word = held ? withHeld : b;
            o[w] = static_cast<char>(word);
            o[w + 1] = static_cast<char>(word >> 8);
            o[w + 2] = static_cast<char>(word >> 16);
            o[w + 3] = static_cast<char>(word >> 24);
            w += write ? (held ? lineBreak + 2 : 1) : 0;

            // A new run cuts a run line of fewer than four characters: back to before the last
            // line feed within the last four output bytes.
            const size_t at = w > 4 ? w : 5;
            size_t cutTo = w;
            if (o[at - 4] == '\n') cutTo = at - 5;
            if (o[at - 3] == '\n') cutTo = at - 4;
            if (o[at - 2] == '\n') cutTo = at - 3;
            if (o[at - 1] == '\n') cutTo = at - 2;
            w = (start && w > 4 && pos >= negativeFrom) ? cutTo : w;
            // A cut that took a line feed of a line break leaves no carriage return behind: it
            // would join the runs around it on one line. (The output never ends in one else.)
            w -= w > 0 && o[w - 1] == '\r';

            heldByte = start ? b : heldByte;
            held = write ? 0 : (start ? 1 : held);
            run = runNow | isOutput;
            ++pos;
            if (w > limit_) {
                over = true;
                ++p;
                break;
            }
        }
    }
    size_ = w;
    run_ = run != 0;
    held_ = held ? static_cast<int>(heldByte) : -1;
    position_ = pos;
    negativeFrom_ = negativeFrom;
    stopped_ = over;
    return !over;
}

std::string CleanAscii(std::string_view bytes, size_t limit, bool* limitReached) {
    CleanAsciiCleaner cleaner(limit);
    cleaner.Feed(bytes);
    if (limitReached) *limitReached = cleaner.LimitReached();
    return cleaner.TakeOutput();
}

}  // namespace zandor
