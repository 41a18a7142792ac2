// The Help group of the main menu.
#include "base/PathText.h"
#include "base/Program_win.h"
#include "commands/CommandHelpers_win.h"
#include "commands/Dispatch_win.h"
#include "tools/mWinShell_win.h"

namespace zandor {

namespace {

void OnlineGuide(ICommandFrame&, const CommandRequest&) {
    mWinShell::ShellOpenMsg(App().Values.OnlineGuideAddress);
}

void ReadMe(ICommandFrame&, const CommandRequest&) {
    mWinShell::ShellOpenMsg(JoinPath(ProgramFolder(), L"readme.txt"));
}

void Comments(ICommandFrame&, const CommandRequest&) {
    mWinShell::ShellOpenMsg(L"https://zandor.example.org/comments/");
}

void HomePage(ICommandFrame&, const CommandRequest&) {
    mWinShell::ShellOpenMsg(App().Values.HomePageAddress);
}

void About(ICommandFrame& frame, const CommandRequest&) { frame.ShowAbout(); }

}  // namespace

void AddHelpRoutes(Router& main) {
    main.Add(L"mnuHH", OnlineGuide);
    main.Add(L"mnuHR", ReadMe);
    main.Add(L"mnuHC", Comments);
    main.Add(L"mnuHReg", HomePage);
    main.Add(L"mnuHAbt", About);
}

}  // namespace zandor
