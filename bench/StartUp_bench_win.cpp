// Start-up of App.exe to its first "~" caption, and its memory once running, against a bare
// window program started the same way in the same run (this program with --reference).
// Usage: StartUp_bench_win [ignored]; App.exe is looked up in the folder above this program.
#define PSAPI_VERSION 2
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

constexpr int kRounds = 3;
constexpr DWORD kTimeoutMs = 60000;
const wchar_t kReferenceCaption[] = L"~reference";

double NowMs() {
    LARGE_INTEGER frequency, counter;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&counter);
    return 1000.0 * static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

std::wstring OwnFolder() {
    wchar_t path[MAX_PATH];
    DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring p(path, n);
    return p.substr(0, p.find_last_of(L'\\'));
}

struct Found {
    DWORD pid;
    HWND window;
};

BOOL CALLBACK MatchRunning(HWND w, LPARAM lp) {
    auto* f = reinterpret_cast<Found*>(lp);
    DWORD owner = 0;
    GetWindowThreadProcessId(w, &owner);
    wchar_t text[4] = L"";
    if (owner == f->pid && GetWindowTextW(w, text, 4) > 0 && text[0] == L'~') {
        f->window = w;
        return FALSE;
    }
    return TRUE;
}

// A top-level window of the process whose caption begins with "~".
HWND RunningWindow(DWORD pid) {
    Found found{pid, nullptr};
    EnumWindows(MatchRunning, reinterpret_cast<LPARAM>(&found));
    return found.window;
}

void CloseCompanions() {
    for (HWND w = FindWindowW(L"KelvaneTray", nullptr); w;
         w = FindWindowW(L"KelvaneTray", nullptr)) {
        SendMessageW(w, WM_CLOSE, 0, 0);
        Sleep(50);
    }
}

struct Sample {
    double startMs = -1;
    unsigned long long workingSetKb = 0;
};

Sample Measure(std::wstring commandLine) {
    Sample s;
    STARTUPINFOW si{sizeof(si)};
    PROCESS_INFORMATION pi{};
    const double t0 = NowMs();
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &si, &pi))
        return s;
    HWND window = nullptr;
    while (!(window = RunningWindow(pi.dwProcessId)) && NowMs() - t0 < kTimeoutMs) Sleep(2);
    if (window) {
        s.startMs = NowMs() - t0;
        Sleep(1000);  // let the start-up settle before reading the memory
        PROCESS_MEMORY_COUNTERS pmc{sizeof(pmc)};
        if (GetProcessMemoryInfo(pi.hProcess, &pmc, sizeof(pmc)))
            s.workingSetKb = pmc.WorkingSetSize / 1024;
        SetWindowTextW(window, L"Closing");  // a real close, not hiding to the tray
        SendMessageW(window, WM_CLOSE, 0, 0);
    }
    WaitForSingleObject(pi.hProcess, 10000);
    CloseCompanions();
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return s;
}

LRESULT CALLBACK ReferenceProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == WM_DESTROY) PostQuitMessage(0);
    return DefWindowProcW(h, m, w, l);
}

int Reference() {
    WNDCLASSW wc{};
    wc.lpfnWndProc = ReferenceProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"ZandorBenchReference";
    RegisterClassW(&wc);
    CreateWindowW(wc.lpszClassName, kReferenceCaption, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400,
                  300, nullptr, nullptr, wc.hInstance, nullptr);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
    return 0;
}

Sample Best(const std::wstring& commandLine) {
    Sample best;
    for (int i = 0; i < kRounds; ++i) {
        Sample s = Measure(commandLine);
        if (s.startMs >= 0 && (best.startMs < 0 || s.startMs < best.startMs)) best = s;
    }
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == "--reference") return Reference();
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    const std::wstring app = OwnFolder() + L"\\..\\App.exe";
    if (GetFileAttributesW(app.c_str()) == INVALID_FILE_ATTRIBUTES) {
        std::printf("App.exe not found beside the bench folder\n");
        return 1;
    }
    const Sample reference = Best(L"\"" + std::wstring(self) + L"\" --reference");
    const Sample program = Best(L"\"" + app + L"\"");
    if (reference.startMs < 0 || program.startMs < 0) {
        std::printf("a program did not show a \"~\" caption in time\n");
        return 1;
    }
    std::printf("start-up to the first \"~\" caption, best of %d\n", kRounds);
    std::printf("bare window program:                %8.1f ms\n", reference.startMs);
    std::printf("App.exe (two file managers):        %8.1f ms\n", program.startMs);
    std::printf("ratio App / bare window:            %8.2f\n", program.startMs / reference.startMs);
    std::printf("working set once running: App %llu KB, bare window %llu KB (%.2f)\n",
                program.workingSetKb, reference.workingSetKb,
                reference.workingSetKb
                    ? double(program.workingSetKb) / double(reference.workingSetKb)
                    : 0.0);
    return 0;
}
