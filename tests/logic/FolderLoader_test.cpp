#include "shell/FolderLoader.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <thread>

#include "FakeFolderSource.h"

using namespace zandor;
using namespace zandor::test;
using namespace std::chrono_literals;

namespace {

// Stands in for the window that receives the loader's messages.
struct Mailbox {
    std::mutex lock;
    std::condition_variable arrived;
    std::vector<unsigned> generations;  // every message so far
    size_t seen = 0;
    bool accept = true;

    FolderLoader::Notify Notify() {
        return [this](unsigned gen) {
            std::lock_guard<std::mutex> guard(lock);
            generations.push_back(gen);
            arrived.notify_all();
            return accept;
        };
    }
    bool Wait(std::chrono::milliseconds limit) {
        std::unique_lock<std::mutex> guard(lock);
        bool got = arrived.wait_for(guard, limit, [&] { return generations.size() > seen; });
        seen = generations.size();
        return got;
    }
    size_t Count(unsigned gen) {
        std::lock_guard<std::mutex> guard(lock);
        return std::count(generations.begin(), generations.end(), gen);
    }
};

// Takes batches of `gen` until the listing is done, waiting for each message (or polling
// every 20 ms when messages are lost) like the list's window does.
FolderLoader::Batch Collect(FolderLoader& loader, Mailbox& box, unsigned gen,
                            std::vector<std::unique_ptr<SourceTag>>* tags = nullptr) {
    FolderLoader::Batch all, batch;
    const auto give_up = std::chrono::steady_clock::now() + 20s;
    while (std::chrono::steady_clock::now() < give_up) {
        box.Wait(20ms);
        if (!loader.Take(gen, batch)) continue;
        const auto base = static_cast<int32_t>(all.tags.size());
        for (auto& e : batch.entries) {
            if (e.key >= 0) e.key += base;
            all.entries.push_back(std::move(e));
        }
        for (auto& t : batch.tags) all.tags.push_back(std::move(t));
        if (batch.done) {
            all.done = true;
            all.status = batch.status;
            break;
        }
    }
    if (tags) *tags = std::move(all.tags);
    return all;
}

}  // namespace

TEST(FolderLoader, HandsOverEveryItemInOrderWithItsTag) {
    auto control = std::make_shared<FakeControl>();
    Mailbox box;
    FolderLoader loader(box.Notify());
    const auto names = FakeSource::Names(L"f", 5000);
    const unsigned gen = loader.Start(
        std::make_shared<FakeSource>(names, control, -1, SourceStatus::Complete, true), 0);
    std::vector<std::unique_ptr<SourceTag>> tags;
    FolderLoader::Batch all = Collect(loader, box, gen, &tags);
    ASSERT_TRUE(all.done);
    EXPECT_EQ(all.status, SourceStatus::Complete);
    ASSERT_EQ(all.entries.size(), names.size());
    for (size_t i = 0; i < names.size(); ++i) {
        ASSERT_EQ(all.entries[i].name, names[i]);
        ASSERT_GE(all.entries[i].key, 0);
        // Keys stay right across batches gathered before one hand-over.
        ASSERT_EQ(static_cast<FakeTag&>(*tags[all.entries[i].key]).id, static_cast<int>(i));
    }
    EXPECT_FALSE(loader.Running());
    EXPECT_TRUE(control->WaitGone());
}

TEST(FolderLoader, AnotherFolderStartsAtOnceAndTheOldBatchesAreDropped) {
    auto control = std::make_shared<FakeControl>();
    Mailbox box;
    FolderLoader loader(box.Notify());
    // The old folder hands over its first batch, then holds still like a dead share.
    const unsigned old = loader.Start(
        std::make_shared<FakeSource>(FakeSource::Names(L"old", 2000), control, 600), 0);
    ASSERT_TRUE(control->WaitBlocked());
    // Were Start to wait for the old worker, this would let it go after a while, and the old
    // source would no longer be holding still below.
    std::thread watchdog([control] {
        {
            std::unique_lock<std::mutex> guard(control->lock);
            control->changed.wait_for(guard, 3s, [&] { return control->released; });
        }
        control->Release();
    });
    const unsigned next =
        loader.Start(std::make_shared<FakeSource>(FakeSource::Names(L"new", 700), control), 0);
    {
        std::lock_guard<std::mutex> guard(control->lock);
        EXPECT_TRUE(control->blocked && !control->released);
    }
    EXPECT_NE(old, next);
    FolderLoader::Batch stale;
    EXPECT_FALSE(loader.Take(old, stale));
    const size_t oldMessages = box.Count(old);

    FolderLoader::Batch all = Collect(loader, box, next);
    ASSERT_TRUE(all.done);
    ASSERT_EQ(all.entries.size(), 700u);
    for (const auto& e : all.entries) ASSERT_EQ(e.name.substr(0, 3), L"new");

    control->Release();
    watchdog.join();
    EXPECT_TRUE(control->WaitGone());
    // The cancelled worker ended without a word.
    EXPECT_EQ(box.Count(old), oldMessages);
    EXPECT_FALSE(loader.Take(old, stale));
}

TEST(FolderLoader, DestroyedWhileASourceBlocksWithoutWaiting) {
    auto control = std::make_shared<FakeControl>();
    Mailbox box;
    {
        FolderLoader loader(box.Notify());
        loader.Start(std::make_shared<FakeSource>(FakeSource::Names(L"x", 10), control, 5), 0);
        ASSERT_TRUE(control->WaitBlocked());
    }
    control->Release();
    EXPECT_TRUE(control->WaitGone());  // the worker ended on its own, touching nothing freed
}

TEST(FolderLoader, LostMessagesAreMadeUpByTaking) {
    auto control = std::make_shared<FakeControl>();
    Mailbox box;
    box.accept = false;  // every hand-over message fails, as a full message queue would
    FolderLoader loader(box.Notify());
    const unsigned gen =
        loader.Start(std::make_shared<FakeSource>(FakeSource::Names(L"y", 3000), control), 0);
    FolderLoader::Batch all = Collect(loader, box, gen);
    EXPECT_TRUE(all.done);
    EXPECT_EQ(all.entries.size(), 3000u);
    EXPECT_TRUE(control->WaitGone());
}

TEST(FolderLoader, ReportsHowTheListingEnded) {
    for (SourceStatus status : {SourceStatus::Gone, SourceStatus::Failed}) {
        auto control = std::make_shared<FakeControl>();
        Mailbox box;
        FolderLoader loader(box.Notify());
        const unsigned gen = loader.Start(
            std::make_shared<FakeSource>(FakeSource::Names(L"z", 3), control, -1, status), 200);
        FolderLoader::Batch all = Collect(loader, box, gen);
        EXPECT_TRUE(all.done);
        EXPECT_EQ(all.status, status);
        EXPECT_EQ(all.entries.size(), 3u);
        EXPECT_TRUE(control->WaitGone());
    }
}

TEST(FolderLoader, ASlowSourceShowsItsItemsBeforeItEnds) {
    auto control = std::make_shared<FakeControl>();
    Mailbox box;
    FolderLoader loader(box.Notify());
    // Ten items, then the source holds still: they must not wait for the first full batch.
    const unsigned gen =
        loader.Start(std::make_shared<FakeSource>(FakeSource::Names(L"s", 12), control, 10), 50);
    ASSERT_TRUE(control->WaitBlocked());
    FolderLoader::Batch batch;
    size_t seen = 0;
    for (int i = 0; i < 250 && seen < 10; ++i) {
        box.Wait(20ms);
        if (loader.Take(gen, batch)) seen += batch.entries.size();
    }
    control->Release();
    EXPECT_EQ(seen, 10u);
    EXPECT_TRUE(control->WaitGone());
}

TEST(FolderLoader, TheFirstScreenfulIsHandedOverWithoutWaitingForTheInterval) {
    auto control = std::make_shared<FakeControl>();
    Mailbox box;
    FolderLoader loader(box.Notify());
    // A long interval, and the source holds still after a thousand items.
    const unsigned gen = loader.Start(
        std::make_shared<FakeSource>(FakeSource::Names(L"q", 1200), control, 1000), 60000);
    ASSERT_TRUE(control->WaitBlocked());
    EXPECT_TRUE(box.Wait(5s));
    FolderLoader::Batch batch;
    ASSERT_TRUE(loader.Take(gen, batch));
    EXPECT_GE(batch.entries.size(), FolderLoader::kFirstBatch);
    control->Release();
    EXPECT_TRUE(control->WaitGone());
}
