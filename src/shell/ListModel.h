#pragma once
// The file list's portable model: every entry of the shown folder, the rows that pass the
// filter and the hidden/folder options, in the chosen sort order (folders always first).
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Wildcard.h"

namespace zandor {

struct ListEntry {
    std::wstring name;
    uint64_t size = 0;
    int64_t modified = 0;  // 100 ns ticks since 1601 (a FILETIME read as one number)
    bool folder = false;
    bool hidden = false;
    bool checked = false;
    int icon = -1;      // system image-list index, -1 until the view resolves it
    int32_t key = -1;   // the view's own handle for entries that are not plain files
    std::wstring type;  // given by the source for virtual items; else resolved by extension
};

enum class ListColumn { Name = 0, Size = 1, Type = 2, Modified = 3 };

// Case-insensitive name order with runs of digits compared by value ("a2" before "a10").
int CompareNames(std::wstring_view a, std::wstring_view b);

// A name's sort key: two keys compare in plain code-unit order as CompareNames compares their
// names, up to the tie between names that differ only in case or leading zeros (the names
// themselves decide it). Made once per entry, so sorting compares no folded letters and walks no
// digit runs.
std::wstring NameSortKey(std::wstring_view name);
int CompareSortKeys(std::wstring_view a, std::wstring_view b);

// "New Folder", else "New Folder (2)", "New Folder (3)" ... : the first name not taken.
std::wstring FreeName(std::wstring_view base,
                      const std::function<bool(const std::wstring&)>& taken);

class ListModel {
public:
    // Type text of an entry when sorting by type; the view resolves it by extension.
    using TypeNamer = std::function<std::wstring(const ListEntry&)>;

    void Clear();
    // Adds entries from the enumeration; rows stay sorted and filtered.
    void Append(std::vector<ListEntry> batch);
    // Puts a whole new listing in place of the old one (a refresh); checks survive by name.
    void Replace(std::vector<ListEntry> entries);

    void SetFilter(std::wstring_view patterns);
    void SetShowHidden(bool show);
    bool ShowHidden() const { return showHidden_; }
    void SetShowFolders(bool show);
    bool ShowFolders() const { return showFolders_; }

    void SetTypeNamer(TypeNamer namer) { typeNamer_ = std::move(namer); }
    void SortBy(ListColumn column, bool ascending);
    ListColumn SortColumn() const { return sortColumn_; }
    bool SortAscending() const { return ascending_; }

    size_t RowCount() const { return rows_.size(); }
    const ListEntry& Row(size_t row) const { return entries_[rows_[row].index]; }
    ListEntry& Row(size_t row) { return entries_[rows_[row].index]; }

    // Row of the entry with this name (letters ignored), if it is shown.
    std::optional<size_t> FindRow(std::wstring_view name) const;
    // First row at or after `start` (wrapping) whose name begins with `prefix`.
    std::optional<size_t> FindPrefix(std::wstring_view prefix, size_t start) const;

    bool Rename(std::wstring_view oldName, std::wstring_view newName);

private:
    // A shown row: what one comparison needs, so sorting and merging read the keys in order
    // and the name's characters, never the entries themselves.
    struct SortKey {
        const wchar_t* key;  // the name's sort key, in keyBlocks_
        uint32_t length;
        uint32_t index;  // into entries_
        uint64_t number;
        uint64_t head;  // the key's first units after the part every key shares, as one number
        bool folder;
    };
    struct NameKey {
        const wchar_t* key;
        uint32_t length;
    };

    bool Passes(const ListEntry& e) const;
    // Makes the sort keys of the entries from `first` on.
    void AddNameKeys(size_t first);
    void MakeNameKey(size_t index);
    // Narrows shared_ to the part the keys from `first` on share with the others; true when it
    // got shorter (the rows' heads are then out of date).
    bool ShareKeys(size_t first);
    uint64_t HeadOf(const NameKey& k) const;
    SortKey KeyOf(uint32_t index) const;
    bool Less(const SortKey& x, const SortKey& y) const;
    void Rebuild();
    void SortKeys(std::vector<SortKey>& keys) const;
    void PrepareTypeKeys(const std::vector<SortKey>& keys) const;

    std::deque<ListEntry> entries_;
    std::vector<SortKey> rows_;
    PatternList filter_;
    bool showHidden_ = false;
    bool showFolders_ = true;
    ListColumn sortColumn_ = ListColumn::Name;
    bool ascending_ = true;
    TypeNamer typeNamer_;
    mutable std::vector<std::wstring> typeKeys_;  // per entry, filled while sorting by type
    // Name keys per entry, in blocks that never move (one allocation per block, not per entry).
    std::vector<NameKey> nameKeys_;
    std::vector<std::unique_ptr<wchar_t[]>> keyBlocks_;
    size_t blockUsed_ = 0, blockSize_ = 0;
    size_t shared_ = 0;  // length of the beginning every name key shares (IMG_, file...)
};

}  // namespace zandor
