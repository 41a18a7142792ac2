// Showing a 600 KB text file in the viewer pane against a bare ReadFile plus code-page
// conversion of the same bytes, in one run under Wine. Two figures: until the first screen is shown
// and the message loop runs again (the viewer returns and the window has painted), and until the
// whole text is in the box (the message loop run until the viewer has loaded the rest). Each is the
// best of the rounds (three unless given); every round after the first replaces the 600 KB shown by
// the one before, and the slowest round is given too.
#include <windows.h>
#include <commctrl.h>
#include <richedit.h>
#include <objbase.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/PathText.h"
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
    HWND ViewerPaneWindow() const override { return pane; }
    HWND ListWindow() const override { return nullptr; }
    bool ViewerPaneVisible() const override { return true; }
    std::wstring ListFolderPath() override { return folder; }
    std::wstring SelectedItemName() override { return {}; }
    ViewerSettings CurrentViewerSettings() const override { return {}; }
    void ShowCaption(const std::wstring&) override {}
    void SetBusyCursor(bool) override {}
    HWND top, pane;
    std::wstring folder;
};

double Now() {
    LARGE_INTEGER f, c;
    QueryPerformanceFrequency(&f);
    QueryPerformanceCounter(&c);
    return static_cast<double>(c.QuadPart) / static_cast<double>(f.QuadPart);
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
    const std::wstring path = JoinPath(temp, L"zandor-bench-600k.txt");
    std::string text;
    for (int line = 0; text.size() < size; ++line)
        text += "Line " + std::to_string(line) +
                ": the quick brown fox jumps over the lazy dog, 0123456789.\r\n";
    HANDLE out = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD n = 0;
    WriteFile(out, text.data(), static_cast<DWORD>(text.size()), &n, nullptr);
    CloseHandle(out);

    double bare = 1e9;
    for (int round = 0; round < rounds; ++round) {
        double t = Now();
        HANDLE in = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                0, nullptr);
        std::string bytes(GetFileSize(in, nullptr), '\0');
        ReadFile(in, bytes.data(), static_cast<DWORD>(bytes.size()), &n, nullptr);
        CloseHandle(in);
        std::wstring wide(bytes.size(), L'\0');
        MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), wide.data(),
                            static_cast<int>(wide.size()));
        bare = std::min(bare, Now() - t);
    }
    BenchHost host;
    host.folder = folder;
    ViewerPane pane(host);
    if (!pane.Create()) return 1;
    // The box holds each CR LF as one paragraph mark.
    const auto expected =
        static_cast<LRESULT>(text.size() - std::count(text.begin(), text.end(), '\n'));
    double first = 1e9, firstSlowest = 0, whole = 1e9, wholeSlowest = 0;
    bool complete = true;
    for (int round = 0; round < rounds; ++round) {
        const double t = Now();
        pane.FVFileView(L"zandor-bench-600k.txt");
        UpdateWindow(host.top);
        const double shown = Now() - t;
        MSG msg;
        while (pane.TextLoading() && GetMessageW(&msg, nullptr, 0, 0)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        UpdateWindow(host.top);
        const double loaded = Now() - t;
        first = std::min(first, shown);
        firstSlowest = std::max(firstSlowest, shown);
        whole = std::min(whole, loaded);
        wholeSlowest = std::max(wholeSlowest, loaded);
        GETTEXTLENGTHEX length{GTL_DEFAULT, 1200};
        complete = complete && SendMessageW(pane.txtFV(), EM_GETTEXTLENGTHEX,
                                            reinterpret_cast<WPARAM>(&length), 0) == expected;
    }
    DeleteFileW(path.c_str());
    std::printf("600 KB text: ReadFile + conversion %.1f ms\n", bare * 1000);
    std::printf(
        "  first screen shown, message loop running: %.1f ms (%.2fx), slowest round %.1f ms\n",
        first * 1000, first / bare, firstSlowest * 1000);
    std::printf("  whole text loaded: %.1f ms (%.2fx), slowest round %.1f ms%s\n", whole * 1000,
                whole / bare, wholeSlowest * 1000, complete ? "" : " (TEXT INCOMPLETE)");
    return pane.CurrentViewer() == L"txtFV" && complete ? 0 : 1;
}
