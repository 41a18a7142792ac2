// The dates editor, the file filter, the network and disk tools and sending mail, driven in
// process under Wine (no network and no mail client there).
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "base/TextUtil.h"
#include "settings/SettingsStore.h"
#include "shell/ShList_win.h"
#include "tools/NetworkTools_win.h"
#include "tools/fFileDates_win.h"
#include "tools/fFilter_win.h"
#include "tools/mMapi32_win.h"
#include "tools/mWinDT_win.h"
#include "ShFixture.h"

using namespace zandor;
using namespace zandor::test;

namespace {

// A failed read records a non-fatal failure that names the path, and returns zeroed times.
FileTimes TimesOf(const std::wstring& path) {
    FileTimes t{};
    EXPECT_TRUE(SystemFileDates().Read(path, t)) << ToUtf8(path);
    return t;
}

// Both results are dereferenced without a check, so this is used only with texts that parse.
mWinDT::FileTime FileTimeOfText(const std::wstring& text) {
    return *mWinDT::SystemTimeToFileTime(
        *mWinDT::TextToSystemTime(text, mWinDT::SystemTimeContext()));
}

// Linear search by display name. Returns −1 when no row matches.
int RowOf(ShList& list, const std::wstring& name) {
    for (int i = 0; i < list.ItemCount(); ++i)
        if (list.Item(i).DisplayName() == name) return i;
    return -1;
}

// Five files, one hidden and one read-only, plus a subfolder are made before the form opens on the
// folder. Once its list has loaded, each file's times are saved to compare against later.
class FileDatesTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const wchar_t* name : {L"a.txt", L"b.txt", L"ro.txt", L"locked.txt", L".hidden"})
            MakeFile(JoinPath(dir.path(), name), "x");
        SetFileAttributesW(JoinPath(dir.path(), L".hidden").c_str(), FILE_ATTRIBUTE_HIDDEN);
        SetFileAttributesW(JoinPath(dir.path(), L"ro.txt").c_str(), FILE_ATTRIBUTE_READONLY);
        CreateDirectoryW(JoinPath(dir.path(), L"sub").c_str(), nullptr);
        ASSERT_TRUE(form.Create(host.hwnd(), dir.path()));
        ASSERT_TRUE(PumpUntil([&] { return !form.ShLD().IsLoading(); }));
        for (const wchar_t* name : {L"a.txt", L"b.txt", L"ro.txt", L"locked.txt", L".hidden"})
            original[name] = TimesOf(JoinPath(dir.path(), name));
    }
    // Runs before the fixture's members are destroyed, so ro.txt is an ordinary file again when
    // the temporary folder goes.
    void TearDown() override {
        SetFileAttributesW(JoinPath(dir.path(), L"ro.txt").c_str(), FILE_ATTRIBUTE_NORMAL);
    }

    // If the name is missing, the ASSERT returns only from this helper, and the test goes on
    // without the row checked.
    void Check(const std::wstring& name) {
        const int row = RowOf(form.ShLD(), name);
        ASSERT_GE(row, 0) << ToUtf8(name);
        form.ShLD().Item(row).SetChecked(true);
    }
    void Select(const std::wstring& name) {
        const int row = RowOf(form.ShLD(), name);
        ASSERT_GE(row, 0) << ToUtf8(name);
        form.ShLD().Item(row).SetSelected(true);
    }
    std::wstring Path(const std::wstring& name) const { return JoinPath(dir.path(), name); }

    TempFolder dir;
    Host host;
    fFileDates form;
    std::map<std::wstring, FileTimes> original;
};

// Hidden files are listed, but the folder sub is not.
TEST_F(FileDatesTest, ListsFilesHiddenOnesIncludedButNoFolders) {
    std::vector<std::wstring> names;
    for (int i = 0; i < form.ShLD().ItemCount(); ++i)
        names.push_back(form.ShLD().Item(i).DisplayName());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::wstring>{L".hidden", L"a.txt", L"b.txt", L"locked.txt",
                                                L"ro.txt"}));
    EXPECT_EQ(GetWindowTextString(form.hwnd()), L"Created, Accessed and Modified DateTimes");
}

// The clock's text is one character longer than the text of a box. Everything after its first
// character is what all three boxes receive, and all three are valid.
TEST_F(FileDatesTest, ClockClickFillsAllThreeBoxesWithTheSameValidTime) {
    form.ClockClick();
    const std::wstring clock = GetWindowTextString(form.Control(fFileDates::kClock));
    ASSERT_EQ(clock.size(), 1 + form.BoxText(0).size());
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(form.BoxText(i), clock.substr(1));
        EXPECT_FALSE(form.BoxInvalid(i));
    }
}

// locked.txt is opened with share mode 0, so nothing else can open it while held. Box 1 sets the
// accessed time and box 2 the written time, but only on a.txt. The read-only file and the locked
// file keep their times, and ro.txt keeps its attribute.
TEST_F(FileDatesTest, SetsAccessAndWriteTimesOnCheckedWritableFilesOnly) {
    HANDLE held = CreateFileW(Path(L"locked.txt").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                              0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    form.SetBoxText(0, L"01/01/2001 10:00:00 AM");
    form.SetBoxText(1, L"02/02/2002 11:30:00 PM");
    form.SetBoxText(2, L"03/03/2003 12:00:00 AM");
    for (const wchar_t* name : {L"a.txt", L"ro.txt", L"locked.txt"}) Check(name);
    form.ChangeCheckedFiles();
    CloseHandle(held);

    const FileTimes a = TimesOf(Path(L"a.txt"));
    EXPECT_EQ(a.accessed, FileTimeOfText(L"02/02/2002 11:30:00 PM"));
    EXPECT_EQ(a.written, FileTimeOfText(L"03/03/2003 12:00:00 AM"));
    for (const wchar_t* kept : {L"b.txt", L"ro.txt", L"locked.txt"})
        EXPECT_EQ(TimesOf(Path(kept)).written, original[kept].written) << ToUtf8(kept);
    EXPECT_TRUE(GetFileAttributesW(Path(L"ro.txt").c_str()) & FILE_ATTRIBUTE_READONLY);

    // With kClearReadOnly ticked, the next run clears ro.txt's attribute and then writes its
    // times.
    SendMessageW(form.Control(fFileDates::kClearReadOnly), BM_SETCHECK, BST_CHECKED, 0);
    form.ChangeCheckedFiles();
    EXPECT_FALSE(GetFileAttributesW(Path(L"ro.txt").c_str()) & FILE_ATTRIBUTE_READONLY);
    EXPECT_EQ(TimesOf(Path(L"ro.txt")).written, FileTimeOfText(L"03/03/2003 12:00:00 AM"));
}

// February has no 31st, so box 1 is marked invalid and the accessed time is left alone, while box
// 2 still sets the written time.
TEST_F(FileDatesTest, AnInvalidBoxIsMarkedAndLeavesThatTimeAlone) {
    form.SetBoxText(1, L"31/02/2001 10:00:00 AM");
    form.SetBoxText(2, L"04/04/2004 04:04:04 PM");
    EXPECT_TRUE(form.BoxInvalid(1));
    // The marker must be visible unless the whole form is hidden.
    EXPECT_TRUE(IsWindowVisible(form.Control(fFileDates::kInvalid0 + 1)) ||
                !IsWindowVisible(form.hwnd()));
    EXPECT_FALSE(form.BoxInvalid(2));
    Check(L"a.txt");
    form.ChangeCheckedFiles();
    const FileTimes a = TimesOf(Path(L"a.txt"));
    EXPECT_EQ(a.accessed, original[L"a.txt"].accessed);
    EXPECT_EQ(a.written, FileTimeOfText(L"04/04/2004 04:04:04 PM"));

    // Nothing valid at all: the read-only file keeps its attribute too.
    for (int i = 0; i < 3; ++i) form.SetBoxText(i, i == 0 ? L"" : L"garbage");
    SendMessageW(form.Control(fFileDates::kClearReadOnly), BM_SETCHECK, BST_CHECKED, 0);
    Check(L"ro.txt");
    form.ChangeCheckedFiles();
    EXPECT_TRUE(GetFileAttributesW(Path(L"ro.txt").c_str()) & FILE_ATTRIBUTE_READONLY);
    EXPECT_EQ(TimesOf(Path(L"a.txt")).written, a.written);
}

// The box is given invalid text first, so the right-click must also make box 0 valid again.
TEST_F(FileDatesTest, SelectingShowsOriginalDatesAndRightClickCopiesThemInFull) {
    form.SetBoxText(0, L"x");
    Select(L"b.txt");
    const std::wstring original = GetWindowTextString(form.Control(fFileDates::kOriginal));
    const auto context = mWinDT::SystemTimeContext();
    EXPECT_EQ(original, OriginalDatesText(TimesOf(Path(L"b.txt")), context));
    // The accessed line appears in full, between CRLF pairs, as FileTimeToText formats it with its
    // second argument true.
    EXPECT_NE(
        original.find(L"\r\nLast Accessed: " +
                      mWinDT::FileTimeToText(TimesOf(Path(L"b.txt")).accessed, true, context) +
                      L"\r\n"),
        std::wstring::npos);
    EXPECT_EQ(GetWindowTextString(form.Control(fFileDates::kFileName)), Path(L"b.txt"));

    // A right mouse down on the list copies the selected file's dates into the boxes, as
    // DateBoxesOf formats them.
    form.ShLD().OnMouseDown(kShRight, 0, 0, 0);
    const DateBoxes boxes = DateBoxesOf(TimesOf(Path(L"b.txt")), context);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(form.BoxText(i), boxes[i]);
    EXPECT_FALSE(form.BoxInvalid(0));
}

TEST_F(FileDatesTest, ALockedFileLeavesTheShownDatesAsTheyWere) {
    Select(L"b.txt");
    const std::wstring before = GetWindowTextString(form.Control(fFileDates::kOriginal));
    HANDLE held = CreateFileW(Path(L"locked.txt").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                              0, nullptr);
    // b.txt is deselected first, so the locked file becomes the only selection. Its unreadable
    // dates then leave b.txt's text in place and empty the file name.
    form.ShLD().Item(RowOf(form.ShLD(), L"b.txt")).SetSelected(false);
    Select(L"locked.txt");
    CloseHandle(held);
    EXPECT_EQ(GetWindowTextString(form.Control(fFileDates::kOriginal)), before);
    EXPECT_EQ(GetWindowTextString(form.Control(fFileDates::kFileName)), L"");
}

// A double click toggles the check on the selected row. OnBeforeOpen sets handled, so the list
// opens nothing.
TEST_F(FileDatesTest, DoubleClickTogglesTheCheckAndOpensNothing) {
    Select(L"a.txt");
    ShListItem item = form.ShLD().Item(RowOf(form.ShLD(), L"a.txt"));
    form.ShLD().OnDblClick();
    EXPECT_TRUE(item.Checked());
    form.ShLD().OnDblClick();
    EXPECT_FALSE(item.Checked());
    bool handled = false;
    form.ShLD().OnBeforeOpen(handled);
    EXPECT_TRUE(handled);

    form.CheckEvery(true);
    for (int i = 0; i < form.ShLD().ItemCount(); ++i) EXPECT_TRUE(form.ShLD().Item(i).Checked());
    form.CheckEvery(false);
    for (int i = 0; i < form.ShLD().ItemCount(); ++i) EXPECT_FALSE(form.ShLD().Item(i).Checked());
}

class FilterTest : public ::testing::Test {
protected:
    // CurrentFileFilter is shared beyond one form (the reopened form in a later test reads it), so
    // it is cleared before each test.
    void SetUp() override { CurrentFileFilter().clear(); }
    void Open() {
        ASSERT_TRUE(form.Create(host.hwnd()));
        // Fires the timer once, so the change made while loading is applied, and then empties
        // applied so a test sees only its own filters.
        form.TimerFired();  // the load's own change, applied
        applied.clear();
    }

    Host host;
    MemorySettingsStore memory;
    Settings store{memory};
    std::vector<std::wstring> applied;
    // Declared after store and applied, so both exist before the form's constructor gets the
    // callback and the settings pointer.
    fFilter form{[this](const std::wstring& f) { applied.push_back(f); }, &store};
};

// Box 0 is "*.txt" and box 1 is "*.doc". Each tick applies at once, joining the ticked patterns
// with ";".
TEST_F(FilterTest, TickingBoxesBuildsTheFilterAndAppliesItAtOnce) {
    Open();
    form.BoxClick(0);
    form.BoxClick(1);
    EXPECT_EQ(CurrentFileFilter(), L"*.txt;*.doc");
    EXPECT_EQ(GetWindowTextString(form.Control(fFilter::kText)), L"*.txt;*.doc");
    EXPECT_EQ(applied, (std::vector<std::wstring>{L"*.txt", L"*.txt;*.doc"}));

    applied.clear();
    // SelectOrClear(1, true) ticks its set of boxes and applies once, with all twelve patterns
    // joined.
    form.SelectOrClear(1, true);
    EXPECT_EQ(applied,
              std::vector<std::wstring>{
                  L"*.txt;*.doc;*.exe;*.com;*.bat;*.sys;*.ini;*.inf;*.reg;*.drv;*.ocx;*.dll"});
    // kFilterAllColumns with false clears every box and applies an empty filter.
    form.SelectOrClear(kFilterAllColumns, false);
    EXPECT_EQ(applied.back(), L"");
    for (int i = 0; i < kFilterBoxCount; ++i) EXPECT_FALSE(form.BoxTicked(i));
}

TEST_F(FilterTest, TypedTextWaitsForTheTimerAndReopeningKeepsIt) {
    Open();
    SendMessageW(form.Control(fFilter::kText), EM_SETSEL, 0, -1);
    // EM_REPLACESEL with TRUE inserts the text as though it were typed, so it goes through the
    // same change path as typing.
    SendMessageW(form.Control(fFilter::kText), EM_REPLACESEL, TRUE,
                 reinterpret_cast<LPARAM>(L"*.log"));  // as typed
    // Typed text updates CurrentFileFilter at once, but it is applied only when the timer fires.
    EXPECT_EQ(CurrentFileFilter(), L"*.log");
    EXPECT_TRUE(applied.empty());
    EXPECT_TRUE(form.TimerRunning());
    form.TimerFired();
    EXPECT_FALSE(form.TimerRunning());
    EXPECT_EQ(applied, std::vector<std::wstring>{L"*.log"});

    // MSG is filled in order: hwnd, message, wParam, lParam. PreviewKey takes the Enter key and
    // closes the form.
    MSG enter{form.Control(fFilter::kText), WM_KEYDOWN, VK_RETURN, 0};
    EXPECT_TRUE(form.PreviewKey(enter));
    EXPECT_FALSE(IsWindow(form.hwnd()));

    fFilter again([](const std::wstring&) {}, &store);
    ASSERT_TRUE(again.Create(host.hwnd()));
    // Reopening shows the stored text with no boxes ticked.
    EXPECT_EQ(GetWindowTextString(again.Control(fFilter::kText)), L"*.log");
    for (int i = 0; i < kFilterBoxCount; ++i) EXPECT_FALSE(again.BoxTicked(i));
    again.BoxClick(5);
    EXPECT_EQ(CurrentFileFilter(), L"*.log");  // box 5 is "*.log": the typed text is replaced
    again.BoxClick(5);
    // Unticking 5 and ticking 6 leaves only box 6's "*.bak".
    again.BoxClick(6);
    EXPECT_EQ(CurrentFileFilter(), L"*.bak");
}

// A stored non-empty text replaces a box's default, while a stored empty string keeps the default,
// as box 27 shows. Boxes with nothing stored keep their defaults.
TEST_F(FilterTest, StoredBoxTextsReplaceTheDefaults) {
    store.Write(FilterBoxSetting(0), L"*.md");
    store.Write(FilterBoxSetting(27), L"");
    Open();
    EXPECT_EQ(form.BoxText(0), L"*.md");
    EXPECT_EQ(form.BoxText(27), L"*.bmp;*.ico");
    EXPECT_EQ(form.BoxText(7), L"*.exe");
}

TEST(FilterOnList, OddFiltersNeitherCrashNorHideTheWrongFiles) {
    TempFolder dir;
    for (const wchar_t* name : {L"a.txt", L"b.doc", L"[", L"c,d.txt"})
        MakeFile(JoinPath(dir.path(), name));
    Host host;
    ShList list;
    ASSERT_TRUE(list.Create(host.hwnd(), 100));
    list.Folder().SetPathName(dir.path());
    ASSERT_TRUE(PumpUntil([&] { return !list.IsLoading(); }));
    // Grows in 7-character pieces until it reaches 4000: 572 pieces, 4004 characters, none of
    // which match a file.
    std::wstring huge;
    while (huge.size() < 4000) huge += L"*.none;";
    struct Case {
        std::wstring filter;
        int shown;
    } cases[] = {{L";;;", 4}, {L"[", 1}, {huge, 0}, {huge + L"*.txt", 2}, {L"*.txt", 2}, {L"", 4}};
    for (const Case& c : cases) {
        list.SetFileFilter(c.filter);
        // The result is not asserted, so a timeout shows up as a wrong count on the next line.
        PumpUntil([&] { return !list.IsLoading(); });
        EXPECT_EQ(list.ItemCount(), c.shown) << ToUtf8(c.filter.substr(0, 20));
    }
}

// Records each command line and reports success without starting anything.
class FakePrograms final : public IProgramStarter {
public:
    bool Start(const std::wstring& line) override {
        lines.push_back(line);
        return true;
    }
    std::vector<std::wstring> lines;
};

// Records "remote local" for each request. D: and E: answer as already assigned, and every other
// letter succeeds.
class FakeNetwork final : public INetworkConnector {
public:
    unsigned long AddConnection(const std::wstring& remote, const std::wstring& local) override {
        asked.push_back(remote + L" " + local);
        return local == L"D:" || local == L"E:" ? kErrorAlreadyAssigned : 0;
    }
    std::vector<std::wstring> asked;
};

bool EndsWith(const std::wstring& text, const std::wstring& tail) {
    return text.size() >= tail.size() &&
           text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// FormatFloppy, CopyDisk and NetworkTool(2) each start one quoted rundll32 command line.
// NetworkTool(7) starts none, so there are exactly three. The previous starter is put back before
// the checks.
TEST(NetworkTools, DiskProgramsStartRundllWithTheirEntryPoints) {
    FakePrograms programs;
    IProgramStarter* previous = SetPrograms(&programs);
    FormatFloppy();
    CopyDisk();
    NetworkTool(2, nullptr, {});
    NetworkTool(7, nullptr, {});  // nothing
    SetPrograms(previous);
    ASSERT_EQ(programs.lines.size(), 3u);
    EXPECT_TRUE(EndsWith(programs.lines[0], L"\\rundll32.exe\" shell32.dll,SHFormatDrive"));
    EXPECT_TRUE(EndsWith(programs.lines[1], L"\\rundll32.exe\" diskcopy.dll,DiskCopyRunDll"));
    EXPECT_TRUE(EndsWith(programs.lines[2],
                         L"\\rundll32.exe\" shell32.dll,SHHelpShortcuts_RunDLL AddPrinter"));
    EXPECT_EQ(programs.lines[0][0], L'"');
}

// With D: and E: taken, the share is last asked for on F:. The callback runs once over both calls,
// and the local path C:\Temp reaches no AddConnection, since the share is still the last request.
TEST(NetworkTools, MapTakesTheNextFreeLetterOrLeadsToTheNetwork) {
    FakeNetwork network;
    INetworkConnector* previous = SetNetwork(&network);
    int ledToNetwork = 0;
    NetworkTool(0, nullptr, {L"\\\\server\\share", false, [&] { ++ledToNetwork; }});
    NetworkTool(0, nullptr, {L"C:\\Temp", false, [&] { ++ledToNetwork; }});
    SetNetwork(previous);
    EXPECT_EQ(network.asked.back(), L"\\\\server\\share F:");
    EXPECT_EQ(ledToNetwork, 1);
}

// Uses the real network connector with a server that does not exist. Mapping must return false,
// and tools 0, 1 and 3 must return with a host window attached.
TEST(NetworkTools, WithoutANetworkNothingHangsOrCrashes) {
    Host host;
    EXPECT_FALSE(MapNetworkDrive(SystemNetwork(), L"\\\\absent-server\\share"));
    NetworkTool(0, host.hwnd(), {L"\\\\absent-server\\share", false, {}});
    NetworkTool(1, host.hwnd(), {});
    NetworkTool(3, host.hwnd(), {});
}

// Logon always succeeds with session 1, and each sent message is kept for inspection.
class FakeMapi final : public mMapi32::IMapiClient {
public:
    bool Logon(const std::wstring&, unsigned long, std::uintptr_t& session) override {
        session = 1;
        return true;
    }
    void Send(std::uintptr_t, const mMapi32::MailMessage& m) override { sent.push_back(m); }
    void Logoff(std::uintptr_t) override {}
    std::vector<mMapi32::MailMessage> sent;
};

// The Greek path contains a comma and must reach the client exactly as passed.
TEST(SendMail, PathsReachTheClientWholeAndIntact) {
    FakeMapi client;
    mMapi32::IMapiClient* previous = mMapi32::SetMapi(&client);
    const std::wstring greek = L"C:\\\x0394\x03B5\x03BB\x03C4\x03AF\x03BF, 1.txt";
    mMapi32::MailFiles(std::vector<std::wstring>{greek, L"C:\\b.txt"});
    // An empty single path still sends a message, with an empty subject and no attachments.
    mMapi32::MailFiles(std::wstring(L""));
    mMapi32::SetMapi(previous);
    ASSERT_EQ(client.sent.size(), 2u);
    ASSERT_EQ(client.sent[0].files.size(), 2u);
    EXPECT_EQ(client.sent[0].files[0].path, greek);
    EXPECT_EQ(client.sent[1].subject, L"");
    EXPECT_TRUE(client.sent[1].files.empty());
}

}  // namespace
