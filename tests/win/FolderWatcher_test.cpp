// The change watcher against a real folder: notified and polled, and stopped without waiting.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

#include "ShFixture.h"
#include "shell/FolderWatcher_win.h"

namespace zandor::test {
namespace {

TEST(FolderWatcher, ReportsChangesNotifiedOrPolled) {
    for (auto mode : {FolderWatcher::Mode::Automatic, FolderWatcher::Mode::Poll}) {
        TempFolder dir;
        auto changes = std::make_shared<std::atomic<int>>(0);
        FolderWatcher watcher;
        ASSERT_TRUE(watcher.Start(
            dir.path(), [changes] { ++*changes; }, 100, mode));
        EXPECT_EQ(watcher.Polling(), mode == FolderWatcher::Mode::Poll);
        Pump(300);
        EXPECT_EQ(changes->load(), 0);  // nothing changed, nothing said
        MakeFile(JoinPath(dir.path(), L"new.txt"), "x");
        EXPECT_TRUE(PumpUntil([&] { return changes->load() > 0; }, 5000));
        Pump(300);  // the rest of the burst (the file's creation and its write)
        // Stopped, it says nothing more, and the folder can go at once.
        watcher.Stop();
        const int seen = changes->load();
        MakeFile(JoinPath(dir.path(), L"later.txt"));
        Pump(400);
        EXPECT_EQ(changes->load(), seen);
    }
}

}  // namespace
}  // namespace zandor::test
