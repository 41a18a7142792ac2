// The shell launch and copy routines against Wine's real shell.
#include <windows.h>
#include <shellapi.h>

#include <gtest/gtest.h>

#include <string>

#include "tools/mWinFile_win.h"
#include "tools/mWinShell_win.h"

using namespace zandor;

namespace {

// Builds a per-process folder under the temp path, so parallel runs do not collide; the directory
// may already exist and that failure is ignored. The result ends in a backslash so callers can
// append file names, e.g. "zandor-open-" with pid 1234 gives "<temp>zandor-open-1234\".
std::wstring MakeTempFolder(const wchar_t* name) {
    wchar_t base[MAX_PATH];
    GetTempPathW(MAX_PATH, base);
    std::wstring folder = std::wstring(base) + name + std::to_wstring(GetCurrentProcessId());
    CreateDirectoryW(folder.c_str(), nullptr);
    return folder + L"\\";
}

void WriteTextFile(const std::wstring& path, const char* text) {
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    // An ASSERT inside a void helper returns only from this helper, not from the calling test.
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    WriteFile(h, text, static_cast<DWORD>(strlen(text)), &written, nullptr);
    CloseHandle(h);
}

bool Exists(const std::wstring& path) {
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

struct WindowSearch {
    const std::wstring* name;
    HWND found;
};

// Returning TRUE keeps EnumWindows going; the first top-level window whose caption contains the
// name stops it and is stored in found.
BOOL CALLBACK MatchCaption(HWND w, LPARAM lp) {
    auto* s = reinterpret_cast<WindowSearch*>(lp);
    wchar_t caption[512] = {};
    GetWindowTextW(w, caption, 512);
    if (std::wstring(caption).find(*s->name) == std::wstring::npos) return TRUE;
    s->found = w;
    return FALSE;
}

// The program the shell started for the document shows a window whose caption names it.
HWND WaitForWindowNaming(const std::wstring& name) {
    // Polls 200 times with a 50 ms pause, about ten seconds, before giving up with nullptr.
    for (int i = 0; i < 200; ++i) {
        WindowSearch search{&name, nullptr};
        EnumWindows(MatchCaption, reinterpret_cast<LPARAM>(&search));
        if (search.found) return search.found;
        Sleep(50);
    }
    return nullptr;
}

}  // namespace

TEST(mWinShellWin, OpensATextDocumentAndReportsAMissingOne) {
    const std::wstring folder = MakeTempFolder(L"zandor-open-");
    const std::wstring doc = folder + L"open me.txt";
    WriteTextFile(doc, "hello\r\n");

    EXPECT_EQ(mWinShell::ShellOpenMsg(doc), L"");
    // A substring match, so the editor's caption only has to contain the document name without its
    // extension.
    HWND editor = WaitForWindowNaming(L"open me");
    EXPECT_NE(editor, nullptr);
    // Closes the editor so it does not outlive the test.
    if (editor) PostMessageW(editor, WM_CLOSE, 0, 0);

    EXPECT_EQ(mWinShell::ShellOpen(folder + L"missing.txt"), 2);
    EXPECT_EQ(mWinShell::ShellOpenMsg(folder + L"missing.txt"), L"File Not Found");
    EXPECT_EQ(mWinShell::ShellRunWithMsg(folder + L"no editor.exe", doc), L"Editor not found");
}

TEST(mWinShellWin, TheSeamSeesTheCallsInsteadOfTheShell) {
    struct Recorder final : mWinShell::IShellExecutor {
        std::intptr_t Execute(const std::wstring& verb, const std::wstring& file,
                              const std::wstring&, const std::wstring&) override {
            last = verb + L" " + file;
            return 42;
        }
        std::wstring last;
    } recorder;
    // SetShell hands back the executor it replaces; restoring it below keeps later tests on the
    // real shell, which the last check confirms.
    auto* previous = mWinShell::SetShell(&recorder);
    EXPECT_EQ(mWinShell::ShellOpen(L"Z:\\nowhere\\x.txt"), 42);
    EXPECT_EQ(recorder.last, L"Open Z:\\nowhere\\x.txt");
    mWinShell::SetShell(previous);
    EXPECT_EQ(&mWinShell::CurrentShell(), &mWinShell::SystemShell());
}

TEST(mWinShellWin, CopiesFilesThroughTheShell) {
    const std::wstring from = MakeTempFolder(L"zandor-copy-from-");
    const std::wstring to = MakeTempFolder(L"zandor-copy-to-");
    WriteTextFile(from + L"a.txt", "a");
    WriteTextFile(from + L"b c.txt", "b");
    std::wstring source = from + L"a.txt";
    // The source is a list of paths, each ended by a null, with one more null closing the list.
    source += L'\0';
    source += from + L"b c.txt";
    source += L'\0';
    source += L'\0';
    // Drops the trailing backslash and adds one null; c_str's own terminator supplies the second.
    std::wstring destination = to.substr(0, to.size() - 1);
    destination += L'\0';

    EXPECT_EQ(mWinFile::ShellCopyFiles(source, destination, false), 0);
    EXPECT_TRUE(Exists(to + L"a.txt"));
    EXPECT_TRUE(Exists(to + L"b c.txt"));

    // A missing source fails (asked without the shell's message box, so the test cannot block).
    bool aborted = false;
    std::wstring missing = from + L"gone.txt";
    int result = mWinFile::SystemCopier().Copy(
        missing, to, mWinShell::ShellCopyFlags(false) | FOF_NOERRORUI, aborted);
    EXPECT_NE(result, 0);
}
