/*
 * Tests ListModel, which holds the rows of a folder listing, and the name-ordering helpers it
 * relies on. CompareNames orders names without regard to case, reads digit runs by value, and
 * still gives names that differ only in case a fixed order. NameSortKey with CompareSortKeys must
 * agree with it whenever a key tie is broken by plain string comparison. The model merges each
 * appended batch into its sort order with folders first. It hides hidden files and filter misses,
 * keeps check marks by name across Replace, re-sorts a row after Rename, and finds rows by name or
 * prefix. FreeName picks an unused name.
 */
#include "shell/ListModel.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace zandor;

namespace {

// Builds a plain file entry; size, date and hidden flag default to zero or false.
ListEntry File(const wchar_t* name, uint64_t size = 0, int64_t modified = 0, bool hidden = false) {
    ListEntry e;
    e.name = name;
    e.size = size;
    e.modified = modified;
    e.hidden = hidden;
    return e;
}

// A folder is a file entry with `folder` set, sized and dated zero.
ListEntry Folder(const wchar_t* name) {
    ListEntry e = File(name);
    e.folder = true;
    return e;
}

// Reads only the rows the model currently shows, in display order.
std::vector<std::wstring> Names(const ListModel& m) {
    std::vector<std::wstring> out;
    for (size_t r = 0; r < m.RowCount(); ++r) out.push_back(m.Row(r).name);
    return out;
}

using V = std::vector<std::wstring>;

}  // namespace

// 2 is less than 10, so "a2" sorts first. "File" is a prefix of "file2" once case is ignored. 7 is
// less than 8, so "a007" sorts first despite its leading zeros. "ärger" is a prefix of "Ärgerlich"
// once case is ignored.
TEST(ListModel, CompareNamesIgnoresCaseAndOrdersNumbersByValue) {
    EXPECT_LT(CompareNames(L"a2", L"a10"), 0);
    EXPECT_LT(CompareNames(L"File", L"file2"), 0);
    EXPECT_EQ(CompareNames(L"x", L"x"), 0);
    EXPECT_NE(CompareNames(L"ABC", L"abc"), 0);  // a stable order for names differing in case
    EXPECT_LT(CompareNames(L"a007", L"a8"), 0);
    EXPECT_LT(CompareNames(L"ärger", L"Ärgerlich"), 0);
}

// Sort keys give CompareNames' order for every pair of these names: keys first, the names
// themselves where the keys tie.
TEST(ListModel, SortKeysOrderAsCompareNames) {
    // The names cover leading zeros, digit runs too long for a 64-bit integer (20 nines is above
    // 2^64), punctuation, names differing only in case, accented, Cyrillic and CJK letters, and
    // Arabic-Indic digits.
    const std::wstring names[] = {L"",
                                  L"a",
                                  L"A",
                                  L"a0",
                                  L"a00",
                                  L"a000b",
                                  L"a0b",
                                  L"a1",
                                  L"a01",
                                  L"a001",
                                  L"a2",
                                  L"a10",
                                  L"a010",
                                  L"a9z",
                                  L"a10z",
                                  L"a1b",
                                  L"a1B",
                                  L"a1-2",
                                  L"a1.5",
                                  L"a 1",
                                  L"a!",
                                  L"a/",
                                  L"a:",
                                  L"a~",
                                  L"0",
                                  L"00",
                                  L"9",
                                  L"99999999999999999999",
                                  L"100000000000000000000",
                                  L"x12y3",
                                  L"x12y03",
                                  L"x12y",
                                  L"X12Y3",
                                  L"file9.txt",
                                  L"file10.txt",
                                  L"File10.TXT",
                                  L"file010.txt",
                                  L"\u00c4rger",
                                  L"\u00e4rger",
                                  L"\u00e4rgerlich",
                                  L"\u0416",
                                  L"\u0436",
                                  L"\u0100a",
                                  L"\u0101b",
                                  L"a\u00ff",
                                  L"a\u4e2d",
                                  L"\u4e2d1",
                                  L"1\u4e2d",
                                  L"a\u0660",
                                  L".txt",
                                  L"_a",
                                  L"Zz",
                                  L"zZ"};
    // Only the sign is compared, so the two orderings need not return the same numbers.
    auto sign = [](int v) { return (v > 0) - (v < 0); };
    for (const auto& a : names)
        for (const auto& b : names) {
            // Plain wchar_t comparison breaks key ties, matching how CompareNames orders names
            // that differ only in case.
            int byKey = CompareSortKeys(NameSortKey(a), NameSortKey(b));
            if (byKey == 0) byKey = a.compare(b);
            EXPECT_EQ(sign(byKey), sign(CompareNames(a, b)))
                << "\"" << a << "\" vs \"" << b << "\"";
        }
}

// Folders lead in both directions. Descending order reverses folders and files separately, so
// "zeta" comes before "Alpha".
TEST(ListModel, BatchesMergeInSortOrderWithFoldersFirst) {
    ListModel m;
    m.Append({File(L"b.txt"), Folder(L"zeta"), File(L"a10.txt")});
    m.Append({File(L"a2.txt"), Folder(L"Alpha"), File(L"C.TXT")});
    EXPECT_EQ(Names(m), (V{L"Alpha", L"zeta", L"a2.txt", L"a10.txt", L"b.txt", L"C.TXT"}));
    m.SortBy(ListColumn::Name, false);
    EXPECT_EQ(Names(m), (V{L"zeta", L"Alpha", L"C.TXT", L"b.txt", L"a10.txt", L"a2.txt"}));
    m.Append({File(L"bb.txt")});
    // In descending order "bb.txt" falls between "C.TXT" and "b.txt", after the two folders.
    EXPECT_EQ(Names(m)[3], L"bb.txt");
}

// Batches whose names share ever shorter beginnings ("IMG_10", then "IMG_", then nothing) come
// out as CompareNames orders them, either way round.
TEST(ListModel, BatchesWithSharedBeginningsSortAsCompareNames) {
    // Each batch is merged into rows already sorted, and the batches repeat the beginning "IMG_10"
    // and its shorter pieces to test merging around shared prefixes.
    const std::vector<V> batches = {{L"IMG_1012.jpg", L"IMG_109.jpg", L"IMG_1010.JPG", L"IMG_10"},
                                    {L"IMG_2.jpg", L"img_0010.jpg", L"IMG_", L"IMG_10.jpg"},
                                    {L"a", L"IMG", L"", L"\u00c4", L"9", L"IMG_10\u0416"}};
    for (bool ascending : {true, false}) {
        auto sorted = [ascending](V names) {
            std::sort(names.begin(), names.end(), [&](const auto& a, const auto& b) {
                return ascending ? CompareNames(a, b) < 0 : CompareNames(a, b) > 0;
            });
            return names;
        };
        ListModel m;
        // The sort is chosen before any rows exist, so every batch is merged into that order.
        m.SortBy(ListColumn::Name, ascending);
        V all;
        for (const V& batch : batches) {
            std::vector<ListEntry> entries;
            for (const auto& name : batch) entries.push_back(File(name.c_str()));
            m.Append(std::move(entries));
            all.insert(all.end(), batch.begin(), batch.end());
            EXPECT_EQ(Names(m), sorted(all));
        }
        // The renamed row must move to its new sorted place; the expected list is edited in place
        // to match.
        EXPECT_TRUE(m.Rename(L"IMG", L"IMG_1011.jpg"));
        *std::find(all.begin(), all.end(), L"IMG") = L"IMG_1011.jpg";
        EXPECT_EQ(Names(m), sorted(all));
    }
}

// Ties fall back to name order: b.bin and c.txt are both size 10, so b.bin comes first. Dates 3,
// 2, 1 in descending order give b, a, c. The type "Binary" sorts before "Text".
TEST(ListModel, SortsBySizeDateAndTypeThenName) {
    ListModel m;
    m.SetTypeNamer([](const ListEntry& e) {
        return e.name.ends_with(L".txt") ? std::wstring(L"Text") : std::wstring(L"Binary");
    });
    m.Append({File(L"a.txt", 30, 2), File(L"b.bin", 10, 3), File(L"c.txt", 10, 1)});
    m.SortBy(ListColumn::Size, true);
    EXPECT_EQ(Names(m), (V{L"b.bin", L"c.txt", L"a.txt"}));
    m.SortBy(ListColumn::Modified, false);
    EXPECT_EQ(Names(m), (V{L"b.bin", L"a.txt", L"c.txt"}));
    m.SortBy(ListColumn::Type, true);
    EXPECT_EQ(Names(m), (V{L"b.bin", L"a.txt", L"c.txt"}));
    // The new row is placed by type and then by name, so "0.bin" lands before "b.bin".
    m.Append({File(L"0.bin")});
    EXPECT_EQ(Names(m), (V{L"0.bin", L"b.bin", L"a.txt", L"c.txt"}));
}

// Hidden files are left out by default. The filter takes semicolon-separated patterns and never
// hides folders, and it also applies to rows appended later.
TEST(ListModel, FilterHiddenAndFolderOptions) {
    ListModel m;
    m.Append({File(L"a.txt"), File(L"b.doc"), File(L".secret", 0, 0, true), Folder(L"sub")});
    EXPECT_EQ(Names(m), (V{L"sub", L"a.txt", L"b.doc"}));
    m.SetFilter(L"*.doc;*.xls");
    EXPECT_EQ(Names(m), (V{L"sub", L"b.doc"}));  // folders stay reachable
    m.SetShowHidden(true);
    m.SetFilter(L"");
    EXPECT_EQ(Names(m), (V{L"sub", L".secret", L"a.txt", L"b.doc"}));
    m.SetShowFolders(false);
    EXPECT_EQ(Names(m), (V{L".secret", L"a.txt", L"b.doc"}));
    m.SetFilter(L"*.none");
    m.Append({File(L"late.none")});
    EXPECT_EQ(Names(m), (V{L"late.none"}));
}

// The check mark sat on "b", which was row 1 before Replace. After re-sorting, "b" is row 0 and
// keeps its mark; "c" moves to row 1 without one.
TEST(ListModel, ReplaceKeepsChecksByNameAndRenameResorts) {
    ListModel m;
    m.Append({File(L"a"), File(L"b"), File(L"c")});
    m.Row(1).checked = true;
    m.Replace({File(L"c"), File(L"b"), File(L"new")});
    EXPECT_EQ(Names(m), (V{L"b", L"c", L"new"}));
    EXPECT_TRUE(m.Row(0).checked);
    EXPECT_FALSE(m.Row(1).checked);
    // The old name is matched without regard to case, and an unknown name returns false.
    EXPECT_TRUE(m.Rename(L"B", L"zz"));
    EXPECT_EQ(Names(m), (V{L"c", L"new", L"zz"}));
    EXPECT_FALSE(m.Rename(L"gone", L"x"));
}

// FindRow ignores case and returns an optional row. FindPrefix searches from the given row onward,
// so starting at "banana" wraps round to "apple".
TEST(ListModel, FindByNameAndPrefix) {
    ListModel m;
    m.Append({File(L"apple"), File(L"Apricot"), File(L"banana")});
    EXPECT_EQ(m.FindRow(L"APRICOT"), 1u);
    EXPECT_FALSE(m.FindRow(L"cherry"));
    EXPECT_EQ(m.FindPrefix(L"ap", 0), 0u);
    EXPECT_EQ(m.FindPrefix(L"ap", 1), 1u);
    EXPECT_EQ(m.FindPrefix(L"ap", 2), 0u);  // wraps
    EXPECT_FALSE(m.FindPrefix(L"x", 0));
}

// A free base name is returned unchanged. Otherwise " (n)" is added, trying 2 upward until a name
// is free, here 3.
TEST(ListModel, FreeNameCountsUpFromTwo) {
    std::vector<std::wstring> existing;
    auto taken = [&](const std::wstring& n) {
        return std::find(existing.begin(), existing.end(), n) != existing.end();
    };
    EXPECT_EQ(FreeName(L"New Folder", taken), L"New Folder");
    existing = {L"New Folder", L"New Folder (2)"};
    EXPECT_EQ(FreeName(L"New Folder", taken), L"New Folder (3)");
}
