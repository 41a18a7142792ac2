// The viewer pane in a host window of the test's own: files of each kind viewed, what is placed
// and what is parked, the text box's text and colour, edits saved and compared byte for byte.
#include <windows.h>
#include <richedit.h>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "MediaFiles.h"
#include "ShFixture.h"
#include "base/Screen_win.h"
#include "controls/PictureBox_win.h"
#include "viewer/CleanAscii.h"
#include "viewer/TextLoad.h"
#include "viewer/TextSave_win.h"
#include "viewer/ViewerPane_win.h"
#include "viewer/Viewer_win.h"

using namespace zandor;
using namespace zandor::test;
using namespace zandor::fixtures;

namespace {

class FakeHost final : public IViewerHost {
public:
    FakeHost() {
        top_ = CreateWindowExW(0, L"STATIC", L"viewer host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                               700, 500, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
        pane_ = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0,
                                400, 300, top_, nullptr, GetModuleHandleW(nullptr), nullptr);
        list_ = CreateWindowExW(0, L"LISTBOX", L"", WS_CHILD | WS_VISIBLE, 420, 0, 200, 300, top_,
                                nullptr, GetModuleHandleW(nullptr), nullptr);
    }
    ~FakeHost() override { DestroyWindow(top_); }

    HWND ViewerPaneWindow() const override { return pane_; }
    HWND ListWindow() const override { return list_; }
    bool ViewerPaneVisible() const override { return visible; }
    std::wstring SelectedItemPath() override { return selected; }
    ViewerSettings CurrentViewerSettings() const override { return settings; }
    void ShowCaption(const std::wstring& text) override { caption = text; }
    void SetBusyCursor(bool) override {}

    std::wstring selected, caption;
    bool visible = true;
    ViewerSettings settings;

private:
    HWND top_ = nullptr, pane_ = nullptr, list_ = nullptr;
};

void WriteBytes(const std::wstring& path, const std::string& bytes) {
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(h);
}

std::string ReadBytes(const std::wstring& path) {
    HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0,
                           nullptr);
    std::string bytes(GetFileSize(h, nullptr), '\0');
    DWORD read = 0;
    ReadFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
    CloseHandle(h);
    return bytes;
}

std::wstring BoxText(HWND box) {
    GETTEXTLENGTHEX len{GTL_DEFAULT, 1200};
    const auto n = SendMessageW(box, EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&len), 0);
    std::wstring text(static_cast<size_t>(n) + 1, L'\0');
    GETTEXTEX get{static_cast<DWORD>(text.size() * 2), GT_DEFAULT, 1200, nullptr, nullptr};
    text.resize(static_cast<size_t>(SendMessageW(box, EM_GETTEXTEX, reinterpret_cast<WPARAM>(&get),
                                                 reinterpret_cast<LPARAM>(text.data()))));
    return text;
}

COLORREF BoxColour(HWND box) {
    SendMessageW(box, EM_SETSEL, 0, -1);
    CHARFORMAT2W cf{};
    cf.cbSize = sizeof(cf);
    SendMessageW(box, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&cf));
    SendMessageW(box, EM_SETSEL, 0, 0);
    return cf.crTextColor;
}

bool ReadOnly(HWND box) { return (GetWindowLongW(box, GWL_STYLE) & ES_READONLY) != 0; }

// Lets messages through one at a time until `done` holds: the rest of a long text, which goes in
// from later messages, stays out.
bool PumpEachUntil(const std::function<bool()>& done, DWORD ms) {
    const ULONGLONG end = GetTickCount64() + ms;
    MSG msg;
    while (!done()) {
        if (GetTickCount64() > end) return false;
        if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
            continue;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return true;
}

}  // namespace

namespace zandor {
// The viewer in use by its control name in failure messages.
void PrintTo(ViewerInUse viewer, std::ostream* out) {
    const std::wstring name = ViewerName(viewer);
    *out << std::string(name.begin(), name.end());
}
}  // namespace zandor

namespace {

class ViewerPaneTest : public ::testing::Test {
protected:
    void SetUp() override {
        host.settings.textLimit = 32000;
        ViewerMessageBox() = [this](HWND, const std::wstring& text, const std::wstring& title,
                                    UINT) {
            boxes.push_back(title + L"|" + text);
            return answer;
        };
        pane = std::make_unique<ViewerPane>(host);
        ASSERT_TRUE(pane->Create());
    }
    void TearDown() override {
        pane.reset();
        ViewerMessageBox() = nullptr;
    }

    std::wstring Path(const wchar_t* name) { return JoinPath(dir.path(), name); }
    // Views a file of the folder and returns the viewer showing once a picture is decoded.
    ViewerInUse View(const wchar_t* name) {
        pane->FVFileView(Path(name));
        EXPECT_TRUE(PumpEachUntil([&] { return !pane->Viewing(); }, 5000)) << name;
        return pane->CurrentViewer();
    }

    TempFolder dir;
    FakeHost host;
    std::unique_ptr<ViewerPane> pane;
    std::vector<std::wstring> boxes;
    int answer = IDNO;
};

}  // namespace

TEST_F(ViewerPaneTest, StartsWithEveryViewerParkedAndTheStartText) {
    for (HWND h : {pane->txtFV(), pane->imgFV(), pane->gifFV(), pane->picMMFV(), pane->LCD(),
                   pane->ctlMM(), pane->picSSFV(), pane->oleFV()}) {
        EXPECT_TRUE(pane->IsParked(h));
        EXPECT_TRUE(IsWindowVisible(h));  // parked, never hidden
    }
    EXPECT_EQ(BoxText(pane->txtFV()), L"File Viewer");
    RECT r{};
    GetWindowRect(pane->txtFV(), &r);
    MapWindowPoints(nullptr, host.ViewerPaneWindow(), reinterpret_cast<POINT*>(&r), 2);
    EXPECT_EQ(r.left, -20000 / TwipsPerPixelX());
}

TEST_F(ViewerPaneTest, PlainTextByTheLoadRules) {
    host.settings.foreColour = RGB(1, 2, 3);
    WriteBytes(Path(L"a.txt"), "line one\r\nline two");
    WriteBytes(Path(L"zero.txt"), std::string("a\0b", 3));
    WriteBytes(Path(L"exact.txt"), std::string(32000, 'x'));
    WriteBytes(Path(L"below.txt"), std::string(31999, 'x'));
    WriteBytes(Path(L"empty.txt"), "");

    EXPECT_EQ(View(L"a.txt"), ViewerInUse::Text);
    EXPECT_FALSE(pane->IsParked(pane->txtFV()));
    EXPECT_EQ(BoxText(pane->txtFV()), L"line one\rline two");
    EXPECT_EQ(BoxColour(pane->txtFV()), RGB(1, 2, 3));
    EXPECT_FALSE(ReadOnly(pane->txtFV()));
    EXPECT_EQ(pane->TextTag(), Path(L"a.txt"));
    EXPECT_EQ(host.caption, L"~" + Path(L"a.txt"));

    struct Case {
        const wchar_t* name;
        bool warning;
        size_t length;
    } cases[] = {{L"zero.txt", true, 3},
                 {L"exact.txt", true, 32000},
                 {L"below.txt", false, 31999},
                 {L"empty.txt", false, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(View(c.name), ViewerInUse::Text) << c.name;
        EXPECT_EQ(BoxText(pane->txtFV()).size(), c.length) << c.name;
        EXPECT_EQ(ReadOnly(pane->txtFV()), c.warning) << c.name;
        EXPECT_EQ(BoxColour(pane->txtFV()), c.warning ? kWarningColour : RGB(1, 2, 3)) << c.name;
    }
    View(L"zero.txt");
    // Byte 250 through the ANSI code page.
    wchar_t expected = 0;
    const char b250 = static_cast<char>(250);
    MultiByteToWideChar(CP_ACP, 0, &b250, 1, &expected, 1);
    EXPECT_EQ(BoxText(pane->txtFV())[1], expected);
}

TEST_F(ViewerPaneTest, ALongTextMakesWayForTheNextInOneBox) {
    WriteBytes(Path(L"long.txt"), std::string(30000, 'x'));
    WriteBytes(Path(L"short.txt"), "short");
    EXPECT_EQ(View(L"long.txt"), ViewerInUse::Text);
    EXPECT_EQ(View(L"short.txt"), ViewerInUse::Text);
    HWND box = pane->txtFV();
    EXPECT_EQ(BoxText(box), L"short");
    EXPECT_FALSE(pane->IsParked(box));
    EXPECT_FALSE(ReadOnly(box));
    int boxes = 0;
    for (HWND h = GetWindow(GetParent(box), GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT))
        boxes += GetDlgCtrlID(h) == GetDlgCtrlID(box);
    EXPECT_EQ(boxes, 1);
    // The box in place is the one whose edits count.
    SendMessageW(box, EM_SETSEL, 0, 0);
    SendMessageW(box, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L"a "));
    EXPECT_TRUE(pane->TextDirty());
    EXPECT_EQ(BoxText(box), L"a short");
}

TEST_F(ViewerPaneTest, FilesThatCannotBeShown) {
    WriteBytes(Path(L"a.txt"), "shown");
    View(L"a.txt");
    // Gone before the timer fired, a folder, a name too short: nothing changes.
    CreateDirectoryW(Path(L"sub.txt").c_str(), nullptr);
    host.caption.clear();
    EXPECT_EQ(View(L"gone.txt"), ViewerInUse::Text);
    EXPECT_EQ(View(L"sub.txt"), ViewerInUse::Text);
    EXPECT_TRUE(host.caption.empty());
    EXPECT_EQ(BoxText(pane->txtFV()), L"shown");

    // A locked file: the error's description and the path, and "err".
    WriteBytes(Path(L"locked.txt"), "secret");
    HANDLE lock = CreateFileW(Path(L"locked.txt").c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(lock, INVALID_HANDLE_VALUE);
    EXPECT_EQ(View(L"locked.txt"), ViewerInUse::Error);
    const std::wstring text = BoxText(pane->txtFV());
    CloseHandle(lock);
    EXPECT_NE(text.find(L" " + Path(L"locked.txt")), std::wstring::npos) << text;
    EXPECT_EQ(text.find(L"secret"), std::wstring::npos);
}

TEST_F(ViewerPaneTest, PicturesAndGifs) {
    WriteBytes(Path(L"small.bmp"), Bmp(100, 50));
    WriteBytes(Path(L"wide.bmp"), Bmp(800, 200));
    WriteBytes(Path(L"bad.png"), "\x89PNG\r\n\x1a\nnot really a picture");
    WriteBytes(Path(L"one.gif"), Gif({10}));
    WriteBytes(Path(L"anim.gif"), Gif({5, 7}));
    WriteBytes(Path(L"a.txt"), "text");

    auto placed = [&](HWND h) {
        RECT r{};
        GetWindowRect(h, &r);
        MapWindowPoints(nullptr, host.ViewerPaneWindow(), reinterpret_cast<POINT*>(&r), 2);
        return r;
    };
    EXPECT_EQ(View(L"small.bmp"), ViewerInUse::Picture);
    EXPECT_TRUE(pane->IsParked(pane->txtFV()));
    RECT r = placed(pane->imgFV());
    EXPECT_EQ(r.right - r.left, 100);
    EXPECT_EQ(r.left, 150);  // centred in 400 by 300
    EXPECT_EQ(r.top, 125);

    // Larger than the pane: fitted with its proportions, centred.
    EXPECT_EQ(View(L"wide.bmp"), ViewerInUse::Picture);
    r = placed(pane->imgFV());
    EXPECT_EQ(r.right - r.left, 400);
    EXPECT_EQ(r.bottom - r.top, 100);
    EXPECT_EQ(r.top, 100);

    // A corrupt picture falls back to text, and the picture is parked.
    EXPECT_EQ(View(L"bad.png"), ViewerInUse::Text);
    EXPECT_TRUE(pane->IsParked(pane->imgFV()));

    EXPECT_EQ(View(L"one.gif"), ViewerInUse::Gif);
    EXPECT_FALSE(pane->Gif().Animating());
    EXPECT_TRUE(pane->IsParked(pane->txtFV()));
    EXPECT_EQ(View(L"anim.gif"), ViewerInUse::Gif);
    EXPECT_EQ(pane->Gif().FrameCount(), 2u);
    EXPECT_TRUE(pane->Gif().Animating());
    EXPECT_TRUE(PumpUntil([&] { return pane->Gif().CurrentFrame() == 1; }, 3000));

    // Another viewer retires the GIF: stopped and parked.
    EXPECT_EQ(View(L"a.txt"), ViewerInUse::Text);
    EXPECT_FALSE(pane->Gif().Animating());
    EXPECT_TRUE(pane->IsParked(pane->gifFV()));

    // A GIF that fails has no fallback: the text stays.
    WriteBytes(Path(L"broken.gif"), "GIF89a garbage");
    View(L"broken.gif");
    EXPECT_EQ(pane->CurrentViewer(), ViewerInUse::Text);
    EXPECT_EQ(BoxText(pane->txtFV()), L"text");
}

TEST_F(ViewerPaneTest, OleScreenSaverAndSoundFailuresFallBackToText) {
    WriteBytes(Path(L"letter.doc"), "no server for this");
    EXPECT_EQ(View(L"letter.doc"), ViewerInUse::Text);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].rfind(L"|MS Error Number: ", 0), 0u) << boxes[0];
    EXPECT_NE(boxes[0].find(L"\r\nDescription: "), std::wstring::npos);
    EXPECT_TRUE(pane->IsParked(pane->oleFV()));
    EXPECT_FALSE(IsWindowVisible(pane->VScrollOLE()));
    EXPECT_EQ(BoxText(pane->txtFV()), L"no server for this");

    // A single letter after the dot that occurs in the OLE list goes there first.
    boxes.clear();
    WriteBytes(Path(L"x.d"), "d");
    View(L"x.d");
    EXPECT_EQ(boxes.size(), 1u);

    boxes.clear();
    WriteBytes(Path(L"fake saver.scr"), "not a program");
    EXPECT_EQ(View(L"fake saver.scr"), ViewerInUse::Text);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find(L"\r\n"), std::wstring::npos);
    EXPECT_TRUE(pane->IsParked(pane->picSSFV()));

    // A truncated WAV (and, under Wine, any sound: there is no device).
    boxes.clear();
    WriteBytes(Path(L"cut.wav"), std::string("RIFF\x24\x08\x00\x00WAVEfmt ", 16));
    EXPECT_EQ(View(L"cut.wav"), ViewerInUse::Text);
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(pane->IsParked(pane->LCD()));
    EXPECT_TRUE(pane->IsParked(pane->ctlMM()));
}

TEST_F(ViewerPaneTest, EditsAreSavedInTheFilesOwnEncoding) {
    struct Case {
        const wchar_t* name;
        std::string before;
        std::string after;  // with "!" typed at the start
    } cases[] = {
        {L"crlf.txt", "one\r\ntwo\r\n", "!one\r\ntwo\r\n"},
        {L"lf.txt", "one\ntwo", "!one\ntwo"},
        {L"utf8.txt", "caf\xC3\xA9\r\n", "!caf\xC3\xA9\r\n"},
        {L"bom.txt", "\xEF\xBB\xBFna\xC3\xAFve", "\xEF\xBB\xBF!na\xC3\xAFve"},
        {L"ansi.txt", "caf\xE9", "!caf\xE9"},
    };
    answer = IDYES;
    for (const auto& c : cases) {
        WriteBytes(Path(c.name), c.before);
        ASSERT_EQ(View(c.name), ViewerInUse::Text) << c.name;
        SendMessageW(pane->txtFV(), EM_SETSEL, 0, 0);
        SendMessageW(pane->txtFV(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L"!"));
        EXPECT_TRUE(pane->TextDirty()) << c.name;
        pane->OnTextLostFocus();
        EXPECT_FALSE(pane->TextDirty());
        EXPECT_EQ(ReadBytes(Path(c.name)), c.after) << c.name;
    }
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back(), L"Save File?|" + Path(L"ansi.txt"));
}

TEST_F(ViewerPaneTest, DeclinedAndFailedSavesLeaveTheFile) {
    host.selected = Path(L"keep.txt");
    WriteBytes(Path(L"keep.txt"), "original");
    View(L"keep.txt");
    SendMessageW(pane->txtFV(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L"edit "));
    answer = IDNO;
    pane->OnTextLostFocus();
    EXPECT_FALSE(pane->TextDirty());
    EXPECT_EQ(ReadBytes(Path(L"keep.txt")), "original");
    // The selection is viewed again 300 ms later.
    EXPECT_TRUE(pane->ViewTimerRunning());
    EXPECT_TRUE(PumpUntil([&] { return BoxText(pane->txtFV()) == L"original"; }, 3000));

    WriteBytes(Path(L"ro.txt"), "read only");
    View(L"ro.txt");
    SetFileAttributesW(Path(L"ro.txt").c_str(), FILE_ATTRIBUTE_READONLY);
    EXPECT_FALSE(ReadOnly(pane->txtFV()));  // attributes play no part in the warning rule
    SendMessageW(pane->txtFV(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L"edit "));
    answer = IDYES;
    boxes.clear();
    pane->OnTextLostFocus();
    EXPECT_FALSE(pane->TextDirty());
    EXPECT_EQ(boxes.size(), 2u);  // the prompt, then the error
    // A failed save ends the handler: the selection is not viewed again.
    EXPECT_FALSE(pane->ViewTimerRunning());
    SetFileAttributesW(Path(L"ro.txt").c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(ReadBytes(Path(L"ro.txt")), "read only");
    // No temporary file is left behind.
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW(JoinPath(dir.path(), L"zvw*").c_str(), &data);
    EXPECT_EQ(find, INVALID_HANDLE_VALUE);
    if (find != INVALID_HANDLE_VALUE) FindClose(find);
}

TEST_F(ViewerPaneTest, OnlyTheLastSelectionIsViewedAndNoneWhileDirty) {
    WriteBytes(Path(L"first.txt"), "first");
    WriteBytes(Path(L"second.txt"), "second");
    pane->SelectionChanged(Path(L"first.txt"), true);
    pane->SelectionChanged(Path(L"second.txt"), true);
    EXPECT_TRUE(PumpUntil([&] { return pane->CurrentViewer() == ViewerInUse::Text; }, 3000));
    EXPECT_EQ(BoxText(pane->txtFV()), L"second");
    Pump(400);
    EXPECT_EQ(host.caption, L"~" + Path(L"second.txt"));

    SendMessageW(pane->txtFV(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L"x"));
    ASSERT_TRUE(pane->TextDirty());
    pane->SelectionChanged(Path(L"first.txt"), true);
    EXPECT_FALSE(pane->ViewTimerRunning());
    // An unselected item or a hidden pane starts nothing either.
    answer = IDNO;
    pane->OnTextLostFocus();
    pane->SelectionChanged(Path(L"first.txt"), false);
    EXPECT_FALSE(pane->ViewTimerRunning());
}

TEST_F(ViewerPaneTest, CleanAsciiShowsThePrintableRuns) {
    std::string binary(
        "\x7f"
        "ELF\x01\x02\x03"
        "usage: tool [file]\x05\x06"
        "ab\x01",
        31);
    binary += std::string(40000, '\x01');  // beyond the text limit: read all the same
    binary += "trailing text";
    WriteBytes(Path(L"prog.exe"), binary);
    pane->RequestCleanAscii();
    EXPECT_EQ(View(L"prog.exe"), ViewerInUse::Text);
    std::wstring expected;
    for (char c : CleanAscii(binary, 32000))
        if (c != '\n') expected += static_cast<wchar_t>(c);
    EXPECT_EQ(BoxText(pane->txtFV()), expected);
    EXPECT_NE(expected.find(L"trailing text"), std::wstring::npos);
    EXPECT_EQ(BoxColour(pane->txtFV()), kWarningColour);
    EXPECT_TRUE(ReadOnly(pane->txtFV()));
    // Every run on a line of its own, also where a short run was cut back.
    WriteBytes(Path(L"runs.bin"),
               "Hello\x01\nab\x01"
               "cdef");
    pane->RequestCleanAscii();
    View(L"runs.bin");
    EXPECT_EQ(BoxText(pane->txtFV()), L"Hello\rcdef");
    // The request lasts one view.
    WriteBytes(Path(L"small.bin"),
               "ab\x01"
               "cd");
    View(L"small.bin");
    EXPECT_EQ(BoxText(pane->txtFV()),
              L"ab\x01"
              L"cd");
}

TEST_F(ViewerPaneTest, PicturesDragAndThePaneRelaysOutTheViewerShown) {
    host.settings.autoSizeImages = false;
    WriteBytes(Path(L"big.bmp"), Bmp(800, 600));
    ASSERT_EQ(View(L"big.bmp"), ViewerInUse::Picture);
    auto place = [&](HWND h) {
        RECT r{};
        GetWindowRect(h, &r);
        MapWindowPoints(nullptr, host.ViewerPaneWindow(), reinterpret_cast<POINT*>(&r), 2);
        return r;
    };
    // Natural size, centred, overflowing on all sides.
    RECT r = place(pane->imgFV());
    EXPECT_EQ(r.left, -200);
    EXPECT_EQ(r.top, -150);
    // Grabbed at (10, 10) and dropped at (30, 40) of the picture: moved by the difference.
    SendMessageW(pane->imgFV(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
    SendMessageW(pane->imgFV(), WM_LBUTTONUP, 0, MAKELPARAM(30, 40));
    r = place(pane->imgFV());
    EXPECT_EQ(r.left, -180);
    EXPECT_EQ(r.top, -120);

    // The text viewer fills the pane again after a resize; a picture keeps its place.
    WriteBytes(Path(L"a.txt"), "text");
    View(L"a.txt");
    SetWindowPos(host.ViewerPaneWindow(), nullptr, 0, 0, 300, 200, SWP_NOMOVE | SWP_NOZORDER);
    r = place(pane->txtFV());
    EXPECT_EQ(r.right - r.left, 300);
    EXPECT_EQ(r.bottom - r.top, 200);
}

TEST_F(ViewerPaneTest, AFourGigabyteFileShowsOnlyTheLimit) {
    const std::wstring path = Path(L"huge.log");
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    DWORD n = 0;
    WriteFile(h, "head\r\n", 6, &n, nullptr);
    LARGE_INTEGER size{};
    size.QuadPart = (4ll << 30) + 10;
    SetFilePointerEx(h, size, nullptr, FILE_BEGIN);
    const bool grown = SetEndOfFile(h);
    CloseHandle(h);
    if (!grown) GTEST_SKIP() << "no room for a sparse 4 GB file";
    EXPECT_EQ(View(L"huge.log"), ViewerInUse::Text);
    const std::wstring text = BoxText(pane->txtFV());
    EXPECT_EQ(text.substr(0, 5), L"head\r");
    EXPECT_EQ(text.size(), 32000u - 1);  // CR LF is one paragraph mark in the box
    EXPECT_TRUE(ReadOnly(pane->txtFV()));
    DeleteFileW(path.c_str());
}

namespace {

// Lines enough for many screens of the pane; the text the box holds for them (CR LF is one
// paragraph mark).
std::string ManyLines(int count) {
    std::string text;
    for (int line = 0; line < count; ++line)
        text +=
            "Line " + std::to_string(line) + ": the quick brown fox jumps over the lazy dog\r\n";
    return text;
}

std::wstring InTheBox(const std::string& text) {
    std::wstring box;
    for (char c : text)
        if (c != '\n') box += static_cast<wchar_t>(c);
    return box;
}

// One font and one colour over the whole text.
bool OneFormat(HWND box) {
    const CHARRANGE all{0, -1};
    CHARRANGE kept{};
    SendMessageW(box, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&kept));
    SendMessageW(box, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&all));
    CHARFORMAT2W cf{};
    cf.cbSize = sizeof(cf);
    SendMessageW(box, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&cf));
    SendMessageW(box, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&kept));
    const DWORD needed = CFM_FACE | CFM_SIZE | CFM_COLOR | CFM_BOLD;
    return (cf.dwMask & needed) == needed && std::wstring(cf.szFaceName) == L"Terminal";
}

CHARRANGE Selection(HWND box) {
    CHARRANGE range{};
    SendMessageW(box, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&range));
    return range;
}

}  // namespace

TEST_F(ViewerPaneTest, ALongTextShowsItsFirstScreenThenTheRest) {
    host.settings.textLimit = 150000;
    const std::string text = ManyLines(3000);  // about 190 KB: beyond the limit
    WriteBytes(Path(L"long.log"), text);
    const std::wstring whole = InTheBox(text.substr(0, 150000));
    ASSERT_EQ(View(L"long.log"), ViewerInUse::Text);
    HWND box = pane->txtFV();
    ASSERT_TRUE(pane->TextLoading());
    const std::wstring first = BoxText(box);
    // Whole lines, at least a screen of them, from the start of the text.
    EXPECT_GT(first.size(), 0u);
    EXPECT_LT(first.size(), whole.size());
    EXPECT_EQ(first.back(), L'\r');
    EXPECT_TRUE(whole.compare(0, first.size(), first) == 0);
    POINTL end{};
    SendMessageW(box, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&end), first.size());
    RECT client{};
    GetClientRect(box, &client);
    EXPECT_GE(end.y, client.bottom);
    // The warning holds from the first screen on.
    EXPECT_TRUE(ReadOnly(box));
    EXPECT_EQ(BoxColour(box), kWarningColour);
    EXPECT_EQ(host.caption, L"~" + Path(L"long.log"));

    // Scrolled and selected meanwhile: both stay while the rest goes in.
    SendMessageW(box, EM_SETSEL, 20, 30);
    SendMessageW(box, EM_LINESCROLL, 0, 5);
    const LRESULT top = SendMessageW(box, EM_GETFIRSTVISIBLELINE, 0, 0);
    ASSERT_GT(top, 0);
    EXPECT_TRUE(PumpUntil([&] { return !pane->TextLoading(); }, 20000));
    const std::wstring loaded = BoxText(box);
    EXPECT_EQ(loaded.size(), whole.size());
    EXPECT_TRUE(loaded == whole);
    EXPECT_EQ(Selection(box).cpMin, 20);
    EXPECT_EQ(Selection(box).cpMax, 30);
    EXPECT_EQ(SendMessageW(box, EM_GETFIRSTVISIBLELINE, 0, 0), top);
    EXPECT_TRUE(ReadOnly(box));
    EXPECT_EQ(BoxColour(box), kWarningColour);
    EXPECT_TRUE(OneFormat(box));
    // Loading is no edit, and cannot be undone.
    EXPECT_FALSE(pane->TextDirty());
    EXPECT_FALSE(SendMessageW(box, EM_GETMODIFY, 0, 0));
    EXPECT_FALSE(SendMessageW(box, EM_CANUNDO, 0, 0));
}

TEST_F(ViewerPaneTest, AnEditDuringTheLoadSavesTheWholeText) {
    host.settings.textLimit = 1000000;
    const std::string text = ManyLines(3000);
    answer = IDYES;
    // Leaving the box, and another viewer taking the pane first.
    for (const wchar_t* next : {L"", L"pic.bmp"}) {
        WriteBytes(Path(L"edit.txt"), text);
        WriteBytes(Path(L"pic.bmp"), Bmp(20, 10));
        ASSERT_EQ(View(L"edit.txt"), ViewerInUse::Text);
        ASSERT_TRUE(pane->TextLoading());
        SendMessageW(pane->txtFV(), EM_SETSEL, 0, 0);
        SendMessageW(pane->txtFV(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L"!"));
        ASSERT_TRUE(pane->TextDirty());
        if (*next) {
            EXPECT_EQ(View(next), ViewerInUse::Picture);
        }
        pane->OnTextLostFocus();
        EXPECT_FALSE(pane->TextDirty());
        // Compared by length first: a failure does not print the whole text.
        const std::string saved = ReadBytes(Path(L"edit.txt"));
        EXPECT_EQ(saved.size(), text.size() + 1) << next;
        EXPECT_TRUE(saved == "!" + text) << next;
    }
}

TEST_F(ViewerPaneTest, AnotherFileViewedDuringTheLoadEndsIt) {
    host.settings.textLimit = 1000000;
    WriteBytes(Path(L"long.txt"), ManyLines(3000));
    WriteBytes(Path(L"short.txt"), "short");
    ASSERT_EQ(View(L"long.txt"), ViewerInUse::Text);
    ASSERT_TRUE(pane->TextLoading());
    EXPECT_EQ(View(L"short.txt"), ViewerInUse::Text);
    EXPECT_FALSE(pane->TextLoading());
    Pump(300);
    EXPECT_EQ(BoxText(pane->txtFV()), L"short");
    EXPECT_FALSE(pane->TextDirty());
}

// A file beginning FF FE is UTF-16 text only when its units are text; anything else that merely
// begins with those bytes is read by the warning rule.
TEST_F(ViewerPaneTest, AUtf16MarkAloneMakesNoText) {
    host.settings.foreColour = RGB(1, 2, 3);
    WriteBytes(Path(L"unicode.txt"), std::string("\xFF\xFE"
                                                 "h\0i\0\r\0\n\0",
                                                 10));
    WriteBytes(Path(L"program.dat2"), std::string("\xFF\xFE"
                                                  "MZ\x90\0\x03\0\0\0\x04\0",
                                                  12));
    ASSERT_EQ(View(L"unicode.txt"), ViewerInUse::Text);
    EXPECT_EQ(BoxText(pane->txtFV()), L"hi\r");
    EXPECT_FALSE(ReadOnly(pane->txtFV()));
    EXPECT_EQ(BoxColour(pane->txtFV()), RGB(1, 2, 3));

    ASSERT_EQ(View(L"program.dat2"), ViewerInUse::Text);
    EXPECT_TRUE(ReadOnly(pane->txtFV()));
    EXPECT_EQ(BoxColour(pane->txtFV()), kWarningColour);
    EXPECT_EQ(BoxText(pane->txtFV()).size(), 12u);  // byte for byte, zeros as byte 250
}

// Only a file whose first bytes are a picture's is read as one, away from the window; anything
// else goes to the text viewer at once.
TEST_F(ViewerPaneTest, PicturesAreToldByTheirFirstBytes) {
    WriteBytes(Path(L"picture.log"), Bmp(10, 10));
    WriteBytes(Path(L"plain.log"), "2024-01-01 started\r\n");
    WriteBytes(Path(L"corrupt.png"), std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR garbage", 24));

    pane->FVFileView(Path(L"plain.log"));
    EXPECT_FALSE(pane->Decoding());
    EXPECT_EQ(pane->CurrentViewer(), ViewerInUse::Text);
    ASSERT_TRUE(PumpUntil([&] { return !pane->Viewing(); }, 5000));

    // The picture is decoded after the view returns; the text shows until it is.
    pane->FVFileView(Path(L"picture.log"));
    EXPECT_TRUE(pane->Decoding());
    EXPECT_EQ(host.caption, L"~" + Path(L"picture.log"));
    ASSERT_TRUE(PumpUntil([&] { return !pane->Viewing(); }, 5000));
    EXPECT_EQ(pane->CurrentViewer(), ViewerInUse::Picture);
    EXPECT_TRUE(pane->IsParked(pane->txtFV()));

    // A corrupt picture ends as text, the picture parked.
    EXPECT_EQ(View(L"corrupt.png"), ViewerInUse::Text);
    EXPECT_TRUE(pane->IsParked(pane->imgFV()));
    EXPECT_FALSE(pane->IsParked(pane->txtFV()));
    EXPECT_EQ(BoxText(pane->txtFV()).substr(1, 3), L"PNG");

    // A view that comes before a decode ends drops it.
    pane->FVFileView(Path(L"picture.log"));
    pane->FVFileView(Path(L"plain.log"));
    Pump(300);
    EXPECT_EQ(pane->CurrentViewer(), ViewerInUse::Text);
    EXPECT_EQ(BoxText(pane->txtFV()), L"2024-01-01 started\r");
    EXPECT_TRUE(pane->IsParked(pane->imgFV()));
}

// A failure in the middle of a view (here no memory for the text limit read from a large file)
// ends the view cleanly: its error shows, and the next view works.
TEST_F(ViewerPaneTest, AFailedViewShowsItsErrorAndEndsCleanly) {
    if (sizeof(void*) > 4) GTEST_SKIP() << "the allocation only fails in a 32-bit process";
    const std::wstring big = Path(L"big.log");
    HANDLE h = CreateFileW(big.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    LARGE_INTEGER size{};
    size.QuadPart = 2100000000;
    SetFilePointerEx(h, size, nullptr, FILE_BEGIN);
    const bool grown = SetEndOfFile(h);
    CloseHandle(h);
    if (!grown) GTEST_SKIP() << "no room for a sparse 2 GB file";
    host.settings.textLimit = 2000000000;
    EXPECT_EQ(View(L"big.log"), ViewerInUse::Error);
    const std::wstring text = BoxText(pane->txtFV());
    EXPECT_FALSE(pane->IsParked(pane->txtFV()));
    EXPECT_NE(text.find(L" " + big), std::wstring::npos) << text;
    EXPECT_EQ(text.find(L" " + big), ErrorText(ERROR_NOT_ENOUGH_MEMORY).size()) << text;
    DeleteFileW(big.c_str());

    host.settings.textLimit = 32000;
    WriteBytes(Path(L"next.txt"), "next");
    EXPECT_EQ(View(L"next.txt"), ViewerInUse::Text);
    EXPECT_EQ(BoxText(pane->txtFV()), L"next");
}

// The new text replaces the file through a temporary file; where none can be made, the file is
// written in place. A hard link to the file tells the two apart.
TEST_F(ViewerPaneTest, SavingReplacesTheFileOrWritesItInPlace) {
    const std::wstring file = Path(L"linked.txt"), link = Path(L"link.txt");
    WriteBytes(file, "old text");
    ASSERT_TRUE(CreateHardLinkW(link.c_str(), file.c_str(), nullptr));
    ASSERT_TRUE(SaveTextFile(file, "new text"));
    EXPECT_EQ(ReadBytes(file), "new text");
    EXPECT_EQ(ReadBytes(link), "old text");  // the name now holds another file

    DeleteFileW(link.c_str());
    ASSERT_TRUE(CreateHardLinkW(link.c_str(), file.c_str(), nullptr));
    int made = 0;
    auto none = [&](const std::wstring&) {
        ++made;
        SetLastError(ERROR_ACCESS_DENIED);
        return TemporaryFile{};
    };
    ASSERT_TRUE(SaveTextFile(file, "in place, longer", none));
    EXPECT_EQ(made, 1);
    EXPECT_EQ(ReadBytes(file), "in place, longer");
    EXPECT_EQ(ReadBytes(link), "in place, longer");  // the same file, written over
    ASSERT_TRUE(SaveTextFile(file, "short", none));
    EXPECT_EQ(ReadBytes(file), "short");

    // A read-only file is refused either way, and left alone.
    SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_READONLY);
    EXPECT_FALSE(SaveTextFile(file, "x", none));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(ReadBytes(file), "short");
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW(JoinPath(dir.path(), L"zvw*").c_str(), &data);
    EXPECT_EQ(find, INVALID_HANDLE_VALUE);
    if (find != INVALID_HANDLE_VALUE) FindClose(find);
}

// Another program taking the focus is no leaving of the box: no prompt, no new view; the box
// gets the focus back on the return. The focus moving to a window of this program is leaving.
TEST_F(ViewerPaneTest, SwitchingToAnotherProgramIsNotLeavingTheBox) {
    host.selected = Path(L"edit.txt");
    WriteBytes(Path(L"edit.txt"), ManyLines(200));
    ASSERT_EQ(View(L"edit.txt"), ViewerInUse::Text);
    HWND box = pane->txtFV();
    SetForegroundWindow(GetAncestor(box, GA_ROOT));
    SetFocus(box);
    SendMessageW(box, EM_LINESCROLL, 0, 50);
    const LRESULT top = SendMessageW(box, EM_GETFIRSTVISIBLELINE, 0, 0);
    ASSERT_GT(top, 0);

    // Unedited: away and back changes nothing (no view 300 ms later).
    SetFocus(nullptr);  // what this thread sees when another program has the focus
    EXPECT_EQ(pane->FocusToRestore(), box);
    Pump(50);
    EXPECT_FALSE(pane->ViewTimerRunning());
    Pump(400);
    SetFocus(pane->FocusToRestore());
    EXPECT_EQ(pane->FocusToRestore(), nullptr);
    EXPECT_EQ(SendMessageW(box, EM_GETFIRSTVISIBLELINE, 0, 0), top);

    // Edited: no "Save File?" while away.
    answer = IDNO;
    SendMessageW(box, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L"typed"));
    ASSERT_TRUE(pane->TextDirty());
    SetFocus(nullptr);
    Pump(500);
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(pane->TextDirty());
    SetFocus(pane->FocusToRestore());
    Pump(100);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(GetFocus(), box);

    // The list of this program takes the focus: the prompt, then the selection viewed again.
    SetFocus(host.ListWindow());
    ASSERT_TRUE(PumpUntil([&] { return !boxes.empty(); }, 3000));
    EXPECT_EQ(boxes[0], L"Save File?|" + Path(L"edit.txt"));
    EXPECT_FALSE(pane->TextDirty());
    EXPECT_TRUE(pane->ViewTimerRunning());
}

TEST_F(ViewerPaneTest, ViewerColoursPreviewOnThePlainTextAndLeaveRichTextAlone) {
    host.settings.foreColour = RGB(1, 2, 3);
    WriteBytes(Path(L"plain.txt"), "plain text");
    ASSERT_EQ(View(L"plain.txt"), ViewerInUse::Text);
    SendMessageW(pane->txtFV(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L"x"));
    ASSERT_TRUE(pane->TextDirty());
    pane->PreviewForeColour(RGB(200, 100, 50));
    EXPECT_EQ(BoxColour(pane->txtFV()), RGB(200, 100, 50));
    EXPECT_FALSE(pane->TextDirty());  // the colour clears the edit mark
    pane->ApplyForeColour();          // the colour chosen: the settings' own
    EXPECT_EQ(BoxColour(pane->txtFV()), RGB(1, 2, 3));

    // A rich text keeps its colours and fonts.
    WriteBytes(Path(L"doc.rtf"),
               "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red255\\green0\\blue0;}"
               "\\f0\\fs40\\cf1\\b Red bold\\par}");
    ASSERT_EQ(View(L"doc.rtf"), ViewerInUse::Text);
    pane->PreviewForeColour(RGB(0, 0, 255));
    pane->ApplyForeColour();
    SendMessageW(pane->txtFV(), EM_SETSEL, 0, 3);
    CHARFORMAT2W cf{};
    cf.cbSize = sizeof(cf);
    SendMessageW(pane->txtFV(), EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&cf));
    EXPECT_EQ(cf.crTextColor, RGB(255, 0, 0));
    EXPECT_TRUE(cf.dwEffects & CFE_BOLD);
    EXPECT_EQ(std::wstring(cf.szFaceName), L"Arial");

    // The background previews on the box.
    pane->PreviewBackColour(RGB(9, 8, 7));
    EXPECT_EQ(SendMessageW(pane->txtFV(), EM_SETBKGNDCOLOR, 0, RGB(9, 8, 7)),
              static_cast<LRESULT>(RGB(9, 8, 7)));
}

// The pane's twips follow its window's resolution: parked controls move to -20000 twips at the
// new resolution, and the viewer in use fills the pane again.
TEST_F(ViewerPaneTest, ANewResolutionKeepsTheParkedPlace) {
    WriteBytes(Path(L"a.txt"), "text");
    ASSERT_EQ(View(L"a.txt"), ViewerInUse::Text);
    pane->SetDpi(144);
    for (HWND h : {pane->imgFV(), pane->gifFV(), pane->picMMFV(), pane->LCD(), pane->ctlMM(),
                   pane->picSSFV(), pane->oleFV()}) {
        EXPECT_TRUE(pane->IsParked(h));
        RECT r{};
        GetWindowRect(h, &r);
        MapWindowPoints(nullptr, host.ViewerPaneWindow(), reinterpret_cast<POINT*>(&r), 2);
        EXPECT_EQ(r.left, -20000 / 10);
        EXPECT_TRUE(IsWindowVisible(h));
    }
    EXPECT_EQ(pane->ShownTextBox(), pane->txtFV());
    WriteBytes(Path(L"b.bmp"), Bmp(20, 20));
    ASSERT_EQ(View(L"b.bmp"), ViewerInUse::Picture);
    EXPECT_EQ(pane->ShownTextBox(), nullptr);
    RECT r{};
    GetWindowRect(pane->txtFV(), &r);
    MapWindowPoints(nullptr, host.ViewerPaneWindow(), reinterpret_cast<POINT*>(&r), 2);
    EXPECT_EQ(r.left, -2000);
    pane->SetDpi(96);
    EXPECT_TRUE(pane->IsParked(pane->txtFV()));
}
