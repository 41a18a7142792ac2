/*
 * Runs a modal filter form: a multi-line filter text above columns of checkbox patterns, each
 * column with Select and Clear buttons, plus an "All" pair. Ticking boxes makes Build join the
 * ticked patterns into a filter, put it in the text and apply it at once; typing in the text
 * restarts a two-second timer and applies when it fires. CurrentFileFilter is a function-level
 * static that holds the text for the whole run, so reopening the form starts from it.
 * Right-clicking a box edits its pattern through InputBox and writes it to the store, from which
 * Load reads it back. ShowFilterTool applies the filter once more after the form is gone.
 */
#include "tools/fFilter_win.h"

#include <commctrl.h>

#include "settings/SettingsStore.h"
#include "tools/ToolForm_win.h"

namespace zandor {

namespace {

// Id of the typing timer; TextChanged starts it, StopTimer and the destructor kill it.
constexpr UINT_PTR kTypingTimer = 1;
constexpr UINT kTypingDelayMs = 2000;
constexpr int kColumnW = 128;
// Five 128-px columns between 10-px margins: 10 + 640 + 10 = 660.
constexpr int kFilterClientW = 10 + kColumnW * 5 + 10;
constexpr int kFilterClientH = 330;

}  // namespace

std::wstring& CurrentFileFilter() {
    // Created on first call and kept until the program ends.
    static std::wstring filter;
    return filter;
}

fFilter::fFilter(std::function<void(const std::wstring&)> apply, Settings* store)
    : apply_(std::move(apply)), store_(store) {}

fFilter::~fFilter() {
    if (hwnd()) KillTimer(hwnd(), kTypingTimer);
}

bool fFilter::Create(HWND owner) {
    font_ = MessageFont();
    if (!CreateWin(L"ZandorFilter", WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT, L"File Filter",
                   WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 100, 100, owner, nullptr, CS_DBLCLKS,
                   reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)))
        return false;
    CentreOver(hwnd(), owner, kFilterClientW, kFilterClientH);
    CreateControls();
    Load();
    return true;
}

void fFilter::CreateControls() {
    HWND h = hwnd();
    HFONT f = font_.get();
    MakeControl(h, WC_EDITW, L"",
                ES_MULTILINE | ES_AUTOHSCROLL | ES_AUTOVSCROLL | WS_HSCROLL | WS_TABSTOP, 10, 10,
                kFilterClientW - 20, 56, kText, f, WS_EX_CLIENTEDGE);
    const FilterTexts& defaults = DefaultFilterTexts();
    // The bound is inclusive, so the last pass makes the "All" pair at x = 10 + c * 128.
    for (int c = 0; c <= kFilterAllColumns; ++c) {
        const int x = 10 + c * kColumnW;
        const bool all = c == kFilterAllColumns;
        MakeControl(h, WC_BUTTONW, all ? L"All" : L"Select", WS_TABSTOP, x, 76, 60, 24,
                    kSelect0 + c, f);
        MakeControl(h, WC_BUTTONW, all ? L"All" : L"Clear", WS_TABSTOP, x + 62, 76, 60, 24,
                    kClear0 + c, f);
    }
    for (int i = 0; i < kFilterBoxCount; ++i) {
        // A box at row r of column c sits at x = 10 + c * 128, y = 110 + r * 30.
        const int column = i / kFilterBoxesPerColumn, row = i % kFilterBoxesPerColumn;
        // BS_CHECKBOX is not automatic: the tick changes only in BoxClick, so a click and its
        // rebuild always match.
        MakeControl(h, WC_BUTTONW, defaults[i].c_str(), BS_CHECKBOX | WS_TABSTOP,
                    10 + column * kColumnW, 110 + row * 30, kColumnW - 6, 24, kBox0 + i, f);
    }
}

void fFilter::Load() {
    for (int i = 0; i < kFilterBoxCount; ++i) {
        // Without a store the boxes keep their default texts.
        if (!store_) break;
        const std::wstring text = store_->Read(FilterBoxSetting(i), L"");
        // An empty stored text keeps the default pattern.
        if (!text.empty()) SetWindowTextW(Control(kBox0 + i), text.c_str());
    }
    // Going through PutText starts the typing timer, so the list is filtered two seconds after
    // opening.
    PutText(CurrentFileFilter());
}

void fFilter::PutText(const std::wstring& text) {
    // A multi-line edit reports no change for text put there by the program; it still counts.
    SetWindowTextW(Control(kText), text.c_str());
    TextChanged();
}

std::wstring fFilter::BoxText(int box) const { return TextOf(Control(kBox0 + box)); }

bool fFilter::BoxTicked(int box) const {
    return SendMessageW(Control(kBox0 + box), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void fFilter::BoxClick(int box) {
    SendMessageW(Control(kBox0 + box), BM_SETCHECK, BoxTicked(box) ? BST_UNCHECKED : BST_CHECKED,
                 0);
    // While SelectOrClear is ticking a column, rebuilds are skipped; it builds once at the end.
    if (!bulk_) Build();
}

void fFilter::SelectOrClear(int column, bool tick) {
    const BoxRange range = FilterColumnRange(column);
    bulk_ = true;
    // The column's range is inclusive at both ends.
    for (int i = range.first; i <= range.last; ++i)
        SendMessageW(Control(kBox0 + i), BM_SETCHECK, tick ? BST_CHECKED : BST_UNCHECKED, 0);
    bulk_ = false;
    Build();
}

void fFilter::Build() {
    FilterTexts texts;
    FilterTicks ticks{};
    for (int i = 0; i < kFilterBoxCount; ++i) {
        texts[i] = BoxText(i);
        ticks[i] = BoxTicked(i);
    }
    // A built filter replaces any text typed by hand.
    CurrentFileFilter() = BuildFilter(texts, ticks);
    PutText(CurrentFileFilter());
    // Applied at once; PutText also restarted the timer, so the same filter is applied again two
    // seconds later.
    Apply();
}

void fFilter::Apply() const {
    if (apply_) apply_(CurrentFileFilter());
}

void fFilter::TextChanged() {
    // The typed text becomes the current filter immediately, but the list only gets it when the
    // timer fires.
    CurrentFileFilter() = TextOf(Control(kText));
    // Each change starts the two seconds afresh: the list follows once typing pauses.
    SetTimer(hwnd(), kTypingTimer, kTypingDelayMs, nullptr);
    timerOn_ = true;
}

void fFilter::TimerFired() {
    // Stopping first makes the timer one-shot.
    StopTimer();
    Apply();
}

void fFilter::StopTimer() {
    KillTimer(hwnd(), kTypingTimer);
    timerOn_ = false;
}

void fFilter::EditBox(int box) {
    auto answer =
        InputBox(hwnd(), L"Edit Filter", L"Enter the desired Filter String", BoxText(box));
    // Cancel or an empty answer leaves the box unchanged; an accepted text does not rebuild the
    // filter until a box is clicked.
    if (!answer || answer->empty()) return;
    SetWindowTextW(Control(kBox0 + box), answer->c_str());
    if (store_) store_->Write(FilterBoxSetting(box), *answer);
}

bool fFilter::PreviewKey(const MSG& msg) {
    if (msg.message == WM_KEYDOWN && msg.wParam == VK_RETURN &&
        (msg.hwnd == hwnd() || IsChild(hwnd(), msg.hwnd))) {
        Close();
        return true;
    }
    if (msg.message == WM_RBUTTONUP) {
        const int id = GetDlgCtrlID(msg.hwnd);
        // A right-button release over a box opens its editor and is consumed there.
        if (GetParent(msg.hwnd) == hwnd() && id >= kBox0 && id < kBox0 + kFilterBoxCount) {
            EditBox(id - kBox0);
            return true;
        }
    }
    return false;
}

void fFilter::Close() {
    // Once the window is gone further calls do nothing, so Enter, OK, Cancel and WM_CLOSE can all
    // reach here.
    if (!IsWindow(hwnd())) return;
    StopTimer();
    ReleaseOwner(hwnd());
    DestroyWindow(hwnd());
}

LRESULT fFilter::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_TIMER:
            if (wp == kTypingTimer) TimerFired();
            return 0;
        case WM_COMMAND: {
            const int id = LOWORD(wp);
            const int code = HIWORD(wp);
            if (id == kText) {
                if (code == EN_CHANGE) TextChanged();
            } else if (id >= kBox0 && id < kBox0 + kFilterBoxCount) {
                if (code == BN_CLICKED) BoxClick(id - kBox0);
            } else if (id >= kSelect0 && id < kSelect0 + 5) {
                SelectOrClear(id - kSelect0, true);
            } else if (id >= kClear0 && id < kClear0 + 5) {
                SelectOrClear(id - kClear0, false);
            } else if (id == IDOK || id == IDCANCEL) {
                Close();
            }
            return 0;
        }
        case WM_CLOSE: Close(); return 0;
    }
    return Default(msg, wp, lp);
}

void ShowFilterTool(HWND owner, const std::function<void(const std::wstring&)>& apply,
                    Settings* store) {
    {
        // The inner block destroys the form, killing its timer, before the final apply.
        fFilter form(apply, store);
        if (!form.Create(owner)) return;
        RunModalLoop(owner, form.hwnd(), [&form](const MSG& m) { return form.PreviewKey(m); });
    }
    // Applies the text as left, including a typed change whose timer Close stopped before it
    // fired.
    if (apply) apply(CurrentFileFilter());
}

}  // namespace zandor
