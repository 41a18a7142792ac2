#pragma once
// One window-procedure helper: `this` is stored at WM_NCCREATE and every message goes to
// the object's HandleMessage. Subclasses own their child controls as members.
#include <windows.h>

#include <string>

namespace zandor {

// The program's one way of handling a message: the translator installed by the frame first
// (menu keys, MDI keys, accelerators), then translated and dispatched. `context` is handed back to
// the translator; a later installation replaces an earlier one.
using MessageTranslator = bool (*)(void* context, MSG& msg);
void SetMessageTranslator(MessageTranslator translate, void* context);
// Removes the translator installed with `context` (none else).
void RemoveMessageTranslator(void* context);

// The program's message loop: runs until WM_QUIT and returns its exit code.
int RunMessageLoop();

// Lets the window messages that are waiting through, handled as the loop handles them, then
// returns. A WM_QUIT seen here belongs to the loop: it is posted again and ends the pump.
void PumpWaitingMessages();

// Registers a window class of this module once per name; true when it is (or already was) there.
bool RegisterWindowClass(const wchar_t* className, WNDPROC proc, UINT classStyle = 0,
                         HBRUSH background = nullptr, HICON icon = nullptr);

// A sunken child control of a common class, with its control id; placed by its parent later.
HWND CreateChildControl(const wchar_t* className, DWORD style, HWND parent, int id);

class Window {
public:
    Window() = default;
    virtual ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    HWND hwnd() const { return hwnd_; }

    // Registers `className` once (with this class's procedure) and creates the window.
    HWND CreateWin(const wchar_t* className, DWORD exStyle, const wchar_t* caption, DWORD style,
                   int x, int y, int w, int h, HWND parent, HMENU menuOrId,
                   UINT classStyle = CS_DBLCLKS, HBRUSH background = nullptr, HICON icon = nullptr);

    static Window* FromHwnd(HWND hwnd);

protected:
    virtual LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp);
    LRESULT Default(UINT msg, WPARAM wp, LPARAM lp);
    // Called after WM_NCDESTROY: the window is gone.
    virtual void OnDestroyed() {}
    // MDI children and frames use another default procedure.
    virtual LRESULT DefaultProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

    static LRESULT CALLBACK StaticProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    void Attach(HWND hwnd);

private:
    void Detach();
    HWND hwnd_ = nullptr;
    bool counted_ = false;
};

std::wstring GetWindowTextString(HWND hwnd);

}  // namespace zandor
