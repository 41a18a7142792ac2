/*
 * Builds a modal form that lists a folder's files with checkboxes, shows the selected file's
 * created, accessed and modified times, and writes three typed dates onto every checked file.
 * Create makes the fonts, the brush and the window, then CreateControls, then Load, which wires
 * the list's callbacks and starts a 100 ms clock timer. Each EN_CHANGE on a date box revalidates
 * it; invalid_ holds each box's state, which WM_CTLCOLOREDIT turns into a pink background and a
 * visible "invalid" mark. time_ is the one date context used by the clock, the original-dates
 * text, validation and date planning, and it is refreshed before each change run. ShowFileDates
 * keeps the form on its stack and returns once the modal loop sees the window destroyed.
 */
#include "tools/fFileDates_win.h"

#include <commctrl.h>
#include <shellapi.h>

#include "shell/ShDialogs_win.h"
#include "shell/ShList_win.h"
#include "shell/ShTree_win.h"
#include "tools/ToolForm_win.h"
#include "tools/mWinDT_win.h"

namespace zandor {

namespace {

// Id of the clock timer; WM_TIMER checks it, and Close and the destructor kill it.
constexpr UINT_PTR kClockTimer = 1;
constexpr int kClientW = 660;
constexpr int kClientH = 500;
// Used both as the text background and as the brush colour, so the typed text and the rest of an
// invalid box match.
constexpr COLORREF kInvalidColour = RGB(255, 200, 200);
// Order matches boxes 0..2, and so the indices of DateBoxes.
const wchar_t* const kBoxLabels[] = {L"Date Created", L"Last Accessed", L"Last Modified"};

}  // namespace

// The tree and the list exist before Create so that it can create their windows; the tree is only
// the list's linked tree.
fFileDates::fFileDates() : shTD_(std::make_unique<ShTree>()), shLD_(std::make_unique<ShList>()) {}

fFileDates::~fFileDates() {
    // KillTimer only when the window exists; a form whose Create failed has no timer.
    if (hwnd()) KillTimer(hwnd(), kClockTimer);
}

bool fFileDates::Create(HWND owner, const std::wstring& folder) {
    font_ = MessageFont();
    fixedFont_ = FixedFont();
    // Made before the window so that WM_CTLCOLOREDIT always has a brush to return.
    invalidBrush_.reset(CreateSolidBrush(kInvalidColour));
    // Taken before Load so that the first Tick already formats with it.
    time_ = mWinDT::SystemTimeContext();
    if (!CreateWin(L"ZandorFileDates", WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT,
                   L"Created, Accessed and Modified DateTimes", WS_POPUP | WS_CAPTION | WS_SYSMENU,
                   0, 0, 100, 100, owner, nullptr, CS_DBLCLKS,
                   reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)))
        return false;
    // The window is created at a placeholder 100x100; this sets the 660x500 client area (at 96
    // DPI) and centres it.
    CentreOver(hwnd(), owner, kClientW, kClientH);
    // Controls come before Load, which sets the list's folder and writes the clock and the boxes.
    CreateControls();
    Load(folder);
    return true;
}

void fFileDates::CreateControls() {
    HWND h = hwnd();
    HFONT f = font_.get();
    MakeControl(h, WC_STATICW,
                L"File List (RightClick a file to use it's Dates) (a file must not be read only "
                L"to change)",
                0, 10, 8, 640, 18, 0, f);
    if (shTD_->Create(h, kTree))
        MoveWindow(shTD_->hwnd(), -ScalePx(400), 0, ScalePx(100), 50, FALSE);
    if (shLD_->Create(h, kList)) {
        MoveWindow(shLD_->hwnd(), ScalePx(10), ScalePx(28), ScalePx(640), ScalePx(210), FALSE);
        // WS_TABSTOP is added after creation so that the dialog keyboard handling can tab into the
        // list.
        SetWindowLongPtrW(shLD_->hwnd(), GWL_STYLE,
                          GetWindowLongPtrW(shLD_->hwnd(), GWL_STYLE) | WS_TABSTOP);
    }
    MakeControl(h, WC_BUTTONW, L"..", WS_TABSTOP, 10, 246, 30, 24, kBrowse, f);
    MakeControl(h, WC_EDITW, L"No File Selected", ES_READONLY | ES_AUTOHSCROLL | WS_TABSTOP, 46,
                247, 494, 22, kFileName, f, WS_EX_CLIENTEDGE);
    MakeControl(h, WC_BUTTONW, L"Properties", WS_TABSTOP, 546, 246, 104, 24, kProperties, f);

    MakeControl(h, WC_BUTTONW, L"System Time (Click to use)", BS_GROUPBOX, 10, 278, 300, 54, 0, f);
    // SS_NOTIFY makes a click raise STN_CLICKED, which HandleMessage sends to ClockClick.
    MakeControl(h, WC_STATICW, L" 0000/00/00 00:00:00 AM", SS_NOTIFY, 20, 300, 280, 20, kClock,
                fixedFont_.get());
    MakeControl(h, WC_BUTTONW, L"Check All", WS_TABSTOP, 316, 296, 110, 26, kCheckAll, f);
    MakeControl(h, WC_BUTTONW, L"Uncheck All", WS_TABSTOP, 432, 296, 110, 26, kCheckNone, f);

    MakeControl(h, WC_BUTTONW, L"Original Dates (Click a file)", BS_GROUPBOX, 10, 340, 300, 84, 0,
                f);
    MakeControl(h, WC_STATICW, L"", 0, 18, 358, 288, 60, kOriginal, fixedFont_.get());

    MakeControl(h, WC_BUTTONW, L"Set New Dates for checked file(s)", BS_GROUPBOX, 316, 340, 334,
                110, 0, f);
    for (int i = 0; i < 3; ++i) {
        // Rows are 28 px apart: box 0 at y 360, box 1 at 388, box 2 at 416; each box kBox0+i has
        // its mark kInvalid0+i.
        const int y = 360 + 28 * i;
        MakeControl(h, WC_STATICW, kBoxLabels[i], 0, 324, y + 2, 84, 20, 0, f);
        MakeControl(h, WC_EDITW, L"", ES_AUTOHSCROLL | WS_TABSTOP, 410, y, 190, 22, kBox0 + i, f,
                    WS_EX_CLIENTEDGE);
        HWND mark = MakeControl(h, WC_STATICW, L"invalid", 0, 604, y + 2, 42, 20, kInvalid0 + i, f);
        // Marks start hidden, matching invalid_ starting all false, so ValidateBox only acts on a
        // real change.
        ShowWindow(mark, SW_HIDE);
    }
    MakeControl(h, WC_BUTTONW, L"Include Readonly (Removes Attribute)",
                BS_AUTOCHECKBOX | WS_TABSTOP, 10, 432, 300, 20, kClearReadOnly, f);
    MakeControl(h, WC_BUTTONW, L"Change All Checked Files Dates Now", WS_TABSTOP, 316, 458, 334, 30,
                kChange, f);
}

void fFileDates::Load(const std::wstring& folder) {
    ShList& list = *shLD_;
    shTD_->SetLinkedList(&list);
    list.SetViewStyle(3);
    list.SetCheckBoxes(true);
    list.SetGridLines(true);
    list.SetFullRowSelect(true);
    list.SetShowHidden(true);
    list.SetShowFolders(false);
    // The callbacks capture this; the list is owned by the form, so it never outlives the form.
    list.OnAfterSelectionChange = [this](std::optional<ShListItem> item) {
        OnSelectionChange(item);
    };
    list.OnMouseDown = [this](int button, int, int, int) { OnListMouseDown(button); };
    list.OnDblClick = [this] { OnListDblClick(); };
    // Marks every open as handled, so a double-click toggles the check (OnListDblClick) instead of
    // opening the file.
    list.OnBeforeOpen = [](bool& handled) { handled = true; };
    list.Folder().SetPathName(folder.empty() ? L"C:\\" : folder);

    // The clock updates every 100 ms; Tick runs at once so the clock is right before the first
    // timer, and ClockClick then copies that time into all three boxes.
    SetTimer(hwnd(), kClockTimer, 100, nullptr);
    Tick();
    ClockClick();
}

std::wstring fFileDates::BoxText(int box) const { return TextOf(Control(kBox0 + box)); }

void fFileDates::SetBoxText(int box, const std::wstring& text) {
    SetWindowTextW(Control(kBox0 + box), text.c_str());  // EN_CHANGE validates it
}

void fFileDates::Tick() {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    // The leading space is only for display; ClockClick strips it before using the text.
    const std::wstring text = L" " + mWinDT::SystemTimeToText(mWinDT::FromSYSTEMTIME(now), time_);
    // Only writes when the text differs, so most 100 ms ticks repaint nothing.
    if (TextOf(Control(kClock)) != text) SetWindowTextW(Control(kClock), text.c_str());
}

void fFileDates::ClockClick() {
    std::wstring text = TextOf(Control(kClock));
    // Undoes Tick's leading space, e.g. " X" becomes "X"; each SetBoxText then triggers validation
    // through EN_CHANGE.
    if (!text.empty()) text.erase(0, 1);
    for (int i = 0; i < 3; ++i) SetBoxText(i, text);
}

void fFileDates::OnSelectionChange(const std::optional<ShListItem>& item) {
    // No item: only the original dates are cleared, the file name stays.
    if (!item) {
        SetWindowTextW(Control(kOriginal), L"");
        return;
    }
    // A deselected item clears the file name but leaves the last original dates shown.
    if (!item->Selected()) {
        SetWindowTextW(Control(kFileName), L"");
        return;
    }
    const std::wstring path = item->PathName();
    FileTimes times{};
    // An empty path is treated like an unreadable file: both texts keep their old values.
    if (path.empty() || !SystemFileDates().Read(path, times)) return;  // locked: change nothing
    SetWindowTextW(Control(kOriginal), OriginalDatesText(times, time_).c_str());
    SetWindowTextW(Control(kFileName), path.c_str());
}

void fFileDates::OnListMouseDown(int button) {
    // Only the right button acts, and it uses the list's current selection, not the point clicked;
    // all three boxes receive that file's dates.
    if (button != kShRight) return;
    auto item = shLD_->Selected();
    if (!item) return;
    FileTimes times{};
    if (!SystemFileDates().Read(item->PathName(), times)) return;
    const DateBoxes boxes = DateBoxesOf(times, time_);
    for (int i = 0; i < 3; ++i) SetBoxText(i, boxes[i]);
}

void fFileDates::OnListDblClick() {
    // Toggles the checkbox of the selected item, if any.
    if (auto item = shLD_->Selected()) item->SetChecked(!item->Checked());
}

void fFileDates::CheckEvery(bool on) {
    for (int i = 0; i < shLD_->ItemCount(); ++i) shLD_->Item(i).SetChecked(on);
}

void fFileDates::ChangeCheckedFiles() {
    const bool clearReadOnly =
        SendMessageW(Control(kClearReadOnly), BM_GETCHECK, 0, 0) == BST_CHECKED;
    std::vector<std::wstring> paths;
    for (int i = 0; i < shLD_->ItemCount(); ++i) {
        ShListItem item = shLD_->Item(i);
        // Folders and items without a path are never changed.
        if (item.Checked() && !item.IsFolder() && !item.PathName().empty())
            paths.push_back(item.PathName());
    }
    // A fresh context before planning, so the boxes are read with the current time settings.
    time_ = mWinDT::SystemTimeContext();
    DateBoxes boxes;
    for (int i = 0; i < 3; ++i) {
        boxes[i] = BoxText(i);
        // Revalidates against the fresh time_ so the marks match the dates about to be planned.
        ValidateBox(i);
    }
    // The list is refreshed afterwards so that it shows the files as they now are.
    ChangeFilesDates(SystemFileDates(), paths, PlanDates(boxes, time_), clearReadOnly);
    shLD_->Refresh();
}

void fFileDates::ShowProperties() {
    const std::wstring file = TextOf(Control(kFileName));
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = SEE_MASK_INVOKEIDLIST | SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI;  // 0x44C
    info.hwnd = hwnd();
    info.lpVerb = L"properties";
    info.lpFile = file.c_str();
    info.lpParameters = L"";
    info.lpDirectory = L"";
    info.nShow = SW_HIDE;
    // SEE_MASK_NOCLOSEPROCESS hands back a process handle; wrapping it closes that handle when the
    // statement ends.
    if (ShellExecuteExW(&info)) UniqueHandle process(info.hProcess);
}

void fFileDates::Browse() {
    ShFolderBrowseDlg dialog;
    dialog.Folder = shLD_->Folder().PathName();
    // The list changes folder only when the dialog returns true.
    if (dialog.Show(hwnd())) shLD_->Folder().SetPathName(dialog.Folder);
}

void fFileDates::ValidateBox(int box) {
    const bool invalid = !IsValidDateBox(BoxText(box), time_);
    // Unchanged state returns early, so typing inside an already valid box causes no repaint.
    if (invalid == invalid_[box]) return;
    invalid_[box] = invalid;
    ShowWindow(Control(kInvalid0 + box), invalid ? SW_SHOWNA : SW_HIDE);
    // Erasing the box makes it repaint through WM_CTLCOLOREDIT with the new colour.
    InvalidateRect(Control(kBox0 + box), nullptr, TRUE);
}

// The owner takes activation back before the window is destroyed, which also ends RunModalLoop.
void fFileDates::Close() {
    KillTimer(hwnd(), kClockTimer);
    ReleaseOwner(hwnd());
    DestroyWindow(hwnd());
}

LRESULT fFileDates::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_TIMER:
            if (wp == kClockTimer) Tick();
            return 0;
        case WM_COMMAND: {
            const int id = LOWORD(wp);
            const int code = HIWORD(wp);
            // The three box ids are contiguous, so one range test catches them; non-EN_CHANGE
            // codes are swallowed.
            if (id >= kBox0 && id < kBox0 + 3) {
                if (code == EN_CHANGE) ValidateBox(id - kBox0);
                return 0;
            }
            switch (id) {
                case kClock:
                    if (code == STN_CLICKED) ClockClick();
                    break;
                case kCheckAll:
                case kCheckNone:
                    CheckEvery(id == kCheckAll);
                    // Focus goes back to the list so that the new checks are seen there.
                    SetFocus(shLD_->hwnd());
                    break;
                case kChange: ChangeCheckedFiles(); break;
                case kProperties: ShowProperties(); break;
                case kBrowse: Browse(); break;
                // IDCANCEL comes from Escape through the modal loop's dialog keyboard handling.
                case IDCANCEL: Close(); break;
            }
            return 0;
        }
        case WM_CTLCOLOREDIT: {
            HWND box = reinterpret_cast<HWND>(lp);
            const int id = GetDlgCtrlID(box);
            // Only boxes flagged invalid get the colour; every other edit control falls through to
            // Default.
            if (id >= kBox0 && id < kBox0 + 3 && invalid_[id - kBox0]) {
                SetBkColor(reinterpret_cast<HDC>(wp), kInvalidColour);
                return reinterpret_cast<LRESULT>(invalidBrush_.get());
            }
            break;
        }
        case WM_CLOSE: Close(); return 0;
    }
    return Default(msg, wp, lp);
}

void ShowFileDates(HWND owner, const std::wstring& folder) {
    // The form lives on this stack; RunModalLoop returns once its window is destroyed, and the
    // destructor runs after that.
    fFileDates form;
    if (!form.Create(owner, folder)) return;
    RunModalLoop(owner, form.hwnd());
}

}  // namespace zandor
