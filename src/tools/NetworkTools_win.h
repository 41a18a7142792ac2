#pragma once
// The network and disk tools: map and disconnect network drives and printers, the Add Printer
// wizard, Format and Copy Disk. The network and the program start can be replaced for tests.
#include <windows.h>

#include <functional>
#include <string>

#include "tools/NetworkTools.h"

namespace zandor {

// Starts a command line with normal focus; false when it could not be started.
class IProgramStarter {
public:
    virtual ~IProgramStarter() = default;
    virtual bool Start(const std::wstring& commandLine) = 0;
};

// WNetAddConnection2 with the current user's credentials, kept for the next log-on.
INetworkConnector& SystemNetwork();
IProgramStarter& SystemPrograms();
// Puts replacements in place (nullptr: the system's again); return the ones they replaced.
INetworkConnector* SetNetwork(INetworkConnector* network);
IProgramStarter* SetPrograms(IProgramStarter* programs);

// What network tool 0 needs of the active file manager.
struct NetworkFolder {
    std::wstring listPath;       // the list's folder path
    bool treeAtNetwork = false;  // the tree's selected folder is Network Neighborhood
    // Resets the root to the Desktop and selects Network Neighborhood in the tree.
    std::function<void()> goToNetwork;
};

// Network tool n (0 map, 1 disconnect a drive, 2 add a printer, 3 disconnect a printer); the
// dialogs are owned by `frame`. Other values do nothing.
void NetworkTool(int n, HWND frame, const NetworkFolder& folder);
void FormatFloppy();
void CopyDisk();

}  // namespace zandor
