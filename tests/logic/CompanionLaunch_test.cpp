/*
 * Checks that MakeCompanionLaunch builds the path of Kelvane.exe inside the given folder, and a
 * command line of the bare program name followed by the frame value in decimal.
 */
#include "frame/CompanionLaunch.h"

#include <gtest/gtest.h>

using namespace zandor;

TEST(CompanionLaunch, StartsTheProgramBesideAppWithTheHandleOnTheCommandLine) {
    struct Case {
        const wchar_t* folder;
        std::uintptr_t frame;
        const wchar_t* program;
        const wchar_t* commandLine;
    } cases[] = {
        {L"C:\\Program Files\\Zandor", 1180, L"C:\\Program Files\\Zandor\\Kelvane.exe",
         L"Kelvane.exe 1180"},
        {L"C:\\", 4294967294u, L"C:\\Kelvane.exe", L"Kelvane.exe 4294967294"},
        {L"\\\\server\\share\\tools", 0, L"\\\\server\\share\\tools\\Kelvane.exe",
         L"Kelvane.exe 0"},
    };
    // A root folder already ending in a backslash gets no second one.
    for (const Case& c : cases) {
        const CompanionLaunch launch = MakeCompanionLaunch(c.folder, c.frame);
        EXPECT_EQ(launch.program, c.program) << c.folder;
        EXPECT_EQ(launch.commandLine, c.commandLine) << c.folder;
    }
}
