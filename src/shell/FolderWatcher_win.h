#pragma once
// Watches one folder for changes to its items and says so from a worker thread: with
// ReadDirectoryChangesW on local drives, by comparing listings every few seconds where the
// system gives no notifications (network drives). Stopping never waits for the worker, only for
// a report under way.
#include <functional>
#include <memory>
#include <string>

namespace zandor {

class FolderWatcher {
public:
    // Called on the worker after each change (or group of changes); never once Stop has
    // returned, so it must be quick (a posted message).
    using Notify = std::function<void()>;

    FolderWatcher() = default;
    ~FolderWatcher() { Stop(); }
    FolderWatcher(const FolderWatcher&) = delete;
    FolderWatcher& operator=(const FolderWatcher&) = delete;

    enum class Mode {
        Automatic,  // notifications where the system gives them, else polling
        Poll,       // compare listings only
    };

    // Watches `path` instead of any folder watched so far. A local folder is watched from the
    // moment this returns; a network folder is compared every `pollMs`.
    bool Start(const std::wstring& path, Notify notify, int pollMs = 2000,
               Mode mode = Mode::Automatic);
    // True while the folder is watched by polling.
    bool Polling() const;
    void Stop();

    struct State;

private:
    std::shared_ptr<State> state_;
};

}  // namespace zandor
