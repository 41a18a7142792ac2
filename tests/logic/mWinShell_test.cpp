/*
 * Tests mWinShell's wrappers around an IShellExecutor and an IShellFileCopier. ShellOpen runs the
 * "Open" verb with the path's folder, up to and including the last backslash, as working
 * directory, and retries with "Play" only when Open returns 31, the code the message table gives
 * for no association. ShellRunWithMsg opens a program with the document as one quoted argument and
 * never retries. The open and run-with message tables differ only for codes 2 and 3.
 * ShellCopyFiles passes flags chosen by one boolean and turns a user abort into result 1.
 */
#include "tools/mWinShell.h"

#include <gtest/gtest.h>

#include <vector>

using namespace zandor;
using namespace zandor::mWinShell;

namespace {

struct Call {
    std::wstring verb, file, parameters, directory;
    bool operator==(const Call&) const = default;
};

// Answers each call with the next code and records what it was asked.
class FakeShell final : public IShellExecutor {
public:
    explicit FakeShell(std::vector<std::intptr_t> codes) : codes_(std::move(codes)) {}
    std::intptr_t Execute(const std::wstring& verb, const std::wstring& file,
                          const std::wstring& parameters, const std::wstring& directory) override {
        calls.push_back({verb, file, parameters, directory});
        // at() throws if a test makes more calls than it supplied codes, so an extra call fails
        // the test.
        return codes_.at(calls.size() - 1);
    }
    std::vector<Call> calls;

private:
    std::vector<std::intptr_t> codes_;
};

class FakeCopier final : public IShellFileCopier {
public:
    FakeCopier(int result, bool aborted) : result_(result), aborted_(aborted) {}
    int Copy(const std::wstring& source, const std::wstring& destination, unsigned flags,
             bool& aborted) override {
        this->source = source;
        this->destination = destination;
        this->flags = flags;
        // The preset abort state goes back through the out-parameter, separately from the returned
        // result.
        aborted = aborted_;
        return result_;
    }
    std::wstring source, destination;
    unsigned flags = 0;

private:
    int result_;
    bool aborted_;
};

}  // namespace

TEST(mWinShell, OpenUsesTheFolderUpToTheLastBackslash) {
    struct Case {
        std::wstring path, folder;
    } cases[] = {
        {L"C:\\docs\\a b.txt", L"C:\\docs\\"},
        {L"C:\\docs\\", L"C:\\docs\\"},
        {L"C:\\", L"C:\\"},
        {L"\\\\srv\\share\\x.doc", L"\\\\srv\\share\\"},
        {L"http://example.org/guide", L""},
        {L"readme.txt", L""},
        {L"", L""},
    };
    // A path with no backslash, such as a URL or a bare name, gives an empty directory, and a path
    // ending in a backslash is its own folder.
    for (const auto& c : cases) {
        FakeShell shell({42});
        EXPECT_EQ(ShellOpen(shell, c.path), 42);
        ASSERT_EQ(shell.calls.size(), 1u);
        EXPECT_EQ(shell.calls[0], (Call{L"Open", c.path, L"", c.folder})) << c.path;
    }
}

TEST(mWinShell, OpenFallsBackToPlayOnlyWithoutAssociation) {
    FakeShell sound({31, 42});
    // Open's 31 triggers the Play retry in the same folder, and Play's result, 42, is returned.
    EXPECT_EQ(ShellOpen(sound, L"C:\\m\\ding.wav"), 42);
    ASSERT_EQ(sound.calls.size(), 2u);
    EXPECT_EQ(sound.calls[1], (Call{L"Play", L"C:\\m\\ding.wav", L"", L"C:\\m\\"}));

    FakeShell neither({31, 31});
    // When Play also returns 31, that code's message is reported.
    EXPECT_EQ(ShellOpenMsg(neither, L"x.qqq"), L"No association for file extension");

    FakeShell missing({2});
    EXPECT_EQ(ShellOpenMsg(missing, L"C:\\gone.txt"), L"File Not Found");
    // Any other failure, here 2, is final, so Play is never tried.
    EXPECT_EQ(missing.calls.size(), 1u);
}

TEST(mWinShell, RunWithPassesTheDocumentAsOneQuotedArgument) {
    FakeShell shell({33, 2, 3});
    EXPECT_EQ(ShellRunWithMsg(shell, L"c:\\windows\\notepad.exe", L"C:\\my docs\\a.txt"), L"");
    // The working directory is the document's folder, not the program's.
    EXPECT_EQ(shell.calls[0], (Call{L"Open", L"c:\\windows\\notepad.exe", L"\"C:\\my docs\\a.txt\"",
                                    L"C:\\my docs\\"}));
    // Codes 2 and 3 get editor wording here, unlike the wording ShellOpen uses.
    EXPECT_EQ(ShellRunWithMsg(shell, L"ed.exe", L"a.txt"), L"Editor not found");
    EXPECT_EQ(ShellRunWithMsg(shell, L"ed.exe", L"a.txt"), L"Editor Path not found");
    EXPECT_EQ(shell.calls.size(), 3u);  // never a second try with "Play"
    // A document with no backslash gives an empty directory.
    EXPECT_EQ(shell.calls[1].directory, L"");
}

TEST(mWinShell, QuotedArgumentSurvivesTheCommandLineSplit) {
    struct Case {
        std::wstring text, quoted;
    } cases[] = {
        {L"C:\\a b\\c.txt", L"\"C:\\a b\\c.txt\""},
        {L"C:\\dir\\", L"\"C:\\dir\\\\\""},
        {L"\\\\srv\\s", L"\"\\\\srv\\s\""},
        {L"a\"b", L"\"a\\\"b\""},
        {L"a\\\"b", L"\"a\\\\\\\"b\""},
        {L"", L"\"\""},
        {L"x & y", L"\"x & y\""},
    };
    // Backslashes are doubled only where they come before a quote or the closing quote, and an
    // embedded quote gets a backslash, so "C:\dir\" becomes "C:\dir\\" inside quotes.
    for (const auto& c : cases) EXPECT_EQ(QuoteArgument(c.text), c.quoted);
}

TEST(mWinShell, Messages) {
    struct Case {
        std::intptr_t code;
        const wchar_t* open;
        const wchar_t* runWith;
    } cases[] = {
        {33, L"", L""},
        {1000, L"", L""},
        {0, L"Unknown error", L"Unknown error"},
        {1, L"Unknown error", L"Unknown error"},
        {2, L"File Not Found", L"Editor not found"},
        {3, L"Path not found", L"Editor Path not found"},
        {4, L"Unknown error", L"Unknown error"},
        {5, L"Access denied", L"Access denied"},
        {8, L"Out of memory", L"Out of memory"},
        {11, L"Invalid EXE file or error in EXE image", L"Invalid EXE file or error in EXE image"},
        {12, L"Unknown error", L"Unknown error"},
        {25, L"Unknown error", L"Unknown error"},
        {26, L"A sharing violation occurred", L"A sharing violation occurred"},
        {27, L"Incomplete or invalid file association", L"Incomplete or invalid file association"},
        {28, L"DDE Time out", L"DDE Time out"},
        {29, L"DDE transaction failed", L"DDE transaction failed"},
        {30, L"DDE busy", L"DDE busy"},
        {31, L"No association for file extension", L"No association for file extension"},
        {32, L"DLL not found", L"DLL not found"},
        {-1, L"Unknown error", L"Unknown error"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ShellOpenMessage(c.code), c.open) << c.code;
        EXPECT_EQ(ShellRunWithMessage(c.code), c.runWith) << c.code;
    }
}

TEST(mWinShell, CopyFlagsAndResult) {
    // The two flag sets differ only in bit 0x10, which is set when the argument is false.
    EXPECT_EQ(ShellCopyFlags(true), 0x244u);
    EXPECT_EQ(ShellCopyFlags(false), 0x254u);

    // The explicit length 19 keeps the embedded nulls: two null-terminated 8-character paths plus
    // a final null.
    const std::wstring source(L"C:\\a.txt\0C:\\b.txt\0\0", 19);
    FakeCopier ok(0, false);
    // The source list reaches the copier unchanged.
    EXPECT_EQ(ShellCopyFiles(ok, source, std::wstring(L"D:\\to\0", 6), false), 0);
    EXPECT_EQ(ok.flags, 0x254u);
    EXPECT_EQ(ok.source, source);

    FakeCopier cancelled(0, true);
    // A cancelled copy returns 1 even though the copier reported 0.
    EXPECT_EQ(ShellCopyFiles(cancelled, source, L"D:\\to", true), 1);
    EXPECT_EQ(cancelled.flags, 0x244u);

    FakeCopier failed(0x402, false);
    // Any other nonzero result passes through unchanged.
    EXPECT_EQ(ShellCopyFiles(failed, source, L"D:\\to", true), 0x402);
}
