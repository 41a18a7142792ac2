#pragma once
// Starting documents and programs through the shell (ShellExecuteW).
#include <cstdint>
#include <string>

#include "tools/mWinShell.h"

namespace zandor::mWinShell {

// The shell itself.
IShellExecutor& SystemShell();

// The executor the routines below use: the shell unless a test has put another in place.
IShellExecutor& CurrentShell();
// Puts `shell` in place (nullptr: the system shell again); returns the one it replaced.
IShellExecutor* SetShell(IShellExecutor* shell);

std::intptr_t ShellOpen(const std::wstring& path);
std::wstring ShellOpenMsg(const std::wstring& path);
std::intptr_t ShellRunWith(const std::wstring& program, const std::wstring& document);
std::wstring ShellRunWithMsg(const std::wstring& program, const std::wstring& document);

}  // namespace zandor::mWinShell
