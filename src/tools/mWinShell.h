#pragma once
// Handing documents and programs to the shell: the launch rules, the launch-code messages and
// the shell copy's flag word. The shell calls themselves go through the two interfaces below,
// so the rules run and are tested without Windows.
#include <cstdint>
#include <string>

namespace zandor::mWinShell {

// The shell's execute call (ShellExecute with the desktop window as owner, SW_SHOWNORMAL).
class IShellExecutor {
public:
    virtual ~IShellExecutor() = default;
    // Returns the launch code: above 32 is success.
    virtual std::intptr_t Execute(const std::wstring& verb, const std::wstring& file,
                                  const std::wstring& parameters,
                                  const std::wstring& directory) = 0;
};

// The shell's file operation, copy only (SHFileOperation with FO_COPY and owner 0).
class IShellFileCopier {
public:
    virtual ~IShellFileCopier() = default;
    // `source` and `destination` as the shell wants them (NUL-separated, double NUL at the
    // end). Returns the shell's result; `aborted` tells whether the user cancelled.
    virtual int Copy(const std::wstring& source, const std::wstring& destination, unsigned flags,
                     bool& aborted) = 0;
};

constexpr std::intptr_t kNoAssociation = 31;

// The part of a path up to and including its last "\"; empty when it has none.
std::wstring WorkingFolderOf(const std::wstring& path);

// One command-line argument that the program's start-up splits back into exactly `text`.
std::wstring QuoteArgument(const std::wstring& text);

// Opens with "Open"; a file type without association is tried once more with "Play".
std::intptr_t ShellOpen(IShellExecutor& shell, const std::wstring& path);
// Starts `program` with the document as its one argument, in the document's folder.
std::intptr_t ShellRunWith(IShellExecutor& shell, const std::wstring& program,
                           const std::wstring& document);

// "" for success, else the message of the launch code.
std::wstring ShellOpenMessage(std::intptr_t code);
// As ShellOpenMessage, but codes 2 and 3 speak of the editor.
std::wstring ShellRunWithMessage(std::intptr_t code);

inline std::wstring ShellOpenMsg(IShellExecutor& shell, const std::wstring& path) {
    return ShellOpenMessage(ShellOpen(shell, path));
}
inline std::wstring ShellRunWithMsg(IShellExecutor& shell, const std::wstring& program,
                                    const std::wstring& document) {
    return ShellRunWithMessage(ShellRunWith(shell, program, document));
}

// FOF_SILENT | FOF_ALLOWUNDO | FOF_NOCONFIRMMKDIR, plus FOF_NOCONFIRMATION when the user is
// not asked: 0x244 or 0x254. The shell's own error messages stay on.
unsigned ShellCopyFlags(bool confirm);

// Copies the files of `source` (each path followed by a NUL, one more NUL at the end) into
// the folder `destination` (followed by a NUL). 0 when all were copied; otherwise the shell's
// result plus 1 when the user cancelled.
int ShellCopyFiles(IShellFileCopier& shell, const std::wstring& source,
                   const std::wstring& destination, bool confirm);

}  // namespace zandor::mWinShell
