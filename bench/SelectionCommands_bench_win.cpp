// How long the selection commands take on a list of 100,000 files, against a bare enumeration
// of the same folder in the same run. Usage: SelectionCommands_bench_win [folder].
#include <windows.h>
#include <commctrl.h>
#include <objbase.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>

#include "base/PathText.h"
#include "fm/Selection_win.h"
#include "shell/ShFolder_win.h"
#include "shell/ShList_win.h"

namespace {

// The folder must hold exactly this many entries, counting neither "." nor "..". The list must
// also load exactly this many, or main ends with 1 before any figure is printed.
constexpr int kFiles = 100000;
// Each figure printed is the least of this many timed rounds.
constexpr int kRounds = 3;

// Turns the performance counter into milliseconds by dividing it by its frequency, which is
// queried again on each call.
double NowMs() {
    LARGE_INTEGER frequency, counter;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&counter);
    return 1000.0 * static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// Counts the folder's entries with basic information and large fetches. It returns 0 when the
// folder cannot be opened, so the size check in main fails for a missing folder as it does for a
// wrong count.
int BareEnumeration(const std::wstring& folder) {
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileExW(zandor::JoinPath(folder, L"*").c_str(), FindExInfoBasic, &data,
                                   FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
    if (find == INVALID_HANDLE_VALUE) return 0;
    int count = 0;
    do {
        const wchar_t* n = data.cFileName;
        // Only the exact names "." and ".." are skipped; ".hidden" or "..x" are counted.
        if (!(n[0] == L'.' && (n[1] == 0 || (n[1] == L'.' && n[2] == 0)))) ++count;
    } while (FindNextFileW(find, &data));
    FindClose(find);
    return count;
}

// Waits at most 5 ms for any message or input, then dispatches everything queued. The
// load-complete callback only gets its chance to run inside these dispatches.
void Pump() {
    MSG msg;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

// Only `command` is timed; `prepare` runs untimed before each round and sets the selection the
// command starts from. The 1e30 start makes the first round's time the first minimum.
double Best(const std::function<void()>& prepare, const std::function<void()>& command) {
    double best = 1e30;
    for (int round = 0; round < kRounds; ++round) {
        prepare();
        const double start = NowMs();
        command();
        best = std::min(best, NowMs() - start);
    }
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    // COM and the list-view class must be set up before the list is created below.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&icc);
    std::wstring folder;
    if (argc > 1) {
        // Each byte becomes one wchar_t, so only a plain ASCII path comes through unchanged.
        folder = std::wstring(argv[1], argv[1] + strlen(argv[1]));
    } else {
        wchar_t temp[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, temp);
        folder = std::wstring(temp) + L"zandor-bench-100k";
    }
    if (BareEnumeration(folder) != kFiles) {
        std::printf("%ls must hold %d files (bench/run-bench.sh makes them)\n", folder.c_str(),
                    kFiles);
        return 1;
    }
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"ZandorBenchHost";
    RegisterClassW(&wc);
    HWND host = CreateWindowExW(0, wc.lpszClassName, L"bench", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0,
                                0, 900, 700, nullptr, nullptr, wc.hInstance, nullptr);
    double bare = 1e30;
    double selectType = 0, unselectType = 0, invert = 0, all = 0, alternate = 0;
    {
        // The list lives in this block so that it is destroyed before its host window.
        zandor::ShList list;
        list.Create(host, 1);
        MoveWindow(list.hwnd(), 0, 0, 880, 660, TRUE);
        bool complete = false;
        // The flag is local to this block, so the callback is cleared once the wait is over.
        list.OnLoadComplete = [&] { complete = true; };
        if (FAILED(list.Folder().SetPathName(folder))) return 1;
        while (!complete) Pump();
        list.OnLoadComplete = nullptr;
        if (list.ItemCount() != kFiles) return 1;
        // This bare time, taken in the same run, is the divisor of every ratio printed at the end.
        for (int round = 0; round < kRounds; ++round) {
            const double start = NowMs();
            BareEnumeration(folder);
            bare = std::min(bare, NowMs() - start);
        }
        // `none` is the preparation shared by the commands that start from the list with nothing
        // selected.
        auto none = [&] { list.Item(-1).SetSelected(false); };
        // One file selected: every other one of its type joins.
        selectType = Best(
            [&] {
                none();
                list.Item(0).SetSelected(true);
            },
            [&] { zandor::SelectAllType(list); });
        // One file unselected: the whole type leaves the selection.
        unselectType = Best(
            [&] {
                zandor::SelectAll(list);
                list.Item(0).SetSelected(false);
            },
            [&] { zandor::UnSelectAllType(list); });
        invert = Best([&] { none(); }, [&] { zandor::InvertSelection(list); });
        all = Best([&] { none(); }, [&] { zandor::SelectAll(list); });
        // The worst case: every other item changes, so each one takes a call of its own.
        alternate = Best(
            [&] {
                none();
                // Selects indexes 0, 2, …, 99998, which is 50,000 items. Inverting then changes
                // all 100,000 items, and no two neighbours get the same new state.
                for (int i = 0; i < kFiles; i += 2) list.Item(i).SetSelected(true);
            },
            [&] { zandor::InvertSelection(list); });
        // A last check of the commands themselves: after Select All, every file must be reported
        // selected, or nothing is printed and main returns 1.
        zandor::SelectAll(list);
        if (list.SelectedIndexes().size() != static_cast<size_t>(kFiles)) return 1;
    }
    DestroyWindow(host);
    std::printf("folder: %ls (%d files), best of %d\n", folder.c_str(), kFiles, kRounds);
    std::printf("bare FindFirstFileExW enumeration: %8.1f ms\n", bare);
    // Each line shows the time and its ratio to the bare enumeration; for example, 150 ms against
    // a bare 50 ms prints 3.00.
    std::printf("Select Type(s):                    %8.1f ms (%.2f)\n", selectType,
                selectType / bare);
    std::printf("UnSelect Type(s):                  %8.1f ms (%.2f)\n", unselectType,
                unselectType / bare);
    std::printf("Invert Selection:                  %8.1f ms (%.2f)\n", invert, invert / bare);
    std::printf("Select All:                        %8.1f ms (%.2f)\n", all, all / bare);
    std::printf("Invert, every other item selected: %8.1f ms (%.2f)\n", alternate,
                alternate / bare);
    CoUninitialize();
    return 0;
}
