/*
 * Runs the shell-launch rules against ShellExecuteW, or against a replacement executor put in
 * place by SetShell. Every convenience wrapper goes through CurrentShell, so a single SetShell
 * call redirects them all until it is reset with nullptr.
 */
#include "tools/mWinShell_win.h"

#include <windows.h>
#include <shellapi.h>

namespace zandor::mWinShell {

namespace {

class ShellExecutor final : public IShellExecutor {
public:
    std::intptr_t Execute(const std::wstring& verb, const std::wstring& file,
                          const std::wstring& parameters, const std::wstring& directory) override {
        HINSTANCE code = ShellExecuteW(GetDesktopWindow(), verb.c_str(), file.c_str(),
                                       parameters.c_str(), directory.c_str(), SW_SHOWNORMAL);
        // ShellExecuteW returns its launch code as an HINSTANCE; the cast gives back the number
        // that the message functions compare with 32.
        return reinterpret_cast<std::intptr_t>(code);
    }
};

// Not owned: the caller keeps the replacement alive while it is in place.
IShellExecutor* g_override = nullptr;

}  // namespace

IShellExecutor& SystemShell() {
    static ShellExecutor shell;
    return shell;
}

IShellExecutor& CurrentShell() { return g_override ? *g_override : SystemShell(); }

IShellExecutor* SetShell(IShellExecutor* shell) {
    IShellExecutor* previous = g_override;
    g_override = shell;
    return previous;
}

std::intptr_t ShellOpen(const std::wstring& path) { return ShellOpen(CurrentShell(), path); }

std::wstring ShellOpenMsg(const std::wstring& path) { return ShellOpenMsg(CurrentShell(), path); }

std::intptr_t ShellRunWith(const std::wstring& program, const std::wstring& document) {
    return ShellRunWith(CurrentShell(), program, document);
}

std::wstring ShellRunWithMsg(const std::wstring& program, const std::wstring& document) {
    return ShellRunWithMsg(CurrentShell(), program, document);
}

}  // namespace zandor::mWinShell
