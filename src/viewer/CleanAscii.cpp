#include "viewer/CleanAscii.h"

#include <algorithm>
#include <array>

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

}  // namespace

bool CleanAsciiCleaner::Feed(std::string_view bytes) {
    if (stopped_) return false;
    // Branch-free per byte: binary input makes every class test unpredictable. Each step writes
    // four bytes past the output's end speculatively and advances by what it really wrote.
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* end = p + bytes.size();
    size_t w = out_.size();
    uint32_t run = run_ ? 1 : 0, held = held_ >= 0 ? 1 : 0;
    uint32_t heldByte = held_ >= 0 ? static_cast<uint32_t>(held_) : 0;
    uint64_t pos = position_, negativeFrom = negativeFrom_;
    bool over = false;
    while (p < end && !over) {
        const size_t block = std::min<size_t>(static_cast<size_t>(end - p), 1 << 16);
        // At most four output bytes per two input bytes, and four of slack.
        const size_t need = w + 2 * block + 8;
        if (out_.size() < need) out_.resize(std::max(need, out_.size() + out_.size() / 2));
        char* o = out_.data();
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
    out_.resize(w);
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
