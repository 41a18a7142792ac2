/*
 * Subclasses a control, an optional window inside it, and the control's parent through the
 * comctl32 subclass API, and sends their messages to one Handler. ControlProc passes everything
 * but WM_NCDESTROY to ControlMessage. On WM_NCDESTROY it unhooks only the inner window, or, when
 * the control itself goes, the whole hook followed by ControlGone. ParentProc offers ParentNotify
 * only the WM_NOTIFY and WM_COMMAND messages the control sent.
 */
#include "shell/ShControlHook_win.h"

#include <commctrl.h>

namespace zandor {

int ShiftStateNow() {
    return (GetKeyState(VK_SHIFT) < 0 ? kShShift : 0) |
           (GetKeyState(VK_CONTROL) < 0 ? kShCtrl : 0) | (GetKeyState(VK_MENU) < 0 ? kShAlt : 0);
}

// The hook's address tells apart the controls that share a parent.
void ShControlHook::Attach(HWND control, HWND parent) {
    // Detaching first means re-attaching never leaves an older control or parent subclassed.
    Detach();
    control_ = control;
    parent_ = parent;
    const auto self = reinterpret_cast<UINT_PTR>(this);
    // The hook's address serves as both subclass id and reference data: the id keeps hooks on a
    // shared parent apart, and the data hands the static procedures their hook.
    SetWindowSubclass(control_, ControlProc, self, self);
    if (parent_) SetWindowSubclass(parent_, ParentProc, self, self);
}

void ShControlHook::AttachInner(HWND inner) {
    if (!inner || !control_) return;
    inner_ = inner;
    const auto self = reinterpret_cast<UINT_PTR>(this);
    SetWindowSubclass(inner_, ControlProc, self, self);
}

void ShControlHook::Detach() {
    const auto self = reinterpret_cast<UINT_PTR>(this);
    if (parent_) RemoveWindowSubclass(parent_, ParentProc, self);
    if (inner_) RemoveWindowSubclass(inner_, ControlProc, self);
    if (control_) RemoveWindowSubclass(control_, ControlProc, self);
    parent_ = inner_ = control_ = nullptr;
}

void ShControlHook::Destroy() {
    // Detaching before DestroyWindow keeps WM_NCDESTROY away from ControlProc, so ControlGone runs
    // once, here.
    const HWND control = control_;
    if (!control) return;
    Detach();
    handler_.ControlGone();
    DestroyWindow(control);
}

LRESULT CALLBACK ShControlHook::ControlProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR,
                                            DWORD_PTR data) {
    auto* hook = reinterpret_cast<ShControlHook*>(data);
    if (msg != WM_NCDESTROY) return hook->handler_.ControlMessage(hwnd, msg, wp, lp);
    if (hwnd == hook->inner_) {
        RemoveWindowSubclass(hwnd, ControlProc, reinterpret_cast<UINT_PTR>(hook));
        hook->inner_ = nullptr;
    } else {
        hook->Detach();
        hook->handler_.ControlGone();
    }
    return DefSubclassProc(hwnd, msg, wp, lp);
}

LRESULT CALLBACK ShControlHook::ParentProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR,
                                           DWORD_PTR data) {
    auto* hook = reinterpret_cast<ShControlHook*>(data);
    const bool fromControl =
        hook->control_ &&
        ((msg == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lp)->hwndFrom == hook->control_) ||
         (msg == WM_COMMAND && reinterpret_cast<HWND>(lp) == hook->control_));
    LRESULT result = 0;
    if (fromControl && hook->handler_.ParentNotify(msg, wp, lp, result)) return result;
    return DefSubclassProc(hwnd, msg, wp, lp);
}

}  // namespace zandor
