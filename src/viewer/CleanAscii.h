#pragma once
// Clean Ascii: the printable text runs of any file, each on its own line. The cleaner keeps its
// state between chunks, so a file of any size streams through it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace zandor {

class CleanAsciiCleaner {
public:
    // Output longer than `limit` bytes ends the cleaning (the output so far is kept).
    explicit CleanAsciiCleaner(size_t limit) : limit_(limit) {}

    // Cleans the next bytes; false once the output has grown beyond the limit (further input is
    // then ignored).
    bool Feed(std::string_view bytes);
    bool Feed(const void* data, size_t size) {
        return Feed(std::string_view(static_cast<const char*>(data), size));
    }

    CleanAsciiCleaner(const CleanAsciiCleaner&) = delete;
    CleanAsciiCleaner& operator=(const CleanAsciiCleaner&) = delete;
    ~CleanAsciiCleaner() { std::free(buffer_); }

    bool LimitReached() const { return stopped_; }
    std::string_view Output() const { return {buffer_ ? buffer_ : "", size_}; }
    std::string TakeOutput() { return std::string(Output()); }

private:
    // Room for `bytes` past the first `used`; grown without clearing the new part.
    char* Reserve(size_t used, size_t bytes);

    size_t limit_;
    char* buffer_ = nullptr;
    size_t size_ = 0, capacity_ = 0;
    int held_ = -1;  // the first byte of a run, written once a second byte follows
    bool run_ = false;
    bool stopped_ = false;
    // The countdown of a carriage return (3) or a line feed (4), counted down after every byte,
    // is kept as the absolute input position from which it is below zero.
    uint64_t position_ = 0;
    uint64_t negativeFrom_ = 0;
};

// The whole input at once; `limitReached` tells whether the output was cut at the limit.
std::string CleanAscii(std::string_view bytes, size_t limit, bool* limitReached = nullptr);

}  // namespace zandor
