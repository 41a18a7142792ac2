/*
 * Does the synchronisation's file work with Win32 calls: listing a folder into reusable DirEntry
 * elements, creating a missing folder chain, and copying one entry. CopyEntry reads the source's
 * attributes, asks DecideCopy and the optional confirmation, and makes the target folder. It then
 * writes the bytes into a hidden temporary file beside the target, stamps times and attributes on
 * it, flushes it, and only then moves it over the target. Every path passes through LongPathForm
 * before reaching a file function. The cancel flag is polled before any file work and between 1
 * MiB blocks.
 */
#include "tools/SyncFiles_win.h"

#include <windows.h>

#include <memory>

#include "base/Handles_win.h"

namespace zandor::sync {

namespace {

// Joins the FILETIME halves into the same 64-bit count that the planner compares.
std::int64_t Count(const FILETIME& t) { return FileTimeToCount(t.dwHighDateTime, t.dwLowDateTime); }

FILETIME ToFileTime(std::int64_t count) {
    const auto u = static_cast<std::uint64_t>(count);
    // FILETIME declares the low half first. Example: count 0x0000000100000002 gives dwLowDateTime
    // 2 and dwHighDateTime 1.
    return FILETIME{static_cast<DWORD>(u & 0xFFFFFFFFu), static_cast<DWORD>(u >> 32)};
}

FileTimes TimesOf(const WIN32_FILE_ATTRIBUTE_DATA& d) {
    return {Count(d.ftCreationTime), Count(d.ftLastAccessTime), Count(d.ftLastWriteTime)};
}

// False when the path is missing or cannot be read. CopyEntry treats that as a failed source, or
// as no target at all.
bool Attributes(const std::wstring& path, WIN32_FILE_ATTRIBUTE_DATA& data) {
    return GetFileAttributesExW(LongPathForm(path).c_str(), GetFileExInfoStandard, &data) != 0;
}

// A file at the path counts as missing, so CreateFolderChain tries to create a folder there and
// then reports false.
bool FolderExists(const std::wstring& folder) {
    DWORD a = GetFileAttributesW(LongPathForm(folder).c_str());
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

// Keeps the slash of a drive root such as "C:\" (size 3), so it still names the root; "C:\a\"
// becomes "C:\a".
std::wstring WithoutSlash(std::wstring folder) {
    if (folder.size() > 3 && folder.back() == L'\\') folder.pop_back();
    return folder;
}

// A fresh hidden file beside the target; its name cannot clash with a listed file's.
UniqueHandle CreateTemporary(const std::wstring& folder, std::wstring& path) {
    // Shared by all calls, so two temporaries made in the same tick still differ in their low 16
    // bits; the process id separates processes.
    static std::atomic<unsigned> serial{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        wchar_t name[64];
        swprintf(name, 64, L"~zsync%08lx%04x.tmp", GetCurrentProcessId(),
                 (serial.fetch_add(1) + GetTickCount()) & 0xFFFFu);
        path = folder + name;
        UniqueHandle h(CreateFileW(LongPathForm(path).c_str(), GENERIC_WRITE, 0, nullptr,
                                   CREATE_NEW, FILE_ATTRIBUTE_HIDDEN, nullptr));
        if (h) return h;
        // Only a name clash is retried with the next serial. Any other failure, such as no access,
        // ends the attempts.
        if (GetLastError() != ERROR_FILE_EXISTS && GetLastError() != ERROR_ALREADY_EXISTS) break;
    }
    // The caller gets an empty path together with the null handle.
    path.clear();
    return UniqueHandle();
}

void RemoveFile(const std::wstring& path) {
    const std::wstring p = LongPathForm(path);
    // DeleteFile refuses a read-only file, so the attributes are cleared first.
    SetFileAttributesW(p.c_str(), FILE_ATTRIBUTE_NORMAL);
    DeleteFileW(p.c_str());
}

// Bytes from one handle to the other, stopping between blocks when the run is cancelled.
CopyOutcome CopyBytes(HANDLE from, HANDLE to, const std::atomic<bool>& cancel) {
    // One 1 MiB block per read bounds the wait for a cancel to one block; CopyEntry deletes the
    // partial temporary afterwards.
    constexpr DWORD kBlock = 1 << 20;
    std::unique_ptr<char[]> buffer(new char[kBlock]);
    for (;;) {
        if (cancel.load()) return CopyOutcome::Cancelled;
        DWORD read = 0;
        if (!ReadFile(from, buffer.get(), kBlock, &read, nullptr)) return CopyOutcome::Failed;
        // A successful read of zero bytes marks the end of the file.
        if (read == 0) return CopyOutcome::Copied;
        DWORD written = 0;
        // A short write, such as on a full disk, counts as a failure and is not retried.
        if (!WriteFile(to, buffer.get(), read, &written, nullptr) || written != read)
            return CopyOutcome::Failed;
    }
}

}  // namespace

bool WinDirectoryLister::List(const std::wstring& folder, std::vector<DirEntry>& entries) {
    WIN32_FIND_DATAW fd;
    // The pattern is folder & "*", so `folder` must end in a backslash; FindExInfoBasic leaves the
    // short name out.
    UniqueFind find(FindFirstFileExW(LongPathForm(folder + L"*").c_str(), FindExInfoBasic, &fd,
                                     FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH));
    // On failure `entries` is left as it was.
    if (!find) return false;
    // The elements already there are overwritten: their names keep their storage.
    size_t n = 0;
    do {
        if (n == entries.size()) entries.emplace_back();
        DirEntry& e = entries[n++];
        e.name.assign(fd.cFileName);
        e.isFolder = (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        e.size = (static_cast<std::uint64_t>(fd.nFileSizeHigh) << 32) | fd.nFileSizeLow;
        e.times = {Count(fd.ftCreationTime), Count(fd.ftLastAccessTime), Count(fd.ftLastWriteTime)};
    } while (FindNextFileW(find.get(), &fd));
    // Drops the surplus elements left over from a longer earlier listing.
    entries.resize(n);
    return true;
}

bool CreateFolderChain(const std::wstring& folder) {
    std::wstring level = WithoutSlash(folder);
    std::vector<std::wstring> missing;
    while (!level.empty() && !FolderExists(level)) {
        missing.push_back(level);
        size_t cut = level.find_last_of(L'\\');
        // Stops when no backslash is left, or when only one of a UNC path's two leading
        // backslashes remains.
        if (cut == std::wstring::npos || cut < 2) break;
        level.erase(cut);
        // Cutting "C:\a" leaves "C:", which means the drive's current directory; the slash
        // restores the root.
        if (level.size() == 2 && level[1] == L':') level += L'\\';
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it)
        CreateDirectoryW(LongPathForm(*it).c_str(), nullptr);
    return FolderExists(WithoutSlash(folder));
}

CopyOutcome CopyEntry(const CopyRequest& request, const std::atomic<bool>& cancel,
                      const ConfirmReplace& confirm) {
    // Checked first, so a cancelled run does no file work at all.
    if (cancel.load()) return CopyOutcome::Cancelled;
    WIN32_FILE_ATTRIBUTE_DATA source{};
    // A folder as the source is reported as Failed.
    if (!Attributes(request.source, source) || (source.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return CopyOutcome::Failed;
    // Shared for reading only: a file that someone is writing is not copied half-way.
    UniqueHandle from(CreateFileW(LongPathForm(request.source).c_str(), GENERIC_READ,
                                  FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                  FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!from) return CopyOutcome::Failed;
    const FileTimes sourceTimes = TimesOf(source);

    WIN32_FILE_ATTRIBUTE_DATA target{};
    std::optional<FileTimes> targetTimes;
    // A target that cannot be read counts as absent, so DecideCopy treats the copy as new.
    if (Attributes(request.target, target)) {
        if (target.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return CopyOutcome::Failed;
        targetTimes = TimesOf(target);
    }
    // Example: a source written at 200 against a target written at 300 gives TargetNewer; equal
    // times are copied.
    const CopyDecision decision = DecideCopy(sourceTimes, targetTimes);
    if (!decision.copy) return CopyOutcome::TargetNewer;
    // Asked only when a target exists and a callback was given; YesToAll goes on here just like
    // Yes.
    if (targetTimes && confirm) {
        switch (confirm(request.target)) {
            case ReplaceAnswer::No: return CopyOutcome::Declined;
            case ReplaceAnswer::Cancel: return CopyOutcome::Cancelled;
            case ReplaceAnswer::Yes:
            case ReplaceAnswer::YesToAll: break;
        }
    }
    // CreateTemporary appends the file name directly to targetFolder, so it needs the trailing
    // "\".
    if (!CreateFolderChain(request.targetFolder)) return CopyOutcome::Failed;

    std::wstring temporary;
    UniqueHandle to = CreateTemporary(request.targetFolder, temporary);
    if (!to) return CopyOutcome::Failed;
    CopyOutcome outcome = CopyBytes(from.get(), to.get(), cancel);
    if (outcome == CopyOutcome::Copied) {
        // The copy keeps the source's last-write time, and all three when the rule says so.
        FILETIME written = ToFileTime(sourceTimes.written);
        FILETIME created = ToFileTime(sourceTimes.created);
        FILETIME accessed = ToFileTime(sourceTimes.accessed);
        if (decision.setAllTimes) {
            SetFileTime(to.get(), &created, &accessed, &written);
        } else {
            // Overwritten in place the target would have kept its creation time: so does the
            // copy that takes its place.
            FILETIME kept = ToFileTime(targetTimes ? targetTimes->created : sourceTimes.created);
            SetFileTime(to.get(), &kept, nullptr, &written);
        }
        // A failed flush means the bytes may not be on disk, so the temporary is discarded instead
        // of moved in.
        if (!FlushFileBuffers(to.get())) outcome = CopyOutcome::Failed;
    }
    // The handle is closed before the move or the delete, because the temporary was opened without
    // sharing.
    to.reset();
    if (outcome != CopyOutcome::Copied) {
        RemoveFile(temporary);
        return outcome;
    }

    // Only these four attributes carry over from the source.
    DWORD attributes = source.dwFileAttributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN |
                                                  FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE);
    if (request.clearReadOnly) attributes &= ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY);
    const std::wstring tempPath = LongPathForm(temporary);
    const std::wstring targetPath = LongPathForm(request.target);
    // The attributes are set exactly, which also drops the temporary's hidden flag unless the
    // source had it; NORMAL stands in when none remain.
    SetFileAttributesW(tempPath.c_str(), attributes ? attributes : FILE_ATTRIBUTE_NORMAL);

    // A read-only target is replaced as the shell's copy would replace it; should the
    // replacement fail it keeps its attribute.
    const bool readOnlyTarget =
        targetTimes && (target.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0;
    if (readOnlyTarget)
        SetFileAttributesW(targetPath.c_str(),
                           target.dwFileAttributes & ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY));
    // REPLACE_EXISTING swaps the finished temporary for the target in one call, and WRITE_THROUGH
    // returns only after the move is flushed.
    if (!MoveFileExW(tempPath.c_str(), targetPath.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        if (readOnlyTarget) SetFileAttributesW(targetPath.c_str(), target.dwFileAttributes);
        RemoveFile(temporary);
        return CopyOutcome::Failed;
    }
    return CopyOutcome::Copied;
}

}  // namespace zandor::sync
