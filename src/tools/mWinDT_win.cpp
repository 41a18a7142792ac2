/*
 * Reads the current zone and the user's AM/PM designators into a TimeContext, and reads and writes
 * the creation, access and write times of files through a single shared store. Paths pass through
 * sh::LongPath before each system call. Write only sets the times given and refuses read-only
 * files, so a caller that wants to change those must call ClearReadOnly first.
 */
#include "tools/mWinDT_win.h"

#include "base/Handles_win.h"
#include "shell/ShFolder_win.h"

namespace zandor::mWinDT {

namespace {

std::wstring LocaleText(LCTYPE type) {
    wchar_t buffer[32] = {};
    // A failed lookup gives "", which the formatting code replaces with "AM" or "PM".
    return GetLocaleInfoW(LOCALE_USER_DEFAULT, type, buffer, 32) ? buffer : L"";
}

}  // namespace

TimeContext SystemTimeContext() {
    TimeContext c;
    TIME_ZONE_INFORMATION tz{};
    // When the zone cannot be read, the biases stay 0 and times are shown as UTC.
    const DWORD id = GetTimeZoneInformation(&tz);
    if (id != TIME_ZONE_ID_INVALID)
        c.zone = {tz.Bias, tz.StandardBias, tz.DaylightBias, id == TIME_ZONE_ID_DAYLIGHT};
    // LOCALE_S1159 and LOCALE_S2359 are the morning and afternoon designators.
    c.am = LocaleText(LOCALE_S1159);
    c.pm = LocaleText(LOCALE_S2359);
    return c;
}

}  // namespace zandor::mWinDT

namespace zandor {

namespace {

class FileDatesStore final : public IFileDatesStore {
public:
    bool Read(const std::wstring& path, FileTimes& times) override {
        // FILE_FLAG_BACKUP_SEMANTICS lets the handle open a folder as well as a file; the sharing
        // flags let it open while others have it open.
        UniqueHandle file(CreateFileW(sh::LongPath(path).c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_BACKUP_SEMANTICS, nullptr));
        FILETIME c{}, a{}, w{};
        if (!file || !GetFileTime(file.get(), &c, &a, &w)) return false;
        times = {mWinDT::FromFILETIME(c), mWinDT::FromFILETIME(a), mWinDT::FromFILETIME(w)};
        return true;
    }

    void ClearReadOnly(const std::wstring& path) override {
        const std::wstring longPath = sh::LongPath(path);
        const DWORD attributes = GetFileAttributesW(longPath.c_str());
        // Only the read-only bit is removed; the other attributes are written back as they were.
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
            SetFileAttributesW(longPath.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY);
    }

    bool Write(const std::wstring& path, const DatesToSet& dates) override {
        // A read-only file refuses writing, also where the system would let an administrator
        // open it.
        const DWORD attributes = GetFileAttributesW(sh::LongPath(path).c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_READONLY))
            return false;
        // Opening for writing is needed for SetFileTime.
        UniqueHandle file(CreateFileW(sh::LongPath(path).c_str(), GENERIC_READ | GENERIC_WRITE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file) return false;
        FILETIME c{}, a{}, w{};
        if (dates.created) c = mWinDT::ToFILETIME(*dates.created);
        if (dates.accessed) a = mWinDT::ToFILETIME(*dates.accessed);
        if (dates.written) w = mWinDT::ToFILETIME(*dates.written);
        // A null time is left as it is.
        return SetFileTime(file.get(), dates.created ? &c : nullptr, dates.accessed ? &a : nullptr,
                           dates.written ? &w : nullptr) != 0;
    }
};

}  // namespace

// One store for the whole program, built on first use.
IFileDatesStore& SystemFileDates() {
    static FileDatesStore store;
    return store;
}

}  // namespace zandor
