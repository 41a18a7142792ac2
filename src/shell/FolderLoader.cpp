#include "shell/FolderLoader.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <system_error>
#include <thread>

namespace zandor {

// What a worker and the caller share; the worker keeps it alive after the caller has moved on.
struct FolderLoader::Shared {
    explicit Shared(unsigned gen) : generation(gen) {}
    const unsigned generation;
    std::atomic<bool> cancel{false};
    std::atomic<bool> notified{false};
    std::atomic<bool> taking{false};  // the caller wants the lock: the worker keeps off it
    std::mutex lock;
    std::vector<ListEntry> entries;
    std::vector<std::unique_ptr<SourceTag>> tags;
    bool done = false;
    SourceStatus status = SourceStatus::Complete;
};

namespace {

using Clock = std::chrono::steady_clock;

// The sink a source fills on the worker. Items are moved into the shared state whenever its
// lock is free, so whatever a stalled source has read can be taken at the next poll; the
// worker never waits for the lock and keeps off it while the caller takes a batch (a worker
// that locks for every item would otherwise starve the caller on a busy machine). The caller
// is told of new items once per batch interval.
class Gatherer final : public FolderSink {
public:
    Gatherer(std::shared_ptr<FolderLoader::Shared> shared, FolderLoader::Notify notify,
             int intervalMs)
        : shared_(std::move(shared)),
          notify_(std::move(notify)),
          interval_(std::chrono::milliseconds(intervalMs > 0 ? intervalMs : 0)),
          last_(Clock::now()) {}

    bool Stopped() const override { return shared_->cancel.load(std::memory_order_relaxed); }

    void Add(ListEntry entry, std::unique_ptr<SourceTag> tag) override {
        // The first batch is counted from the first item: a source that is slow to start (a
        // large folder's first read) still hands a screenful over at once.
        if (!startedAny_) {
            startedAny_ = true;
            last_ = Clock::now();
        }
        if (tag) {
            entry.key = static_cast<int32_t>(tags_.size());
            tags_.push_back(std::move(tag));
        } else {
            entry.key = -1;
        }
        entries_.push_back(std::move(entry));
        if (!shared_->taking.load(std::memory_order_acquire) && shared_->lock.try_lock()) {
            MoveToShared();
            shared_->lock.unlock();
        }
        // The clock is read for each of the first items after a hand-over (a slow source still
        // shows its items in time) and for every 64th after that.
        if ((++sinceNotify_ < 64 || (sinceNotify_ & 63) == 0) && Due()) {
            {
                std::lock_guard<std::mutex> guard(shared_->lock);
                MoveToShared();
            }
            Tell();
        }
    }

    void Finish(SourceStatus status) {
        {
            std::lock_guard<std::mutex> guard(shared_->lock);
            MoveToShared();
            shared_->done = true;
            shared_->status = status;
        }
        Tell();
    }

private:
    bool Due() const {
        if (!toldAny_ && sinceNotify_ >= FolderLoader::kFirstBatch) return true;
        return Clock::now() - last_ >= interval_;
    }

    // Under the shared lock.
    void MoveToShared() {
        if (entries_.empty()) return;
        if (!tags_.empty()) {
            const auto base = static_cast<int32_t>(shared_->tags.size());
            for (auto& e : entries_)
                if (e.key >= 0) e.key += base;
            for (auto& t : tags_) shared_->tags.push_back(std::move(t));
            tags_.clear();
        }
        if (shared_->entries.empty())
            shared_->entries.swap(entries_);
        else
            for (auto& e : entries_) shared_->entries.push_back(std::move(e));
        entries_.clear();
    }

    void Tell() {
        sinceNotify_ = 0;
        toldAny_ = true;
        last_ = Clock::now();
        if (Stopped()) return;
        if (!shared_->notified.exchange(true) && !notify_(shared_->generation))
            shared_->notified = false;  // the next batch, or the caller's poll, tries again
    }

    std::shared_ptr<FolderLoader::Shared> shared_;
    FolderLoader::Notify notify_;
    std::vector<ListEntry> entries_;  // read, not yet in the shared state
    std::vector<std::unique_ptr<SourceTag>> tags_;
    Clock::duration interval_;
    Clock::time_point last_;
    size_t sinceNotify_ = 0;
    bool startedAny_ = false;
    bool toldAny_ = false;
};

void Run(std::shared_ptr<IFolderSource> source, Gatherer gatherer) {
    SourceStatus status = source->Enumerate(gatherer);
    if (gatherer.Stopped()) status = SourceStatus::Stopped;
    gatherer.Finish(status);
    source.reset();  // last: a test may wait for the source to be released
}

}  // namespace

unsigned FolderLoader::Start(std::shared_ptr<IFolderSource> source, int intervalMs) {
    Cancel();
    auto shared = std::make_shared<Shared>(++generation_);
    current_ = shared;
    try {
        std::thread(Run, std::move(source), Gatherer(shared, notify_, intervalMs)).detach();
    } catch (const std::system_error&) {
        std::lock_guard<std::mutex> guard(shared->lock);
        shared->done = true;
        shared->status = SourceStatus::Failed;
    }
    return generation_;
}

void FolderLoader::Cancel() {
    if (current_) current_->cancel = true;
    current_.reset();
}

bool FolderLoader::Take(unsigned generation, Batch& out) {
    if (!current_ || current_->generation != generation) return false;
    current_->notified = false;
    bool any = false;
    current_->taking.store(true, std::memory_order_release);
    {
        std::lock_guard<std::mutex> guard(current_->lock);
        out.entries.clear();
        out.tags.clear();
        out.entries.swap(current_->entries);
        out.tags.swap(current_->tags);
        out.done = current_->done;
        out.status = current_->status;
        any = out.done || !out.entries.empty();
    }
    current_->taking.store(false, std::memory_order_release);
    if (out.done) current_.reset();
    return any;
}

}  // namespace zandor
