/*
 * Runs the program's Win32 message handling and ties each window handle to a C++ object. The loop
 * and the pump both pass each message first to the one installed translator and then to
 * TranslateMessage and DispatchMessageW. CreateWin registers the class with StaticProc and passes
 * `this` as the creation parameter. StaticProc attaches the object at WM_NCCREATE (or WM_CREATE)
 * by storing it in a window property, then sends messages to the virtual HandleMessage. At
 * WM_NCDESTROY it removes the property, lowers the owned-window count and calls OnDestroyed.
 */
#include "base/Window_win.h"

#include "base/Handles_win.h"

#include <set>

namespace zandor {

namespace {

// A single slot: SetMessageTranslator overwrites it, so only the last installation is consulted.
MessageTranslator g_translate = nullptr;
void* g_translateContext = nullptr;

void HandleOneMessage(MSG& msg) {
    // A translator that returns true has consumed the message, so it is neither translated nor
    // dispatched.
    if (g_translate && g_translate(g_translateContext, msg)) return;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
}

}  // namespace

void SetMessageTranslator(MessageTranslator translate, void* context) {
    g_translate = translate;
    g_translateContext = context;
}

void RemoveMessageTranslator(void* context) {
    // Removal by context stops a caller from clearing a translator that another caller installed
    // later.
    if (g_translateContext != context) return;
    g_translate = nullptr;
    g_translateContext = nullptr;
}

int RunMessageLoop() {
    MSG msg{};
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) HandleOneMessage(msg);
    // After WM_QUIT, wParam holds the code that was given to PostQuitMessage.
    return static_cast<int>(msg.wParam);
}

void PumpWaitingMessages() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            // The quit is posted again so that RunMessageLoop still sees it and ends.
            PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        HandleOneMessage(msg);
    }
}

bool RegisterWindowClass(const wchar_t* className, WNDPROC proc, UINT classStyle, HBRUSH background,
                         HICON icon) {
    // Names registered here skip RegisterClassExW later, so the proc, style and brush of the first
    // call stay in force for that name.
    static std::set<std::wstring> registered;
    if (registered.count(className)) return true;
    WNDCLASSEXW wc{sizeof(wc)};
    wc.style = classStyle;
    wc.lpfnWndProc = proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = background;
    wc.hIcon = icon;
    wc.hIconSm = icon;
    wc.lpszClassName = className;
    // A class that already exists counts as success and is recorded like a new one.
    if (!RegisterClassExW(&wc) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) return false;
    registered.insert(className);
    return true;
}

HWND CreateChildControl(const wchar_t* className, DWORD style, HWND parent, int id) {
    return CreateWindowExW(WS_EX_CLIENTEDGE, className, L"", style, 0, 0, 100, 100, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                           GetModuleHandleW(nullptr), nullptr);
}

namespace {
const wchar_t kThisProp[] = L"ZandorWindowThis";
}

Window::~Window() {
    Detach();
    // The property is removed before DestroyWindow, so the destroy messages find no object and go
    // to DefWindowProcW rather than to this half-destroyed one.
    if (hwnd_ && IsWindow(hwnd_)) {
        RemovePropW(hwnd_, kThisProp);
        HWND h = hwnd_;
        hwnd_ = nullptr;
        DestroyWindow(h);
    }
}

HWND Window::CreateWin(const wchar_t* className, DWORD exStyle, const wchar_t* caption, DWORD style,
                       int x, int y, int w, int h, HWND parent, HMENU menuOrId, UINT classStyle,
                       HBRUSH background, HICON icon) {
    RegisterWindowClass(className, StaticProc, classStyle, background, icon);
    return CreateWindowExW(exStyle, className, caption, style, x, y, w, h, parent, menuOrId,
                           GetModuleHandleW(nullptr), this);
}

Window* Window::FromHwnd(HWND hwnd) { return static_cast<Window*>(GetPropW(hwnd, kThisProp)); }

void Window::Attach(HWND hwnd) {
    hwnd_ = hwnd;
    SetPropW(hwnd, kThisProp, this);
    // counted_ keeps a repeated Attach from counting the window twice.
    if (!counted_) CountOwned(Owned::Window, +1);
    counted_ = true;
}

void Window::Detach() {
    if (counted_) CountOwned(Owned::Window, -1);
    counted_ = false;
}

LRESULT CALLBACK Window::StaticProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    Window* self = FromHwnd(hwnd);
    if (!self && (msg == WM_NCCREATE || msg == WM_CREATE)) {
        auto* cs = reinterpret_cast<CREATESTRUCTW*>(lp);
        void* param = cs->lpCreateParams;
        // MDI children receive their creation parameter through MDICREATESTRUCT.
        if (GetWindowLongW(hwnd, GWL_EXSTYLE) & WS_EX_MDICHILD)
            param = reinterpret_cast<void*>(reinterpret_cast<MDICREATESTRUCTW*>(param)->lParam);
        self = static_cast<Window*>(param);
        if (self) self->Attach(hwnd);
    }
    if (!self) return DefWindowProcW(hwnd, msg, wp, lp);
    LRESULT result = self->HandleMessage(msg, wp, lp);
    // HandleMessage has already seen WM_NCDESTROY with hwnd_ still set; only afterwards is the
    // object unbound.
    if (msg == WM_NCDESTROY) {
        RemovePropW(hwnd, kThisProp);
        self->Detach();
        self->hwnd_ = nullptr;
        self->OnDestroyed();
    }
    return result;
}

LRESULT Window::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) { return Default(msg, wp, lp); }

LRESULT Window::Default(UINT msg, WPARAM wp, LPARAM lp) { return DefaultProc(hwnd_, msg, wp, lp); }

LRESULT Window::DefaultProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    return DefWindowProcW(hwnd, msg, wp, lp);
}

std::wstring GetWindowTextString(HWND hwnd) {
    int len = GetWindowTextLengthW(hwnd);
    std::wstring text(static_cast<size_t>(len) + 1, L'\0');
    int got = GetWindowTextW(hwnd, text.data(), len + 1);
    // The length can overstate the text, so the string is cut to what was actually copied, or to
    // empty on failure.
    text.resize(got > 0 ? static_cast<size_t>(got) : 0);
    return text;
}

}  // namespace zandor
