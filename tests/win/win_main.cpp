// Window tests run in-process under Wine, with COM and the common controls set up once.
#include <windows.h>
#include <commctrl.h>
#include <objbase.h>

#include <gtest/gtest.h>

#include "commands/CommandRouter.h"

int main(int argc, char** argv) {
    // As the program's manifest does: the windows are drawn at the screen's own resolution,
    // so that a run at 144 DPI sees 144 DPI and not a scaled 96.
    SetProcessDPIAware();
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_WIN95_CLASSES | ICC_COOL_CLASSES | ICC_BAR_CLASSES |
                                              ICC_TAB_CLASSES | ICC_USEREX_CLASSES};
    InitCommonControlsEx(&icc);
    testing::InitGoogleTest(&argc, argv);
    // A command that reaches no handler fails the test that chose it.
    zandor::UnroutedCommandReport() = [](const zandor::CommandRequest& r) {
        ADD_FAILURE() << "command " << static_cast<int>(r.command) << " (" << r.number
                      << ") has no handler";
    };
    int rc = RUN_ALL_TESTS();
    CoUninitialize();
    return rc;
}
