#pragma once
// The system's side of the time conversions: the zone now, the locale's AM/PM designators and
// the file times of a file.
#include <windows.h>

#include "tools/FileDates.h"
#include "tools/mWinDT.h"

namespace zandor::mWinDT {

// The zone as GetTimeZoneInformation reports it now, and the user's designators.
TimeContext SystemTimeContext();

inline FileTime FromFILETIME(const FILETIME& ft) { return {ft.dwLowDateTime, ft.dwHighDateTime}; }
inline FILETIME ToFILETIME(FileTime ft) { return {ft.low, ft.high}; }
inline SystemTime FromSYSTEMTIME(const SYSTEMTIME& st) {
    return {st.wYear, st.wMonth,  st.wDayOfWeek, st.wDay,
            st.wHour, st.wMinute, st.wSecond,    st.wMilliseconds};
}

}  // namespace zandor::mWinDT

namespace zandor {

// The files themselves (long paths allowed).
IFileDatesStore& SystemFileDates();

}  // namespace zandor
