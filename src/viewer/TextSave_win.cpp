/*
 * Writes the viewer's new bytes as a file's content. SaveTextFile refuses a missing or read-only
 * file, then asks makeTemporary for a file beside it. With one, it writes and flushes there,
 * closes it, swaps it in and deletes it on failure; without one, it overwrites the original.
 * KeepError carries the failing step's error code past that deletion, so the caller sees the
 * cause.
 */
#include "viewer/TextSave_win.h"

#include <algorithm>

namespace zandor {

namespace {

// Capping each write at 1 MiB also keeps the count within the DWORD that WriteFile takes.
constexpr size_t kWriteChunk = 1 << 20;

bool WriteAll(HANDLE file, const std::string& bytes) {
    size_t at = 0;
    while (at < bytes.size()) {
        const DWORD n = static_cast<DWORD>(std::min(bytes.size() - at, kWriteChunk));
        DWORD written = 0;
        // A short write counts as a failure, as does a failed call.
        if (!WriteFile(file, bytes.data() + at, n, &written, nullptr) || written != n) return false;
        at += n;
    }
    return true;
}

// Keeps the error of the step that failed across the clean-up after it.
class KeepError {
public:
    // The error is captured on construction and restored on destruction, so a clean-up call in
    // between cannot overwrite it.
    KeepError() : error_(GetLastError()) {}
    ~KeepError() { SetLastError(error_); }
    KeepError(const KeepError&) = delete;
    KeepError& operator=(const KeepError&) = delete;

private:
    DWORD error_;
};

// The file itself, overwritten and cut to the new length: it keeps everything it had.
bool WriteInPlace(const std::wstring& path, const std::string& bytes) {
    // OPEN_EXISTING never creates the file, and FILE_SHARE_READ lets readers keep it open while it
    // is written.
    UniqueHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    // SetEndOfFile cuts at the current position, the end of the new bytes, which drops the old
    // tail when the new content is shorter.
    return file && WriteAll(file.get(), bytes) && SetEndOfFile(file.get()) &&
           FlushFileBuffers(file.get());
}

}  // namespace

TemporaryFile MakeTemporaryBeside(const std::wstring& path) {
    const size_t slash = path.rfind(L'\\');
    // A path with no backslash is a bare name, so the temporary goes in the current folder.
    const std::wstring folder = slash == std::wstring::npos ? L".\\" : path.substr(0, slash + 1);
    // The static counter changes the name between calls that fall in the same tick.
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 16; ++attempt) {
        const std::wstring name = folder + L"zvw" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                                  std::to_wstring(GetTickCount() + ++counter) + L".tmp";
        UniqueHandle file(CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_NORMAL, nullptr));
        if (file) return {name, std::move(file)};
        // A name clash retries with a new number, up to 16 times. Any other error stops the search
        // and leaves its code in GetLastError.
        if (GetLastError() != ERROR_FILE_EXISTS && GetLastError() != ERROR_ALREADY_EXISTS) break;
    }
    return {};
}

bool SaveTextFile(const std::wstring& path, const std::string& bytes,
                  const std::function<TemporaryFile(const std::wstring&)>& makeTemporary) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    // A missing or unreadable path fails with GetFileAttributesW's own error.
    if (attributes == INVALID_FILE_ATTRIBUTES) return false;
    if (attributes & FILE_ATTRIBUTE_READONLY) {
        SetLastError(ERROR_ACCESS_DENIED);
        return false;
    }
    TemporaryFile temporary = makeTemporary(path);
    // An empty name means no temporary could be made, so the bytes go straight into the file.
    if (temporary.name.empty()) return WriteInPlace(path, bytes);
    bool ok = WriteAll(temporary.file.get(), bytes) && FlushFileBuffers(temporary.file.get());
    // The temporary was opened with no sharing, so it must be closed before ReplaceFileW opens it.
    temporary.file.reset();
    ok = ok && ReplaceFileW(path.c_str(), temporary.name.c_str(), nullptr,
                            REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr);
    if (!ok) {
        KeepError keep;
        DeleteFileW(temporary.name.c_str());
    }
    return ok;
}

}  // namespace zandor
