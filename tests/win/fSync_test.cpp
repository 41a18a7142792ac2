// Folder synchronisation against real files under Wine: the copy of one entry with its faults,
// and the fSync window driven through its controls.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <memory>

#include "ShFixture.h"
#include "tools/SyncFiles_win.h"
#include "tools/fSync_win.h"

namespace zandor::test {
namespace {

using sync::CopyOutcome;

// Returns the file's bytes, or the marker "<missing>" when it cannot be opened, so a vanished or
// unopenable file compares unequal to any expected content instead of stopping the test.
std::string ReadAll(const std::wstring& path) {
    HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return "<missing>";
    std::string text;
    char buffer[65536];
    DWORD read = 0;
    // Reads in 64 KiB chunks and appends each one; the loop ends when ReadFile fails or reports
    // zero bytes read, which is how it signals end of file.
    while (ReadFile(h, buffer, sizeof(buffer), &read, nullptr) && read > 0)
        text.append(buffer, read);
    CloseHandle(h);
    return text;
}

// Sets only the last-write time: creation and access times are passed as null, so they stay
// unchanged. FILE_WRITE_ATTRIBUTES is the only access the call needs.
void SetWritten(const std::wstring& path, ULONGLONG count) {
    HANDLE h = CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ, nullptr,
                           OPEN_EXISTING, 0, nullptr);
    // FILETIME holds the 64-bit count as low and high 32-bit halves; for example, count
    // 0x100000005 gives low 5 and high 1.
    FILETIME t{static_cast<DWORD>(count), static_cast<DWORD>(count >> 32)};
    SetFileTime(h, nullptr, nullptr, &t);
    CloseHandle(h);
}

// Reassembles the 64-bit last-write count from its two halves, the inverse of SetWritten, so a
// time set with SetWritten reads back equal. For a missing file, d stays zeroed and the result is
// 0.
ULONGLONG Written(const std::wstring& path) {
    WIN32_FILE_ATTRIBUTE_DATA d{};
    GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &d);
    return (static_cast<ULONGLONG>(d.ftLastWriteTime.dwHighDateTime) << 32) |
           d.ftLastWriteTime.dwLowDateTime;
}

// For a missing path this is INVALID_FILE_ATTRIBUTES; callers only mask the read-only bit.
DWORD AttributesOf(const std::wstring& path) { return GetFileAttributesW(path.c_str()); }

// Names in a folder: no temporary copy may be left behind.
std::vector<std::wstring> Names(const std::wstring& folder) {
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW d;
    HANDLE f = FindFirstFileW(JoinPath(folder, L"*").c_str(), &d);
    if (f == INVALID_HANDLE_VALUE) return names;
    do {
        std::wstring n = d.cFileName;
        // The "." and ".." entries of the listing are dropped, so only real files and folders are
        // compared.
        if (n != L"." && n != L"..") names.push_back(n);
    } while (FindNextFileW(f, &d));
    FindClose(f);
    // Sorted so that comparisons with the expected lists do not depend on the order the file
    // system lists entries in.
    std::sort(names.begin(), names.end());
    return names;
}

// Last-write times as FILETIME counts. kNew is the larger, so a source set to kNew counts as newer
// than a target set to kOld.
constexpr ULONGLONG kOld = 130000000000000000ULL;  // 2012
constexpr ULONGLONG kNew = 131000000000000000ULL;  // 2016

// Gives each test empty src and dst folders inside a temporary folder; tests build CopyRequests
// over them and run sync::CopyEntry directly.
class SyncFiles : public ::testing::Test {
protected:
    void SetUp() override {
        src = JoinPath(dir.path(), L"src");
        dst = JoinPath(dir.path(), L"dst");
        CreateDirectoryW(src.c_str(), nullptr);
        CreateDirectoryW(dst.c_str(), nullptr);
    }
    void TearDown() override {
        // Read-only files are made writable again so the temporary folder can be removed; a test
        // must add every path it makes read-only to readOnly.
        for (const auto& path : readOnly) SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    }
    // A source newer than its existing target, and the request that copies it.
    sync::CopyRequest Pair(const wchar_t* name, const char* source, const char* target) {
        MakeFile(JoinPath(src, name), source);
        SetWritten(JoinPath(src, name), kNew);
        // A null target leaves the target file absent, for the case where there is nothing to
        // replace.
        if (target) {
            MakeFile(JoinPath(dst, name), target);
            SetWritten(JoinPath(dst, name), kOld);
        }
        // Fields are source, target, the target's folder ending in a backslash, and clearReadOnly
        // left off.
        return {JoinPath(src, name), JoinPath(dst, name), dst + L"\\", false};
    }
    CopyOutcome Copy(const sync::CopyRequest& r, const sync::ConfirmReplace& confirm = {}) {
        // Every call shares the fixture's cancel flag, so once a test sets it, each later Copy in
        // that test sees it set.
        return sync::CopyEntry(r, cancel, confirm);
    }

    TempFolder dir;
    std::wstring src, dst;
    std::vector<std::wstring> readOnly;
    std::atomic<bool> cancel{false};
};

TEST_F(SyncFiles, CopiesIntoNewFoldersWithTheSourceTimesAndReplacesOnlyOlderTargets) {
    MakeFile(JoinPath(src, L"a.txt"), "new");
    SetWritten(JoinPath(src, L"a.txt"), kNew);
    // The folders x and y do not exist yet, so the copy has to create the whole chain under dst.
    sync::CopyRequest r{JoinPath(src, L"a.txt"), JoinPath(dst, L"x\\y\\a.txt"), dst + L"\\x\\y\\",
                        false};
    EXPECT_EQ(Copy(r), CopyOutcome::Copied);
    EXPECT_EQ(ReadAll(r.target), "new");
    EXPECT_EQ(Written(r.target), kNew);
    // The new folder holds only a.txt, so no temporary file was left behind beside it.
    EXPECT_EQ(Names(dst + L"\\x\\y"), std::vector<std::wstring>{L"a.txt"});

    // A target later than its source is never replaced.
    auto newer = Pair(L"b.txt", "source", "target");
    // Ten counts later than the source makes this target the newer of the two.
    SetWritten(newer.target, kNew + 10);
    EXPECT_EQ(Copy(newer), CopyOutcome::TargetNewer);
    EXPECT_EQ(ReadAll(newer.target), "target");

    // An older one is, and the source stays as it was.
    auto older = Pair(L"c.txt", "source", "target");
    EXPECT_EQ(Copy(older), CopyOutcome::Copied);
    EXPECT_EQ(ReadAll(older.target), "source");
    EXPECT_EQ(ReadAll(older.source), "source");
    EXPECT_EQ(Written(older.source), kNew);
    // Besides the two files, only the created folder x is present; no temporary copy remains.
    EXPECT_EQ((std::vector<std::wstring>{L"b.txt", L"c.txt", L"x"}), Names(dst));
}

TEST_F(SyncFiles, AFailedCopyChangesNothing) {
    // Source gone since the preview.
    auto vanished = Pair(L"gone.txt", "source", "old target");
    // Deleting the source after Pair matches a file that was found by the preview but is gone by
    // the time of the copy.
    DeleteFileW(vanished.source.c_str());
    EXPECT_EQ(Copy(vanished), CopyOutcome::Failed);
    EXPECT_EQ(ReadAll(vanished.target), "old target");

    // Source locked by another writer.
    auto locked = Pair(L"locked.txt", "source", "old target");
    // A share mode of 0 denies every other opener while this handle is held, so CopyEntry cannot
    // read the source.
    HANDLE lock = CreateFileW(locked.source.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(lock, INVALID_HANDLE_VALUE);
    EXPECT_EQ(Copy(locked), CopyOutcome::Failed);
    // The lock is released before reading, so ReadAll can open the source again.
    CloseHandle(lock);
    EXPECT_EQ(ReadAll(locked.target), "old target");
    EXPECT_EQ(ReadAll(locked.source), "source");

    // The target folder cannot be made: a file holds its name.
    MakeFile(JoinPath(dst, L"blocked"), "a file");
    // The target path runs through "blocked", which is an existing file, so the folder chain
    // cannot be created. The source is locked.txt, which is readable again now.
    sync::CopyRequest blocked{JoinPath(src, L"locked.txt"), JoinPath(dst, L"blocked\\f.txt"),
                              dst + L"\\blocked\\", false};
    EXPECT_EQ(Copy(blocked), CopyOutcome::Failed);
    EXPECT_EQ(ReadAll(JoinPath(dst, L"blocked")), "a file");

    // Cancelled before the bytes move.
    auto cancelled = Pair(L"cancel.txt", "source", "old target");
    // Set before the call and never reset, so the copy has to stop before it touches the target.
    cancel = true;
    EXPECT_EQ(Copy(cancelled), CopyOutcome::Cancelled);
    EXPECT_EQ(ReadAll(cancelled.target), "old target");

    // Every target kept its name and no extra entries appeared, so none of the failed copies left
    // a file behind.
    EXPECT_EQ((std::vector<std::wstring>{L"blocked", L"cancel.txt", L"gone.txt", L"locked.txt"}),
              Names(dst));
}

TEST_F(SyncFiles, ReadOnlyTargetsAndTheClearReadOnlyOption) {
    // Runs once keeping and once clearing the read-only attribute; in both passes the read-only
    // target still has to be replaced.
    for (bool clear : {false, true}) {
        const std::wstring name = clear ? L"cleared.txt" : L"kept.txt";
        auto r = Pair(name.c_str(), "source", "read-only target");
        r.clearReadOnly = clear;
        SetFileAttributesW(r.source.c_str(), FILE_ATTRIBUTE_READONLY);
        SetFileAttributesW(r.target.c_str(), FILE_ATTRIBUTE_READONLY);
        // Recorded so TearDown can make both files writable again.
        readOnly.push_back(r.source);
        readOnly.push_back(r.target);
        EXPECT_EQ(Copy(r), CopyOutcome::Copied) << clear;
        EXPECT_EQ(ReadAll(r.target), "source");
        // The target ends up read-only exactly when clear is false.
        EXPECT_EQ((AttributesOf(r.target) & FILE_ATTRIBUTE_READONLY) != 0, !clear);
        // The source's read-only attribute is left untouched either way.
        EXPECT_EQ(AttributesOf(r.source) & FILE_ATTRIBUTE_READONLY, DWORD(FILE_ATTRIBUTE_READONLY));
        EXPECT_EQ(Written(r.target), kNew);
    }
}

TEST_F(SyncFiles, ConfirmationsAskBeforeReplacing) {
    auto r = Pair(L"asked.txt", "source", "old target");
    std::vector<std::wstring> asked;
    // answer makes a confirm callback that records each target it is asked about and returns the
    // fixed answer a. The vector asked is captured by reference, so every callback adds to the
    // same vector.
    auto answer = [&](sync::ReplaceAnswer a) {
        return [&asked, a](const std::wstring& target) {
            asked.push_back(target);
            return a;
        };
    };
    EXPECT_EQ(Copy(r, answer(sync::ReplaceAnswer::No)), CopyOutcome::Declined);
    EXPECT_EQ(ReadAll(r.target), "old target");
    EXPECT_EQ(Copy(r, answer(sync::ReplaceAnswer::Cancel)), CopyOutcome::Cancelled);
    EXPECT_EQ(ReadAll(r.target), "old target");
    EXPECT_EQ(Copy(r, answer(sync::ReplaceAnswer::Yes)), CopyOutcome::Copied);
    EXPECT_EQ(ReadAll(r.target), "source");
    // Each of the three copies asked exactly once, each time about the same target.
    EXPECT_EQ(asked, std::vector<std::wstring>(3, r.target));
    // A missing target is not asked about.
    auto fresh = Pair(L"fresh.txt", "source", nullptr);
    // Even with No as the answer, the copy goes ahead, because a missing target brings no
    // question; the count of questions stays at three.
    EXPECT_EQ(Copy(fresh, answer(sync::ReplaceAnswer::No)), CopyOutcome::Copied);
    EXPECT_EQ(asked.size(), 3u);
}

// A small file system mounted for the test run (tests/win/small-fs.sh), reached through Z:.
TEST_F(SyncFiles, ADiskFullInTheMiddleOfAFileKeepsTheOldTarget) {
    const char* unixPath = getenv("ZANDOR_SMALL_FS");
    // The variable names the Unix mount point. Under Wine, drive Z: reaches the Unix root, so each
    // '/' is turned into '\' after "Z:".
    if (!unixPath || !*unixPath) GTEST_SKIP() << "no small file system given";
    std::wstring full = L"Z:";
    for (const char* p = unixPath; *p; ++p) full += *p == '/' ? L'\\' : static_cast<wchar_t>(*p);
    ULARGE_INTEGER freeBytes{};
    // Skips the test when more than 8u << 20 = 8,388,608 bytes are free, so it never tries to fill
    // a large disk.
    if (!GetDiskFreeSpaceExW((full + L"\\").c_str(), &freeBytes, nullptr, nullptr) ||
        freeBytes.QuadPart > (8u << 20))
        GTEST_SKIP() << "the small file system is not mounted";
    const std::wstring target = JoinPath(full, L"big.bin");
    MakeFile(target, "old target");
    SetWritten(target, kOld);
    const std::wstring source = JoinPath(src, L"big.bin");
    {
        // The source is one MiB larger than the free space, so writing the target must run out of
        // room partway through. The block frees this buffer before the copy.
        std::string big(static_cast<size_t>(freeBytes.QuadPart) + (1u << 20), 'x');
        MakeFile(source, big.c_str());
    }
    SetWritten(source, kNew);
    EXPECT_EQ(Copy({source, target, full + L"\\", false}), CopyOutcome::Failed);
    EXPECT_EQ(ReadAll(target), "old target");
    // Only the old target remains on the small file system; no partial copy was left.
    EXPECT_EQ(Names(full), std::vector<std::wstring>{L"big.bin"});
    // Removed by hand, because this file lies outside the temporary folder.
    DeleteFileW(target.c_str());
}

// The form over two prepared roots, its message boxes recorded instead of shown.
class SyncForm : public ::testing::Test {
protected:
    void SetUp() override {
        left = JoinPath(dir.path(), L"left");
        right = JoinPath(dir.path(), L"right");
        CreateDirectoryW(left.c_str(), nullptr);
        CreateDirectoryW(right.c_str(), nullptr);
    }
    // Destroys the window before the temporary folders are removed.
    void TearDown() override { form.reset(); }

    void File(const std::wstring& root, const std::wstring& entry, const char* text,
              ULONGLONG written) {
        const std::wstring path = root + entry;
        // Creates the parent folders from the path up to and including its last backslash; for
        // example, entry "\sub\deep\d.txt" under left creates left\sub\deep\.
        sync::CreateFolderChain(path.substr(0, path.find_last_of(L'\\') + 1));
        MakeFile(path, text);
        SetWritten(path, written);
    }
    void Open() {
        // Settings are read from and written to the settings map, and message texts are recorded
        // and answered with IDOK. askReplace and limit are copied at this point, so a test must
        // set them before calling Open.
        SyncLaunch launch;
        launch.leftRoot = left;
        launch.rightRoot = right;
        launch.readSetting = [this](const std::wstring& k) -> std::optional<std::wstring> {
            auto it = settings.find(k);
            if (it == settings.end()) return std::nullopt;
            return it->second;
        };
        launch.writeSetting = [this](const std::wstring& k, const std::wstring& v) {
            settings[k] = v;
        };
        launch.message = [this](const std::wstring& text, UINT) {
            messages.push_back(text);
            return IDOK;
        };
        launch.askReplace = askReplace;
        launch.limit = limit;
        form = std::make_unique<fSync>(launch);
        ASSERT_TRUE(form->Create(nullptr));
    }
    void Click(int id) {
        SendMessageW(form->Control(id), BM_CLICK, 0, 0);
        // An ASSERT inside this helper ends only Click, not the test. Click waits until the form
        // is no longer busy, then runs Pump(50) for the messages that are still queued.
        ASSERT_TRUE(PumpUntil([&] { return !form->Busy(); }));
        Pump(50);
    }
    void Check(int box, bool on) {
        // Clicks only when the state differs, so the box's own click handling runs, including the
        // rule that boxes 5 and 6 exclude each other.
        if ((SendMessageW(form->Control(box), BM_GETCHECK, 0, 0) == BST_CHECKED) != on)
            SendMessageW(form->Control(box), BM_CLICK, 0, 0);
    }
    // The list as another program reads it, sorted: the file system gives the listing order.
    std::vector<std::wstring> Listed(int side) {
        HWND list = form->Control(fSync::lstFiles0 + side);
        std::vector<std::wstring> items;
        const int n = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
        for (int i = 0; i < n; ++i) {
            // The buffer has room for the terminating null; it is then cut to the length that
            // LB_GETTEXT returns.
            std::wstring text(SendMessageW(list, LB_GETTEXTLEN, i, 0) + 1, L'\0');
            text.resize(SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text.data())));
            items.push_back(text);
        }
        std::sort(items.begin(), items.end());
        return items;
    }
    std::wstring Text(int id) { return GetWindowTextString(form->Control(id)); }
    bool Enabled(int id) { return IsWindowEnabled(form->Control(id)) != 0; }

    TempFolder dir;
    std::wstring left, right;
    std::map<std::wstring, std::wstring> settings;
    std::vector<std::wstring> messages;
    sync::ConfirmReplace askReplace;
    // Passed as launch.limit; a test lowers it before Open to make a preview find too many
    // entries.
    size_t limit = 32000;
    std::unique_ptr<fSync> form;
};

TEST_F(SyncForm, PreviewsBothWaysWithSubfoldersAndCopiesTheTreeAcross) {
    File(left, L"\\a.txt", "left a", kNew);
    File(right, L"\\a.txt", "right a", kOld);
    File(left, L"\\only left.txt", "only left", kOld);
    File(left, L"\\sub\\deep\\d.txt", "deep", kOld);
    File(right, L"\\b.txt", "right b", kNew);
    File(left, L"\\b.txt", "left b", kOld);
    File(right, L"\\r\\new.txt", "right new", kOld);
    // Settings are read at Open, so these values choose both directions, subfolders on, and box 6
    // off.
    settings[L"SyncDir"] = sync::kBothWays;
    settings[L"Sync3"] = L"1";  // SubFolders
    settings[L"Sync6"] = L"0";  // every file, not only existing ones
    Open();
    EXPECT_EQ(Text(fSync::lblDirection0), sync::kBothWays);
    EXPECT_EQ(Text(fSync::lblDir0), left);
    // Copy stays disabled until a preview has listed something.
    EXPECT_FALSE(Enabled(fSync::cmdCopy));

    Click(fSync::cmdSync);
    // The left list holds entries that are newer than, or missing from, the right side; b.txt is
    // newer on the right and so appears in the right list instead.
    EXPECT_EQ(Listed(0),
              (std::vector<std::wstring>{L"\\a.txt", L"\\only left.txt", L"\\sub\\deep\\d.txt"}));
    EXPECT_EQ(Listed(1), (std::vector<std::wstring>{L"\\b.txt", L"\\r\\new.txt"}));
    EXPECT_EQ(Text(fSync::lblCount0), L"3");
    EXPECT_EQ(Text(fSync::lblCount1), L"2");
    EXPECT_TRUE(Enabled(fSync::cmdCopy));
    EXPECT_TRUE(IsWindowVisible(form->Control(fSync::cmdSync)));
    EXPECT_FALSE(IsWindowVisible(form->Control(fSync::lblMess)));

    Click(fSync::cmdCopy);
    EXPECT_TRUE(Listed(0).empty());
    EXPECT_TRUE(Listed(1).empty());
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(Enabled(fSync::cmdCopy));
    // Each copy keeps its source's write time, including the files created in new subfolders.
    struct {
        std::wstring path;
        const char* text;
        ULONGLONG written;
    } want[] = {
        {right + L"\\a.txt", "left a", kNew},
        {right + L"\\only left.txt", "only left", kOld},
        {right + L"\\sub\\deep\\d.txt", "deep", kOld},
        {left + L"\\b.txt", "right b", kNew},
        {left + L"\\r\\new.txt", "right new", kOld},
    };
    for (const auto& w : want) {
        EXPECT_EQ(ReadAll(w.path), w.text);
        EXPECT_EQ(Written(w.path), w.written);
    }
    EXPECT_EQ(Names(right),
              (std::vector<std::wstring>{L"a.txt", L"b.txt", L"only left.txt", L"r", L"sub"}));
}

TEST_F(SyncForm, FailedEntriesStayListedAndAreCounted) {
    File(left, L"\\gone.txt", "gone", kNew);
    File(left, L"\\fine.txt", "fine", kNew);
    File(right, L"\\fine.txt", "old", kOld);
    File(right, L"\\gone.txt", "old gone", kOld);
    Open();
    Click(fSync::cmdSync);
    ASSERT_EQ(Listed(0), (std::vector<std::wstring>{L"\\fine.txt", L"\\gone.txt"}));
    // Deleted after the preview, so only this entry's copy fails.
    DeleteFileW((left + L"\\gone.txt").c_str());
    Click(fSync::cmdCopy);
    // The failed entry stays listed, while fine.txt is copied and leaves the list.
    EXPECT_EQ(Listed(0), std::vector<std::wstring>{L"\\gone.txt"});
    EXPECT_EQ(form->FailedCount(), 1);
    EXPECT_EQ(messages, std::vector<std::wstring>{L"1 file could not be copied."});
    EXPECT_EQ(ReadAll(right + L"\\fine.txt"), "fine");
    EXPECT_EQ(ReadAll(right + L"\\gone.txt"), "old gone");
}

TEST_F(SyncForm, CancelInTheMiddleOfARunStopsItWithTheTargetsWhole) {
    for (const wchar_t* name : {L"\\1.txt", L"\\2.txt", L"\\3.txt"}) {
        File(left, name, "new", kNew);
        File(right, name, "old", kOld);
    }
    // The second replacement's question is answered Yes after Cancel was pressed.
    int asked = 0;
    // The callback presses Cancel from inside the second question, during the run, and still
    // answers Yes; 2.txt must stay unreplaced, and 3.txt must not be reached.
    askReplace = [&](const std::wstring&) {
        if (++asked == 2) SendMessageW(form->Control(fSync::cmdCancel), BM_CLICK, 0, 0);
        return sync::ReplaceAnswer::Yes;
    };
    settings[L"SyncConf"] = L"1";
    Open();
    Click(fSync::cmdSync);
    ASSERT_EQ(Listed(0).size(), 3u);
    Click(fSync::cmdCopy);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(ReadAll(right + L"\\1.txt"), "new");
    EXPECT_EQ(ReadAll(right + L"\\2.txt"), "old");
    EXPECT_EQ(ReadAll(right + L"\\3.txt"), "old");
    // The entries that were not copied stay listed.
    EXPECT_EQ(Listed(0), (std::vector<std::wstring>{L"\\2.txt", L"\\3.txt"}));
    EXPECT_EQ(Names(right), (std::vector<std::wstring>{L"1.txt", L"2.txt", L"3.txt"}));
    // Cancel outside a run empties both lists.
    Click(fSync::cmdCancel);
    EXPECT_TRUE(Listed(0).empty());
}

TEST_F(SyncForm, YesToAllAsksOnce) {
    for (const wchar_t* name : {L"\\1.txt", L"\\2.txt", L"\\3.txt"}) {
        File(left, name, "new", kNew);
        File(right, name, "old", kOld);
    }
    File(left, L"\\fresh.txt", "fresh", kNew);
    int asked = 0;
    // Answering YesToAll the first time means the other replacements are not asked about;
    // fresh.txt has no target and brings no question at all.
    askReplace = [&](const std::wstring&) {
        ++asked;
        return sync::ReplaceAnswer::YesToAll;
    };
    settings[L"SyncConf"] = L"1";
    settings[L"Sync6"] = L"0";
    Open();
    Click(fSync::cmdSync);
    // Four entries: three replacements and fresh.txt.
    ASSERT_EQ(Listed(0).size(), 4u);
    Click(fSync::cmdCopy);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(Listed(0).empty());
    for (const wchar_t* name : {L"\\1.txt", L"\\2.txt", L"\\3.txt"})
        EXPECT_EQ(ReadAll(right + name), "new");
    EXPECT_EQ(ReadAll(right + L"\\fresh.txt"), "fresh");
}

TEST_F(SyncForm, CancelStopsAPreview) {
    // One hundred files in twenty subfolders, so a second preview is still running when Cancel is
    // clicked.
    for (int folder = 0; folder < 20; ++folder)
        for (int file = 0; file < 5; ++file)
            File(left, L"\\" + std::to_wstring(folder) + L"\\" + std::to_wstring(file), "x", kNew);
    settings[L"Sync3"] = L"1";
    settings[L"Sync6"] = L"0";
    Open();
    Click(fSync::cmdSync);
    ASSERT_EQ(Listed(0).size(), 100u);
    // Sent without Click, so nothing waits for the preview to end; the form must report that it is
    // busy.
    SendMessageW(form->Control(fSync::cmdSync), BM_CLICK, 0, 0);
    EXPECT_TRUE(form->Busy());
    EXPECT_TRUE(IsWindowVisible(form->Control(fSync::cmdCancel)));
    EXPECT_TRUE(IsWindowEnabled(form->Control(fSync::cmdCancel)));
    Click(fSync::cmdCancel);
    EXPECT_TRUE(Listed(0).empty());
    EXPECT_FALSE(Enabled(fSync::cmdCopy));
    EXPECT_EQ(Text(fSync::lblCount0), L"0");
    EXPECT_TRUE(Enabled(fSync::cmdSync));
}

TEST_F(SyncForm, OptionsEmptyTheListsAndAreKept) {
    File(left, L"\\a.txt", "a", kNew);
    File(right, L"\\a.txt", "a", kOld);
    Open();
    auto previewed = [&] {
        Click(fSync::cmdSync);
        return Listed(0).size() == 1 && Enabled(fSync::cmdCopy);
    };
    ASSERT_TRUE(previewed());
    // The direction label steps through its three texts.
    for (const std::wstring& next : {sync::kRightToLeft, sync::kBothWays, sync::kLeftToRight}) {
        // Simulates a click on the static label by sending STN_CLICKED to the form's window. After
        // three clicks the label is back at kLeftToRight, which is the value saved on close.
        SendMessageW(form->hwnd(), WM_COMMAND, MAKEWPARAM(fSync::lblDirection0, STN_CLICKED),
                     reinterpret_cast<LPARAM>(form->Control(fSync::lblDirection0)));
        EXPECT_EQ(Text(fSync::lblDirection0), next);
        EXPECT_TRUE(Listed(0).empty());
        EXPECT_FALSE(Enabled(fSync::cmdCopy));
    }
    ASSERT_TRUE(previewed());
    // Changing the match pattern also empties the lists.
    SetWindowTextW(form->Control(fSync::txtMatch), L"*.doc");
    EXPECT_TRUE(Listed(0).empty());
    EXPECT_FALSE(Enabled(fSync::cmdCopy));

    // Boxes 5 and 6 exclude each other; both may be off.
    Check(fSync::chkSync0 + 5, true);
    EXPECT_EQ(SendMessageW(form->Control(fSync::chkSync0 + 6), BM_GETCHECK, 0, 0), BST_UNCHECKED);
    Check(fSync::chkSync0 + 6, true);
    EXPECT_EQ(SendMessageW(form->Control(fSync::chkSync0 + 5), BM_GETCHECK, 0, 0), BST_UNCHECKED);
    Check(fSync::chkSync0 + 6, false);
    // Turning on confirmation disables the first option box.
    Check(fSync::chkConfirm, true);
    EXPECT_FALSE(Enabled(fSync::chkSync0));

    // Closing the window destroys it and writes the options through writeSetting.
    SendMessageW(form->hwnd(), WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(form->hwnd()));
    EXPECT_EQ(settings[L"SyncMatch"], L"*.doc");
    EXPECT_EQ(settings[L"SyncDir"], sync::kLeftToRight);
    EXPECT_EQ(settings[L"SyncConf"], L"1");
    EXPECT_EQ(settings[L"Sync0"], L"2");
    EXPECT_EQ(settings[L"Sync5"], L"0");
    EXPECT_EQ(settings[L"Sync6"], L"0");
    // Closing wrote eleven keys in all.
    EXPECT_EQ(settings.size(), 11u);
}

TEST_F(SyncForm, RemoveSelectedKeepsTheRestInOrderAndTooManyFindsAbort) {
    for (const wchar_t* name : {L"\\1", L"\\2", L"\\3", L"\\4"}) File(left, name, "x", kNew);
    settings[L"Sync6"] = L"0";
    Open();
    Click(fSync::cmdSync);
    ASSERT_EQ(Listed(0).size(), 4u);
    HWND list = form->Control(fSync::lstFiles0);
    // Selects the first and third rows of the list.
    SendMessageW(list, LB_SETSEL, TRUE, 0);
    SendMessageW(list, LB_SETSEL, TRUE, 2);
    Click(fSync::cmdRemove);
    EXPECT_EQ(Listed(0), (std::vector<std::wstring>{L"\\2", L"\\4"}));
    EXPECT_EQ(Text(fSync::lblCount0), L"2");
    // Destroys the first form so that Open can build a new one that uses limit 3.
    form.reset();

    // Four files exceed a limit of 3, so the preview stops with a message and leaves both lists
    // empty.
    limit = 3;
    Open();
    Click(fSync::cmdSync);
    EXPECT_EQ(messages, std::vector<std::wstring>{L"Number of possible finds exceeds 32000"});
    EXPECT_TRUE(Listed(0).empty());
    EXPECT_FALSE(Enabled(fSync::cmdCopy));
}

}  // namespace
}  // namespace zandor::test
