/*
 * Keeps a folder's entries and the filtered, sorted rows shown for them. Each entry gets a name
 * sort key written into shared blocks; keys fold case and encode digit runs so numbers order by
 * value. The length of the prefix all keys share is tracked, so each row's 64-bit head holds the
 * units just after it. Rows compare by folder first, then by the column's number or type, then
 * head, the rest of the key and finally the raw name. Append sorts only a batch's new rows and
 * merges them in; filter, visibility, replace and rename changes rebuild every row.
 */
#include "shell/ListModel.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <unordered_set>

namespace zandor {
namespace {

bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

// Compares two runs of digits by value; longer runs without leading zeros are larger.
int CompareDigitRuns(std::wstring_view a, size_t& i, std::wstring_view b, size_t& j) {
    while (i < a.size() && a[i] == L'0' && i + 1 < a.size() && IsDigit(a[i + 1])) ++i;
    while (j < b.size() && b[j] == L'0' && j + 1 < b.size() && IsDigit(b[j + 1])) ++j;
    // Leading zeros are skipped but a lone zero stays, so run lengths compare values: "007"
    // against "12" compares "7" with "12", one digit against two, and gives -1.
    size_t ei = i, ej = j;
    while (ei < a.size() && IsDigit(a[ei])) ++ei;
    while (ej < b.size() && IsDigit(b[ej])) ++ej;
    if (ei - i != ej - j) return ei - i < ej - j ? -1 : 1;
    // Equal lengths compare digit by digit. On equal runs, i and j end just past both runs, where
    // CompareNames carries on.
    for (; i < ei; ++i, ++j)
        if (a[i] != b[j]) return a[i] < b[j] ? -1 : 1;
    return 0;
}

// Case-insensitive equality unit by unit through FoldCase; names of different lengths never match.
bool EqualNames(std::wstring_view a, std::wstring_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (FoldCase(a[i]) != FoldCase(b[i])) return false;
    return true;
}

bool StartsWithName(std::wstring_view name, std::wstring_view prefix) {
    return name.size() >= prefix.size() && EqualNames(name.substr(0, prefix.size()), prefix);
}

// Writes the sort key of `name` to `out`, which holds at least 4 units per unit of the name (a
// digit run of one unit becomes four); gives the key's length. Letters are folded; a digit run
// becomes a "0" (so it orders against other characters as any digit does), its length without
// leading zeros in two units, and its digits without leading zeros, so a longer number is larger.
size_t WriteNameKey(std::wstring_view name, wchar_t* out) {
    wchar_t* o = out;
    const size_t n = name.size();
    for (size_t i = 0; i < n;) {
        const wchar_t c = name[i];
        if (!IsDigit(c)) {
            *o++ = c < 0x80 ? ((c >= L'A' && c <= L'Z') ? static_cast<wchar_t>(c + 32) : c)
                            : FoldCase(c);
            ++i;
            continue;
        }
        size_t start = i;
        while (i < n && IsDigit(name[i])) ++i;
        while (start + 1 < i && name[start] == L'0') ++start;
        const size_t length = i - start;
        *o++ = L'0';
        *o++ = static_cast<wchar_t>((length >> 16) & 0xFFFF);
        *o++ = static_cast<wchar_t>(length & 0xFFFF);
        for (; start < i; ++start) *o++ = name[start];
    }
    return static_cast<size_t>(o - out);
}

// Skips equal units eight bytes at a time: names in one folder often share long beginnings.
inline int CompareKeys(const wchar_t* a, size_t la, const wchar_t* b, size_t lb) {
    // Units compare as wchar_t values, and on a tie the shorter key is first. The word loop stops
    // at the first differing 8-byte word; the unit loop then finds the differing unit within it.
    const size_t n = std::min(la, lb);
    constexpr size_t kStep = sizeof(uint64_t) / sizeof(wchar_t);
    size_t i = 0;
    for (; i + kStep <= n; i += kStep) {
        uint64_t x, y;
        std::memcpy(&x, a + i, sizeof x);
        std::memcpy(&y, b + i, sizeof y);
        if (x != y) break;
    }
    for (; i < n; ++i)
        if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
    return la < lb ? -1 : (la > lb ? 1 : 0);
}

// A name whose worst-case key exceeds this gets a block of exactly its own bound.
constexpr size_t kKeyBlock = 32768;  // units per block of sort keys

}  // namespace

std::wstring NameSortKey(std::wstring_view name) {
    // Sized for the worst case, then cut to the length actually written.
    std::wstring key(4 * name.size(), L'\0');
    key.resize(WriteNameKey(name, key.data()));
    return key;
}

int CompareSortKeys(std::wstring_view a, std::wstring_view b) {
    return CompareKeys(a.data(), a.size(), b.data(), b.size());
}

// Natural order on raw names: digit runs by value, other units by folded case, and a final ordinal
// compare so that names equal under folding still get a fixed order.
int CompareNames(std::wstring_view a, std::wstring_view b) {
    // Skip the common part cheaply, backing up to the start of a number it ends inside.
    size_t i = 0;
    const size_t common = std::min(a.size(), b.size());
    while (i < common && a[i] == b[i]) ++i;
    while (i > 0 && IsDigit(a[i - 1])) --i;
    size_t j = i;
    while (i < a.size() && j < b.size()) {
        if (IsDigit(a[i]) && IsDigit(b[j])) {
            if (int c = CompareDigitRuns(a, i, b, j)) return c;
            continue;
        }
        if (a[i] != b[j]) {
            wchar_t x = FoldCase(a[i]), y = FoldCase(b[j]);
            if (x != y) return x < y ? -1 : 1;
        }
        ++i;
        ++j;
    }
    if (i < a.size()) return 1;
    if (j < b.size()) return -1;
    // Reached only when folded names tie, for example on case or leading zeros; the ordinal
    // compare keeps distinct names from ever comparing equal.
    return a.compare(b) < 0 ? -1 : (a.compare(b) > 0 ? 1 : 0);
}

std::wstring FreeName(std::wstring_view base,
                      const std::function<bool(const std::wstring&)>& taken) {
    std::wstring name(base);
    // Tries base, then "base (2)", "base (3)" and so on until `taken` rejects one; the suffix goes
    // after the whole base, extension included.
    for (int n = 2; taken(name); ++n) name = std::wstring(base) + L" (" + std::to_wstring(n) + L")";
    return name;
}

void ListModel::Clear() {
    entries_.clear();
    rows_.clear();
    typeKeys_.clear();
    nameKeys_.clear();
    keyBlocks_.clear();
    // shared_ goes back to 0 because no keys remain.
    blockUsed_ = blockSize_ = shared_ = 0;
}

// Narrows shared_ to the units that every key from `first` on has in common with key 0. A full
// pass starts from key 0's whole length; after appending it starts from the current shared_.
// Returns true only when appended keys shortened the prefix, since every existing head was then
// taken at the wrong offset.
bool ListModel::ShareKeys(size_t first) {
    if (nameKeys_.empty()) return false;
    const size_t before = first == 0 ? nameKeys_[0].length : shared_;
    size_t shared = before;
    const wchar_t* ref = nameKeys_[0].key;
    for (size_t i = first; i < nameKeys_.size() && shared > 0; ++i) {
        const NameKey& k = nameKeys_[i];
        size_t n = std::min<size_t>(shared, k.length), j = 0;
        while (j < n && k.key[j] == ref[j]) ++j;
        shared = j;
    }
    shared_ = shared;
    return first > 0 && shared < before;
}

// With 16-bit units, the four units after the shared prefix are packed first-highest, so comparing
// heads compares those units in order.
uint64_t ListModel::HeadOf(const NameKey& k) const {
    // Units past the key's end count as 0: two heads then order as their keys do, or tie (a
    // length's high half is 0 too), and the full keys decide.
    constexpr size_t kUnits = sizeof(uint64_t) / sizeof(wchar_t);
    constexpr unsigned kBits = 8 * sizeof(wchar_t);
    uint64_t head = 0;
    for (size_t u = 0; u < kUnits; ++u) {
        const size_t at = shared_ + u;
        const uint64_t unit = at < k.length ? static_cast<uint64_t>(k.key[at]) : 0;
        head = (head << kBits) | unit;
    }
    return head;
}

void ListModel::AddNameKeys(size_t first) {
    nameKeys_.resize(entries_.size());
    for (size_t i = first; i < entries_.size(); ++i) MakeNameKey(i);
}

void ListModel::MakeNameKey(size_t index) {
    const std::wstring& name = entries_[index].name;
    const size_t bound = 4 * name.size();
    // A key never spans blocks. When the current block's remainder might not fit four units per
    // name unit, a new block starts and the old block's tail stays unused.
    if (blockSize_ - blockUsed_ < bound) {
        blockSize_ = std::max(bound, kKeyBlock);
        keyBlocks_.push_back(std::make_unique<wchar_t[]>(blockSize_));
        blockUsed_ = 0;
    }
    wchar_t* out = keyBlocks_.back().get() + blockUsed_;
    const size_t length = WriteNameKey(name, out);
    blockUsed_ += length;
    // The pointer stays valid because blocks are neither moved nor freed until Clear or Replace.
    nameKeys_[index] = NameKey{out, static_cast<uint32_t>(length)};
}

bool ListModel::Passes(const ListEntry& e) const {
    // Hidden entries drop out first. Folders then depend only on showFolders_, so the name filter
    // applies only to files.
    if (e.hidden && !showHidden_) return false;
    if (e.folder) return showFolders_;
    return filter_.Matches(e.name);
}

ListModel::SortKey ListModel::KeyOf(uint32_t index) const {
    const ListEntry& e = entries_[index];
    const NameKey& name = nameKeys_[index];
    // number stays 0 for the Name and Type columns, so it ties and the later fields decide.
    SortKey key{name.key, name.length, index, 0, HeadOf(name), e.folder};
    if (sortColumn_ == ListColumn::Size) key.number = e.size;
    // Signed ticks made unsigned with their order kept.
    if (sortColumn_ == ListColumn::Modified)
        key.number = static_cast<uint64_t>(e.modified) ^ (uint64_t{1} << 63);
    return key;
}

bool ListModel::Less(const SortKey& x, const SortKey& y) const {
    // Folders precede files in both directions, because this is decided before ascending_ is
    // applied.
    if (x.folder != y.folder) return x.folder;
    int c = 0;
    if (x.number != y.number) c = x.number < y.number ? -1 : 1;
    if (c == 0 && sortColumn_ == ListColumn::Type)
        c = CompareNames(typeKeys_[x.index], typeKeys_[y.index]);
    if (c == 0 && x.head != y.head) c = x.head < y.head ? -1 : 1;
    if (c == 0)
        c = CompareKeys(x.key + shared_, x.length - shared_, y.key + shared_, y.length - shared_);
    // Keys tie for names differing only in case or leading zeros; ordinal order on the names keeps
    // the ordering strict.
    if (c == 0) c = entries_[x.index].name.compare(entries_[y.index].name);
    return ascending_ ? c < 0 : c > 0;
}

void ListModel::PrepareTypeKeys(const std::vector<SortKey>& keys) const {
    if (sortColumn_ != ListColumn::Type) return;
    typeKeys_.resize(entries_.size());
    for (const SortKey& k : keys) {
        const ListEntry& e = entries_[k.index];
        // An entry without a type takes the namer's text when one is set. Only entries named in
        // `keys` get a type key.
        typeKeys_[k.index] = !e.type.empty() || !typeNamer_ ? e.type : typeNamer_(e);
    }
}

void ListModel::SortKeys(std::vector<SortKey>& keys) const {
    PrepareTypeKeys(keys);
    std::sort(keys.begin(), keys.end(),
              [this](const SortKey& x, const SortKey& y) { return Less(x, y); });
}

void ListModel::Rebuild() {
    rows_.clear();
    for (uint32_t i = 0; i < entries_.size(); ++i)
        if (Passes(entries_[i])) rows_.push_back(KeyOf(i));
    SortKeys(rows_);
}

void ListModel::Append(std::vector<ListEntry> batch) {
    std::vector<SortKey> added;
    const auto first = static_cast<uint32_t>(entries_.size());
    for (auto& e : batch) entries_.push_back(std::move(e));
    AddNameKeys(first);
    // If the batch shortened the shared prefix, every existing row's head is recomputed so old and
    // new heads are taken at the same offset.
    if (ShareKeys(first))
        for (SortKey& k : rows_) k.head = HeadOf(nameKeys_[k.index]);
    for (uint32_t i = first; i < entries_.size(); ++i)
        if (Passes(entries_[i])) added.push_back(KeyOf(i));
    // std::merge needs both ranges sorted by the same Less, which holds because rows_ was sorted
    // by it and the heads were just realigned.
    SortKeys(added);
    std::vector<SortKey> merged;
    merged.reserve(rows_.size() + added.size());
    std::merge(rows_.begin(), rows_.end(), added.begin(), added.end(), std::back_inserter(merged),
               [this](const SortKey& x, const SortKey& y) { return Less(x, y); });
    rows_ = std::move(merged);
}

void ListModel::Replace(std::vector<ListEntry> entries) {
    std::unordered_set<std::wstring> checked;
    // Check marks carry over by exact name, so an item that survives a reload stays checked.
    for (const auto& e : entries_)
        if (e.checked) checked.insert(e.name);
    entries_.assign(std::make_move_iterator(entries.begin()),
                    std::make_move_iterator(entries.end()));
    if (!checked.empty())
        for (auto& e : entries_) e.checked = checked.count(e.name) > 0;
    typeKeys_.clear();
    // The old keys point into the blocks freed here, so every key is rebuilt from scratch.
    nameKeys_.clear();
    keyBlocks_.clear();
    blockUsed_ = blockSize_ = 0;
    AddNameKeys(0);
    ShareKeys(0);
    Rebuild();
}

void ListModel::SetFilter(std::wstring_view patterns) {
    filter_ = PatternList(patterns);
    Rebuild();
}

void ListModel::SetShowHidden(bool show) {
    if (show == showHidden_) return;
    showHidden_ = show;
    Rebuild();
}

void ListModel::SetShowFolders(bool show) {
    if (show == showFolders_) return;
    showFolders_ = show;
    Rebuild();
}

void ListModel::SortBy(ListColumn column, bool ascending) {
    sortColumn_ = column;
    ascending_ = ascending;
    // Each row's number depends on the column, so keys are recomputed before sorting.
    for (SortKey& k : rows_) k = KeyOf(k.index);
    SortKeys(rows_);
}

std::optional<size_t> ListModel::FindRow(std::wstring_view name) const {
    // A linear, case-insensitive search of the shown rows; it gives the row position, not the
    // entry index.
    for (size_t r = 0; r < rows_.size(); ++r)
        if (EqualNames(entries_[rows_[r].index].name, name)) return r;
    return std::nullopt;
}

std::optional<size_t> ListModel::FindPrefix(std::wstring_view prefix, size_t start) const {
    const size_t n = rows_.size();
    for (size_t k = 0; k < n; ++k) {
        // Wraps around from `start`, so repeated searches cycle through matching rows. With no
        // rows the loop never runs, so no division by zero occurs.
        size_t r = (start + k) % n;
        if (StartsWithName(entries_[rows_[r].index].name, prefix)) return r;
    }
    return std::nullopt;
}

bool ListModel::Rename(std::wstring_view oldName, std::wstring_view newName) {
    auto it = std::find_if(entries_.begin(), entries_.end(),
                           [&](const ListEntry& e) { return EqualNames(e.name, oldName); });
    // Only the first entry whose name matches case-insensitively is renamed.
    if (it == entries_.end()) return false;
    it->name = std::wstring(newName);
    it->icon = -1;
    // The old key stays in its block, unused, until the listing is replaced.
    const auto index = static_cast<size_t>(it - entries_.begin());
    MakeNameKey(index);
    // A full pass is needed because the new key may share less with key 0, or may itself be key 0;
    // Rebuild then recomputes every head and re-sorts.
    ShareKeys(0);
    Rebuild();
    return true;
}

}  // namespace zandor
