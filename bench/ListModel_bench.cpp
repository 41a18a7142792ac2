// The file list model's cost of taking in 100,000 entries in batches, sorted by name, against
// building the same entries alone.
#include <ctime>
#include <cstdio>
#include <string>
#include <vector>

#include "components/ListModel.h"

namespace {

// Processor time, so that a busy machine disturbs the figures less.
double Ms(std::clock_t since) {
    return 1000.0 * static_cast<double>(std::clock() - since) / CLOCKS_PER_SEC;
}

std::vector<zandor::ListEntry> Batch(int from, int count) {
    std::vector<zandor::ListEntry> batch;
    batch.reserve(count);
    for (int i = from; i < from + count; ++i) {
        zandor::ListEntry e;
        e.name = L"file" + std::to_wstring(i) + L".txt";
        batch.push_back(std::move(e));
    }
    return batch;
}

}  // namespace

int main() {
    constexpr int kFiles = 100000, kBatches = 5;
    std::clock_t start = std::clock();
    for (int b = 0; b < kBatches; ++b) Batch(b * (kFiles / kBatches), kFiles / kBatches);
    const double build = Ms(start);
    start = std::clock();
    zandor::ListModel model;
    for (int b = 0; b < kBatches; ++b)
        model.Append(Batch(b * (kFiles / kBatches), kFiles / kBatches));
    const double append = Ms(start);
    std::printf("entries built alone: %.1f ms; appended in %d sorted batches: %.1f ms (%.2fx)\n",
                build, kBatches, append, append / build);
    return model.RowCount() == kFiles ? 0 : 1;
}
