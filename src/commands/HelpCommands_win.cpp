// The Help group of the main menu.
#include "base/PathText.h"
#include "base/Program_win.h"
#include "commands/CommandHelpers_win.h"
#include "commands/Dispatch_win.h"
#include "tools/mWinShell_win.h"

namespace zandor {

namespace {

// MainMenuBuilder writes these same two addresses into FrameValues when it passes the Help menu's
// row, so a change is needed in both places.
const wchar_t kHomePageAddress[] = L"https://zandor.example.org/";
const wchar_t kOnlineGuideAddress[] = L"https://zandor.example.org/guide/";

void OnlineGuide(ICommandFrame&, const CommandRequest&) {
    mWinShell::ShellOpenMsg(kOnlineGuideAddress);
}

void ReadMe(ICommandFrame&, const CommandRequest&) {
    // The readme is taken from the program's folder, whatever the current folder is.
    mWinShell::ShellOpenMsg(JoinPath(ProgramFolder(), L"readme.txt"));
}

void Comments(ICommandFrame&, const CommandRequest&) {
    mWinShell::ShellOpenMsg(L"https://zandor.example.org/comments/");
}

void HomePage(ICommandFrame&, const CommandRequest&) { mWinShell::ShellOpenMsg(kHomePageAddress); }

void About(ICommandFrame& frame, const CommandRequest&) { frame.ShowAbout(); }

}  // namespace

// None of these handlers uses the request or needs an active file manager.
void AddHelpRoutes(Router& main) {
    main.Add(Command::OnlineGuide, OnlineGuide);
    main.Add(Command::Readme, ReadMe);
    main.Add(Command::Comment, Comments);
    main.Add(Command::HomePage, HomePage);
    main.Add(Command::About, About);
}

}  // namespace zandor
