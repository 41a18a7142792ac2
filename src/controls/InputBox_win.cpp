/*
 * Shows a modal dialog built from a template assembled in memory instead of a resource.
 * ShowInputBox lays out the header, title, font and four items with TemplateBuilder, then passes a
 * BoxState pointing at the caller's strings to DialogBoxIndirectParamW. BoxProc fills the controls
 * on WM_INITDIALOG and copies the edit text into that state on OK. InputBox hands out the one
 * function object commands call, so it can be replaced.
 */
#include "controls/InputBox_win.h"

#include <vector>

namespace zandor {

namespace {

constexpr int kPromptId = 100, kEditId = 101;

// Points at the caller's strings, which outlive the modal call; result is written only when OK is
// pressed.
struct BoxState {
    const std::wstring* prompt;
    const std::wstring* title;
    const std::wstring* answer;
    std::wstring result;
};

// A dialog template built in memory: the text of each item follows its header, DWORD-aligned.
class TemplateBuilder {
public:
    // Pads to an even count of words, a 4-byte boundary counted from the template's start, which
    // each item header needs.
    void Align() {
        if (words_.size() % 2) words_.push_back(0);
    }
    void Text(const std::wstring& text) {
        words_.insert(words_.end(), text.begin(), text.end());
        words_.push_back(0);
    }
    template <typename T>
    void Raw(const T& value) {
        const auto* p = reinterpret_cast<const WORD*>(&value);
        words_.insert(words_.end(), p, p + sizeof(T) / sizeof(WORD));
    }
    void Item(DWORD style, short x, short y, short cx, short cy, WORD id, WORD cls,
              const std::wstring& text) {
        Align();
        DLGITEMTEMPLATE item{WS_CHILD | WS_VISIBLE | style, 0, x, y, cx, cy, id};
        Raw(item);
        // 0xFFFF followed by an atom names a predefined class: 0x0080 button, 0x0081 edit, 0x0082
        // static.
        words_.push_back(0xFFFF);
        words_.push_back(cls);
        Text(text);
        words_.push_back(0);  // no creation data
    }
    std::vector<WORD>& Words() { return words_; }

private:
    std::vector<WORD> words_;
};

INT_PTR CALLBACK BoxProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp) {
    // Zero until WM_INITDIALOG stores the pointer; the cases that use it all run after that.
    auto* state = reinterpret_cast<BoxState*>(GetWindowLongPtrW(dlg, DWLP_USER));
    switch (msg) {
        case WM_INITDIALOG:
            state = reinterpret_cast<BoxState*>(lp);
            SetWindowLongPtrW(dlg, DWLP_USER, lp);
            SetWindowTextW(dlg, state->title->c_str());
            SetDlgItemTextW(dlg, kPromptId, state->prompt->c_str());
            SetDlgItemTextW(dlg, kEditId, state->answer->c_str());
            SendDlgItemMessageW(dlg, kEditId, EM_SETSEL, 0, -1);
            SetFocus(GetDlgItem(dlg, kEditId));
            // FALSE because focus was already moved to the edit box; TRUE would let the dialog
            // give focus to its first tab stop.
            return FALSE;
        case WM_COMMAND:
            if (LOWORD(wp) == IDOK) {
                const int n = GetWindowTextLengthW(GetDlgItem(dlg, kEditId));
                // One extra character for the terminator GetDlgItemTextW writes, cut off again
                // after the copy.
                std::wstring text(static_cast<size_t>(n) + 1, L'\0');
                GetDlgItemTextW(dlg, kEditId, text.data(), n + 1);
                text.resize(static_cast<size_t>(n));
                state->result = text;
                EndDialog(dlg, IDOK);
                return TRUE;
            }
            if (LOWORD(wp) == IDCANCEL) {
                EndDialog(dlg, IDCANCEL);
                return TRUE;
            }
            break;
    }
    return FALSE;
}

std::optional<std::wstring> ShowInputBox(HWND owner, const std::wstring& prompt,
                                         const std::wstring& title, const std::wstring& answer) {
    TemplateBuilder b;
    // The item count of 4 must equal the number of Item calls below; positions and sizes are in
    // dialog units.
    DLGTEMPLATE dlg{DS_MODALFRAME | DS_SETFONT | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                    0,
                    4,
                    0,
                    0,
                    280,
                    110};
    b.Raw(dlg);
    b.Words().push_back(0);  // no menu
    b.Words().push_back(0);  // standard class
    b.Text(title);
    // The point size that DS_SETFONT requires right after the title, followed by the typeface
    // name.
    b.Words().push_back(8);
    b.Text(L"MS Shell Dlg");
    b.Item(SS_LEFT, 7, 7, 210, 75, kPromptId, 0x0082, L"");
    b.Item(BS_DEFPUSHBUTTON | WS_TABSTOP, 223, 7, 50, 14, IDOK, 0x0080, L"OK");
    b.Item(BS_PUSHBUTTON | WS_TABSTOP, 223, 25, 50, 14, IDCANCEL, 0x0080, L"Cancel");
    b.Item(ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 7, 88, 266, 14, kEditId, 0x0081, L"");
    BoxState state{&prompt, &title, &answer, {}};
    const INT_PTR rc = DialogBoxIndirectParamW(
        GetModuleHandleW(nullptr), reinterpret_cast<const DLGTEMPLATE*>(b.Words().data()), owner,
        BoxProc, reinterpret_cast<LPARAM>(&state));
    // IDCANCEL from Cancel, Esc or the close box, and -1 when the dialog could not be created, all
    // give nullopt.
    if (rc != IDOK) return std::nullopt;
    return state.result;
}

}  // namespace

InputBoxFn& InputBox() {
    // Starts as the real dialog; returning a reference lets a caller assign another function in
    // its place.
    static InputBoxFn box = ShowInputBox;
    return box;
}

}  // namespace zandor
