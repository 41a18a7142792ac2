/*
 * Orders and filters the rows of a file list. entries_ holds every entry read. rows_ holds a sort
 * key for each entry that passes the filter, kept sorted by Less, and typeKeys_ holds type names
 * for type sorts. Rebuild remakes rows_ from entries_ after any change to the filter or the
 * visibility flags. Append merges sorted new keys into the sorted rows instead of sorting them all
 * again. Names compare case-folded, with runs of digits compared by value.
 */
#include "components/ListModel.h"

#include <algorithm>
#include <iterator>
#include <unordered_set>

namespace zandor {
namespace {

// Only ASCII digits count, so other digits are compared as ordinary letters.
bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

// Compares two runs of digits by value; longer runs without leading zeros are larger.
int CompareDigitRuns(std::wstring_view a, size_t& i, std::wstring_view b, size_t& j) {
    while (i < a.size() && a[i] == L'0' && i + 1 < a.size() && IsDigit(a[i + 1])) ++i;
    while (j < b.size() && b[j] == L'0' && j + 1 < b.size() && IsDigit(b[j + 1])) ++j;
    // Leading zeros are skipped while at least one digit is left, so "007" and "7" both compare as
    // "7". The tie between them is broken at the end of CompareNames.
    size_t ei = i, ej = j;
    while (ei < a.size() && IsDigit(a[ei])) ++ei;
    while (ej < b.size() && IsDigit(b[ej])) ++ej;
    // A longer run without leading zeros is the larger number: "120" (3 digits) is more than "19"
    // (2).
    if (ei - i != ej - j) return ei - i < ej - j ? -1 : 1;
    for (; i < ei; ++i, ++j)
        if (a[i] != b[j]) return a[i] < b[j] ? -1 : 1;
    return 0;
}

// Case is folded one character at a time, so names of different lengths never match.
bool EqualNames(std::wstring_view a, std::wstring_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (FoldCase(a[i]) != FoldCase(b[i])) return false;
    return true;
}

bool StartsWithName(std::wstring_view name, std::wstring_view prefix) {
    return name.size() >= prefix.size() && EqualNames(name.substr(0, prefix.size()), prefix);
}

}  // namespace

// Compares names as a person would sort them: case-folded, with digit runs by value. The result is
// -1, 0 or 1.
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
            // CompareDigitRuns has already moved i and j past both runs, so the loop goes on
            // without advancing again.
            continue;
        }
        // Raw characters that are equal skip the folding.
        if (a[i] != b[j]) {
            wchar_t x = FoldCase(a[i]), y = FoldCase(b[j]);
            if (x != y) return x < y ? -1 : 1;
        }
        ++i;
        ++j;
    }
    // A name whose extra text is left over sorts after its prefix: "abc" before "abcd".
    if (i < a.size()) return 1;
    if (j < b.size()) return -1;
    // The last tie-break is on raw characters, so "File" and "file", or "7" and "007", still get a
    // fixed order.
    return a.compare(b) < 0 ? -1 : (a.compare(b) > 0 ? 1 : 0);
}

// Tries base, then "base (2)", "base (3)" and so on, until taken says no. If taken never says no,
// this never returns.
std::wstring FreeName(std::wstring_view base,
                      const std::function<bool(const std::wstring&)>& taken) {
    std::wstring name(base);
    for (int n = 2; taken(name); ++n) name = std::wstring(base) + L" (" + std::to_wstring(n) + L")";
    return name;
}

void ListModel::Clear() {
    entries_.clear();
    rows_.clear();
    typeKeys_.clear();
}

// Hidden entries are dropped first. Folders then pass or fail on showFolders_ alone, and the name
// filter applies only to files.
bool ListModel::Passes(const ListEntry& e) const {
    if (e.hidden && !showHidden_) return false;
    if (e.folder) return showFolders_;
    return filter_.Matches(e.name);
}

// The number field stays 0 unless the sort is by size or date, so for the other columns Less falls
// through to type or name.
ListModel::SortKey ListModel::KeyOf(uint32_t index) const {
    const ListEntry& e = entries_[index];
    SortKey key{e.name.data(), static_cast<uint32_t>(e.name.size()), index, 0, e.folder};
    if (sortColumn_ == ListColumn::Size) key.number = e.size;
    // Signed ticks made unsigned with their order kept.
    if (sortColumn_ == ListColumn::Modified)
        key.number = static_cast<uint64_t>(e.modified) ^ (uint64_t{1} << 63);
    return key;
}

bool ListModel::Less(const SortKey& x, const SortKey& y) const {
    // Folders come before files whatever the direction, since this test sits outside the
    // ascending_ flip.
    if (x.folder != y.folder) return x.folder;
    int c = 0;
    if (x.number != y.number) c = x.number < y.number ? -1 : 1;
    if (c == 0 && sortColumn_ == ListColumn::Type)
        c = CompareNames(typeKeys_[x.index], typeKeys_[y.index]);
    if (c == 0)
        c = CompareNames(std::wstring_view(x.name, x.length), std::wstring_view(y.name, y.length));
    // Descending reverses only the comparison result, so keys with equal values stay where
    // std::sort put them.
    return ascending_ ? c < 0 : c > 0;
}

// Fills typeKeys_ only for the keys being sorted. The resize keeps the names already made for
// earlier rows, which Append relies on when it merges them.
void ListModel::PrepareTypeKeys(const std::vector<SortKey>& keys) const {
    if (sortColumn_ != ListColumn::Type) return;
    typeKeys_.resize(entries_.size());
    for (const SortKey& k : keys) {
        const ListEntry& e = entries_[k.index];
        // An entry's own type wins; only an empty type asks the namer. Without a namer, the empty
        // type is used.
        typeKeys_[k.index] = !e.type.empty() || !typeNamer_ ? e.type : typeNamer_(e);
    }
}

void ListModel::SortKeys(std::vector<SortKey>& keys) const {
    PrepareTypeKeys(keys);
    std::sort(keys.begin(), keys.end(),
              [this](const SortKey& x, const SortKey& y) { return Less(x, y); });
}

// Takes every entry through Passes again and sorts from scratch; called by every setter that
// changes what passes.
void ListModel::Rebuild() {
    rows_.clear();
    for (uint32_t i = 0; i < entries_.size(); ++i)
        if (Passes(entries_[i])) rows_.push_back(KeyOf(i));
    SortKeys(rows_);
}

// Merging needs rows_ already sorted by the current Less. Only the new keys are sorted, so a large
// folder arriving in batches is not sorted again whole each time.
void ListModel::Append(std::vector<ListEntry> batch) {
    std::vector<SortKey> added;
    const auto first = static_cast<uint32_t>(entries_.size());
    // The new entries go after the old ones, so the indexes held in rows_ stay valid.
    for (auto& e : batch) entries_.push_back(std::move(e));
    for (uint32_t i = first; i < entries_.size(); ++i)
        if (Passes(entries_[i])) added.push_back(KeyOf(i));
    SortKeys(added);
    std::vector<SortKey> merged;
    merged.reserve(rows_.size() + added.size());
    std::merge(rows_.begin(), rows_.end(), added.begin(), added.end(), std::back_inserter(merged),
               [this](const SortKey& x, const SortKey& y) { return Less(x, y); });
    rows_ = std::move(merged);
}

void ListModel::Replace(std::vector<ListEntry> entries) {
    // Check marks survive a reload by exact name. Case is not folded here, so a file renamed only
    // in case loses its mark.
    std::unordered_set<std::wstring> checked;
    for (const auto& e : entries_)
        if (e.checked) checked.insert(e.name);
    entries_.assign(std::make_move_iterator(entries.begin()),
                    std::make_move_iterator(entries.end()));
    // With nothing checked before, the new entries keep the checked values they came with.
    if (!checked.empty())
        for (auto& e : entries_) e.checked = checked.count(e.name) > 0;
    // Type names are keyed by entry index, which means nothing after the swap, so they are dropped
    // before Rebuild makes them again.
    typeKeys_.clear();
    Rebuild();
}

void ListModel::SetFilter(std::wstring_view patterns) {
    filterText_ = std::wstring(patterns);
    // The text is kept as given, and the parsed list is what Passes uses.
    filter_ = PatternList(patterns);
    Rebuild();
}

void ListModel::SetShowHidden(bool show) {
    // An unchanged value returns early, so no rebuild happens.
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
    // Sizes and dates enter the key only for their own columns, so each key is made again for the
    // new column before sorting.
    for (SortKey& k : rows_) k = KeyOf(k.index);
    SortKeys(rows_);
}

// Finds the first row whose name matches, ignoring case; a linear scan over the shown rows.
std::optional<size_t> ListModel::FindRow(std::wstring_view name) const {
    for (size_t r = 0; r < rows_.size(); ++r)
        if (EqualNames(entries_[rows_[r].index].name, name)) return r;
    return std::nullopt;
}

// Searches from start, wrapping past the end, so typing finds the next match after the current
// row. With no rows, the loop does not run, so there is no division by zero.
std::optional<size_t> ListModel::FindPrefix(std::wstring_view prefix, size_t start) const {
    const size_t n = rows_.size();
    for (size_t k = 0; k < n; ++k) {
        size_t r = (start + k) % n;
        if (StartsWithName(entries_[rows_[r].index].name, prefix)) return r;
    }
    return std::nullopt;
}

// Changes the first entry whose name matches, ignoring case, and returns false if none does.
bool ListModel::Rename(std::wstring_view oldName, std::wstring_view newName) {
    auto it = std::find_if(entries_.begin(), entries_.end(),
                           [&](const ListEntry& e) { return EqualNames(e.name, oldName); });
    if (it == entries_.end()) return false;
    it->name = std::wstring(newName);
    // An icon of -1 makes the list look the icon up again, since the new extension may need
    // another one.
    it->icon = -1;
    // The whole list is rebuilt, since the new name may change both its place and whether it
    // passes the filter.
    Rebuild();
    return true;
}

}  // namespace zandor
