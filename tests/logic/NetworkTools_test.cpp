/*
 * Tests MapNetworkDrive, which asks a connector to map a share to each drive letter from D:
 * upward. A fake connector answers by letter and records the letters and remote names asked. The
 * two in-use errors move the walk on to the next letter, a success returns that letter, and the
 * failures shown stop the walk at once. Further tests cover ChooseMapStep, which picks the next
 * step from the current folder and whether the tree is at the network, and DiskProgramCommandLine,
 * which builds a quoted rundll32 command from the system folder.
 */
#include "tools/NetworkTools.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

using namespace zandor;

namespace {

// Answers each letter from a table (0 when not listed) and records the letters asked.
class FakeNetwork final : public INetworkConnector {
public:
    explicit FakeNetwork(std::map<std::wstring, unsigned long> answers)
        : answers_(std::move(answers)) {}
    unsigned long AddConnection(const std::wstring& remote, const std::wstring& local) override {
        remotes.push_back(remote);
        asked.push_back(local);
        auto it = answers_.find(local);
        // Letters missing from the table get fallback, which is 0, meaning success, unless a test
        // sets it.
        return it == answers_.end() ? fallback : it->second;
    }
    unsigned long fallback = 0;
    std::vector<std::wstring> asked, remotes;

private:
    std::map<std::wstring, unsigned long> answers_;
};

TEST(MapNetworkDrive, TakesTheFirstFreeLetterFromD) {
    FakeNetwork net({{L"D:", kErrorAlreadyAssigned}, {L"E:", kErrorDeviceAlreadyRemembered}});
    // D: and E: answer in use, so F: is the first letter to succeed.
    EXPECT_EQ(MapNetworkDrive(net, L"\\\\server\\share"), L"F:");
    EXPECT_EQ(net.asked, (std::vector<std::wstring>{L"D:", L"E:", L"F:"}));
    EXPECT_EQ(net.remotes.back(), L"\\\\server\\share");
}

TEST(MapNetworkDrive, EveryLetterInUseFailsAfterZ) {
    FakeNetwork net({});
    net.fallback = kErrorAlreadyAssigned;
    EXPECT_FALSE(MapNetworkDrive(net, L"\\\\server\\share"));
    // D: to Z: is 23 letters, each tried once before the walk gives up.
    ASSERT_EQ(net.asked.size(), 23u);
    EXPECT_EQ(net.asked.back(), L"Z:");
}

TEST(MapNetworkDrive, AFailureOfTheShareItselfEndsTheWalkAtOnce) {
    // No network (1222), an absent server (53), a bad share name (67), access denied (5).
    for (unsigned long error : {1222ul, 53ul, 67ul, 5ul}) {
        FakeNetwork net({{L"D:", kErrorAlreadyAssigned}});
        net.fallback = error;
        EXPECT_FALSE(MapNetworkDrive(net, L"\\\\absent\\share")) << error;
        // D: answers in use, so E: is tried, and its error ends the walk without trying F:.
        EXPECT_EQ(net.asked, (std::vector<std::wstring>{L"D:", L"E:"})) << error;
    }
}

TEST(MapNetworkDrive, TheStepFollowsTheFolderAndTheTree) {
    struct Case {
        const wchar_t* folder;
        bool atNetwork;
        MapStep step;
    } cases[] = {{L"\\\\server\\share", false, MapStep::Map},
                 {L"\\\\server\\share\\sub", true, MapStep::Map},
                 {L"C:\\Temp", false, MapStep::GoToNetwork},
                 {L"", false, MapStep::GoToNetwork},
                 {L"", true, MapStep::AskForNetworkFolder},
                 {L"\\single", true, MapStep::AskForNetworkFolder}};
    // A share path gives Map; otherwise the step is GoToNetwork when the tree is not at the
    // network, and AskForNetworkFolder when it is.
    for (const Case& c : cases)
        EXPECT_EQ(ChooseMapStep(c.folder, c.atNetwork), c.step) << testing::PrintToString(c.folder);
}

TEST(DiskPrograms, RundllFromTheSystemFolderQuoted) {
    const std::wstring sys = L"C:\\windows\\system32";
    EXPECT_EQ(
        DiskProgramCommandLine(DiskProgram::AddPrinter, sys),
        L"\"C:\\windows\\system32\\rundll32.exe\" shell32.dll,SHHelpShortcuts_RunDLL AddPrinter");
    // A trailing separator on the system folder is not doubled.
    EXPECT_EQ(DiskProgramCommandLine(DiskProgram::FormatDrive, sys + L"\\"),
              L"\"C:\\windows\\system32\\rundll32.exe\" shell32.dll,SHFormatDrive");
    // The path is quoted, so a folder name with a space stays one argument.
    EXPECT_EQ(DiskProgramCommandLine(DiskProgram::CopyDisk, L"D:\\Win Dir\\System32"),
              L"\"D:\\Win Dir\\System32\\rundll32.exe\" diskcopy.dll,DiskCopyRunDll");
}

}  // namespace
