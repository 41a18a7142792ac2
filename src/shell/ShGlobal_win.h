#pragma once
// The shell controls' global object: system icon indexes, Windows family tests, the
// common-controls version and the two timing values the frame sets at start-up.
#include <string>

namespace zandor::ShGlobal {

// Index into the system image list of the icon for a path; below 1 when there is none.
int IconIndexOfPath(const std::wstring& path);

bool IsWin95();
bool IsWinNT();
bool IsOSR2OrGreater();

// Version of comctl32 as DllGetVersion reports it, such as 5.81.
float ComCtlVersion();

// Milliseconds a burst of file-system change notifications is gathered before a refresh.
void SetChangeNotifyDelay(int ms);
int ChangeNotifyDelay();

// Milliseconds between two batches of enumerated items handed to a file list.
void SetBatchInterval(int ms);
int BatchInterval();

}  // namespace zandor::ShGlobal
