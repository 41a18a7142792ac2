#pragma once
// Runs a folder source on a worker thread and hands its items over in batches. Each listing
// has a generation: starting another folder cancels the running one and leaves it to end on
// its own, so the caller never waits for a worker (a dead share may block one for a minute),
// and batches of an old generation are never handed over.
#include <functional>
#include <memory>
#include <vector>

#include "shell/FolderSource.h"

namespace zandor {

class FolderLoader {
public:
    // Called on the worker when a batch is waiting. False when it could not be handed over; the
    // caller's side then finds the batch at its next Take.
    using Notify = std::function<bool(unsigned generation)>;

    struct Batch {
        std::vector<ListEntry> entries;  // an entry's key, when not negative, indexes `tags`
        std::vector<std::unique_ptr<SourceTag>> tags;
        bool done = false;
        SourceStatus status = SourceStatus::Complete;
    };

    // Items gathered before the first hand-over, so the first rows show at once.
    static constexpr size_t kFirstBatch = 512;

    explicit FolderLoader(Notify notify) : notify_(std::move(notify)) {}
    ~FolderLoader() { Cancel(); }
    FolderLoader(const FolderLoader&) = delete;
    FolderLoader& operator=(const FolderLoader&) = delete;

    // Starts listing `source`, handing batches over at most every `intervalMs` after the first.
    unsigned Start(std::shared_ptr<IFolderSource> source, int intervalMs);
    // The running listing stops handing anything over; its worker ends on its own.
    void Cancel();
    bool Running() const { return static_cast<bool>(current_); }
    unsigned Generation() const { return generation_; }

    // Moves what the running listing has gathered since the last call into `out` (replacing its
    // contents). False for another generation, or when nothing new is waiting. Once a batch
    // with `done` has been taken the listing is over.
    bool Take(unsigned generation, Batch& out);

    struct Shared;

private:
    Notify notify_;
    std::shared_ptr<Shared> current_;
    unsigned generation_ = 0;
};

}  // namespace zandor
