// Every menu row and toolbar button that runs a command finds its handler in the router of its
// source.
#include <gtest/gtest.h>

#include <cwchar>
#include <string>

#include "commands/Dispatch_win.h"
#include "commands/MenuCatalogue.h"
#include "commands/ToolbarCatalogue.h"

using namespace zandor;

namespace {

template <typename Rows>
void ExpectEveryCommandRouted(const Rows& rows, const Router& router, const char* source) {
    int commands = 0;
    for (const auto& row : rows) {
        if (row.command == Command::None) continue;
        ++commands;
        EXPECT_TRUE(router.Has(row.command))
            << source << ": " << std::string(row.key, row.key + wcslen(row.key));
    }
    EXPECT_GT(commands, 0) << source;
}

}  // namespace

TEST(Dispatch, EveryMenuRowAndToolbarButtonHasAHandler) {
    ExpectEveryCommandRouted(MainMenuRows(), MainMenuRouter(), "main menu");
    ExpectEveryCommandRouted(FileManagerMenuRows(), FileManagerMenuRouter(), "file-list menu");
    ExpectEveryCommandRouted(TabMenuRows(), TabMenuRouter(), "tab menu");
    ExpectEveryCommandRouted(ToolbarRows(), ToolbarRouter(), "toolbar");
}
