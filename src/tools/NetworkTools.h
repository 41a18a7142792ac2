#pragma once
// The network and disk tools' rules: which drive letter a network folder is mapped to, what
// "Map network drive" does for the folder shown, and the command lines of the system programs
// that the tools start. The network and the program start are behind interfaces.
#include <optional>
#include <string>

namespace zandor {

class INetworkConnector {
public:
    virtual ~INetworkConnector() = default;
    // Connects `remote` ("\\server\share") as `local` ("F:") with the current user's
    // credentials, kept for the next log-on; 0 or the system error code.
    virtual unsigned long AddConnection(const std::wstring& remote, const std::wstring& local) = 0;
};

constexpr unsigned long kErrorAlreadyAssigned = 85;
constexpr unsigned long kErrorDeviceAlreadyRemembered = 1202;

// Tries D: to Z: in turn and gives the first letter the share is mapped to ("F:"). Only a letter
// in use moves the walk on: any other failure (no network, an absent server, a refused
// password) would fail for every letter alike, each after the network's own wait, so it ends
// the walk at once. Nothing when the mapping failed.
std::optional<std::wstring> MapNetworkDrive(INetworkConnector& network, const std::wstring& path);

enum class MapStep {
    Map,                  // the folder is a network path: map it
    AskForNetworkFolder,  // the tree already shows Network Neighborhood
    GoToNetwork,          // go to the Desktop root and select Network Neighborhood
};
MapStep ChooseMapStep(const std::wstring& folderPath, bool treeAtNetworkNeighborhood);

inline constexpr const wchar_t* kAskForNetworkFolder = L"You need to open a valid network folder..";

enum class DiskProgram { AddPrinter, FormatDrive, CopyDisk };

// The command line that starts the program: rundll32 from the system folder, quoted, so that
// no rundll32.exe in the current folder is started instead.
std::wstring DiskProgramCommandLine(DiskProgram program, const std::wstring& systemFolder);

}  // namespace zandor
