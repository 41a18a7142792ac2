/*
 * Tests a planner that compares a left folder tree with a right one through IDirectoryLister. It
 * returns the files to copy as paths relative to the root, each starting with "\". ScanOptions
 * choose the scan mode, the time and size criteria, a name pattern, whether to walk subfolders,
 * and an entry limit. Helpers cover copy decisions, root and path forms, direction cycling, and
 * reading and writing the tool's settings. FakeLister serves folders from a map and records every
 * folder asked for, so the order and count of listings can be checked.
 */
#include "tools/SyncPlanner.h"

#include <gtest/gtest.h>

#include <map>

using namespace zandor;
using namespace zandor::sync;

namespace {

// Folders by full path with a trailing "\"; a folder that is not here cannot be listed.
struct FakeLister final : IDirectoryLister {
    // Keys are full paths ending in "\". A folder missing from the map cannot be listed.
    std::map<std::wstring, std::vector<DirEntry>> folders;
    std::vector<std::wstring> listed;

    // Every request is recorded, including failed ones. "." and ".." are put first, as a real
    // listing has them, so the planner must skip them itself.
    bool List(const std::wstring& folder, std::vector<DirEntry>& entries) override {
        listed.push_back(folder);
        auto it = folders.find(folder);
        if (it == folders.end()) return false;
        entries = it->second;
        entries.insert(entries.begin(), {DirEntry{L".", true}, DirEntry{L"..", true}});
        return true;
    }
    // FileTimes are built in the order created, accessed, written. The size defaults to 10, so
    // files match in size unless a test says otherwise.
    void File(const std::wstring& folder, const std::wstring& name, std::int64_t written,
              std::uint64_t size = 10, std::int64_t created = 0, std::int64_t accessed = 0) {
        folders[folder].push_back(DirEntry{name, false, size, {created, accessed, written}});
    }
    void Folder(const std::wstring& parent, const std::wstring& name) {
        folders[parent].push_back(DirEntry{name, true});
        // The subfolder also gets its own empty listing, so it can be listed.
        folders[parent + name + L"\\"];
    }
};

ScanOptions Defaults() { return ScanOptions{}; }

}  // namespace

// The high half is shifted up 32 bits above the low half, and the result is a signed 64-bit
// number, so a high half with its top bit set gives a negative count.
TEST(SyncPlanner, FileTimeToCountPutsTheHighHalfAbove) {
    EXPECT_EQ(FileTimeToCount(0, 5), 5);
    EXPECT_EQ(FileTimeToCount(1, 0), 0x100000000LL);
    EXPECT_EQ(FileTimeToCount(0, 0xFFFFFFFFu), 0xFFFFFFFFLL);
    EXPECT_LT(FileTimeToCount(0x80000000u, 0), 0);  // compared as signed numbers
}

TEST(SyncPlanner, CriteriaAndScanModes) {
    // Left C:\Data against right D:\Backup: a.txt newer on the left, b.txt older but of another
    // size, c.txt the same, only.txt missing on the right, created.txt created later only,
    // accessed.txt accessed later only.
    FakeLister fs;
    fs.File(L"C:\\Data\\", L"a.txt", 200);
    fs.File(L"C:\\Data\\", L"b.txt", 100, 50);
    fs.File(L"C:\\Data\\", L"c.txt", 100);
    fs.File(L"C:\\Data\\", L"only.txt", 1);
    fs.File(L"C:\\Data\\", L"created.txt", 100, 10, 900);
    fs.File(L"C:\\Data\\", L"accessed.txt", 100, 10, 0, 900);
    fs.File(L"D:\\Backup\\", L"a.txt", 100);
    fs.File(L"D:\\Backup\\", L"b.txt", 150, 60);
    fs.File(L"D:\\Backup\\", L"c.txt", 100);
    fs.File(L"D:\\Backup\\", L"created.txt", 100);
    fs.File(L"D:\\Backup\\", L"accessed.txt", 100);

    struct Case {
        const char* what;
        ScanOptions options;
        std::vector<std::wstring> want;
    };
    auto with = [](auto change) {
        ScanOptions o = Defaults();
        change(o);
        return o;
    };
    // The defaults list only files that exist on both sides and were written later on the left.
    // The pattern "[!a]*" rules out the only such file, so the last case is empty.
    const Case cases[] = {
        {"defaults: newer namesakes only", Defaults(), {L"\\a.txt"}},
        {"without only-if-existant the missing one too",
         with([](ScanOptions& o) { o.mode = ScanMode::All; }),
         {L"\\a.txt", L"\\only.txt"}},
        {"only non-existant, whatever the times",
         with([](ScanOptions& o) { o.mode = ScanMode::OnlyMissing; }),
         {L"\\only.txt"}},
        {"size lists an older file of another size",
         with([](ScanOptions& o) { o.size = true; }),
         {L"\\a.txt", L"\\b.txt"}},
        {"created", with([](ScanOptions& o) { o.created = true; }), {L"\\a.txt", L"\\created.txt"}},
        {"accessed",
         with([](ScanOptions& o) { o.accessed = true; }),
         {L"\\a.txt", L"\\accessed.txt"}},
        {"pattern", with([](ScanOptions& o) { o.pattern = L"[!a]*"; }), {}},
    };
    for (const Case& c : cases) {
        // Roots are passed without a trailing "\", and the planner adds it when it lists them.
        ScanResult r = ScanSide(fs, L"C:\\Data", L"D:\\Backup", c.options);
        EXPECT_EQ(r.entries, c.want) << c.what;
        EXPECT_EQ(r.end, ScanEnd::Complete) << c.what;
    }
}

// The scan is breadth-first: the root's files come first, then x and y, then x\deep. Files that
// only the left side has count as well, because the mode is All.
TEST(SyncPlanner, DriveRootBreadthFirstWithFoldersOnlyOnOneSide) {
    FakeLister fs;
    fs.File(L"C:\\", L"top.txt", 5);
    fs.Folder(L"C:\\", L"x");
    fs.Folder(L"C:\\", L"y");
    fs.Folder(L"C:\\x\\", L"deep");
    fs.File(L"C:\\x\\deep\\", L"d.txt", 5);
    fs.File(L"C:\\y\\", L"y1.txt", 5);
    fs.File(L"C:\\x\\", L"y.txt", 5);
    fs.File(L"D:\\Backup\\", L"top.txt", 1);
    fs.Folder(L"D:\\Backup\\", L"x");
    fs.File(L"D:\\Backup\\x\\", L"y.txt", 1);

    ScanOptions o = Defaults();
    o.subFolders = true;
    o.mode = ScanMode::All;
    ScanResult r = ScanSide(fs, L"C:\\", L"D:\\Backup", o);
    const std::vector<std::wstring> want = {L"\\top.txt", L"\\x\\y.txt", L"\\y\\y1.txt",
                                            L"\\x\\deep\\d.txt"};
    EXPECT_EQ(r.entries, want);
    // Each folder and its partner listed once: the namesakes come from one listing.
    const std::vector<std::wstring> listed = {
        L"C:\\",    L"D:\\Backup\\",    L"C:\\x\\",       L"D:\\Backup\\x\\",
        L"C:\\y\\", L"D:\\Backup\\y\\", L"C:\\x\\deep\\", L"D:\\Backup\\x\\deep\\"};
    // Each left folder is followed by its right partner, and the partner is asked for even when it
    // does not exist.
    EXPECT_EQ(fs.listed, listed);

    // Mode 2: files in a folder the other side lacks have no namesakes.
    o.mode = ScanMode::OnlyExisting;
    EXPECT_EQ(ScanSide(fs, L"C:\\", L"D:\\Backup", o).entries,
              (std::vector<std::wstring>{L"\\top.txt", L"\\x\\y.txt"}));

    // The other direction, into a drive root.
    EXPECT_EQ(ScanSide(fs, L"D:\\Backup", L"C:\\", Defaults()).entries,
              std::vector<std::wstring>{});

    // The drive root already ends in "\", so no second separator is added. EntryFolder keeps the
    // trailing "\".
    EXPECT_EQ(JoinEntry(L"D:\\Backup", L"\\x\\y.txt"), L"D:\\Backup\\x\\y.txt");
    EXPECT_EQ(JoinEntry(L"C:\\", L"\\x\\y.txt"), L"C:\\x\\y.txt");
    EXPECT_EQ(EntryFolder(L"D:\\Backup", L"\\x\\y.txt"), L"D:\\Backup\\x\\");
    EXPECT_EQ(EntryFolder(L"D:\\", L"\\a.txt"), L"D:\\");
}

// Notes.TXT matches notes.txt although the case differs, and it is newer. For Pair.txt the right
// side holds both cases, and the exact-case file, written at 1, is the one compared. folder.txt is
// skipped even in mode All, because the right side holds a folder of that name.
TEST(SyncPlanner, NamesakesIgnoreLetterCaseButPreferTheExactName) {
    FakeLister fs;
    fs.File(L"L\\", L"Notes.TXT", 9);
    fs.File(L"L\\", L"Pair.txt", 5);
    fs.File(L"L\\", L"folder.txt", 9);
    fs.File(L"R\\", L"notes.txt", 1);
    // The right side holds two names that differ only in case: the exact one is compared.
    fs.File(L"R\\", L"pair.txt", 9);
    fs.File(L"R\\", L"Pair.txt", 1);
    // A folder of the file's name cannot be replaced by it.
    fs.Folder(L"R\\", L"FOLDER.txt");
    ScanOptions o = Defaults();
    o.mode = ScanMode::All;
    EXPECT_EQ(ScanSide(fs, L"L", L"R", o).entries,
              (std::vector<std::wstring>{L"\\Notes.TXT", L"\\Pair.txt"}));
}

// The patterns are matched case-sensitively: "*.txt" misses "A.TXT". "#" matches one digit, "?"
// matches any one character, and "[!...]" matches any character not in the set.
TEST(SyncPlanner, PatternRulesAreCaseSensitive) {
    struct {
        const wchar_t* pattern;
        std::vector<std::wstring> want;
    } cases[] = {
        {L"*.txt", {L"\\a.txt"}},
        {L"*", {L"\\a.txt", L"\\A.TXT", L"\\file7.log", L"\\fileX.log", L"\\b1"}},
        {L"file#.log", {L"\\file7.log"}},
        {L"[aA]*", {L"\\a.txt", L"\\A.TXT"}},
        {L"[!aAf]*", {L"\\b1"}},
        {L"?1", {L"\\b1"}},
    };
    FakeLister fs;
    for (const wchar_t* name : {L"a.txt", L"A.TXT", L"file7.log", L"fileX.log", L"b1"})
        fs.File(L"L\\", name, 1);
    // The right side exists but is empty, so OnlyMissing lists every left file that the pattern
    // allows.
    fs.folders[L"R\\"];
    for (const auto& c : cases) {
        ScanOptions o = Defaults();
        o.mode = ScanMode::OnlyMissing;
        o.pattern = c.pattern;
        EXPECT_EQ(ScanSide(fs, L"L", L"R", o).entries, c.want)
            << std::string(c.pattern, c.pattern + wcslen(c.pattern));
    }
}

// The limit is tested only after a whole folder is added. With a limit of 3, folder a brings two
// entries and folder b brings the count to four, and the scan then stops with Overflow.
TEST(SyncPlanner, StopsAtTheLimitAfterAFolderAndOnCancelOrAnUnreadableRoot) {
    FakeLister fs;
    for (const wchar_t* sub : {L"a", L"b", L"c"}) {
        fs.Folder(L"L\\", sub);
        fs.File(L"L\\" + std::wstring(sub) + L"\\", L"1", 1);
        fs.File(L"L\\" + std::wstring(sub) + L"\\", L"2", 1);
    }
    ScanOptions o = Defaults();
    o.mode = ScanMode::All;
    o.subFolders = true;
    o.limit = 3;
    std::vector<size_t> appended;
    ScanProgress progress;
    progress.appendEntries = [&](const std::vector<std::wstring>& e) {
        appended.push_back(e.size());
    };
    ScanResult r = ScanSide(fs, L"L", L"R", o, progress);
    EXPECT_EQ(r.end, ScanEnd::Overflow);
    EXPECT_EQ(r.entries.size(), 4u);  // tested after each folder, so two folders went in
    // appendEntries receives each folder's entries in one batch as that folder is done.
    EXPECT_EQ(appended, (std::vector<size_t>{2, 2}));

    o.limit = 32000;
    EXPECT_EQ(ScanSide(fs, L"L", L"R", o).entries.size(), 6u);

    std::atomic<bool> cancel{true};
    // The cancel flag is already set when the scan starts, so it ends as Cancelled.
    EXPECT_EQ(ScanSide(fs, L"L", L"R", o, {}, &cancel).end, ScanEnd::Cancelled);

    // A root that cannot be listed makes the whole scan fail.
    EXPECT_EQ(ScanSide(fs, L"Missing", L"R", o).end, ScanEnd::Failed);
    // A subfolder that cannot be listed is passed over; the rest is scanned.
    fs.folders.erase(L"L\\b\\");
    r = ScanSide(fs, L"L", L"R", o);
    EXPECT_EQ(r.end, ScanEnd::Complete);
    EXPECT_EQ(r.entries, (std::vector<std::wstring>{L"\\a\\1", L"\\a\\2", L"\\c\\1", L"\\c\\2"}));
}

// A file is copied when the target is missing or when the source was written at the same time or
// later. setAllTimes is false when the target was created before the source. An older source is
// never copied.
TEST(SyncPlanner, CopyDecisions) {
    struct {
        const char* what;
        FileTimes source;
        std::optional<FileTimes> target;
        bool copy, setAll;
    } cases[] = {
        {"missing target", {5, 5, 5}, std::nullopt, true, true},
        {"newer source, target created later", {5, 5, 9}, FileTimes{6, 6, 6}, true, true},
        {"same write time", {5, 5, 6}, FileTimes{5, 6, 6}, true, true},
        {"target created earlier keeps the copy's times",
         {5, 5, 9},
         FileTimes{4, 6, 6},
         true,
         false},
        {"older source never replaces a target", {5, 5, 5}, FileTimes{9, 9, 6}, false, false},
    };
    for (const auto& c : cases) {
        CopyDecision d = DecideCopy(c.source, c.target);
        EXPECT_EQ(d.copy, c.copy) << c.what;
        EXPECT_EQ(d.setAllTimes, c.setAll) << c.what;
    }
}

// NormaliseRoot drops a trailing "\" except on a drive root, which gains one. RootStem drops the
// root's "\". NextDirection cycles through the three directions and sends any unknown text back to
// left-to-right. LongPathForm adds "\\?\" to a very long path, or "\\?\UNC\" in place of the
// leading "\\" of a network path.
TEST(SyncPlanner, RootsDirectionsAndLongPaths) {
    EXPECT_EQ(NormaliseRoot(L"C:\\Data\\"), L"C:\\Data");
    EXPECT_EQ(NormaliseRoot(L"C:"), L"C:\\");
    EXPECT_EQ(NormaliseRoot(L"C:\\"), L"C:\\");
    EXPECT_EQ(NormaliseRoot(L"\\\\server\\share\\"), L"\\\\server\\share");
    EXPECT_EQ(RootStem(L"C:\\"), L"C:");

    EXPECT_EQ(NextDirection(kLeftToRight), kRightToLeft);
    EXPECT_EQ(NextDirection(kRightToLeft), kBothWays);
    EXPECT_EQ(NextDirection(kBothWays), kLeftToRight);
    EXPECT_EQ(NextDirection(L"xx"), kLeftToRight);

    EXPECT_EQ(ScanModeOf(false, false), ScanMode::All);
    EXPECT_EQ(ScanModeOf(true, false), ScanMode::OnlyMissing);
    EXPECT_EQ(ScanModeOf(true, true), ScanMode::OnlyExisting);

    const std::wstring deep = L"C:\\" + std::wstring(300, L'a');
    EXPECT_EQ(LongPathForm(L"C:\\short"), L"C:\\short");
    EXPECT_EQ(LongPathForm(deep), L"\\\\?\\" + deep);
    EXPECT_EQ(LongPathForm(L"\\\\srv\\" + std::wstring(300, L'b')),
              L"\\\\?\\UNC\\srv\\" + std::wstring(300, L'b'));
}

TEST(SyncPlanner, SettingsKeepEveryValueAndRefuseBadOnes) {
    std::map<std::wstring, std::wstring> store;
    // read gives nullopt for a missing key, so ReadSyncSettings uses its initial values.
    auto read = [&](const std::wstring& k) -> std::optional<std::wstring> {
        auto it = store.find(k);
        if (it == store.end()) return std::nullopt;
        return it->second;
    };
    auto write = [&](const std::wstring& k, const std::wstring& v) { store[k] = v; };

    SyncSettings initial = ReadSyncSettings(read);
    EXPECT_EQ(initial.direction, kLeftToRight);
    EXPECT_EQ(initial.match, L"*");
    EXPECT_EQ(initial.boxes, (std::array<int, 7>{2, 0, 0, 0, 0, 0, 1}));

    SyncSettings s;
    s.direction = kBothWays;
    s.confirm = 1;
    s.clearReadOnly = 1;
    s.match = L"*.doc";
    s.boxes = {2, 1, 0, 1, 1, 1, 0};
    WriteSyncSettings(s, write);
    // Eleven keys are written: the direction, the confirm flag, the read-only flag, the match
    // pattern and the seven boxes Sync0 to Sync6.
    EXPECT_EQ(store.size(), 11u);
    EXPECT_EQ(store[L"Sync0"], L"2");
    SyncSettings back = ReadSyncSettings(read);
    EXPECT_EQ(back.direction, kBothWays);
    EXPECT_EQ(back.confirm, 1);
    EXPECT_EQ(back.clearReadOnly, 1);
    EXPECT_EQ(back.match, L"*.doc");
    EXPECT_EQ(back.boxes, s.boxes);

    // Unreadable values keep the initial ones; "Modified" stays on; 5 and 6 never both on.
    store[L"SyncDir"] = L"??";
    store[L"SyncConf"] = L"yes";
    store[L"Sync0"] = L"0";
    store[L"Sync3"] = L"7";
    store[L"Sync5"] = L"1";
    store[L"Sync6"] = L"1";
    SyncSettings bad = ReadSyncSettings(read);
    EXPECT_EQ(bad.direction, kLeftToRight);
    EXPECT_EQ(bad.confirm, 0);
    // Box 0 stays 2 although "0" is stored, and box 3 goes back to its initial 0 because "7" is
    // refused. Box 5 is cleared, because box 6 is also on.
    EXPECT_EQ(bad.boxes, (std::array<int, 7>{2, 1, 0, 0, 1, 0, 1}));
}
