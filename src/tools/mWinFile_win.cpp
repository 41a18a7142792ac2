#include "tools/mWinFile_win.h"

#include <windows.h>
#include <shellapi.h>

namespace zandor::mWinFile {

namespace {

class ShellFileCopier final : public mWinShell::IShellFileCopier {
public:
    int Copy(const std::wstring& source, const std::wstring& destination, unsigned flags,
             bool& aborted) override {
        // The shell reads both lists up to a double NUL; a caller's missing terminator must
        // not let it read past the text.
        std::wstring from = source + std::wstring(2, L'\0');
        std::wstring to = destination + std::wstring(2, L'\0');
        SHFILEOPSTRUCTW op{};
        op.hwnd = nullptr;
        op.wFunc = FO_COPY;
        op.pFrom = from.c_str();
        op.pTo = to.c_str();
        op.fFlags = static_cast<FILEOP_FLAGS>(flags);
        int result = SHFileOperationW(&op);
        aborted = op.fAnyOperationsAborted != FALSE;
        return result;
    }
};

}  // namespace

mWinShell::IShellFileCopier& SystemCopier() {
    static ShellFileCopier copier;
    return copier;
}

int ShellCopyFiles(const std::wstring& source, const std::wstring& destination, bool confirm) {
    return mWinShell::ShellCopyFiles(SystemCopier(), source, destination, confirm);
}

}  // namespace zandor::mWinFile
