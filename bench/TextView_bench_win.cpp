// The text viewer under Wine, in one run.
//
// 1. Showing a 600 KB text file against a bare ReadFile plus code-page conversion of the same
//    bytes: until the first screen is shown (the text read has gone into the box from the message
//    loop and the window has painted), and until the whole text is in the box (the message loop
//    run until the viewer has loaded the rest). Each is the best of the rounds (three unless
//    given); every round after the first replaces the 600 KB shown by the one before; the slowest
//    round is given too.
// 2. Selecting a 256 MB log (no picture) as the list does, through the view timer, against the
//    600 KB file selected the same way: how long the timer's message takes until the message loop
//    runs again, and until the first screen of the text is shown; the committed private memory
//    the pane grows by, at the first screen and with the whole text in, against twice the text
//    limit and against the floor: a bare rich-text box given the same text.
#include <windows.h>
#include <commctrl.h>
#include <richedit.h>
#include <objbase.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include "base/Window_win.h"
#include "viewer/ViewerPane_win.h"

using namespace zandor;

namespace {

class BenchHost final : public IViewerHost {
public:
    BenchHost() {
        top = CreateWindowExW(0, L"STATIC", L"bench", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 800,
                              600, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
        pane = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0,
                               600, 500, top, nullptr, GetModuleHandleW(nullptr), nullptr);
    }
    ~BenchHost() override { DestroyWindow(top); }
    HWND ViewerPaneWindow() const override { return pane; }
    HWND ListWindow() const override { return nullptr; }
    bool ViewerPaneVisible() const override { return true; }
    std::wstring SelectedItemPath() override { return {}; }
    ViewerSettings CurrentViewerSettings() const override { return {}; }
    void ShowCaption(const std::wstring&) override {}
    void SetBusyCursor(bool) override {}
    HWND top, pane;
};

double Now() {
    LARGE_INTEGER f, c;
    QueryPerformanceFrequency(&f);
    QueryPerformanceCounter(&c);
    return static_cast<double>(c.QuadPart) / static_cast<double>(f.QuadPart);
}

// Committed private memory summed over the address space (PrivateUsage reads 0 under Wine).
double CommittedPrivateKb() {
    double total = 0;
    MEMORY_BASIC_INFORMATION mbi{};
    for (char* p = nullptr; VirtualQuery(p, &mbi, sizeof(mbi)) == sizeof(mbi);
         p = static_cast<char*>(mbi.BaseAddress) + mbi.RegionSize) {
        if (mbi.State == MEM_COMMIT && mbi.Type == MEM_PRIVATE)
            total += static_cast<double>(mbi.RegionSize);
        if (mbi.RegionSize == 0) break;
    }
    return total / 1024.0;
}

std::string LogLines(size_t size) {
    std::string text;
    text.reserve(size + 100);
    for (int line = 0; text.size() < size; ++line)
        text += "Line " + std::to_string(line) +
                ": the quick brown fox jumps over the lazy dog, 0123456789.\r\n";
    text.resize(size);
    return text;
}

bool WriteFileBytes(const std::wstring& path, const std::string& bytes, int times = 1) {
    HANDLE out = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (out == INVALID_HANDLE_VALUE) return false;
    bool ok = true;
    for (int i = 0; i < times && ok; ++i) {
        DWORD n = 0;
        ok = WriteFile(out, bytes.data(), static_cast<DWORD>(bytes.size()), &n, nullptr) &&
             n == bytes.size();
    }
    CloseHandle(out);
    return ok;
}

void RunUntil(const std::function<bool()>& done) {
    MSG msg;
    while (!done() && GetMessageW(&msg, nullptr, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

struct Selected {
    double loop = 0;   // the timer's message until the message loop runs again
    double shown = 0;  // ... until the first screen is shown
};

// Selects the file as the list does and runs the message loop until the view timer has fired.
Selected SelectAsTheListDoes(ViewerPane& pane, HWND top, HWND paneWindow,
                             const std::wstring& path) {
    pane.SelectionChanged(path, true);
    Selected s;
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0)) {
        const bool viewTimer =
            msg.message == WM_TIMER && msg.hwnd == paneWindow && pane.ViewTimerRunning();
        const double t = Now();
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
        if (!viewTimer || pane.ViewTimerRunning()) continue;
        s.loop = Now() - t;
        RunUntil([&] { return !pane.Viewing(); });
        UpdateWindow(top);
        s.shown = Now() - t;
        break;
    }
    return s;
}

DWORD CALLBACK StreamText(DWORD_PTR cookie, LPBYTE buffer, LONG wanted, LONG* got) {
    auto* source = reinterpret_cast<std::pair<const std::wstring*, size_t>*>(cookie);
    const size_t bytes = source->first->size() * sizeof(wchar_t);
    const size_t n = std::min(static_cast<size_t>(wanted), bytes - source->second);
    std::memcpy(buffer, reinterpret_cast<const char*>(source->first->data()) + source->second, n);
    source->second += n;
    *got = static_cast<LONG>(n);
    return 0;
}

// What a bare rich-text box holding `bytes` as text commits: the floor of any viewer that shows
// the text in one.
double BareBoxKb(HWND parent, const std::string& bytes) {
    LoadLibraryW(L"msftedit.dll");
    HWND box = CreateWindowExW(0, MSFTEDIT_CLASS, L"",
                               WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE |
                                   ES_AUTOVSCROLL | ES_AUTOHSCROLL,
                               0, 0, 600, 500, parent, nullptr, GetModuleHandleW(nullptr), nullptr);
    SendMessageW(box, EM_EXLIMITTEXT, 0, 0x7FFFFFFE);
    SendMessageW(box, EM_SETTARGETDEVICE, 0, 1);
    const double before = CommittedPrivateKb();
    {
        std::wstring text(bytes.size(), L'\0');
        text.resize(static_cast<size_t>(
            MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()),
                                text.data(), static_cast<int>(text.size()))));
        std::pair<const std::wstring*, size_t> source{&text, 0};
        EDITSTREAM stream{reinterpret_cast<DWORD_PTR>(&source), 0, &StreamText};
        SendMessageW(box, EM_STREAMIN, SF_TEXT | SF_UNICODE, reinterpret_cast<LPARAM>(&stream));
    }
    UpdateWindow(parent);
    const double grown = CommittedPrivateKb() - before;
    DestroyWindow(box);
    return grown;
}

}  // namespace

int main(int argc, char** argv) {
    // Optional: the size in KB and the number of rounds (other arguments are ignored).
    const size_t kb = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 0;
    const size_t size = kb ? kb * 1000 : 600000;
    const int rounds = argc > 2 ? std::max(std::atoi(argv[2]), 1) : 3;
    OleInitialize(nullptr);
    INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_WIN95_CLASSES};
    InitCommonControlsEx(&icc);
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    std::wstring folder = temp;
    if (!folder.empty() && folder.back() == L'\\') folder.pop_back();
    const std::wstring path = folder + L"\\zandor-bench-600k.txt";
    const std::string text = LogLines(size);
    WriteFileBytes(path, text);

    double bare = 1e9;
    for (int round = 0; round < rounds; ++round) {
        double t = Now();
        HANDLE in = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                0, nullptr);
        std::string bytes(GetFileSize(in, nullptr), '\0');
        DWORD n = 0;
        ReadFile(in, bytes.data(), static_cast<DWORD>(bytes.size()), &n, nullptr);
        CloseHandle(in);
        std::wstring wide(bytes.size(), L'\0');
        MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), wide.data(),
                            static_cast<int>(wide.size()));
        bare = std::min(bare, Now() - t);
    }
    bool complete = true;
    {
        BenchHost host;
        ViewerPane pane(host);
        if (!pane.Create()) return 1;
        // The box holds each CR LF as one paragraph mark.
        const auto expected =
            static_cast<LRESULT>(text.size() - std::count(text.begin(), text.end(), '\n'));
        double first = 1e9, firstSlowest = 0, whole = 1e9, wholeSlowest = 0;
        for (int round = 0; round < rounds; ++round) {
            const double t = Now();
            pane.FVFileView(path);
            RunUntil([&] { return !pane.Viewing(); });
            UpdateWindow(host.top);
            const double shown = Now() - t;
            RunUntil([&] { return !pane.TextLoading(); });
            UpdateWindow(host.top);
            const double loaded = Now() - t;
            first = std::min(first, shown);
            firstSlowest = std::max(firstSlowest, shown);
            whole = std::min(whole, loaded);
            wholeSlowest = std::max(wholeSlowest, loaded);
            GETTEXTLENGTHEX length{GTL_DEFAULT, 1200};
            complete = complete && pane.CurrentViewer() == ViewerInUse::Text &&
                       SendMessageW(pane.txtFV(), EM_GETTEXTLENGTHEX,
                                    reinterpret_cast<WPARAM>(&length), 0) == expected;
        }
        std::printf("600 KB text: ReadFile + conversion %.1f ms\n", bare * 1000);
        std::printf("  first screen shown: %.1f ms (%.2fx), slowest round %.1f ms\n", first * 1000,
                    first / bare, firstSlowest * 1000);
        std::printf("  whole text loaded: %.1f ms (%.2fx), slowest round %.1f ms%s\n", whole * 1000,
                    whole / bare, wholeSlowest * 1000, complete ? "" : " (TEXT INCOMPLETE)");
    }

    // The 256 MB log, selected through the view timer as the list does.
    const std::wstring logPath = folder + L"\\zandor-bench-256m.log";
    const std::string block = LogLines(1 << 20);
    if (!WriteFileBytes(logPath, block, 256)) {
        std::printf("256 MB log: no room for it\n");
        DeleteFileW(path.c_str());
        return 1;
    }
    const double limitKb = 2.0 * ViewerSettings{}.textLimit / 1024.0;
    {
        BenchHost host;
        ViewerPane pane(host);
        if (!pane.Create()) return 1;
        PumpWaitingMessages();
        // Memory: the first view of the log in a fresh pane.
        const double before = CommittedPrivateKb();
        const Selected log = SelectAsTheListDoes(pane, host.top, host.pane, logPath);
        const double atFirstScreen = CommittedPrivateKb() - before;
        RunUntil([&] { return !pane.TextLoading(); });
        UpdateWindow(host.top);
        const double withWholeText = CommittedPrivateKb() - before;
        complete = complete && pane.CurrentViewer() == ViewerInUse::Text;
        const double floor = BareBoxKb(host.top, block.substr(0, ViewerSettings{}.textLimit));

        // Times: the best of the rounds (five at least: the figures are a few tens of
        // milliseconds), the log and the 600 KB file in turn.
        Selected bestLog = log, bestText{1e9, 1e9}, slowestLog = log;
        for (int round = 0; round < std::max(rounds, 5); ++round) {
            const Selected t = SelectAsTheListDoes(pane, host.top, host.pane, path);
            RunUntil([&] { return !pane.TextLoading(); });
            bestText = {std::min(bestText.loop, t.loop), std::min(bestText.shown, t.shown)};
            if (round == 0) continue;  // the first round of the log was the memory round
            const Selected l = SelectAsTheListDoes(pane, host.top, host.pane, logPath);
            RunUntil([&] { return !pane.TextLoading(); });
            bestLog = {std::min(bestLog.loop, l.loop), std::min(bestLog.shown, l.shown)};
            slowestLog = {std::max(slowestLog.loop, l.loop), std::max(slowestLog.shown, l.shown)};
        }
        std::printf("256 MB log selected through the view timer (text limit %ld bytes):\n",
                    ViewerSettings{}.textLimit);
        std::printf(
            "  message loop running again %.1f ms after the timer fired (goal 20 ms), slowest "
            "round %.1f ms\n",
            bestLog.loop * 1000, slowestLog.loop * 1000);
        std::printf(
            "  first screen shown after %.1f ms; the 600 KB text by the same path %.1f ms: "
            "%.2fx (goal 1.5x), slowest round %.1f ms\n",
            bestLog.shown * 1000, bestText.shown * 1000, bestLog.shown / bestText.shown,
            slowestLog.shown * 1000);
        std::printf(
            "  private memory grown: %.0f KB at the first screen (%.2fx twice the limit, goal "
            "1x), %.0f KB with the whole text in (%.2fx twice the limit)\n",
            atFirstScreen, atFirstScreen / limitKb, withWholeText, withWholeText / limitKb);
        std::printf(
            "  floor: a bare rich-text box given the same text grows by %.0f KB (%.2fx twice "
            "the limit); the pane with the whole text in: %.2fx the floor\n",
            floor, floor / limitKb, withWholeText / floor);
    }
    DeleteFileW(logPath.c_str());
    DeleteFileW(path.c_str());
    return complete ? 0 : 1;
}
