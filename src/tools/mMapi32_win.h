#pragma once
// Sending files by mail through Simple MAPI (MAPI32.DLL from the system folder). The Unicode
// entry point is used where the system offers it, so that file names in any script reach the
// client intact.
#include <string>
#include <vector>

#include "tools/mMapi32.h"

namespace zandor::mMapi32 {

// The system's mail client; its log-on fails when no client is installed.
IMapiClient& SystemMapi();
// Puts a replacement in place (nullptr: the system's again); returns the one it replaced.
IMapiClient* SetMapi(IMapiClient* client);

// Opens the client's compose window with the files attached; nothing happens without a client.
void MailFiles(const std::wstring& joinedPaths);
// The same for a list: a path holding "," stays whole. The selection commands call this one.
void MailFiles(const std::vector<std::wstring>& paths);

}  // namespace zandor::mMapi32
