#pragma once
// Copying files through the shell's file operation (SHFileOperationW).
#include <string>

#include "tools/mWinShell.h"

namespace zandor::mWinFile {

// The shell itself.
mWinShell::IShellFileCopier& SystemCopier();

// `source`: full file paths, each followed by a NUL, closed by one more NUL; `destination`: a
// folder. 0 when every file was copied; any other value is a failure or a cancel. The shell
// shows its own error messages.
int ShellCopyFiles(const std::wstring& source, const std::wstring& destination, bool confirm);

}  // namespace zandor::mWinFile
