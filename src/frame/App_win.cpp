/*
 * Starts the program by initialising OLE and the common control classes, recording the memory load
 * for later captions and opening the registry settings. It then creates the frame and runs the
 * message loop until it ends. If the frame cannot be created, the program exits with 1.
 */
#include "frame/App_win.h"

#include <windows.h>
#include <commctrl.h>
#include <ole2.h>

#include "base/StartupTrace_win.h"
#include "base/Window_win.h"
#include "slots/AppState_win.h"
#include "frame/MemoryCaption.h"
#include "settings/RegistryStore_win.h"
#include "frame/fMDIApp_win.h"

namespace zandor {

namespace {

// OLE for the shell's clipboard and drag and drop, for the life of the program.
class OleSession {
public:
    OleSession() : ok_(SUCCEEDED(OleInitialize(nullptr))) {}
    // OLE is uninitialised only after a successful start, and copying is barred so that only one
    // uninitialise follows.
    ~OleSession() {
        if (ok_) OleUninitialize();
    }
    OleSession(const OleSession&) = delete;
    OleSession& operator=(const OleSession&) = delete;

private:
    bool ok_;
};

}  // namespace

int RunApp() {
    TraceStartup("entry");
    OleSession ole;
    TraceStartup("OLE");
    INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_WIN95_CLASSES | ICC_COOL_CLASSES | ICC_BAR_CLASSES |
                                              ICC_TAB_CLASSES | ICC_USEREX_CLASSES};
    InitCommonControlsEx(&icc);
    TraceStartup("common controls");

    MEMORYSTATUSEX ms{sizeof(ms)};
    GlobalMemoryStatusEx(&ms);
    // Every later memory caption repeats this start-up text.
    App().StartupMemoryText = StartupMemoryText(ms.dwMemoryLoad);

    RegistrySettingsStore store;
    Settings settings(store);
    App().Store = &settings;

    fMDIApp frame;
    if (!frame.Create()) return 1;
    int rc = RunMessageLoop();
    // The settings object dies on return, so the global pointer is cleared first.
    App().Store = nullptr;
    return rc;
}

}  // namespace zandor
