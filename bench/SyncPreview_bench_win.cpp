// The synchronisation preview of two trees (1,000 folders of 100 files each, about half the
// files differing) against a bare enumeration of both trees in the same run.
// Usage: SyncPreview_bench_win <left tree> <right tree>; run-bench.sh makes the trees.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/PathText.h"
#include "tools/SyncFiles_win.h"
#include "tools/SyncPlanner.h"
#include "tools/fSync_win.h"

namespace sync = zandor::sync;

namespace {

// Each time below is the least of these rounds, while the entry counts printed are those of the
// last round.
constexpr int kRounds = 5;

double NowMs() {
    LARGE_INTEGER frequency, counter;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&counter);
    return 1000.0 * static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// Every file and folder under `root`, each folder listed once and closed before its subfolders
// are listed; only the subfolder names are kept.
long long BareEnumeration(const std::wstring& root) {
    // Folders are taken from the back of the vector, so the walk goes depth first; a folder that
    // cannot be listed is skipped and adds nothing to the count.
    std::vector<std::wstring> pending{root};
    long long count = 0;
    WIN32_FIND_DATAW data;
    while (!pending.empty()) {
        const std::wstring folder = std::move(pending.back());
        pending.pop_back();
        HANDLE find =
            FindFirstFileExW(zandor::JoinPath(folder, L"*").c_str(), FindExInfoBasic, &data,
                             FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
        if (find == INVALID_HANDLE_VALUE) continue;
        do {
            const wchar_t* n = data.cFileName;
            // Skips "." and "..", which would otherwise be counted and pushed, and pushing "."
            // would list the same folder again without end.
            if (n[0] == L'.' && (n[1] == 0 || (n[1] == L'.' && n[2] == 0))) continue;
            ++count;
            // Folders count as entries too, so the total is files plus folders under the root, the
            // root itself excluded.
            if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                pending.push_back(zandor::JoinPath(folder, n));
        } while (FindNextFileW(find, &data));
        FindClose(find);
    }
    return count;
}

void PumpUntilIdle(const zandor::fSync& form) {
    MSG msg;
    while (form.Busy()) {
        // Waits at most 5 ms for input, so Busy() is checked again at least that often even when
        // no message arrives.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
}

// The form's preview of 30,000 entries (scan and list fill), then Remove Selected of half.
void FormLists(const std::wstring& left, const std::wstring& right) {
    // The form reads these through readSetting; any key not in the map yields std::nullopt.
    std::map<std::wstring, std::wstring> settings{
        {L"Sync3", L"1"}, {L"Sync6", L"0"}, {L"SyncMatch", L"file0[0-5]#.txt"}};
    zandor::SyncLaunch launch;
    launch.leftRoot = left;
    launch.rightRoot = right;
    launch.readSetting = [&](const std::wstring& k) -> std::optional<std::wstring> {
        auto it = settings.find(k);
        if (it == settings.end()) return std::nullopt;
        return it->second;
    };
    zandor::fSync form(launch);
    if (!form.Create(nullptr)) return;
    // The time from t0 to t1 covers the click on cmdSync and the pumping until the form is no
    // longer busy.
    double t0 = NowMs();
    SendMessageW(form.Control(zandor::fSync::cmdSync), BM_CLICK, 0, 0);
    PumpUntilIdle(form);
    double t1 = NowMs();
    HWND list = form.Control(zandor::fSync::lstFiles0);
    const size_t shown = static_cast<size_t>(SendMessageW(list, LB_GETCOUNT, 0, 0));
    // Selects the items from index 0 to index shown / 2 inclusive.
    SendMessageW(list, LB_SELITEMRANGEEX, 0, static_cast<LPARAM>(shown / 2));
    double t2 = NowMs();
    // Sent with SendMessageW and no pumping after it, so t3 - t2 covers only the work done while
    // handling the click.
    SendMessageW(form.Control(zandor::fSync::cmdRemove), BM_CLICK, 0, 0);
    double t3 = NowMs();
    std::printf("form: preview and fill of %zu entries %.0f ms; Remove Selected of %zu: %.0f ms\n",
                shown, t1 - t0, shown / 2, t3 - t2);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::printf("usage: SyncPreview_bench_win <left tree> <right tree>\n");
        return 2;
    }
    // Widens each byte to one wchar_t, so only plain ASCII paths reach the scan unchanged.
    const std::wstring left(argv[1], argv[1] + strlen(argv[1]));
    const std::wstring right(argv[2], argv[2] + strlen(argv[2]));
    // Starting at 1e30 lets the first round's times replace these through std::min.
    double bare = 1e30, preview = 1e30, stopped = 1e30;
    long long files = 0;
    size_t entries = 0, entriesStopped = 0;
    sync::ScanOptions options;
    options.subFolders = true;
    options.size = true;
    options.mode = sync::ScanMode::All;
    for (int round = 0; round < kRounds; ++round) {
        double t0 = NowMs();
        files = BareEnumeration(left) + BareEnumeration(right);
        double t1 = NowMs();
        // A fresh lister each round, used by both scans of that round.
        sync::WinDirectoryLister lister;
        // The largest size_t, so this scan runs over the whole trees; the next scan stops at 32000
        // entries.
        options.limit = static_cast<size_t>(-1);
        entries = sync::ScanSide(lister, left, right, options).entries.size();
        double t2 = NowMs();
        options.limit = 32000;
        entriesStopped = sync::ScanSide(lister, left, right, options).entries.size();
        double t3 = NowMs();
        bare = std::min(bare, t1 - t0);
        preview = std::min(preview, t2 - t1);
        stopped = std::min(stopped, t3 - t2);
    }
    std::printf("bare enumeration of both trees: %lld entries, %.0f ms\n", files, bare);
    std::printf("preview, whole trees:           %zu entries, %.0f ms\n", entries, preview);
    std::printf("preview, stopped at 32000:      %zu entries, %.0f ms\n", entriesStopped, stopped);
    // Both figures are bests of the rounds, so the ratio compares the fastest preview with the
    // fastest enumeration.
    std::printf("ratio preview / bare enumeration: %.2f (goal: at most 1.20)\n", preview / bare);
    // Runs once, after the timed rounds, and its times are not part of the best-of-rounds figures.
    FormLists(left, right);
    return 0;
}
