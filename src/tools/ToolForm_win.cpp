/*
 * Shared plumbing for the tool forms: a modal message loop for a popup window, DPI scaling,
 * standard fonts, control creation, centring, and a small text-input box built from these. A form
 * is created with its owner and run through RunModalLoop, which disables the owner until the form
 * window is destroyed. The form calls ReleaseOwner before destroying itself, so the owner is
 * enabled again in time to take back activation.
 */
#include "tools/ToolForm_win.h"

#include "base/Window_win.h"

namespace zandor {

void RunModalLoop(HWND owner, HWND form, const std::function<bool(const MSG&)>& preview) {
    if (!form) return;
    // EnableWindow returns zero when the window was enabled before, so only an owner that this
    // call disabled is enabled again afterwards.
    const bool disabled = owner && EnableWindow(owner, FALSE) == 0;
    ShowWindow(form, SW_SHOW);
    // Focus goes to the first tab stop unless the form already put it on one of its own controls.
    if (!IsChild(form, GetFocus()))
        if (HWND first = GetNextDlgTabItem(form, nullptr, FALSE)) SetFocus(first);
    MSG msg;
    while (IsWindow(form)) {
        const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        // WM_QUIT ends this loop; posting it again lets the outer loop see it and quit too.
        if (got == 0) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        // -1 is GetMessage's error result.
        if (got == -1) break;
        // The preview sees every message first and swallows the ones it returns true for;
        // IsDialogMessage then handles Tab, Enter and Escape for the form.
        if (preview && preview(msg)) continue;
        if (IsDialogMessageW(form, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    if (disabled) EnableWindow(owner, TRUE);
    if (owner) SetActiveWindow(owner);
}

// Enabling the owner before the form is destroyed lets activation pass back to the owner.
void ReleaseOwner(HWND form) {
    if (HWND owner = GetWindow(form, GW_OWNER)) {
        EnableWindow(owner, TRUE);
        SetActiveWindow(owner);
    }
}

int ScalePx(int px) {
    // The screen's DPI is read once per process, with 96 used when the reading fails or is zero.
    // Example: at 144 DPI, ScalePx(12) gives 18.
    static const int dpi = [] {
        WindowDC screen(nullptr);
        const int d = screen.get() ? GetDeviceCaps(screen.get(), LOGPIXELSY) : 96;
        return d > 0 ? d : 96;
    }();
    return MulDiv(px, dpi, 96);
}

// The system's message font, or 12-pixel Tahoma when the metrics cannot be read; the returned font
// belongs to the caller.
UniqueFont MessageFont() {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0))
        return UniqueFont(CreateFontIndirectW(&metrics.lfMessageFont));
    // A negative height asks for the character height, not the cell height.
    return UniqueFont(CreateFontW(-ScalePx(12), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                                  DEFAULT_CHARSET, 0, 0, CLEARTYPE_QUALITY, 0, L"Tahoma"));
}

UniqueFont FixedFont() {
    return UniqueFont(CreateFontW(-ScalePx(12), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                                  DEFAULT_CHARSET, 0, 0, CLEARTYPE_QUALITY, FIXED_PITCH | FF_MODERN,
                                  L"Courier New"));
}

HWND MakeControl(HWND parent, const wchar_t* className, const wchar_t* text, DWORD style, int x,
                 int y, int w, int h, int id, HFONT font, DWORD exStyle) {
    // Positions and sizes are given in 96-DPI units and scaled here; the control id travels in the
    // HMENU slot.
    HWND control = CreateWindowExW(exStyle, className, text, WS_CHILD | WS_VISIBLE | style,
                                   ScalePx(x), ScalePx(y), ScalePx(w), ScalePx(h), parent,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                   GetModuleHandleW(nullptr), nullptr);
    // FALSE skips a redraw, since the control has only just been created.
    if (control && font) SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return control;
}

std::wstring TextOf(HWND control) { return GetWindowTextString(control); }

void CentreOver(HWND form, HWND owner, int clientW, int clientH) {
    RECT r{0, 0, ScalePx(clientW), ScalePx(clientH)};
    // Turns the wanted client size into a window size for the form's own styles.
    AdjustWindowRectEx(&r, static_cast<DWORD>(GetWindowLongPtrW(form, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongPtrW(form, GWL_EXSTYLE)));
    const int w = r.right - r.left, h = r.bottom - r.top;
    RECT area{};
    // The work area is used when there is no owner or its rectangle cannot be read.
    if (!owner || !GetWindowRect(owner, &area)) SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    int x = area.left + (area.right - area.left - w) / 2;
    int y = area.top + (area.bottom - area.top - h) / 2;
    // Negative positions are clamped to 0.
    if (x < 0) x = 0;
    if (y < 0) y = 0;
    SetWindowPos(form, nullptr, x, y, w, h, SWP_NOZORDER | SWP_NOACTIVATE);
}

namespace {

class InputForm final : public Window {
public:
    std::optional<std::wstring> answer;

    bool Create(HWND owner, const std::wstring& title, const std::wstring& prompt,
                const std::wstring& initial) {
        font_ = MessageFont();
        // Created at a placeholder size; CentreOver then sets the real size and position.
        if (!CreateWin(L"ZandorInputBox", WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT, title.c_str(),
                       WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 100, 100, owner, nullptr,
                       CS_DBLCLKS, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)))
            return false;
        CentreOver(hwnd(), owner, 360, 118);
        HFONT f = font_.get();
        MakeControl(hwnd(), L"STATIC", prompt.c_str(), 0, 10, 10, 340, 20, 0, f);
        HWND edit = MakeControl(hwnd(), L"EDIT", initial.c_str(), ES_AUTOHSCROLL | WS_TABSTOP, 10,
                                34, 340, 22, kEdit, f, WS_EX_CLIENTEDGE);
        MakeControl(hwnd(), L"BUTTON", L"OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 190, 74, 76, 26, IDOK,
                    f);
        MakeControl(hwnd(), L"BUTTON", L"Cancel", WS_TABSTOP, 274, 74, 76, 26, IDCANCEL, f);
        // The initial text is selected, so typing replaces it.
        SendMessageW(edit, EM_SETSEL, 0, -1);
        SetFocus(edit);
        return true;
    }

private:
    static constexpr int kEdit = 10;

    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override {
        if (msg == WM_COMMAND && (LOWORD(wp) == IDOK || LOWORD(wp) == IDCANCEL)) {
            // Only OK sets `answer`; Cancel and closing the window leave it empty.
            if (LOWORD(wp) == IDOK) answer = TextOf(GetDlgItem(hwnd(), kEdit));
            ReleaseOwner(hwnd());
            DestroyWindow(hwnd());
            return 0;
        }
        if (msg == WM_CLOSE) {
            ReleaseOwner(hwnd());
            DestroyWindow(hwnd());
            return 0;
        }
        return Default(msg, wp, lp);
    }

    UniqueFont font_;
};

}  // namespace

std::optional<std::wstring> InputBox(HWND owner, const std::wstring& title,
                                     const std::wstring& prompt, const std::wstring& initial) {
    InputForm form;
    if (!form.Create(owner, title, prompt, initial)) return std::nullopt;
    // Returns once the form window is destroyed; `answer` is still readable because the form
    // object lives until this function returns.
    RunModalLoop(owner, form.hwnd());
    return form.answer;
}

}  // namespace zandor
