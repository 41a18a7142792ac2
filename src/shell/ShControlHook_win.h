#pragma once
// What the shell controls (the list, the tree, the combo) share on the window side: the
// control's window subclassed to its handler, its parent subclassed so that the notifications
// the control sends there (WM_NOTIFY, WM_COMMAND) come back to the control, both let go of when
// the window is destroyed; and the mouse buttons and shift state their events report.
#include <windows.h>

namespace zandor {

enum ShMouseButton : int { kShLeft = 1, kShRight = 2, kShMiddle = 4 };
enum ShShiftState : int { kShShift = 1, kShCtrl = 2, kShAlt = 4 };

// The shift state of the keys held down now (kShShift | kShCtrl | kShAlt).
int ShiftStateNow();

class ShControlHook {
public:
    class Handler {
    public:
        // A message to a hooked window other than WM_NCDESTROY; what the handler does not
        // take it passes on with DefSubclassProc.
        virtual LRESULT ControlMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) = 0;
        // A notification the control sent its parent (WM_NOTIFY, WM_COMMAND); true when taken,
        // with the parent's answer in `result`.
        virtual bool ParentNotify(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) = 0;
        // The control's window is going or has been let go of: the hook holds no window now.
        virtual void ControlGone() = 0;

    protected:
        ~Handler() = default;
    };

    explicit ShControlHook(Handler& handler) : handler_(handler) {}
    ~ShControlHook() { Detach(); }
    ShControlHook(const ShControlHook&) = delete;
    ShControlHook& operator=(const ShControlHook&) = delete;

    void Attach(HWND control, HWND parent);
    // A window inside the control (a combo box's own box) whose messages go to the same handler.
    void AttachInner(HWND inner);
    // The control is destroyed before its window: lets go, tells the handler, destroys the window.
    void Destroy();

private:
    void Detach();
    static LRESULT CALLBACK ControlProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR,
                                        DWORD_PTR data);
    static LRESULT CALLBACK ParentProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR,
                                       DWORD_PTR data);

    Handler& handler_;
    HWND control_ = nullptr;
    HWND parent_ = nullptr;
    HWND inner_ = nullptr;
};

}  // namespace zandor
