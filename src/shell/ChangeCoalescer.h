#pragma once
// Gathers a burst of file-system change notifications into one refresh: each change pushes
// the refresh back by the delay, but a burst that goes on never holds it back longer than the
// longest wait counted from the burst's first change. Times are milliseconds of any clock.
#include <cstdint>

namespace zandor {

class ChangeCoalescer {
public:
    ChangeCoalescer(int64_t delayMs, int64_t longestMs) : delay_(delayMs), longest_(longestMs) {}

    void SetDelay(int64_t delayMs) { delay_ = delayMs; }
    // A change was seen at `now`.
    void Note(int64_t now);
    bool Pending() const { return pending_; }
    // When the refresh for the changes seen so far falls due (only meaningful while pending).
    int64_t DueAt() const;
    // True once per burst: at or after DueAt(); the burst is then over.
    bool Take(int64_t now);
    // Forgets a burst (the folder it was for is no longer shown).
    void Reset() { pending_ = false; }

private:
    int64_t delay_;
    int64_t longest_;
    int64_t first_ = 0;
    int64_t last_ = 0;
    bool pending_ = false;
};

}  // namespace zandor
