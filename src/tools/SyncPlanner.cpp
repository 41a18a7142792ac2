/*
 * Plans a folder synchronisation without touching any file. ScanSide walks one side breadth first
 * through an IDirectoryLister. For each folder it lists the partner folder on the other side and
 * indexes it in a case-insensitive hash table. Listed then decides, file by file, whether an entry
 * goes into the preview. DecideCopy gives CopyEntry its rule for replacing a target and stamping
 * times. The path helpers normalise roots and join relative entries such as "\sub\a.txt" back onto
 * them, and the settings functions move the options through key/value callbacks supplied by the
 * caller.
 */
#include "tools/SyncPlanner.h"

#include <deque>
#include <iterator>
#include <utility>

#include "base/TextUtil.h"
#include "base/Wildcard.h"

namespace zandor::sync {

namespace {

std::wstring WithSlash(const std::wstring& folder) {
    if (!folder.empty() && folder.back() == L'\\') return folder;
    return folder + L'\\';
}

bool IsDots(const std::wstring& name) { return name == L"." || name == L".."; }

// FNV-1a over the case-folded characters, so names that differ only in case share a probe chain.
std::uint32_t FoldedHash(const std::wstring& name) {
    std::uint32_t h = 2166136261u;
    for (wchar_t c : name) h = (h ^ static_cast<std::uint32_t>(FoldCase(c))) * 16777619u;
    return h;
}

// Characters that already match skip the folding; the first pair that folds differently ends the
// comparison.
bool SameFolded(const std::wstring& a, const std::wstring& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i] && FoldCase(a[i]) != FoldCase(b[i])) return false;
    }
    return true;
}

// The other folder's entries by name, found the way a file search finds a name there: letter
// case ignored, and of two names that differ only in case the exact one first. An open-addressed
// table of positions, rebuilt per folder without allocating once it has grown.
class Namesakes {
public:
    // Uses the smallest power of two that is at least 16 and at least twice the entry count, so at
    // most half the slots fill and every probe reaches an empty slot. Example: 20 entries give 64
    // slots.
    void Index(const std::vector<DirEntry>& entries) {
        entries_ = &entries;
        size_t size = 16;
        while (size < entries.size() * 2) size *= 2;
        slots_.assign(size, kEmpty);
        mask_ = size - 1;
        for (size_t i = 0; i < entries.size(); ++i) {
            // Dots are never indexed, so Find never returns them.
            if (IsDots(entries[i].name)) continue;
            size_t at = FoldedHash(entries[i].name) & mask_;
            while (slots_[at] != kEmpty) at = (at + 1) & mask_;
            // Stores the position, not a copy, so the indexed vector must stay unchanged while
            // Find is in use.
            slots_[at] = static_cast<std::uint32_t>(i);
        }
    }

    // Walks the whole chain: an exact match returns at once, otherwise the first case-folded match
    // seen is kept. Example: with "A.txt" and "a.txt" both present, Find("a.txt") gives "a.txt"
    // even when "A.txt" was probed first.
    const DirEntry* Find(const std::wstring& name) const {
        const DirEntry* folded = nullptr;
        for (size_t at = FoldedHash(name) & mask_; slots_[at] != kEmpty; at = (at + 1) & mask_) {
            const DirEntry& e = (*entries_)[slots_[at]];
            if (e.name == name) return &e;
            if (!folded && SameFolded(e.name, name)) folded = &e;
        }
        return folded;
    }

private:
    static constexpr std::uint32_t kEmpty = 0xFFFFFFFFu;
    const std::vector<DirEntry>* entries_ = nullptr;
    std::vector<std::uint32_t> slots_;
    size_t mask_ = 0;
};

// OnlyMissing lists only files without a namesake, OnlyExisting needs one, and All lists an
// unmatched file at once. A matched file is listed when a chosen test finds it newer or different
// in size. Example: with modified on, written 500 against 400 is listed.
bool Listed(const DirEntry& file, const DirEntry* namesake, const ScanOptions& o) {
    if (namesake && namesake->isFolder) return false;  // a file cannot replace a folder
    switch (o.mode) {
        case ScanMode::OnlyMissing: return namesake == nullptr;
        case ScanMode::OnlyExisting:
            if (!namesake) return false;
            break;
        case ScanMode::All:
            if (!namesake) return true;
            break;
    }
    // The tests in their order; each one only while no earlier test has listed the file.
    if (o.modified && file.times.written > namesake->times.written) return true;
    if (o.created && file.times.created > namesake->times.created) return true;
    if (o.accessed && file.times.accessed > namesake->times.accessed) return true;
    if (o.size && file.size != namesake->size) return true;
    return false;
}

// A relaxed load is enough, since the flag is only a stop signal and guards no other data.
bool Stopped(const std::atomic<bool>* cancel) {
    return cancel && cancel->load(std::memory_order_relaxed);
}

}  // namespace

// Any unknown text, the empty one included, starts again at left to right.
std::wstring NextDirection(const std::wstring& direction) {
    if (direction == kLeftToRight) return kRightToLeft;
    if (direction == kRightToLeft) return kBothWays;
    return kLeftToRight;
}

ScanMode ScanModeOf(bool onlyMissing, bool onlyExisting) {
    if (onlyExisting) return ScanMode::OnlyExisting;
    if (onlyMissing) return ScanMode::OnlyMissing;
    return ScanMode::All;
}

// Examples: "D:\x\\" gives "D:\x", "C:" gives "C:\", and "C:\" stays as it is; a lone "\" survives
// the size > 1 test.
std::wstring NormaliseRoot(const std::wstring& root) {
    std::wstring r = root;
    while (r.size() > 1 && r.back() == L'\\' && !(r.size() == 3 && r[1] == L':')) r.pop_back();
    if (r.size() == 2 && r[1] == L':') r += L'\\';
    return r;
}

std::wstring RootStem(const std::wstring& root) {
    std::wstring r = NormaliseRoot(root);
    if (!r.empty() && r.back() == L'\\') r.pop_back();
    return r;
}

std::wstring JoinEntry(const std::wstring& root, const std::wstring& entry) {
    return RootStem(root) + entry;
}

std::wstring EntryFolder(const std::wstring& root, const std::wstring& entry) {
    return RootStem(root) + entry.substr(0, LastInStr(entry, L"\\"));
}

ScanResult ScanSide(IDirectoryLister& lister, const std::wstring& startFolder,
                    const std::wstring& otherFolder, const ScanOptions& options,
                    const ScanProgress& progress, const std::atomic<bool>* cancel) {
    ScanResult result;
    // Every queued folder begins with the stem, so cutting this length leaves the path relative to
    // the root. Example: root "C:\data" and folder "C:\data\sub\" give "\sub\".
    const size_t stemLength = RootStem(startFolder).size();
    // A "*" pattern skips the wildcard test for every file.
    const bool matchAll = options.pattern == L"*";
    // Each queued folder of this side with its partner on the other side.
    std::deque<std::pair<std::wstring, std::wstring>> queue;
    // Both sides are held with exactly one trailing slash, the form that List expects: "C:\" gives
    // stem "C:" and then "C:\" again.
    queue.emplace_back(WithSlash(RootStem(startFolder)), WithSlash(RootStem(otherFolder)));
    bool first = true;
    std::vector<DirEntry> listing;
    std::vector<DirEntry> otherListing;
    Namesakes namesakes;
    std::vector<std::wstring> found;

    while (!queue.empty()) {
        // Cancellation is checked once per folder, so the folder in hand is finished before the
        // scan stops.
        if (Stopped(cancel)) {
            result.end = ScanEnd::Cancelled;
            break;
        }
        auto [folder, other] = std::move(queue.front());
        queue.pop_front();
        if (progress.showFile) progress.showFile(folder);

        if (!lister.List(folder, listing)) {
            // The root itself must be readable; a subfolder that has gone or is shut is passed.
            if (first) {
                result.end = ScanEnd::Failed;
                break;
            }
            continue;
        }
        first = false;
        // A partner folder that cannot be listed counts as empty, so none of this folder's files
        // has a namesake.
        if (!lister.List(other, otherListing)) otherListing.clear();
        namesakes.Index(otherListing);

        const std::wstring relative = folder.substr(stemLength);
        found.clear();
        for (const DirEntry& e : listing) {
            if (IsDots(e.name)) continue;
            // The folder, then each name, then an empty text that clears the display.
            if (progress.showFile) progress.showFile(e.name);
            if (e.isFolder) {
                // Subfolders are queued with their partner path whether the partner exists or not;
                // the pattern and the mode apply only to files.
                if (options.subFolders)
                    queue.emplace_back(folder + e.name + L'\\', other + e.name + L'\\');
                continue;
            }
            if (!matchAll && !WildcardMatch(options.pattern, e.name, LetterCase::Match)) continue;
            if (Listed(e, namesakes.Find(e.name), options)) found.push_back(relative + e.name);
        }
        if (progress.showFile) progress.showFile(L"");
        if (!found.empty()) {
            // appendEntries gets one folder's entries at a time, before they are moved into the
            // result.
            if (progress.appendEntries) progress.appendEntries(found);
            result.entries.insert(result.entries.end(), std::make_move_iterator(found.begin()),
                                  std::make_move_iterator(found.end()));
        }
        // Tested only after a whole folder, so the result can pass the limit by up to one folder's
        // files, and those are kept.
        if (result.entries.size() >= options.limit) {
            result.end = ScanEnd::Overflow;
            break;
        }
    }
    return result;
}

CopyDecision DecideCopy(const FileTimes& source, const std::optional<FileTimes>& target) {
    CopyDecision d;
    if (!target) {
        // The new copy's creation time is now: never before the source's.
        d.copy = true;
        d.setAllTimes = true;
        return d;
    }
    // Example: source written 100, created 50, against target written 100, created 80 copies
    // (equal write time) and sets all times (80 ≥ 50); a target created at 30 would keep its own
    // creation time.
    d.copy = source.written >= target->written;
    d.setAllTimes = d.copy && target->created >= source.created;
    return d;
}

std::wstring LongPathForm(const std::wstring& path) {
    constexpr size_t kShortEnough = 240;
    // Example: a 239-character path stays as it is; a 240-character "C:\..." becomes "\\?\C:\...",
    // and "\\srv\share\..." becomes "\\?\UNC\srv\share\..." without its two leading backslashes.
    if (path.size() < kShortEnough || path.starts_with(L"\\\\?\\")) return path;
    if (path.starts_with(L"\\\\")) return L"\\\\?\\UNC\\" + path.substr(2);
    return L"\\\\?\\" + path;
}

SyncSettings ReadSyncSettings(const SettingReader& read) {
    SyncSettings s;
    // A value that is not a number or lies out of range is ignored, leaving the initial value.
    auto integer = [&](const std::wstring& key, int& into, int lowest, int highest) {
        if (auto text = read(key)) {
            if (auto v = ParseInteger(*text); v && *v >= lowest && *v <= highest)
                into = static_cast<int>(*v);
        }
    };
    // Only the three known direction texts are accepted.
    if (auto dir = read(L"SyncDir");
        dir && (*dir == kLeftToRight || *dir == kRightToLeft || *dir == kBothWays))
        s.direction = *dir;
    integer(L"SyncConf", s.confirm, 0, 1);
    integer(L"SyncClrRO", s.clearReadOnly, 0, 1);
    if (auto match = read(L"SyncMatch")) s.match = *match;
    // Boxes 1 to 6 each accept 0, 1 or 2.
    for (int i = 1; i < 7; ++i) integer(L"Sync" + std::to_wstring(i), s.boxes[i], 0, 2);
    // Keeps box 6 when both are on, the same precedence that ScanModeOf uses.
    if (s.boxes[5] && s.boxes[6]) s.boxes[5] = 0;
    return s;
}

void WriteSyncSettings(const SyncSettings& s, const SettingWriter& write) {
    write(L"SyncDir", s.direction);
    write(L"SyncConf", std::to_wstring(s.confirm));
    write(L"SyncClrRO", std::to_wstring(s.clearReadOnly));
    write(L"SyncMatch", s.match);
    // All seven boxes are written, box 0 included.
    for (int i = 0; i < 7; ++i) write(L"Sync" + std::to_wstring(i), std::to_wstring(s.boxes[i]));
}

}  // namespace zandor::sync
