// The least a shell file-manager window takes under the same system: common controls 6, OLE,
// one folder tree and one report list holding the system's small image list, and nothing of
// App's own. The start-up bench runs it beside the bare window program, so App's start-up time
// and memory can be read against what any such window costs before its own work begins.
#include <windows.h>
#include <commctrl.h>
#include <ole2.h>
#include <shellapi.h>

namespace {

LRESULT CALLBACK FloorProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == WM_DESTROY) PostQuitMessage(0);
    return DefWindowProcW(h, m, w, l);
}

void AddPanes(HWND frame) {
    HWND tree = CreateWindowExW(WS_EX_CLIENTEDGE, WC_TREEVIEWW, L"",
                                WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_LINESATROOT, 0, 0, 250,
                                560, frame, nullptr, nullptr, nullptr);
    HWND list = CreateWindowExW(WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"",
                                WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SHAREIMAGELISTS, 250, 0,
                                630, 560, frame, nullptr, nullptr, nullptr);
    SHFILEINFOW info{};
    auto images = reinterpret_cast<HIMAGELIST>(
        SHGetFileInfoW(L"C:\\", 0, &info, sizeof(info), SHGFI_SYSICONINDEX | SHGFI_SMALLICON));
    TreeView_SetImageList(tree, images, TVSIL_NORMAL);
    ListView_SetImageList(list, images, LVSIL_SMALL);
    LVCOLUMNW column{LVCF_TEXT | LVCF_WIDTH, 0, 200, const_cast<wchar_t*>(L"Name")};
    ListView_InsertColumn(list, 0, &column);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    const HRESULT ole = OleInitialize(nullptr);
    WNDCLASSW wc{};
    wc.lpfnWndProc = FloorProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = L"ZandorBenchFloor";
    RegisterClassW(&wc);
    HWND frame = CreateWindowW(wc.lpszClassName, L"~floor", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                               900, 600, nullptr, nullptr, instance, nullptr);
    AddPanes(frame);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    if (SUCCEEDED(ole)) OleUninitialize();
    return 0;
}
