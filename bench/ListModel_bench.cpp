// The file list model's cost of taking in 100,000 entries in batches, sorted by name, against
// building the same entries alone. The names come in a shuffled order, as a file system that
// hashes its directories (Wine on Linux) hands them over: a batch is no sorted run.
#include <algorithm>
#include <ctime>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "shell/ListModel.h"

namespace {

// Processor time, so that a busy machine disturbs the figures less.
double Ms(std::clock_t since) {
    return 1000.0 * static_cast<double>(std::clock() - since) / CLOCKS_PER_SEC;
}

std::vector<int> Order(int count) {
    std::vector<int> order(count);
    for (int i = 0; i < count; ++i) order[i] = i;
    std::shuffle(order.begin(), order.end(), std::mt19937(1));
    return order;
}

std::vector<zandor::ListEntry> Batch(const std::vector<int>& order, int from, int count) {
    std::vector<zandor::ListEntry> batch;
    batch.reserve(count);
    for (int i = from; i < from + count; ++i) {
        zandor::ListEntry e;
        e.name = L"file" + std::to_wstring(order[i]) + L".txt";
        batch.push_back(std::move(e));
    }
    return batch;
}

}  // namespace

int main() {
    constexpr int kFiles = 100000, kBatches = 5;
    const std::vector<int> order = Order(kFiles);
    std::clock_t start = std::clock();
    for (int b = 0; b < kBatches; ++b) Batch(order, b * (kFiles / kBatches), kFiles / kBatches);
    const double build = Ms(start);
    start = std::clock();
    zandor::ListModel model;
    for (int b = 0; b < kBatches; ++b)
        model.Append(Batch(order, b * (kFiles / kBatches), kFiles / kBatches));
    const double append = Ms(start);
    std::printf("entries built alone: %.1f ms; appended in %d sorted batches: %.1f ms (%.2fx)\n",
                build, kBatches, append, append / build);
    return model.RowCount() == kFiles ? 0 : 1;
}
