// How long leaving a folder that is still loading keeps the user-interface thread from its
// message loop: the list is sent from a folder whose source hangs (as a dead share does) to a
// small real folder, against leaving a folder that has finished loading, in the same run.
// Usage: ShListLeave_bench_win [folder] (the folder argument of the other benchmarks is unused).
#include <windows.h>
#include <commctrl.h>
#include <objbase.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <memory>
#include <string>

#include "shell/FolderSources_win.h"
#include "shell/ShList_win.h"

namespace {

constexpr int kRounds = 10;

double NowMs() {
    LARGE_INTEGER frequency, counter;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&counter);
    return 1000.0 * static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

void Pump(double ms) {
    const double end = NowMs() + ms;
    MSG msg;
    while (NowMs() < end) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
}

// Hands over a few items, then hangs for a minute without looking at the stop request, as a
// read from a share whose server has gone does.
class HangingSource : public zandor::IFolderSource {
public:
    zandor::SourceStatus Enumerate(zandor::FolderSink& sink) override {
        for (int i = 0; i < 20; ++i) {
            zandor::ListEntry e;
            e.name = L"remote " + std::to_wstring(i);
            sink.Add(std::move(e), nullptr);
        }
        Sleep(60000);
        return zandor::SourceStatus::Failed;
    }
    std::wstring Path() const override { return L"\\\\gone\\share"; }
};

std::wstring MakeFolder(const std::wstring& base, const wchar_t* name, int files) {
    const std::wstring folder = base + name;
    CreateDirectoryW(folder.c_str(), nullptr);
    for (int i = 0; i < files; ++i) {
        HANDLE h =
            CreateFileW((folder + L"\\f" + std::to_wstring(i) + L".txt").c_str(), GENERIC_WRITE, 0,
                        nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
    }
    return folder;
}

}  // namespace

int main() {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&icc);
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    const std::wstring hanging = MakeFolder(temp, L"zandor-bench-hanging", 0);
    const std::wstring idle = MakeFolder(temp, L"zandor-bench-idle", 20);
    const std::wstring target = MakeFolder(temp, L"zandor-bench-target", 20);

    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"ZandorLeaveBenchHost";
    RegisterClassW(&wc);
    HWND host = CreateWindowExW(0, wc.lpszClassName, L"bench", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0,
                                0, 900, 700, nullptr, nullptr, wc.hInstance, nullptr);
    double leaveLoading = 1e30, leaveIdle = 1e30, shown = 1e30;
    int hung = 0;
    {
        zandor::ShList list;
        list.Create(host, 1);
        MoveWindow(list.hwnd(), 0, 0, 880, 660, TRUE);
        list.SetSourceFactory(
            [&](PCIDLIST_ABSOLUTE folder,
                const std::wstring& path) -> std::shared_ptr<zandor::IFolderSource> {
                if (path == hanging) {
                    ++hung;
                    return std::make_shared<HangingSource>();
                }
                return zandor::MakeFolderSource(folder, path, false);
            });
        for (int round = 0; round < kRounds; ++round) {
            // Leaving a folder that has loaded: the reference.
            list.Folder().SetPathName(idle);
            while (list.IsLoading()) Pump(5);
            double start = NowMs();
            list.Folder().SetPathName(target);
            leaveIdle = std::min(leaveIdle, NowMs() - start);
            while (list.IsLoading()) Pump(5);

            // Leaving a folder whose source hangs.
            list.Folder().SetPathName(hanging);
            Pump(30);
            if (!list.IsLoading()) {
                std::printf("the hanging folder did not stay loading\n");
                return 1;
            }
            start = NowMs();
            list.Folder().SetPathName(target);
            leaveLoading = std::min(leaveLoading, NowMs() - start);
            while (list.IsLoading()) Pump(1);
            shown = std::min(shown, NowMs() - start);
        }
    }
    DestroyWindow(host);
    std::printf("hanging sources left behind:        %8d\n", hung);
    std::printf("leave a loaded folder (call):       %8.2f ms\n", leaveIdle);
    std::printf("leave a hanging folder (call):      %8.2f ms (goal: 20 ms or less)\n",
                leaveLoading);
    std::printf("next folder shown after leaving:    %8.2f ms\n", shown);
    std::printf("ratio hanging / loaded:             %8.2f\n", leaveLoading / leaveIdle);
    std::fflush(stdout);
    // The hanging workers are still asleep; the process ends without waiting for them.
    ExitProcess(0);
}
