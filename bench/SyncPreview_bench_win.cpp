// The synchronisation preview of two trees (1,000 folders of 100 files each, about half the
// files differing) against a bare enumeration of both trees in the same run.
// Usage: SyncPreview_bench_win <left tree> <right tree>; run-bench.sh makes the trees.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "tools/SyncFiles_win.h"
#include "tools/SyncPlanner.h"

namespace sync = zandor::sync;

namespace {

constexpr int kRounds = 5;

double NowMs() {
    LARGE_INTEGER frequency, counter;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&counter);
    return 1000.0 * static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// Every file and folder under `folder`, each folder listed once, nothing kept.
long long BareEnumeration(const std::wstring& folder) {
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileExW((folder + L"\\*").c_str(), FindExInfoBasic, &data,
                                   FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
    if (find == INVALID_HANDLE_VALUE) return 0;
    long long count = 0;
    std::wstring sub;
    do {
        const wchar_t* n = data.cFileName;
        if (n[0] == L'.' && (n[1] == 0 || (n[1] == L'.' && n[2] == 0))) continue;
        ++count;
        if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            sub = folder + L"\\" + n;
            count += BareEnumeration(sub);
        }
    } while (FindNextFileW(find, &data));
    FindClose(find);
    return count;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::printf("usage: SyncPreview_bench_win <left tree> <right tree>\n");
        return 2;
    }
    const std::wstring left(argv[1], argv[1] + strlen(argv[1]));
    const std::wstring right(argv[2], argv[2] + strlen(argv[2]));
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
        sync::WinDirectoryLister lister;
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
    std::printf("ratio preview / bare enumeration: %.2f (goal: at most 1.20)\n", preview / bare);
    return 0;
}
