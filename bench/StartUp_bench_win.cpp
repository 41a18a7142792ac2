// Start-up of App.exe to its first "~" caption, and its memory once running, against a bare
// window program started the same way in the same run (this program with --reference), and
// against ShellFloor_win.exe: the least a shell file-manager window (common controls 6, OLE, a
// tree and a list with the system image list) takes on the same system.
// Usage: StartUp_bench_win [ignored]; App.exe is looked up in the folder above this program.
// App.exe is started with ZANDOR_STARTUP_TRACE set, and the steps of its fastest start are
// printed: milliseconds since CreateProcess, the step's own time and the working set then.
#define PSAPI_VERSION 2
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kRounds = 5;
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
    std::string trace;  // the program's own step marks, made relative to CreateProcess
};

std::wstring TracePath() {
    wchar_t folder[MAX_PATH];
    GetTempPathW(MAX_PATH, folder);
    return std::wstring(folder) + L"zandor-startup-trace.txt";
}

// Lines "counter-ms working-set-kb step" turned into "since-start own-time working-set step".
std::string ReadTrace(const std::wstring& path, double t0) {
    std::string all;
    if (FILE* f = _wfopen(path.c_str(), L"rb")) {
        char buffer[4096];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof(buffer), f)) > 0) all.append(buffer, n);
        std::fclose(f);
    }
    std::istringstream in(all);
    std::ostringstream out;
    std::string line;
    double previous = t0;
    char text[200];
    while (std::getline(in, line)) {
        double ms = 0;
        unsigned long kb = 0;
        int used = 0;
        if (std::sscanf(line.c_str(), "%lf %lu %n", &ms, &kb, &used) < 2) continue;
        std::string step = line.substr(static_cast<size_t>(used));
        if (!step.empty() && step.back() == '\r') step.pop_back();
        std::snprintf(text, sizeof(text), "%9.1f ms %+8.1f ms %8lu KB  %s\n", ms - t0,
                      ms - previous, kb, step.c_str());
        out << text;
        previous = ms;
    }
    return out.str();
}

// `app`: App.exe, traced, its start-up ending with the companion.
Sample Measure(std::wstring commandLine, bool app) {
    Sample s;
    const std::wstring tracePath = TracePath();
    DeleteFileW(tracePath.c_str());
    SetEnvironmentVariableW(L"ZANDOR_STARTUP_TRACE", app ? tracePath.c_str() : nullptr);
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
        // App's start-up ends by starting its companion: on a busy machine that can come well
        // after the first caption, and the memory is read only once the start-up is over.
        if (app)
            while (!FindWindowW(L"KelvaneTray", nullptr) && NowMs() - t0 < kTimeoutMs) Sleep(10);
        Sleep(1000);  // let the start-up settle before reading the memory
        PROCESS_MEMORY_COUNTERS pmc{sizeof(pmc)};
        if (GetProcessMemoryInfo(pi.hProcess, &pmc, sizeof(pmc)))
            s.workingSetKb = pmc.WorkingSetSize / 1024;
        SetWindowTextW(window, L"Closing");  // a real close, not hiding to the tray
        SendMessageW(window, WM_CLOSE, 0, 0);
    }
    WaitForSingleObject(pi.hProcess, 10000);
    if (app) s.trace = ReadTrace(tracePath, t0);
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

struct Rounds {
    Sample best;
    std::vector<double> startMs;
    std::vector<unsigned long long> workingSetKb;
};

Rounds Run(const std::wstring& commandLine, bool app) {
    Rounds r;
    for (int i = 0; i < kRounds; ++i) {
        Sample s = Measure(commandLine, app);
        if (s.startMs < 0) continue;
        r.startMs.push_back(s.startMs);
        r.workingSetKb.push_back(s.workingSetKb);
        if (r.best.startMs < 0 || s.startMs < r.best.startMs) r.best = s;
    }
    std::sort(r.startMs.begin(), r.startMs.end());
    std::sort(r.workingSetKb.begin(), r.workingSetKb.end());
    return r;
}

template <typename T>
T Median(const std::vector<T>& sorted) {
    return sorted[sorted.size() / 2];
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
    const Rounds reference = Run(L"\"" + std::wstring(self) + L"\" --reference", false);
    const Rounds floor = Run(L"\"" + OwnFolder() + L"\\ShellFloor_win.exe\"", false);
    const Rounds program = Run(L"\"" + app + L"\"", true);
    if (reference.startMs.empty() || floor.startMs.empty() || program.startMs.empty()) {
        std::printf("a program did not show a \"~\" caption in time\n");
        return 1;
    }
    std::printf("start-up to the first \"~\" caption, %d rounds each (best, median, worst)\n",
                kRounds);
    std::printf("bare window program:             %8.1f %8.1f %8.1f ms\n",
                reference.startMs.front(), Median(reference.startMs), reference.startMs.back());
    std::printf("shell window (tree, list, icons): %7.1f %8.1f %8.1f ms\n", floor.startMs.front(),
                Median(floor.startMs), floor.startMs.back());
    std::printf("App.exe (two file managers):     %8.1f %8.1f %8.1f ms\n", program.startMs.front(),
                Median(program.startMs), program.startMs.back());
    std::printf("ratio App / bare window:         %8.2f %8.2f (best, median)\n",
                program.startMs.front() / reference.startMs.front(),
                Median(program.startMs) / Median(reference.startMs));
    const double wsRatio = double(Median(program.workingSetKb)) /
                           double(std::max(1ull, Median(reference.workingSetKb)));
    std::printf(
        "working set once running (median): App %llu KB (%.1f MB), bare window %llu KB "
        "(%.2f)\n",
        Median(program.workingSetKb), double(Median(program.workingSetKb)) / 1024.0,
        Median(reference.workingSetKb), wsRatio);
    std::printf("working set of the shell window (median): %llu KB (%.1f MB)\n",
                Median(floor.workingSetKb), double(Median(floor.workingSetKb)) / 1024.0);
    std::printf("working set of App, lowest and highest: %llu .. %llu KB\n",
                program.workingSetKb.front(), program.workingSetKb.back());
    std::printf("steps of the fastest App start (since CreateProcess, own time, working set):\n%s",
                program.best.trace.c_str());
    return 0;
}
