// libFuzzer target: the streaming cleaner, fed in chunks whose sizes the input chooses, must give
// exactly what the byte-by-byte statement of the cleaning gives, and never pass the limit by more
// than the four bytes one step can write.
// fuzz-sources: src/viewer/CleanAscii.cpp
// fuzz-max-len: 1024
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "viewer/CleanAscii.h"

namespace {

std::string Reference(const uint8_t* in, size_t size, size_t limit) {
    std::string out;
    int held = -1;
    bool run = false;
    long long countdown = 0;
    for (size_t i = 0; i < size; ++i) {
        const uint8_t b = in[i];
        const bool output = (b >= 32 && b <= 126) || b == 10;
        if (b == 13) countdown = 3;
        if (b == 10) countdown = 4;
        if (b == 0) run = true;
        if (!output && b != 13 && b != 0) run = false;
        --countdown;
        if (output && run) {
            if (held >= 0) {
                if (out.size() >= 4) out += "\r\n";
                out += static_cast<char>(held);
            }
            out += static_cast<char>(b);
            held = -1;
        } else if (output) {
            if (out.size() > 4 && countdown < 0) {
                for (size_t k = 1; k <= 4; ++k) {
                    if (out[out.size() - k] == '\n') {
                        out.resize(out.size() - k - 1);
                        break;
                    }
                }
            }
            held = b;
            run = true;
        }
        if (out.size() > limit) break;
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    // The first two bytes choose the limit and the chunk size; whole blocks of 64 bytes and more
    // take another path through the cleaner than the bytes of a short chunk.
    const size_t limit = data[0] < 128 ? data[0] : static_cast<size_t>(-1) / 2;
    const size_t chunk = data[1] < 128 ? 1 + data[1] % 64 : 64 * (1 + data[1] % 8) + data[1] % 3;
    data += 2;
    size -= 2;
    zandor::CleanAsciiCleaner cleaner(limit);
    for (size_t at = 0; at < size; at += chunk) {
        const size_t n = size - at < chunk ? size - at : chunk;
        cleaner.Feed(data + at, n);
    }
    const std::string expected = Reference(data, size, limit);
    if (cleaner.Output() != expected) std::abort();
    if (cleaner.Output().size() > limit + 4) std::abort();
    if (cleaner.LimitReached() != (expected.size() > limit)) std::abort();
    return 0;
}
