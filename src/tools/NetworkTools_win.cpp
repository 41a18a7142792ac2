/*
 * Binds the network and disk tools to Windows: WNet connections, process start and the system
 * folder. Network() and Programs() return the object installed by SetNetwork or SetPrograms when
 * there is one, else a function-local static system object. The setters return the previous
 * object, so a replacement can be swapped in and later restored. NetworkTool dispatches on n: 0
 * maps the list's folder, 1 and 3 show the disconnect dialogs, 2 adds a printer.
 */
#include "tools/NetworkTools_win.h"

#include <winnetwk.h>

#include "base/Handles_win.h"

namespace zandor {

namespace {

class WNetConnector final : public INetworkConnector {
public:
    unsigned long AddConnection(const std::wstring& remote, const std::wstring& local) override {
        // The local copies give NETRESOURCEW the non-const buffers its pointers need, and they
        // live until the call returns.
        std::wstring remoteName = remote, localName = local;
        NETRESOURCEW resource{};
        resource.dwScope = RESOURCE_GLOBALNET;
        resource.dwType = RESOURCETYPE_DISK;
        resource.dwDisplayType = RESOURCEDISPLAYTYPE_SHARE;
        resource.dwUsage = RESOURCEUSAGE_CONNECTABLE;
        resource.lpRemoteName = remoteName.data();
        resource.lpLocalName = localName.data();
        // No user name and no password: the current user's credentials.
        return WNetAddConnection2W(&resource, nullptr, nullptr, CONNECT_UPDATE_PROFILE);
    }
};

class ProcessStarter final : public IProgramStarter {
public:
    bool Start(const std::wstring& commandLine) override {
        std::wstring line = commandLine;  // CreateProcessW may write into it
        STARTUPINFOW startup{};
        startup.cb = sizeof(startup);
        startup.dwFlags = STARTF_USESHOWWINDOW;
        startup.wShowWindow = SW_SHOWNORMAL;
        PROCESS_INFORMATION process{};
        // No application name is passed, so the first token of the quoted command line chooses the
        // program.
        if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                            &startup, &process))
            return false;
        // Both handles go straight to UniqueHandle owners; nothing waits for the started program.
        UniqueHandle p(process.hProcess), t(process.hThread);
        return true;
    }
};

// While these are null, the system objects below are used.
INetworkConnector* g_network = nullptr;
IProgramStarter* g_programs = nullptr;

INetworkConnector& Network() { return g_network ? *g_network : SystemNetwork(); }
IProgramStarter& Programs() { return g_programs ? *g_programs : SystemPrograms(); }

std::wstring SystemFolder() {
    wchar_t buffer[MAX_PATH] = {};
    const UINT n = GetSystemDirectoryW(buffer, MAX_PATH);
    // GetSystemDirectoryW returns 0 on failure and at least MAX_PATH when the buffer is too small;
    // both give an empty folder.
    return n > 0 && n < MAX_PATH ? std::wstring(buffer, n) : L"";
}

void StartDiskProgram(DiskProgram program) {
    Programs().Start(DiskProgramCommandLine(program, SystemFolder()));
}

}  // namespace

INetworkConnector& SystemNetwork() {
    static WNetConnector network;
    return network;
}

IProgramStarter& SystemPrograms() {
    static ProcessStarter programs;
    return programs;
}

INetworkConnector* SetNetwork(INetworkConnector* network) {
    // The previous object is returned so the caller can put it back; passing null returns to the
    // system connector.
    return std::exchange(g_network, network);
}

IProgramStarter* SetPrograms(IProgramStarter* programs) {
    return std::exchange(g_programs, programs);
}

void NetworkTool(int n, HWND frame, const NetworkFolder& folder) {
    switch (n) {
        case 0:
            // Case 0 works on the list's folder, taking the step ChooseMapStep picks.
            switch (ChooseMapStep(folder.listPath, folder.treeAtNetwork)) {
                case MapStep::Map: MapNetworkDrive(Network(), folder.listPath); break;
                case MapStep::AskForNetworkFolder:
                    MessageBoxW(frame, kAskForNetworkFolder, L"Zandor", MB_OK);
                    break;
                case MapStep::GoToNetwork:
                    // goToNetwork is optional; when it is empty, this step does nothing.
                    if (folder.goToNetwork) folder.goToNetwork();
                    break;
            }
            break;
        // Cases 1 and 3 show the system disconnect dialog for drives and for printers; any other n
        // does nothing.
        case 1: WNetDisconnectDialog(frame, RESOURCETYPE_DISK); break;
        case 2: StartDiskProgram(DiskProgram::AddPrinter); break;
        case 3: WNetDisconnectDialog(frame, RESOURCETYPE_PRINT); break;
    }
}

void FormatFloppy() { StartDiskProgram(DiskProgram::FormatDrive); }

void CopyDisk() { StartDiskProgram(DiskProgram::CopyDisk); }

}  // namespace zandor
