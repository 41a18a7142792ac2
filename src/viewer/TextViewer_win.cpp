/*
 * The text viewer reads a plain file into memory in Load, then posts kFillMessage so that the box
 * is filled from the message loop. OnPaneMessage matches the posted number against the pending
 * Fill before FillBox puts in the first screen, and a timer feeds in the rest through Tick.
 * LoadRich streams rich text straight into the same box. EN_CHANGE notifications set dirty_ unless
 * the box is filling. When the focus moves to another window of this program, LeaveBox offers a
 * save to tag_ in the encoding and line ends recorded at load.
 */
#include "viewer/TextViewer_win.h"

#include <richedit.h>

#include <algorithm>
#include <string_view>
#include <vector>

#include "base/Handles_win.h"
#include "base/Screen_win.h"
#include "viewer/CleanAscii.h"
#include "viewer/TextSave_win.h"

namespace zandor {

namespace {

constexpr int kTextBoxId = 201;
constexpr UINT_PTR kTextLoadTimer = 0x544C;
// One mebibyte: the chunk size of the Clean Ascii read and the cap on each ReadFile call in
// ReadUpTo, which keeps the cast to DWORD in range.
constexpr size_t kCleanAsciiChunk = 1 << 20;

// Reads up to `bytes.size()` bytes; the bytes read are kept (the file may have shrunk).
bool ReadUpTo(HANDLE file, std::string& bytes) {
    size_t at = 0;
    while (at < bytes.size()) {
        DWORD read = 0;
        // With 3 MiB still to read, this gives three reads of 1 MiB each.
        const DWORD want = static_cast<DWORD>(std::min(bytes.size() - at, kCleanAsciiChunk));
        if (!ReadFile(file, bytes.data() + at, want, &read, nullptr)) return false;
        // A zero-byte read is the end of the file; the resize below trims the buffer to what was
        // actually read.
        if (read == 0) break;
        at += read;
    }
    bytes.resize(at);
    return true;
}

std::string ToCodePage(const std::wstring& text) {
    if (text.empty()) return {};
    // The first call, with no buffer, returns the byte count needed; the second call fills a
    // string of exactly that size in the system ANSI code page.
    const int n = WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()),
                                      nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), bytes.data(), n,
                        nullptr, nullptr);
    return bytes;
}

bool OfThisProgram(HWND window) {
    DWORD process = 0;
    // A null window, such as the focus going nowhere, counts as another program's window.
    return window && GetWindowThreadProcessId(window, &process) && process == GetCurrentProcessId();
}

}  // namespace

TextViewer::TextViewer(const PaneArea& area, IViewerHost& host)
    : area_(area), host_(host), box_(area, kTextBoxId) {}

// The focus callbacks are wired before the box window exists, so no focus event is missed.
bool TextViewer::Create() {
    box_.OnFocusLost = [this](HWND to) { OnFocusLost(to); };
    box_.OnFocusGained = [this] { away_ = false; };
    return box_.Create(ResolveColour(host_.CurrentViewerSettings().backColour));
}

void TextViewer::Place() {
    // A parked box is left where it is; a showing box covers the whole pane area.
    if (Showing()) area_.Place(box_.hwnd(), {0, 0, area_.Width(), area_.Height()});
}

IViewer::Loaded TextViewer::Fail(DWORD error, const std::wstring& path) {
    ShowError(ErrorText(error), path);
    return Loaded::Failed;
}

void TextViewer::ShowError(const std::wstring& description, const std::wstring& path) {
    // The pending fill and pieces are dropped first, so that a late kFillMessage or timer tick
    // cannot overwrite the error text.
    fill_.reset();
    box_.DropPending();
    box_.Empty();
    box_.SetReadOnly(false);
    box_.SetPlainFormat(ResolveColour(host_.CurrentViewerSettings().foreColour));
    box_.SetText(description + L" " + path);
    // With no tag and no dirty flag, LeaveBox never offers to save the error text; plain_ false
    // keeps SetForeColour off it.
    tag_.clear();
    dirty_ = false;
    plain_ = false;
    box_.Show();
}

IViewer::Loaded TextViewer::Load(const std::wstring& path) {
    const ViewerSettings settings = host_.CurrentViewerSettings();
    // A limit setting of zero or less is treated as 1.
    const size_t limit = static_cast<size_t>(std::max(settings.textLimit, 1L));
    away_ = false;
    // Any earlier fill not yet delivered is discarded here; its posted message then finds no
    // match.
    fill_.reset();
    // The share flags let other programs write, rename or delete the file while it is being read.
    UniqueHandle file(CreateFileW(path.c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!file) return Fail(GetLastError(), path);
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file.get(), &size)) return Fail(GetLastError(), path);

    // The plan gives the byte count to read and whether the text shows as a warning.
    const TextLoadPlan plan =
        PlanTextLoad(static_cast<uint64_t>(size.QuadPart), limit, cleanAscii_);
    bool warning = plan.warning;
    std::string bytes;
    // In the Clean Ascii path, the file is read in 1 MiB chunks until the end of the file or until
    // Feed returns false.
    if (cleanAscii_) {
        // Every byte is read; the output stops at the limit.
        std::vector<char> chunk(kCleanAsciiChunk);
        CleanAsciiCleaner cleaner(limit);
        for (;;) {
            DWORD read = 0;
            if (!ReadFile(file.get(), chunk.data(), static_cast<DWORD>(chunk.size()), &read,
                          nullptr))
                return Fail(GetLastError(), path);
            if (read == 0 || !cleaner.Feed(chunk.data(), read)) break;
        }
        // The message quotes the raw setting, not the limit clamped at 1.
        if (cleaner.LimitReached())
            ShowViewerMessage(area_.hwnd(),
                              L"Result length was > " + std::to_wstring(settings.textLimit), L"");
        bytes = cleaner.TakeOutput();
        // Cleaned output is always treated as Ansi, whatever the file held.
        encoding_ = TextEncoding::Ansi;
    } else {
        bytes.resize(static_cast<size_t>(plan.bytesToRead));
        if (!ReadUpTo(file.get(), bytes)) return Fail(GetLastError(), path);
        encoding_ = DetectEncoding(bytes, plan.warning);
        // A zero byte found and replaced in Ansi text also turns the warning on.
        if (encoding_ == TextEncoding::Ansi && ReplaceZeroBytes(bytes)) warning = true;
    }
    // The line-end style is recorded so that Save can write back the same style.
    bareLineFeeds_ = UsesBareLineFeeds(bytes, encoding_);
    tag_ = path;
    dirty_ = false;
    // Only text without a warning takes the viewer colour later; warning text keeps the warning
    // colour.
    plain_ = !warning;
    // Each fill gets the next number, which the posted wParam carries. If a second Load runs
    // before the first message arrives, the first message carries a stale number and is ignored.
    fill_ = Fill{std::move(bytes), warning, ++fills_};
    PostMessageW(area_.hwnd(), kFillMessage, static_cast<WPARAM>(fills_), 0);
    // Shown is reported although the box is only filled once the message loop runs.
    return Loaded::Shown;
}

// The box emptied (its redraw off until it shows: it redraws after every change otherwise), the
// first screen of the text in it, the rest left to the message loop.
void TextViewer::FillBox(Fill fill) {
    const COLORREF fore = ResolveColour(host_.CurrentViewerSettings().foreColour);
    box_.Empty();
    box_.SetReadOnly(false);
    // A warning fill shows in the warning colour; any other fill shows in the viewer's fore
    // colour.
    colour_ = fill.warning ? kWarningColour : fore;
    box_.SetPlainFormat(colour_);
    // The byte order mark length is passed so that the mark is not shown as text.
    box_.BeginPieces(std::move(fill.bytes), encoding_, ByteOrderMarkLength(encoding_));
    box_.ShowFirstScreen();
    // Warning text is read-only, so it cannot be edited and offered for a save.
    box_.SetReadOnly(fill.warning);
    // The edit control's modified flag is cleared after filling.
    SendMessageW(box_.hwnd(), EM_SETMODIFY, FALSE, 0);
    dirty_ = false;
    box_.Show();
    // A timer is set only when BeginPieces left text still to go in.
    StartBackgroundWork();
}

bool TextViewer::LoadRich(const std::wstring& path) {
    away_ = false;
    fill_.reset();
    box_.Empty();
    tag_.clear();
    dirty_ = false;
    // Unlike Load, this open does not allow others to delete the file while it is open.
    UniqueHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                  nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    bool ok = static_cast<bool>(file);
    if (ok) {
        // Only rich text is loaded as rich text: anything else goes to the plain-text viewer.
        char head[5] = {};
        DWORD read = 0;
        // A file shorter than five bytes, or one that does not start with the rich text mark,
        // fails here.
        ok = ReadFile(file.get(), head, 5, &read, nullptr) && read == 5 &&
             std::string_view(head, 5) == "{\\rtf";
        // The file is rewound so that StreamRich reads it from the first byte.
        SetFilePointer(file.get(), 0, nullptr, FILE_BEGIN);
    }
    if (ok) {
        box_.SetReadOnly(false);
        ok = box_.StreamRich(file.get());
    }
    dirty_ = false;
    plain_ = false;
    if (!ok) {
        // Redraw is switched on again before parking, whatever the failed stream left. The false
        // return lets View fall back to the plain-text loader.
        SendMessageW(box_.hwnd(), WM_SETREDRAW, TRUE, 0);
        Park();
        return false;
    }
    box_.Show();
    return true;
}

void TextViewer::StopLoad() {
    fill_.reset();
    KillTimer(area_.hwnd(), kTextLoadTimer);
    // An edited box gets the rest of its text first, so that a later save writes the whole file.
    if (dirty_) box_.AppendRest(true);
    box_.DropPending();
}

void TextViewer::StartBackgroundWork() {
    // USER_TIMER_MINIMUM makes the timer fire as often as the system allows.
    if (box_.HasWork()) SetTimer(area_.hwnd(), kTextLoadTimer, USER_TIMER_MINIMUM, nullptr);
}

void TextViewer::Close() {
    fill_.reset();
    KillTimer(area_.hwnd(), kTextLoadTimer);
    box_.DropPending();
}

bool TextViewer::OnPaneMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
    result = 0;
    if (msg == kFillMessage) {
        // Only the fill whose number matches the message is used. A stale message is still
        // reported as handled.
        if (fill_ && fill_->number == static_cast<uint64_t>(wp)) {
            // The fill is moved out and the optional reset before FillBox runs.
            Fill fill = std::move(*fill_);
            fill_.reset();
            FillBox(std::move(fill));
        }
        return true;
    }
    if (msg == WM_TIMER && wp == kTextLoadTimer) {
        box_.Tick();
        // The timer stops once the box has nothing left to add.
        if (!box_.HasWork()) KillTimer(area_.hwnd(), kTextLoadTimer);
        return true;
    }
    if (msg == WM_COMMAND && reinterpret_cast<HWND>(lp) == box_.hwnd() && HIWORD(wp) == EN_CHANGE) {
        // Changes made by the fill itself do not count as edits.
        if (!box_.Filling()) dirty_ = true;
        return true;
    }
    return false;
}

// Leaving means the focus moving to another window of this program. A switch to another
// program is no leaving: the box keeps its text, and gets the focus back on the return.
void TextViewer::OnFocusLost(HWND to) {
    if (OfThisProgram(to)) {
        away_ = false;
        // Handling is posted rather than done now, so LeaveBox runs after the focus has moved.
        PostMessageW(area_.hwnd(), kLeftBoxMessage, 0, 0);
    } else {
        away_ = true;
    }
}

HWND TextViewer::FocusToRestore() const {
    // The box is returned only if it lost the focus to another program and is still placed and
    // visible.
    return away_ && Showing() && IsWindowVisible(box_.hwnd()) ? box_.hwnd() : nullptr;
}

TextViewer::Left TextViewer::LeaveBox() {
    if (!dirty_) return Left::Review;
    const std::wstring path = tag_;
    // An empty tag, as after an error or a rich text load, gives invalid attributes, so no save is
    // offered.
    const DWORD attributes =
        path.empty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesW(path.c_str());
    const DWORD notOrdinary =
        FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
    // Directories, hidden files and system files are never saved to; the edit is simply forgotten.
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & notOrdinary)) {
        dirty_ = false;
        return Left::Review;
    }
    // Any answer but Yes discards the edit.
    if (ShowViewerMessage(area_.hwnd(), path, L"Save File?", MB_YESNO) != IDYES) {
        dirty_ = false;
        return Left::Review;
    }
    const bool saved = Save(path);
    // The error is read straight after Save, before later calls can change it.
    const DWORD error = GetLastError();
    dirty_ = false;
    if (saved) return Left::SavedThenReview;
    ShowViewerMessage(area_.hwnd(), ErrorText(error), L"", MB_OK | MB_ICONERROR);
    return Left::SaveFailed;
}

bool TextViewer::Save(const std::wstring& path) {
    // The rest of a long text is put in first, so the save never writes only part of the file.
    box_.AppendRest(true);
    const std::wstring text = WithLineEnds(box_.Text(), bareLineFeeds_);
    // Ansi text goes back through the system code page; any other encoding goes through
    // EncodeUnicode.
    const std::string bytes =
        encoding_ == TextEncoding::Ansi ? ToCodePage(text) : EncodeUnicode(text, encoding_);
    return SaveTextFile(path, bytes);
}

// Only a change repaints: the colour dialog calls again each time its sample is drawn.
void TextViewer::SetForeColour(COLORREF colour) {
    // Warnings, errors and rich text (plain_ false) keep their colour.
    if (!plain_ || colour == colour_) return;
    box_.SetTextColour(colour);
    colour_ = colour;
}

}  // namespace zandor
