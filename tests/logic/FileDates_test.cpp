/*
 * Tests the file-date tool against an in-memory store. PlanDates turns three text boxes (created,
 * accessed, written) into a DatesToSet, read in the zone a TimeContext gives, and each box becomes
 * a time only when it parses. ChangeFilesDates applies that plan to each path through an
 * IFileDatesStore and returns how many files took it, clearing the read-only attribute first when
 * asked. OriginalDatesText and DateBoxesOf go the other way, turning stored times into display
 * text and box text that PlanDates reads back unchanged.
 */
#include "tools/FileDates.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace zandor;
using mWinDT::FileTime;
using mWinDT::TimeContext;

namespace {

// Dereferences the conversion's result unchecked, so callers must pass a real calendar date.
FileTime Utc(int y, int mo, int d, int h = 0) {
    mWinDT::SystemTime st;
    st.year = y, st.month = mo, st.day = d, st.hour = h;
    return *mWinDT::SystemTimeToFileTime(st);
}

// A bias of -600 minutes puts local time ten hours ahead of UTC: the box "01/01/2001 10:00:00 AM"
// becomes 2001-01-01 00:00 UTC, as the first test expects.
TimeContext UtcPlus10() {
    TimeContext c;
    c.zone.bias = -600;
    return c;
}

// Files in memory: read-only and locked ones refuse to open for writing, gone ones for both.
class FakeFiles final : public IFileDatesStore {
public:
    // Locked and gone paths cannot be read. Any other path, even one never added, yields its map
    // entry, because operator[] creates a default one.
    bool Read(const std::wstring& path, FileTimes& times) override {
        if (gone.count(path) || locked.count(path)) return false;
        times = files[path];
        return true;
    }
    // A path is logged only when it really was read-only, so clearing a writable file leaves
    // `cleared` untouched.
    void ClearReadOnly(const std::wstring& path) override {
        if (readOnly.erase(path)) cleared.push_back(path);
    }
    // Read-only files refuse writes until ClearReadOnly has run. Only the times present in the
    // plan overwrite, so an invalid box leaves its own time as it was.
    bool Write(const std::wstring& path, const DatesToSet& d) override {
        if (gone.count(path) || locked.count(path) || readOnly.count(path)) return false;
        FileTimes& t = files[path];
        if (d.created) t.created = *d.created;
        if (d.accessed) t.accessed = *d.accessed;
        if (d.written) t.written = *d.written;
        return true;
    }
    std::map<std::wstring, FileTimes> files;
    std::set<std::wstring> readOnly, locked, gone;
    std::vector<std::wstring> cleared;
};

// A time that no test writes, so any time still equal to it shows the file was left alone.
const FileTime kOld = Utc(1999, 12, 31, 23);

// "gone" has no entry in `files`, so the tests can check that no call ever created one.
FakeFiles ThreeFiles() {
    FakeFiles f;
    for (const wchar_t* p : {L"a", L"ro", L"locked"}) f.files[p] = {kOld, kOld, kOld};
    f.readOnly.insert(L"ro");
    f.locked.insert(L"locked");
    f.gone.insert(L"gone");
    return f;
}

TEST(FileDates, SetsAllThreeTimesCreationIncludedOnWritableFilesOnly) {
    FakeFiles f = ThreeFiles();
    const DateBoxes boxes{L"01/01/2001 10:00:00 AM", L"02/01/2001 10:00:00 AM",
                          L"03/01/2001 10:00:00 AM"};
    // Only "a" counts: "ro" refuses the write because read-only files are not included, "locked"
    // fails its read, and "gone" fails both.
    EXPECT_EQ(ChangeFilesDates(f, {L"a", L"ro", L"locked", L"gone"}, PlanDates(boxes, UtcPlus10()),
                               false),
              1);
    // Days come before months, so "02/01/2001" is 2 January. Each box is 10 AM at UTC+10, which is
    // midnight UTC.
    EXPECT_EQ(f.files[L"a"].created, Utc(2001, 1, 1));
    EXPECT_EQ(f.files[L"a"].accessed, Utc(2001, 1, 2));
    EXPECT_EQ(f.files[L"a"].written, Utc(2001, 1, 3));
    for (const wchar_t* kept : {L"ro", L"locked"}) {
        EXPECT_EQ(f.files[kept].created, kOld) << kept;
        EXPECT_EQ(f.files[kept].written, kOld) << kept;
    }
    // With the flag false the attribute is never cleared.
    EXPECT_TRUE(f.readOnly.count(L"ro"));
    EXPECT_FALSE(f.files.count(L"gone"));
}

TEST(FileDates, IncludeReadonlyRemovesTheAttributeAndSetsTheTimes) {
    FakeFiles f = ThreeFiles();
    const DateBoxes boxes{L"01/01/2001", L"01/01/2001", L"01/01/2001"};
    // The default TimeContext reads date-only boxes as midnight UTC, per the check below. Both
    // files count because "ro" is cleared and then written.
    EXPECT_EQ(ChangeFilesDates(f, {L"a", L"ro"}, PlanDates(boxes, TimeContext{}), true), 2);
    EXPECT_EQ(f.cleared, std::vector<std::wstring>{L"ro"});
    EXPECT_EQ(f.files[L"ro"].written, Utc(2001, 1, 1));
}

// Each case spoils one box in a different way: text that does not parse, a day that does not exist
// (31 February), and an empty box.
TEST(FileDates, AnInvalidBoxLeavesOnlyItsOwnTimeUnchanged) {
    struct Case {
        DateBoxes boxes;
        bool created, accessed, written;
    } cases[] = {
        {{L"garbage", L"01/01/2001", L"01/01/2001"}, false, true, true},
        {{L"01/01/2001", L"31/02/2001", L"01/01/2001"}, true, false, true},
        {{L"01/01/2001", L"01/01/2001", L""}, true, true, false},
    };
    for (const Case& c : cases) {
        FakeFiles f = ThreeFiles();
        EXPECT_EQ(ChangeFilesDates(f, {L"a"}, PlanDates(c.boxes, TimeContext{}), false), 1);
        const FileTimes& t = f.files[L"a"];
        EXPECT_EQ(t.created == kOld, !c.created);
        EXPECT_EQ(t.accessed == kOld, !c.accessed);
        EXPECT_EQ(t.written == kOld, !c.written);
    }
}

// All three boxes fail, so there is nothing to apply. Even with read-only files included, no
// attribute is cleared and 0 files are reported.
TEST(FileDates, NoValidBoxWritesNothingNotEvenTheAttribute) {
    FakeFiles f = ThreeFiles();
    const DateBoxes boxes{L"", L"x", L"32/01/2001"};
    EXPECT_EQ(ChangeFilesDates(f, {L"a", L"ro"}, PlanDates(boxes, TimeContext{}), true), 0);
    EXPECT_TRUE(f.cleared.empty());
    EXPECT_EQ(f.files[L"a"].written, kOld);
}

// At UTC+10 the access time 05:00 UTC on 2 January is 3 PM the same day. The written time 14:00
// UTC on 3 January rolls over to midnight on 4 January, shown as 12:00:00 AM.
TEST(FileDates, OriginalDatesShowTheAccessTimeAsDateOnly) {
    const FileTimes t{Utc(2001, 1, 1), Utc(2001, 1, 2, 5), Utc(2001, 1, 3, 14)};
    EXPECT_EQ(OriginalDatesText(t, UtcPlus10()),
              L"Date Created:  01/01/2001 10:00:00 AM\r\n"
              L"Last Accessed: 02/01/2001\r\n"
              L"Last Modified: 04/01/2001 12:00:00 AM");
    // Unlike the display text, the box keeps the access time's clock part, which is what lets the
    // round trip below succeed.
    const DateBoxes boxes = DateBoxesOf(t, UtcPlus10());
    EXPECT_EQ(boxes[1], L"02/01/2001 03:00:00 PM");
    // The boxes read back to the same times.
    const DatesToSet again = PlanDates(boxes, UtcPlus10());
    EXPECT_EQ(again.created, t.created);
    EXPECT_EQ(again.accessed, t.accessed);
    EXPECT_EQ(again.written, t.written);
}

}  // namespace
