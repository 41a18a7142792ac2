#include "viewer/TextBox_win.h"

#include <commctrl.h>
#include <richedit.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <utility>

#include "base/Handles_win.h"

namespace zandor {

namespace {

// RichEdit lays out every line it is given before it returns (under Wine that costs far more than
// reading the file), so a long text goes in a piece at a time: the first screen at once, in pieces
// of a few lines until they reach the bottom of the pane, the rest from the message loop in larger
// pieces, each tick for a bounded time.
constexpr size_t kFirstScreenLines = 20;
constexpr size_t kPieceUnits = 8192;
constexpr auto kTickBudget = std::chrono::milliseconds(100);
// Deleting a long text takes RichEdit far longer than loading it (under Wine it grows faster than
// the text), so a box holding more than this is replaced by a new, empty one.
constexpr int kReplaceAbove = 16 * 1024;

// The rich text shown before the first view.
const char kStartText[] =
    "{\\rtf1\\ansi{\\fonttbl{\\f0\\fmodern Terminal;}}\\f0\\fs12 File Viewer}";

HMODULE LoadRichEdit() {
    static HMODULE module = LoadLibraryW(L"msftedit.dll");
    return module;
}

struct MemorySource {
    const char* data;
    size_t size;
    size_t at = 0;
};

DWORD CALLBACK StreamFromMemory(DWORD_PTR cookie, LPBYTE buffer, LONG wanted, LONG* got) {
    auto* source = reinterpret_cast<MemorySource*>(cookie);
    const size_t n = std::min(static_cast<size_t>(wanted), source->size - source->at);
    std::copy_n(source->data + source->at, n, buffer);
    source->at += n;
    *got = static_cast<LONG>(n);
    return 0;
}

DWORD CALLBACK StreamFromFile(DWORD_PTR cookie, LPBYTE buffer, LONG wanted, LONG* got) {
    DWORD read = 0;
    if (!ReadFile(reinterpret_cast<HANDLE>(cookie), buffer, static_cast<DWORD>(wanted), &read,
                  nullptr))
        return 1;
    *got = static_cast<LONG>(read);
    return 0;
}

// ANSI bytes through the code page in one pass: no code page makes more UTF-16 units than bytes.
std::wstring FromCodePage(std::string_view bytes) {
    std::wstring text(bytes.size(), L'\0');
    const int n = bytes.empty()
                      ? 0
                      : MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()),
                                            text.data(), static_cast<int>(text.size()));
    text.resize(static_cast<size_t>(n));
    return text;
}

LRESULT BoxTextLength(HWND box) {
    GETTEXTLENGTHEX length{GTL_DEFAULT, 1200};
    return SendMessageW(box, EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&length), 0);
}

// A box whose redraw was off repaints nothing by itself when it comes back on, not even its
// scroll bars, which follow the text that went in meanwhile.
void RedrawScrollBars(HWND box) {
    RECT window{}, client{};
    GetWindowRect(box, &window);
    MapWindowPoints(nullptr, box, reinterpret_cast<POINT*>(&window), 2);
    GetClientRect(box, &client);
    UniqueRgn frame(CreateRectRgnIndirect(&window));
    UniqueRgn inside(CreateRectRgnIndirect(&client));
    CombineRgn(frame.get(), frame.get(), inside.get(), RGN_DIFF);
    RedrawWindow(box, nullptr, frame.get(), RDW_FRAME | RDW_INVALIDATE);
}

}  // namespace

TextBox::TextBox(const PaneArea& area, int id) : area_(area), id_(id) {}

TextBox::~TextBox() {
    for (HWND box : retired_) DestroyWindow(box);
    if (box_ && IsWindow(box_)) RemoveWindowSubclass(box_, &TextBox::BoxSubclass, 1);
}

bool TextBox::Create(COLORREF back) {
    back_ = back;
    box_ = MakeBox();
    if (!box_) return false;
    SETTEXTEX start{ST_DEFAULT, CP_ACP};
    SendMessageW(box_, EM_SETTEXTEX, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(kStartText));
    area_.Park(box_);
    return true;
}

HWND TextBox::MakeBox() {
    HINSTANCE inst = GetModuleHandleW(nullptr);
    const auto id = reinterpret_cast<HMENU>(static_cast<INT_PTR>(id_));
    const DWORD common =
        WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL;
    LoadRichEdit();
    HWND box = CreateWindowExW(0, MSFTEDIT_CLASS, L"",
                               common | WS_HSCROLL | ES_AUTOHSCROLL | ES_NOHIDESEL | ES_SAVESEL, 0,
                               0, 0, 0, area_.hwnd(), id, inst, nullptr);
    if (!box)
        box =
            CreateWindowExW(0, WC_EDITW, L"", common, 0, 0, 0, 0, area_.hwnd(), id, inst, nullptr);
    if (!box) return nullptr;
    SendMessageW(box, EM_EXLIMITTEXT, 0, 0x7FFFFFFE);
    // Lines are not wrapped: wrapping makes loading a large file many times slower.
    SendMessageW(box, EM_SETTARGETDEVICE, 0, 1);
    SendMessageW(box, EM_SETEVENTMASK, 0, ENM_CHANGE);
    SendMessageW(box, EM_SETBKGNDCOLOR, 0, back_);
    SetWindowSubclass(box, &TextBox::BoxSubclass, 1, reinterpret_cast<DWORD_PTR>(this));
    return box;
}

// Where the focus goes is only known here: the box's notification does not tell.
LRESULT CALLBACK TextBox::BoxSubclass(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR,
                                      DWORD_PTR data) {
    auto* self = reinterpret_cast<TextBox*>(data);
    const LRESULT result = DefSubclassProc(hwnd, msg, wp, lp);
    // A replaced box (which hands the focus to its successor) speaks no more.
    if (hwnd == self->box_) {
        if (msg == WM_KILLFOCUS && self->OnFocusLost)
            self->OnFocusLost(reinterpret_cast<HWND>(wp));
        else if (msg == WM_SETFOCUS && self->OnFocusGained)
            self->OnFocusGained();
    }
    if (msg == WM_NCDESTROY) {
        RemoveWindowSubclass(hwnd, &TextBox::BoxSubclass, 1);
        if (hwnd == self->box_) self->box_ = nullptr;
    }
    return result;
}

void TextBox::Empty() {
    HWND fresh = GetWindowTextLengthW(box_) > kReplaceAbove ? MakeBox() : nullptr;
    if (!fresh) {
        const bool filling = std::exchange(filling_, true);
        SetWindowTextW(box_, L"");
        filling_ = filling;
        SendMessageW(box_, WM_SETREDRAW, FALSE, 0);
        return;
    }
    RECT r{};
    GetWindowRect(box_, &r);
    MapWindowPoints(nullptr, area_.hwnd(), reinterpret_cast<POINT*>(&r), 2);
    const bool focused = GetFocus() == box_;
    // The old box's notifications while it goes no longer name the box; it is hidden, without
    // the box's id, and destroyed from the message loop (that takes long too).
    HWND old = std::exchange(box_, fresh);
    if (focused) SetFocus(fresh);
    SendMessageW(fresh, WM_SETREDRAW, FALSE, 0);
    SetWindowPos(fresh, old, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOACTIVATE);
    ShowWindow(old, SW_HIDE);
    SetWindowLongPtrW(old, GWLP_ID, 0);
    retired_.push_back(old);
}

void TextBox::SetText(const std::wstring& text) {
    const bool filling = std::exchange(filling_, true);
    SetWindowTextW(box_, text.c_str());
    filling_ = filling;
}

void TextBox::SetPlainFormat(COLORREF colour) {
    const bool filling = std::exchange(filling_, true);
    CHARFORMAT2W cf{};
    cf.cbSize = sizeof(cf);
    cf.dwMask = CFM_FACE | CFM_SIZE | CFM_BOLD | CFM_ITALIC | CFM_STRIKEOUT | CFM_UNDERLINE |
                CFM_COLOR | CFM_CHARSET;
    cf.yHeight = 6 * 20;
    cf.crTextColor = colour;
    cf.bCharSet = DEFAULT_CHARSET;
    wcscpy_s(cf.szFaceName, L"Terminal");
    SendMessageW(box_, EM_SETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&cf));
    SendMessageW(box_, EM_SETCHARFORMAT, SCF_ALL, reinterpret_cast<LPARAM>(&cf));
    PARAFORMAT2 pf{};
    pf.cbSize = sizeof(pf);
    pf.dwMask = PFM_ALIGNMENT | PFM_NUMBERING;
    pf.wAlignment = PFA_LEFT;
    SendMessageW(box_, EM_SETSEL, 0, -1);
    SendMessageW(box_, EM_SETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&pf));
    SendMessageW(box_, EM_SETSEL, 0, 0);
    filling_ = filling;
}

void TextBox::SetTextColour(COLORREF colour) {
    const bool filling = std::exchange(filling_, true);
    CHARFORMAT2W cf{};
    cf.cbSize = sizeof(cf);
    cf.dwMask = CFM_COLOR;
    cf.crTextColor = colour;
    SendMessageW(box_, EM_SETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&cf));
    SendMessageW(box_, EM_SETCHARFORMAT, SCF_ALL, reinterpret_cast<LPARAM>(&cf));
    filling_ = filling;
    // The box would not repaint by itself (the colour dialog shows the colour live).
    InvalidateRect(box_, nullptr, FALSE);
}

void TextBox::SetBackColour(COLORREF colour) {
    if (colour == back_) return;
    back_ = colour;
    SendMessageW(box_, EM_SETBKGNDCOLOR, 0, colour);
    InvalidateRect(box_, nullptr, TRUE);
}

void TextBox::SetReadOnly(bool readOnly) {
    SendMessageW(box_, EM_SETREADONLY, readOnly ? TRUE : FALSE, 0);
}

bool TextBox::ReadOnly() const { return (GetWindowLongW(box_, GWL_STYLE) & ES_READONLY) != 0; }

bool TextBox::StreamRich(HANDLE file) {
    const bool filling = std::exchange(filling_, true);
    EDITSTREAM stream{reinterpret_cast<DWORD_PTR>(file), 0, &StreamFromFile};
    SendMessageW(box_, EM_STREAMIN, SF_RTF, reinterpret_cast<LPARAM>(&stream));
    SendMessageW(box_, EM_SETMODIFY, FALSE, 0);
    filling_ = filling;
    return stream.dwError == 0;
}

void TextBox::Show() {
    area_.Place(box_, {0, 0, area_.Width(), area_.Height()});
    SendMessageW(box_, WM_SETREDRAW, TRUE, 0);
    RedrawWindow(box_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
}

std::wstring TextBox::Text() const {
    std::wstring text(static_cast<size_t>(std::max<LRESULT>(BoxTextLength(box_), 0)) + 1, L'\0');
    GETTEXTEX get{static_cast<DWORD>(text.size() * sizeof(wchar_t)), GT_DEFAULT, 1200, nullptr,
                  nullptr};
    const auto got = SendMessageW(box_, EM_GETTEXTEX, reinterpret_cast<WPARAM>(&get),
                                  reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(std::max<LRESULT>(got, 0)));
    return text;
}

void TextBox::BeginPieces(std::string bytes, TextEncoding encoding, size_t from) {
    pending_ = std::move(bytes);
    encoding_ = encoding;
    pendingAt_ = std::min(from, pending_.size());
    if (!Loading()) DropPending();
}

// Appends the bytes up to `end`, converted, at the end of the box. Loading is no edit: it cannot
// be undone, and leaves the box unmodified unless the user has edited it meanwhile.
void TextBox::AppendPiece(size_t end) {
    const bool filling = std::exchange(filling_, true);
    const std::string_view bytes(pending_.data() + pendingAt_, end - pendingAt_);
    const std::wstring text =
        encoding_ == TextEncoding::Ansi ? FromCodePage(bytes) : DecodePiece(bytes, encoding_);
    const bool modified = SendMessageW(box_, EM_GETMODIFY, 0, 0) != 0;
    const auto length = static_cast<LONG>(BoxTextLength(box_));
    CHARRANGE atEnd{length, length};
    SendMessageW(box_, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&atEnd));
    MemorySource source{reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t)};
    EDITSTREAM stream{reinterpret_cast<DWORD_PTR>(&source), 0, &StreamFromMemory};
    SendMessageW(box_, EM_STREAMIN, SF_TEXT | SF_UNICODE | SFF_SELECTION,
                 reinterpret_cast<LPARAM>(&stream));
    SendMessageW(box_, EM_EMPTYUNDOBUFFER, 0, 0);
    SendMessageW(box_, EM_SETMODIFY, modified ? TRUE : FALSE, 0);
    pendingAt_ = end;
    if (!Loading()) DropPending();
    filling_ = filling;
}

void TextBox::ShowFirstScreen() {
    RECT pane{};
    GetClientRect(area_.hwnd(), &pane);
    while (Loading()) {
        AppendPiece(PieceEnd(pending_, encoding_, pendingAt_, kFirstScreenLines, kPieceUnits));
        POINTL end{};
        POINT scroll{};
        SendMessageW(box_, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&end), BoxTextLength(box_));
        SendMessageW(box_, EM_GETSCROLLPOS, 0, reinterpret_cast<LPARAM>(&scroll));
        if (end.y + scroll.y >= pane.bottom) break;
    }
    SendMessageW(box_, EM_SETSEL, 0, 0);
}

void TextBox::AppendRest(bool untilDone) {
    if (!Loading()) return;
    CHARRANGE selection{};
    POINT scroll{};
    SendMessageW(box_, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&selection));
    SendMessageW(box_, EM_GETSCROLLPOS, 0, reinterpret_cast<LPARAM>(&scroll));
    SendMessageW(box_, WM_SETREDRAW, FALSE, 0);
    const auto until = std::chrono::steady_clock::now() + kTickBudget;
    do {
        AppendPiece(PieceEnd(pending_, encoding_, pendingAt_, SIZE_MAX, kPieceUnits));
    } while (Loading() && (untilDone || (std::chrono::steady_clock::now() < until &&
                                         !HIWORD(GetQueueStatus(QS_INPUT)))));
    SendMessageW(box_, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&selection));
    SendMessageW(box_, EM_SETSCROLLPOS, 0, reinterpret_cast<LPARAM>(&scroll));
    SendMessageW(box_, WM_SETREDRAW, TRUE, 0);
    RedrawScrollBars(box_);
}

// Frees the bytes at once: they are up to the text limit.
void TextBox::DropPending() {
    pending_ = std::string();
    pendingAt_ = 0;
}

void TextBox::Tick() {
    if (!retired_.empty()) {
        DestroyWindow(retired_.back());
        retired_.pop_back();
    } else {
        AppendRest(false);
    }
}

}  // namespace zandor
