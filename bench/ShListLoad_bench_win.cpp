// How long the file list takes to load a folder of 100,000 files, against a bare
// enumeration of the same folder in the same run. Usage: ShListLoad_bench_win [folder].
#include <windows.h>
#include <commctrl.h>
#include <objbase.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "base/PathText.h"
#include "shell/ShFolder_win.h"
#include "shell/ShList_win.h"

namespace {

// The fixture must hold exactly this many files, and each list load must show exactly this many
// rows.
constexpr int kFiles = 100000;
// Every figure is the least over this many rounds, except the user-interface thread's time.
constexpr int kRounds = 5;

double NowMs() {
    LARGE_INTEGER frequency, counter;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&counter);
    return 1000.0 * static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// A FILETIME counts 100 ns units in two 32-bit halves. Both are joined into one 64-bit count,
// kernel and user are summed, and the sum is divided by 10,000; for example, 25,000,000 ticks give
// 2,500 ms.
double Ms(const FILETIME& kernel, const FILETIME& user) {
    auto ticks = [](const FILETIME& t) {
        return static_cast<double>((static_cast<unsigned long long>(t.dwHighDateTime) << 32) |
                                   t.dwLowDateTime);
    };
    return (ticks(kernel) + ticks(user)) / 10000.0;
}

// Processor time of the calling thread (the user-interface thread).
double ThreadCpuMs() {
    FILETIME created, exited, kernel, user;
    GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user);
    return Ms(kernel, user);
}

// Processor time of the whole process (every thread), user and kernel.
double CpuMs() {
    // The same tick conversion as in Ms, applied to the totals of every thread of the process,
    // workers included.
    FILETIME created, exited, kernel, user;
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    auto ticks = [](const FILETIME& t) {
        return static_cast<double>((static_cast<unsigned long long>(t.dwHighDateTime) << 32) |
                                   t.dwLowDateTime);
    };
    return (ticks(kernel) + ticks(user)) / 10000.0;
}

// Milliseconds the last bare enumeration took to its first item.
double g_bareFirst = 0;

int BareEnumeration(const std::wstring& folder) {
    WIN32_FIND_DATAW data;
    // Only the FindFirstFileExW call is timed here, as it returns the first entry. The time is
    // stored even when the call fails.
    const double start = NowMs();
    HANDLE find = FindFirstFileExW(zandor::JoinPath(folder, L"*").c_str(), FindExInfoBasic, &data,
                                   FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
    g_bareFirst = NowMs() - start;
    if (find == INVALID_HANDLE_VALUE) return 0;
    int count = 0;
    do {
        const wchar_t* n = data.cFileName;
        if (!(n[0] == L'.' && (n[1] == 0 || (n[1] == L'.' && n[2] == 0)))) ++count;
    } while (FindNextFileW(find, &data));
    FindClose(find);
    return count;
}

// CreateDirectoryW failing on an existing folder is harmless. A folder that already counts kFiles
// entries is reused as it is. Otherwise file0.txt to file99999.txt are created or truncated, the
// first failure ends it with false, and a final recount must again give exactly kFiles.
bool MakeFixture(const std::wstring& folder) {
    CreateDirectoryW(folder.c_str(), nullptr);
    if (BareEnumeration(folder) == kFiles) return true;
    std::printf("making %d empty files in %ls ...\n", kFiles, folder.c_str());
    for (int i = 0; i < kFiles; ++i) {
        const std::wstring path = folder + L"\\file" + std::to_wstring(i) + L".txt";
        HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h == INVALID_HANDLE_VALUE) return false;
        CloseHandle(h);
    }
    return BareEnumeration(folder) == kFiles;
}

void Pump() {
    MSG msg;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

// All times are in milliseconds from the SetPathName call. A firstRows of 0 means that no row was
// seen before the load completed.
struct ListTimes {
    double firstRows = 0;
    double all = 0;
    double cpu = 0;
    double uiCpu = 0;
    double setFolder = 0;
};

// From setting the folder until the list reports every item loaded.
bool TimeList(zandor::ShList& list, const std::wstring& folder, ListTimes& out) {
    // Empties the list and waits until it stops loading, so each round starts from no rows and an
    // earlier load cannot complete inside this round.
    list.Folder().Clear();
    while (list.IsLoading()) Pump();
    bool complete = false;
    list.OnLoadComplete = [&] { complete = true; };
    const double start = NowMs(), cpuStart = CpuMs(), uiStart = ThreadCpuMs();
    if (FAILED(list.Folder().SetPathName(folder))) return false;
    // How long the SetPathName call itself keeps this thread from its message loop.
    out.setFolder = NowMs() - start;
    out.firstRows = 0;
    // Rows are looked for after every message: batches can keep the queue from emptying.
    MSG msg;
    while (!complete) {
        // After two minutes without completion the round fails, and main reports that the list did
        // not load.
        if (NowMs() - start > 120000) return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
        // Stops dispatching as soon as completion is flagged, so later messages do not add to the
        // time.
        while (!complete && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
            // Recorded once, at the first dispatch after which the list has any row. Checking
            // after each message keeps a steady stream of batches from delaying the reading.
            if (out.firstRows == 0 && list.ItemCount() > 0) out.firstRows = NowMs() - start;
        }
    }
    out.all = NowMs() - start;
    // Process time counts the loading threads too; uiCpu counts only this thread's share of the
    // same span.
    out.cpu = CpuMs() - cpuStart;
    out.uiCpu = ThreadCpuMs() - uiStart;
    list.OnLoadComplete = nullptr;
    // The round counts as loaded only if the row count is exactly kFiles.
    return list.ItemCount() == kFiles;
}

}  // namespace

int main(int argc, char** argv) {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&icc);

    std::wstring folder;
    if (argc > 1) {
        folder = std::wstring(argv[1], argv[1] + strlen(argv[1]));
    } else {
        wchar_t temp[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, temp);
        folder = std::wstring(temp) + L"zandor-bench-100k";
    }
    if (!MakeFixture(folder)) {
        std::printf("could not make %d files in %ls\n", kFiles, folder.c_str());
        return 1;
    }

    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"ZandorBenchHost";
    RegisterClassW(&wc);
    HWND host = CreateWindowExW(0, wc.lpszClassName, L"bench", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0,
                                0, 900, 700, nullptr, nullptr, wc.hInstance, nullptr);
    // The minima start at 1e30 so the first round sets them. uiCpu starts at 0 because it is not a
    // minimum of its own: it is taken from the round with the least process time.
    double bareFirst = 1e30, bare = 1e30, all = 1e30, first = 1e30, bareCpu = 1e30, listCpu = 1e30,
           uiCpu = 0, setFolder = 1e30;
    {
        zandor::ShList list;
        list.Create(host, 1);
        MoveWindow(list.hwnd(), 0, 0, 880, 660, TRUE);
        // An untimed first enumeration, so that the first timed round does not pay for a cold
        // cache.
        BareEnumeration(folder);  // both measurements start from a warm cache
        for (int round = 0; round < kRounds; ++round) {
            const double start = NowMs(), cpuStart = CpuMs();
            // The bare enumeration and the list load alternate within each round, so both meet the
            // same machine state.
            if (BareEnumeration(folder) != kFiles) return 1;
            bare = std::min(bare, NowMs() - start);
            bareFirst = std::min(bareFirst, g_bareFirst);
            bareCpu = std::min(bareCpu, CpuMs() - cpuStart);
            ListTimes times;
            if (!TimeList(list, folder, times)) {
                std::printf("the list did not load all %d files\n", kFiles);
                return 1;
            }
            all = std::min(all, times.all);
            first = std::min(first, times.firstRows);
            // This test runs before listCpu is lowered, so it compares against the best of the
            // earlier rounds. With process times of 300, 280 and 290 ms, the thread time reported
            // comes from the second round.
            if (times.cpu < listCpu) uiCpu = times.uiCpu;
            listCpu = std::min(listCpu, times.cpu);
            setFolder = std::min(setFolder, times.setFolder);
        }
    }
    DestroyWindow(host);
    std::printf("folder: %ls (%d files), best of %d\n", folder.c_str(), kFiles, kRounds);
    std::printf("bare FindFirstFileExW enumeration: %8.1f ms\n", bare);
    std::printf("bare enumeration, first item:      %8.1f ms\n", bareFirst);
    std::printf("file list, folder set (call):      %8.1f ms\n", setFolder);
    std::printf("file list, first rows shown:       %8.1f ms\n", first);
    std::printf("file list, all items loaded:       %8.1f ms\n", all);
    // The list's first rows are divided by the bare call's first item; for example, 40 ms against
    // 20 ms prints 2.00.
    std::printf(
        "first rows: %.1f ms (goal: 100 ms or less), %.2f of the bare enumeration's first item\n",
        first, first / bareFirst);
    // The goals are only printed; main returns 0 whether or not they are met.
    std::printf("ratio list / bare enumeration:     %8.2f (goal: 1.20 or less)\n", all / bare);
    std::printf("processor time, bare / list:       %8.1f / %.1f ms (%.2f, goal: 1.30 or less)\n",
                bareCpu, listCpu, listCpu / bareCpu);
    std::printf("  of which the user-interface thread: %.1f ms\n", uiCpu);
    CoUninitialize();
    return 0;
}
