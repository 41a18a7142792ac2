// The viewer pane in a host window of the test's own: files of each kind viewed, what is placed
// and what is parked, the text box's text and colour, edits saved and compared byte for byte.
#include <windows.h>
#include <richedit.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MediaFiles.h"
#include "ShFixture.h"
#include "base/Screen_win.h"
#include "viewer/CleanAscii.h"
#include "viewer/ViewerPane_win.h"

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
    std::wstring ListFolderPath() override { return folder; }
    std::wstring SelectedItemName() override { return selected; }
    ViewerSettings CurrentViewerSettings() const override { return settings; }
    void ShowCaption(const std::wstring& text) override { caption = text; }
    void SetBusyCursor(bool) override {}

    std::wstring folder, selected, caption;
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

class ViewerPaneTest : public ::testing::Test {
protected:
    void SetUp() override {
        host.folder = dir.path();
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
    // Views a file and returns the viewer now showing.
    std::wstring View(const wchar_t* name) {
        pane->FVFileView(name);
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
                   pane->ctlMM(), pane->picSSFV(), pane->oleFV()})
        EXPECT_TRUE(pane->IsParked(h));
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

    EXPECT_EQ(View(L"a.txt"), L"txtFV");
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
        EXPECT_EQ(View(c.name), L"txtFV") << c.name;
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
    EXPECT_EQ(View(L"long.txt"), L"txtFV");
    EXPECT_EQ(View(L"short.txt"), L"txtFV");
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
    EXPECT_EQ(View(L"gone.txt"), L"txtFV");
    EXPECT_EQ(View(L"sub.txt"), L"txtFV");
    EXPECT_TRUE(host.caption.empty());
    EXPECT_EQ(BoxText(pane->txtFV()), L"shown");

    // A locked file: the error's description and the path, and "err".
    WriteBytes(Path(L"locked.txt"), "secret");
    HANDLE lock = CreateFileW(Path(L"locked.txt").c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(lock, INVALID_HANDLE_VALUE);
    EXPECT_EQ(View(L"locked.txt"), L"err");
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
    EXPECT_EQ(View(L"small.bmp"), L"imgFV");
    EXPECT_TRUE(pane->IsParked(pane->txtFV()));
    RECT r = placed(pane->imgFV());
    EXPECT_EQ(r.right - r.left, 100);
    EXPECT_EQ(r.left, 150);  // centred in 400 by 300
    EXPECT_EQ(r.top, 125);

    // Larger than the pane: fitted with its proportions, centred.
    EXPECT_EQ(View(L"wide.bmp"), L"imgFV");
    r = placed(pane->imgFV());
    EXPECT_EQ(r.right - r.left, 400);
    EXPECT_EQ(r.bottom - r.top, 100);
    EXPECT_EQ(r.top, 100);

    // A corrupt picture falls back to text, and the picture is parked.
    EXPECT_EQ(View(L"bad.png"), L"txtFV");
    EXPECT_TRUE(pane->IsParked(pane->imgFV()));

    EXPECT_EQ(View(L"one.gif"), L"gifFV");
    EXPECT_FALSE(pane->Gif().Animating());
    EXPECT_TRUE(pane->IsParked(pane->txtFV()));
    EXPECT_EQ(View(L"anim.gif"), L"gifFV");
    EXPECT_EQ(pane->Gif().FrameCount(), 2u);
    EXPECT_TRUE(pane->Gif().Animating());
    EXPECT_TRUE(PumpUntil([&] { return pane->Gif().CurrentFrame() == 1; }, 3000));

    // Another viewer retires the GIF: stopped and parked.
    EXPECT_EQ(View(L"a.txt"), L"txtFV");
    EXPECT_FALSE(pane->Gif().Animating());
    EXPECT_TRUE(pane->IsParked(pane->gifFV()));

    // A GIF that fails has no fallback: the text stays.
    WriteBytes(Path(L"broken.gif"), "GIF89a garbage");
    View(L"broken.gif");
    EXPECT_EQ(pane->CurrentViewer(), L"txtFV");
    EXPECT_EQ(BoxText(pane->txtFV()), L"text");
}

TEST_F(ViewerPaneTest, OleScreenSaverAndSoundFailuresFallBackToText) {
    WriteBytes(Path(L"letter.doc"), "no server for this");
    EXPECT_EQ(View(L"letter.doc"), L"txtFV");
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
    EXPECT_EQ(View(L"fake saver.scr"), L"txtFV");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find(L"\r\n"), std::wstring::npos);
    EXPECT_TRUE(pane->IsParked(pane->picSSFV()));

    // A truncated WAV (and, under Wine, any sound: there is no device).
    boxes.clear();
    WriteBytes(Path(L"cut.wav"), std::string("RIFF\x24\x08\x00\x00WAVEfmt ", 16));
    EXPECT_EQ(View(L"cut.wav"), L"txtFV");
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
        ASSERT_EQ(View(c.name), L"txtFV") << c.name;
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
    host.selected = L"keep.txt";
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
    pane->SelectionChanged(L"first.txt", true);
    pane->SelectionChanged(L"second.txt", true);
    EXPECT_TRUE(PumpUntil([&] { return pane->CurrentViewer() == L"txtFV"; }, 3000));
    EXPECT_EQ(BoxText(pane->txtFV()), L"second");
    Pump(400);
    EXPECT_EQ(host.caption, L"~" + Path(L"second.txt"));

    SendMessageW(pane->txtFV(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L"x"));
    ASSERT_TRUE(pane->TextDirty());
    pane->SelectionChanged(L"first.txt", true);
    EXPECT_FALSE(pane->ViewTimerRunning());
    // An unselected item or a hidden pane starts nothing either.
    answer = IDNO;
    pane->OnTextLostFocus();
    pane->SelectionChanged(L"first.txt", false);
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
    EXPECT_EQ(View(L"prog.exe"), L"txtFV");
    std::wstring expected;
    for (char c : CleanAscii(binary, 32000))
        if (c != '\n') expected += static_cast<wchar_t>(c);
    EXPECT_EQ(BoxText(pane->txtFV()), expected);
    EXPECT_NE(expected.find(L"trailing text"), std::wstring::npos);
    EXPECT_EQ(BoxColour(pane->txtFV()), kWarningColour);
    EXPECT_TRUE(ReadOnly(pane->txtFV()));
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
    ASSERT_EQ(View(L"big.bmp"), L"imgFV");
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
    EXPECT_EQ(View(L"huge.log"), L"txtFV");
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
    ASSERT_EQ(View(L"long.log"), L"txtFV");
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
        ASSERT_EQ(View(L"edit.txt"), L"txtFV");
        ASSERT_TRUE(pane->TextLoading());
        SendMessageW(pane->txtFV(), EM_SETSEL, 0, 0);
        SendMessageW(pane->txtFV(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L"!"));
        ASSERT_TRUE(pane->TextDirty());
        if (*next) {
            EXPECT_EQ(View(next), L"imgFV");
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
    ASSERT_EQ(View(L"long.txt"), L"txtFV");
    ASSERT_TRUE(pane->TextLoading());
    EXPECT_EQ(View(L"short.txt"), L"txtFV");
    EXPECT_FALSE(pane->TextLoading());
    Pump(300);
    EXPECT_EQ(BoxText(pane->txtFV()), L"short");
    EXPECT_FALSE(pane->TextDirty());
}
