/*
 * Appends start-up marks to a file named by the environment. The file is opened once, on the first
 * mark. Each call writes one line with a performance-counter time, the working set and the step
 * name.
 */
#include "base/StartupTrace_win.h"

// Set before psapi.h so that GetProcessMemoryInfo maps to its kernel32 entry and psapi.lib is not
// needed.
#define PSAPI_VERSION 2
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>

#include "base/Handles_win.h"

namespace zandor {

namespace {

HANDLE TraceFile() {
    // The static's initializer runs once, thread-safely, and the file stays open until exit. An
    // unset or over-long variable leaves the wrapper empty, so get() returns null.
    static UniqueHandle file = [] {
        wchar_t path[MAX_PATH];
        const DWORD n = GetEnvironmentVariableW(L"ZANDOR_STARTUP_TRACE", path, MAX_PATH);
        if (n == 0 || n >= MAX_PATH) return UniqueHandle();
        // FILE_APPEND_DATA puts every write at the end of the file, and the share flags let other
        // processes read or append to it meanwhile.
        return UniqueHandle(CreateFileW(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                        nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    }();
    return file.get();
}

}  // namespace

void TraceStartup(const char* step) {
    HANDLE file = TraceFile();
    if (!file) return;
    LARGE_INTEGER frequency, counter;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&counter);
    // Ticks divided by ticks per second, times 1000; this is the raw counter, not time since the
    // process started.
    const double ms =
        1000.0 * static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
    PROCESS_MEMORY_COUNTERS pmc{};
    pmc.cb = sizeof(pmc);
    GetProcessMemoryInfo(GetCurrentProcess(), &pmc, sizeof(pmc));
    char line[160];
    const int n = std::snprintf(line, sizeof(line), "%.3f %lu %s\r\n", ms,
                                static_cast<unsigned long>(pmc.WorkingSetSize / 1024), step);
    if (n <= 0) return;
    DWORD written = 0;
    // snprintf returns the length it wanted, so the byte count is clamped to the buffer minus its
    // NUL.
    WriteFile(file, line, static_cast<DWORD>(std::min<int>(n, sizeof(line) - 1)), &written,
              nullptr);
}

}  // namespace zandor
