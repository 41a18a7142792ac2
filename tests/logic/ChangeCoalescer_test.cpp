#include "shell/ChangeCoalescer.h"

#include <gtest/gtest.h>

#include <vector>

using namespace zandor;

namespace {

// Feeds changes at the given times to a coalescer polled every 10 ms, as the list's timer
// does, and gives the times at which it refreshed.
std::vector<int64_t> Refreshes(const std::vector<int64_t>& changes, int64_t until) {
    ChangeCoalescer c(300, 2000);
    std::vector<int64_t> out;
    size_t next = 0;
    for (int64_t now = 0; now <= until; now += 10) {
        while (next < changes.size() && changes[next] <= now) c.Note(changes[next++]);
        if (c.Take(now)) out.push_back(now);
    }
    return out;
}

std::vector<int64_t> Every(int64_t from, int64_t step, int count) {
    std::vector<int64_t> out;
    for (int i = 0; i < count; ++i) out.push_back(from + step * i);
    return out;
}

}  // namespace

TEST(ChangeCoalescer, GathersBurstsIntoOneRefresh) {
    const struct {
        const char* what;
        std::vector<int64_t> changes;
        std::vector<int64_t> refreshes;
    } cases[] = {
        {"one change", {100}, {400}},
        {"a burst, 50 ms apart", Every(0, 50, 20), {1250}},
        {"two bursts further apart than the delay", {0, 100, 1000}, {400, 1300}},
        // Changes that never stop: a refresh at most 2000 ms after each burst's first change.
        {"an endless stream", Every(0, 100, 60), {2000, 4100, 6200}},
    };
    for (const auto& c : cases) EXPECT_EQ(Refreshes(c.changes, 8000), c.refreshes) << c.what;
}

TEST(ChangeCoalescer, ResetForgetsTheBurst) {
    ChangeCoalescer c(300, 2000);
    c.Note(0);
    EXPECT_TRUE(c.Pending());
    EXPECT_EQ(c.DueAt(), 300);
    EXPECT_FALSE(c.Take(299));
    c.Reset();
    EXPECT_FALSE(c.Take(1000));
}
