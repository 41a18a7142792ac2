#pragma once
// Folder synchronisation without windows: the preview scan over a directory-listing
// interface, the entries it lists, the copy decisions and the tool's kept options.
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zandor::sync {

// A file time's two 32-bit halves as one signed 64-bit count of 100 ns units.
constexpr std::int64_t FileTimeToCount(std::uint32_t high, std::uint32_t low) {
    return static_cast<std::int64_t>((static_cast<std::uint64_t>(high) << 32) | low);
}

struct FileTimes {
    std::int64_t created = 0;
    std::int64_t accessed = 0;
    std::int64_t written = 0;
};

struct DirEntry {
    std::wstring name;
    bool isFolder = false;
    std::uint64_t size = 0;
    FileTimes times;
};

// One listing of a folder's entries ("." and ".." may be included; they are passed over).
class IDirectoryLister {
public:
    virtual ~IDirectoryLister() = default;
    // `folder` ends in "\\". `entries` becomes the folder's entries (its elements may be reused
    // to save allocations). False when the folder cannot be listed (missing, no access).
    virtual bool List(const std::wstring& folder, std::vector<DirEntry>& entries) = 0;
};

// The direction texts, shown as arrows in the Wingdings font.
inline const std::wstring kLeftToRight = L"\u00C6 ";
inline const std::wstring kRightToLeft = L" \u00C5";
inline const std::wstring kBothWays = L"\u00C6\u00C5";

// Left to right, right to left, both ways, back to left to right.
std::wstring NextDirection(const std::wstring& direction);

enum class ScanMode { All = 0, OnlyMissing = 1, OnlyExisting = 2 };

// Boxes 5 ("Only non-existant") and 6 ("Only if existant"); box 6 wins when both are on.
ScanMode ScanModeOf(bool onlyMissing, bool onlyExisting);

struct ScanOptions {
    bool modified = true;
    bool created = false;
    bool accessed = false;
    bool subFolders = false;
    bool size = false;
    ScanMode mode = ScanMode::OnlyExisting;
    std::wstring pattern = L"*";
    // A side's scan stops once it has listed this many entries (tested after each folder).
    std::size_t limit = 32000;
};

// What the scan reports while it runs; every member may be empty.
struct ScanProgress {
    std::function<void(const std::wstring& text)> showFile;  // the folder, then each name
    std::function<void(const std::vector<std::wstring>& entries)> appendEntries;  // one folder's
};

// Failed: this side's root could not be listed.
enum class ScanEnd { Complete, Overflow, Cancelled, Failed };

struct ScanResult {
    std::vector<std::wstring> entries;
    ScanEnd end = ScanEnd::Complete;
};

// A root as held: drive roots end in "\", other folders lose a trailing "\".
std::wstring NormaliseRoot(const std::wstring& root);
// The root without its trailing "\" (drive root "C:\" gives "C:").
std::wstring RootStem(const std::wstring& root);
// Full path of an entry ("\sub\a.txt") under a root.
std::wstring JoinEntry(const std::wstring& root, const std::wstring& entry);
// The entry's folder under a root: the root's stem & the entry up to and including its last "\".
std::wstring EntryFolder(const std::wstring& root, const std::wstring& entry);

// The preview of one side: the files under `startFolder` (this side's root) that the options
// list against `otherFolder` (the other side's root), breadth first, relative to the root.
ScanResult ScanSide(IDirectoryLister& lister, const std::wstring& startFolder,
                    const std::wstring& otherFolder, const ScanOptions& options,
                    const ScanProgress& progress = {}, const std::atomic<bool>* cancel = nullptr);

// The copy of one entry. An existing target is replaced only by a source whose last-write
// time is the same or later; the source's three times go onto the copy when the target's
// creation time (before the copy) is the same as or later than the source's, otherwise the
// copy gets the source's last-write time and keeps the target's creation time.
struct CopyDecision {
    bool copy = false;
    bool setAllTimes = false;
};
CopyDecision DecideCopy(const FileTimes& source, const std::optional<FileTimes>& target);

// A path the file functions accept beyond MAX_PATH: "\\?\" in front of long drive paths
// and "\\?\UNC\" in front of long network paths; short paths stay as they are.
std::wstring LongPathForm(const std::wstring& path);

// Every kept option of the tool, with the form's initial values.
struct SyncSettings {
    std::wstring direction = kLeftToRight;
    int confirm = 0;
    int clearReadOnly = 0;
    std::wstring match = L"*";
    std::array<int, 7> boxes{2, 0, 0, 0, 0, 0, 1};
};

using SettingReader = std::function<std::optional<std::wstring>(const std::wstring& key)>;
using SettingWriter = std::function<void(const std::wstring& key, const std::wstring& value)>;

// "SyncDir", "SyncConf", "SyncClrRO", "SyncMatch", "Sync0".."Sync6"; a missing or unreadable
// value keeps the initial one, and box 0 stays on whatever was stored.
SyncSettings ReadSyncSettings(const SettingReader& read);
void WriteSyncSettings(const SyncSettings& settings, const SettingWriter& write);

}  // namespace zandor::sync
