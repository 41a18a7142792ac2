// libFuzzer target: the streaming cleaner, fed in chunks whose sizes the input chooses, must give
// exactly what the byte-by-byte statement of the cleaning gives, and never pass the limit by more
// than the four bytes one step can write.
// fuzz-sources: src/viewer/CleanAscii.cpp
// fuzz-max-len: 1024
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "CleanAsciiReference.h"
#include "viewer/CleanAscii.h"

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
    const std::string expected = zandor::fixtures::CleanAsciiReference(
        std::string_view(reinterpret_cast<const char*>(data), size), limit);
    if (cleaner.Output() != expected) std::abort();
    if (cleaner.Output().size() > limit + 4) std::abort();
    if (cleaner.LimitReached() != (expected.size() > limit)) std::abort();
    return 0;
}
