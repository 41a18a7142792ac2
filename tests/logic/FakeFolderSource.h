#pragma once
// A folder source for tests: hands over a list of names, and can hold still after a given
// number of items until the test lets it go (a slow medium, a dead share).
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "shell/FolderSource.h"

namespace zandor::test {

class FakeTag : public SourceTag {
public:
    explicit FakeTag(int id) : id(id) {}
    int id;
};

// Shared between a test and its fake so that the test can release and await the worker.
struct FakeControl {
    std::mutex lock;
    std::condition_variable changed;
    bool released = false;
    bool blocked = false;  // the fake is holding still right now
    int alive = 0;         // fakes not yet destroyed

    void Release() {
        std::lock_guard<std::mutex> guard(lock);
        released = true;
        changed.notify_all();
    }
    // Waits until a fake holds still; false after `limit`.
    bool WaitBlocked(std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        std::unique_lock<std::mutex> guard(lock);
        return changed.wait_for(guard, limit, [&] { return blocked; });
    }
    // Waits until every fake is gone, so no worker outlives the test.
    bool WaitGone(std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        std::unique_lock<std::mutex> guard(lock);
        return changed.wait_for(guard, limit, [&] { return alive == 0; });
    }
};

class FakeSource : public IFolderSource {
public:
    FakeSource(std::vector<std::wstring> names, std::shared_ptr<FakeControl> control,
               int blockAfter = -1, SourceStatus status = SourceStatus::Complete, bool tags = false)
        : names_(std::move(names)),
          control_(std::move(control)),
          blockAfter_(blockAfter),
          status_(status),
          tags_(tags) {
        std::lock_guard<std::mutex> guard(control_->lock);
        ++control_->alive;
    }
    ~FakeSource() override {
        std::lock_guard<std::mutex> guard(control_->lock);
        --control_->alive;
        control_->changed.notify_all();
    }

    SourceStatus Enumerate(FolderSink& sink) override {
        for (size_t i = 0; i < names_.size(); ++i) {
            if (static_cast<int>(i) == blockAfter_) Block();
            if (sink.Stopped()) return SourceStatus::Stopped;
            ListEntry e;
            e.name = names_[i];
            sink.Add(std::move(e),
                     tags_ ? std::make_unique<FakeTag>(static_cast<int>(i)) : nullptr);
        }
        if (blockAfter_ >= static_cast<int>(names_.size())) Block();
        return status_;
    }
    std::wstring Path() const override { return L"C:\\fake"; }

    static std::vector<std::wstring> Names(const wchar_t* stem, int count) {
        std::vector<std::wstring> out;
        for (int i = 0; i < count; ++i) out.push_back(stem + std::to_wstring(i));
        return out;
    }

private:
    void Block() {
        std::unique_lock<std::mutex> guard(control_->lock);
        control_->blocked = true;
        control_->changed.notify_all();
        control_->changed.wait(guard, [&] { return control_->released; });
        control_->blocked = false;
    }

    std::vector<std::wstring> names_;
    std::shared_ptr<FakeControl> control_;
    int blockAfter_;
    SourceStatus status_;
    bool tags_;
};

}  // namespace zandor::test
