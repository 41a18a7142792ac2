#include "shell/FolderWatcher_win.h"

#include <windows.h>

#include <mutex>
#include <thread>
#include <vector>

#include "base/Handles_win.h"
#include "base/PathText.h"
#include "shell/ShFolder_win.h"

namespace zandor {

struct FolderWatcher::State {
    UniqueHandle stop{CreateEventW(nullptr, TRUE, FALSE, nullptr)};
    UniqueHandle done{CreateEventW(nullptr, TRUE, FALSE, nullptr)};  // the read's event
    UniqueHandle directory;  // open only when the system notifies
    OVERLAPPED overlapped{};
    std::vector<DWORD> buffer = std::vector<DWORD>(16384);  // 64 KiB, DWORD-aligned
    std::wstring path;
    Notify notify;
    int pollMs = 2000;
    // A change seen just as the watcher stops is not reported: the caller may have gone on.
    std::mutex lock;
    bool stopped = false;

    void Report() {
        std::lock_guard<std::mutex> guard(lock);
        if (!stopped) notify();
    }
};

namespace {

constexpr DWORD kFilter = FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_DIR_NAME |
                          FILE_NOTIFY_CHANGE_SIZE | FILE_NOTIFY_CHANGE_LAST_WRITE |
                          FILE_NOTIFY_CHANGE_ATTRIBUTES;

bool IsRemote(const std::wstring& path) {
    if (path.starts_with(L"\\\\")) return true;
    if (path.size() < 2 || path[1] != L':') return false;
    const wchar_t root[] = {path[0], L':', L'\\', 0};
    return GetDriveTypeW(root) == DRIVE_REMOTE;
}

bool Read(FolderWatcher::State& s) {
    ResetEvent(s.done.get());
    s.overlapped = OVERLAPPED{};
    s.overlapped.hEvent = s.done.get();
    return ReadDirectoryChangesW(s.directory.get(), s.buffer.data(),
                                 static_cast<DWORD>(s.buffer.size() * sizeof(DWORD)), FALSE,
                                 kFilter, nullptr, &s.overlapped, nullptr) != FALSE;
}

void WatchNotified(std::shared_ptr<FolderWatcher::State> s) {
    const HANDLE waits[2] = {s->stop.get(), s->done.get()};
    for (;;) {
        if (WaitForMultipleObjects(2, waits, FALSE, INFINITE) != WAIT_OBJECT_0 + 1) break;
        DWORD bytes = 0;
        const bool ok = GetOverlappedResult(s->directory.get(), &s->overlapped, &bytes, FALSE);
        // Zero bytes: more changed than the buffer holds; still one change to report.
        s->Report();
        if (!ok || !Read(*s)) return;  // the folder went away; the list finds out itself
    }
    // The buffer belongs to the read until it has ended.
    CancelIoEx(s->directory.get(), &s->overlapped);
    DWORD bytes = 0;
    GetOverlappedResult(s->directory.get(), &s->overlapped, &bytes, TRUE);
}

// What a listing is made of, folded into one number: a change of any name, size, time or
// attribute changes it.
uint64_t Fingerprint(const std::wstring& path, bool& ok) {
    WIN32_FIND_DATAW data;
    UniqueFind find(FindFirstFileExW(sh::LongPath(JoinPath(path, L"*")).c_str(), FindExInfoBasic,
                                     &data, FindExSearchNameMatch, nullptr,
                                     FIND_FIRST_EX_LARGE_FETCH));
    ok = static_cast<bool>(find);
    uint64_t sum = 0, count = 0;
    if (!find) return 0;
    do {
        uint64_t h = 1469598103934665603ull;  // FNV-1a of the name and the numbers
        for (const wchar_t* c = data.cFileName; *c; ++c) h = (h ^ *c) * 1099511628211ull;
        for (uint64_t v :
             {uint64_t{data.nFileSizeLow}, uint64_t{data.nFileSizeHigh},
              uint64_t{data.ftLastWriteTime.dwLowDateTime},
              uint64_t{data.ftLastWriteTime.dwHighDateTime}, uint64_t{data.dwFileAttributes}})
            h = (h ^ v) * 1099511628211ull;
        sum += h;  // order-free: listings may come in any order
        ++count;
    } while (FindNextFileW(find.get(), &data));
    return sum ^ (count * 0x9E3779B97F4A7C15ull);
}

void WatchPolled(std::shared_ptr<FolderWatcher::State> s) {
    bool ok = false;
    uint64_t last = Fingerprint(s->path, ok);
    bool wasOk = ok;
    while (WaitForSingleObject(s->stop.get(), static_cast<DWORD>(s->pollMs)) == WAIT_TIMEOUT) {
        const uint64_t now = Fingerprint(s->path, ok);
        if (now != last || ok != wasOk) s->Report();
        last = now;
        wasOk = ok;
    }
}

}  // namespace

bool FolderWatcher::Polling() const { return state_ && !state_->directory; }

bool FolderWatcher::Start(const std::wstring& path, Notify notify, int pollMs, Mode mode) {
    Stop();
    auto s = std::make_shared<State>();
    if (!s->stop || !s->done || path.empty()) return false;
    s->path = path;
    s->notify = std::move(notify);
    s->pollMs = pollMs > 0 ? pollMs : 2000;
    bool notified = false;
    if (mode == Mode::Automatic && !IsRemote(path)) {
        // The first read is issued here, so no change after this call returns is missed.
        s->directory.reset(CreateFileW(sh::LongPath(path).c_str(), FILE_LIST_DIRECTORY,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                       nullptr, OPEN_EXISTING,
                                       FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OVERLAPPED, nullptr));
        notified = s->directory && Read(*s);
        if (!notified) s->directory.reset();
    }
    try {
        if (notified)
            std::thread(WatchNotified, s).detach();
        else
            std::thread(WatchPolled, s).detach();
    } catch (const std::system_error&) {
        if (notified) {
            CancelIoEx(s->directory.get(), &s->overlapped);
            DWORD bytes = 0;
            GetOverlappedResult(s->directory.get(), &s->overlapped, &bytes, TRUE);
        }
        return false;
    }
    state_ = std::move(s);
    return true;
}

void FolderWatcher::Stop() {
    if (!state_) return;
    {
        // Waits at most for a report under way (a posted message), never for the worker.
        std::lock_guard<std::mutex> guard(state_->lock);
        state_->stopped = true;
    }
    SetEvent(state_->stop.get());
    state_.reset();
}

}  // namespace zandor
