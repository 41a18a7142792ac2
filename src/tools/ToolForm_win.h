#pragma once
// What the tools' modal forms share: a modal loop owned by the frame, dialog-unit-free pixel
// scaling by the screen's DPI, the dialog font, and making their child controls.
#include <windows.h>

#include <functional>
#include <optional>
#include <string>

#include "base/Handles_win.h"

namespace zandor {

// Disables `owner` and lets messages through (with dialog keyboard handling for `form`) until
// `form` is destroyed; then enables and activates the owner again. `preview` sees each message
// first (the form's key preview) and swallows it by returning true.
void RunModalLoop(HWND owner, HWND form, const std::function<bool(const MSG&)>& preview = {});

// A small modal input box: nothing on Cancel, else the text typed.
std::optional<std::wstring> InputBox(HWND owner, const std::wstring& title,
                                     const std::wstring& prompt, const std::wstring& initial);

// Before a modal form goes away: the owner takes the activation back.
void ReleaseOwner(HWND form);

// Pixels of the 96-DPI layout at the screen's DPI.
int ScalePx(int px);

// The message font of the system (or a fixed-pitch one), sized for the screen.
UniqueFont MessageFont();
UniqueFont FixedFont();

// Child control of a form at 96-DPI pixel coordinates, with `font`.
HWND MakeControl(HWND parent, const wchar_t* className, const wchar_t* text, DWORD style, int x,
                 int y, int w, int h, int id, HFONT font, DWORD exStyle = 0);

// The window's text.
std::wstring TextOf(HWND control);

// Places `form` (client size at 96 DPI) centred over `owner`.
void CentreOver(HWND form, HWND owner, int clientW, int clientH);

}  // namespace zandor
