/*
 * Holds the platform-free decisions of the network and disk tools. The connector and the system
 * folder arrive as arguments, so nothing here calls the system directly.
 */
#include "tools/NetworkTools.h"

#include "base/PathText.h"
#include "tools/mWinShell.h"

namespace zandor {

std::optional<std::wstring> MapNetworkDrive(INetworkConnector& network, const std::wstring& path) {
    // Example: with D: and E: in use and F: free, the third call succeeds and "F:" is returned.
    // When every letter through Z: is in use, the result is empty.
    for (wchar_t letter = L'D'; letter <= L'Z'; ++letter) {
        const std::wstring local = std::wstring(1, letter) + L":";
        const unsigned long error = network.AddConnection(path, local);
        if (error == 0) return local;
        if (error != kErrorAlreadyAssigned && error != kErrorDeviceAlreadyRemembered) break;
    }
    return std::nullopt;
}

MapStep ChooseMapStep(const std::wstring& folderPath, bool treeAtNetworkNeighborhood) {
    // A leading double backslash marks a UNC path such as "\\server\share".
    if (folderPath.starts_with(L"\\\\")) return MapStep::Map;
    return treeAtNetworkNeighborhood ? MapStep::AskForNetworkFolder : MapStep::GoToNetwork;
}

std::wstring DiskProgramCommandLine(DiskProgram program, const std::wstring& systemFolder) {
    const wchar_t* arguments = L"";
    switch (program) {
        case DiskProgram::AddPrinter:
            arguments = L"shell32.dll,SHHelpShortcuts_RunDLL AddPrinter";
            break;
        case DiskProgram::FormatDrive: arguments = L"shell32.dll,SHFormatDrive"; break;
        case DiskProgram::CopyDisk: arguments = L"diskcopy.dll,DiskCopyRunDll"; break;
    }
    // The result is the quoted path of rundll32.exe in systemFolder, then one space, then the DLL
    // and its entry point.
    return mWinShell::QuoteArgument(JoinPath(systemFolder, L"rundll32.exe")) + L" " + arguments;
}

}  // namespace zandor
