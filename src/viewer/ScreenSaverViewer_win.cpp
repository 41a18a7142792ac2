#include "viewer/ScreenSaverViewer_win.h"

#include <commctrl.h>

#include <cstdint>

namespace zandor {

namespace {

constexpr int kSaverId = 207;

// Messages sent to this thread are handled (a closing preview's window notifies its parent
// here), none posted: waiting for the previews to go is no place for another view to start.
void TakeSentMessages() {
    MSG msg;
    PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
}

}  // namespace

ScreenSaverViewer::ScreenSaverViewer(const PaneArea& area, IViewerHost& host)
    : area_(area), host_(host) {}

bool ScreenSaverViewer::Create(COLORREF back) {
    backBrush_.reset(CreateSolidBrush(back));
    picSSFV_ = CreateWindowExW(
        0, WC_STATICW, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | SS_NOTIFY | WS_CLIPCHILDREN,
        0, 0, 0, 0, area_.hwnd(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(kSaverId)),
        GetModuleHandleW(nullptr), nullptr);
    if (!picSSFV_) return false;
    Park();
    return true;
}

IViewer::Loaded ScreenSaverViewer::Load(const std::wstring& path) {
    // Sized while still parked, so the preview starts at the right size.
    SetWindowPos(picSSFV_, nullptr, area_.ToPixelsX(kParkedLeft), 0, area_.ToPixelsX(area_.Width()),
                 area_.ToPixelsY(area_.Height()), SWP_NOZORDER | SWP_NOACTIVATE);
    // The program path quoted: a path with spaces cannot start another program.
    std::wstring command =
        L"\"" + path + L"\" /p " + std::to_wstring(reinterpret_cast<uintptr_t>(picSSFV_));
    STARTUPINFOW si{sizeof(si)};
    si.dwFlags = STARTF_USESHOWWINDOW;
    si.wShowWindow = SW_SHOWMINNOACTIVE;
    PROCESS_INFORMATION pi{};
    if (!CreateProcessW(path.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &si, &pi)) {
        const DWORD error = GetLastError();
        Park();
        ShowViewerMessage(area_.hwnd(), std::to_wstring(error) + L"\r\n" + ErrorText(error), L"",
                          MB_OK | MB_ICONERROR);
        return Loaded::Failed;
    }
    CloseHandle(pi.hThread);
    previews_.emplace_back(pi.hProcess);
    Place();
    return Loaded::Shown;
}

void ScreenSaverViewer::Place() { area_.Place(picSSFV_, {0, 0, area_.Width(), area_.Height()}); }

void ScreenSaverViewer::Retire() {
    if (host_.CurrentViewerSettings().keepScreenSavers) CloseScreenSavers();
    Park();
}

void ScreenSaverViewer::CloseScreenSavers() {
    if (!picSSFV_ || !IsWindow(picSSFV_)) return;
    for (int attempt = 0; attempt < 20; ++attempt) {
        HWND first = GetWindow(picSSFV_, GW_CHILD);
        if (!first) break;
        DWORD_PTR result = 0;
        SendMessageTimeoutW(first, WM_CLOSE, 0, 0, SMTO_ABORTIFHUNG, 100, &result);
        TakeSentMessages();
        if (GetWindow(picSSFV_, GW_CHILD) == first) Sleep(20);
    }
    // Previews still running with a window after that are ended.
    for (auto& process : previews_) {
        if (WaitForSingleObject(process.get(), 0) == WAIT_TIMEOUT && GetWindow(picSSFV_, GW_CHILD))
            TerminateProcess(process.get(), 0);
    }
    previews_.clear();
}

void ScreenSaverViewer::SetBackColour(COLORREF colour) {
    backBrush_.reset(CreateSolidBrush(colour));
    InvalidateRect(picSSFV_, nullptr, TRUE);
}

bool ScreenSaverViewer::OnPaneMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
    result = 0;
    if (reinterpret_cast<HWND>(lp) != picSSFV_) return false;
    if (msg == WM_CTLCOLORSTATIC) {
        result = reinterpret_cast<LRESULT>(backBrush_.get());
        return true;
    }
    if (msg == WM_COMMAND && HIWORD(wp) == STN_CLICKED) {
        MessageBeep(MB_OK);
        return true;
    }
    return false;
}

}  // namespace zandor
