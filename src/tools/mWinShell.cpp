/*
 * Builds the shell launch calls and their messages without touching Windows: ShellOpen and
 * ShellRunWith shape the verb, arguments and working folder and pass them to an IShellExecutor,
 * and the two message functions turn the returned launch code into text. ShellCopyFiles builds the
 * copy flag word and folds the user's cancel into the shell's result.
 */
#include "tools/mWinShell.h"

#include "base/TextUtil.h"

namespace zandor::mWinShell {

std::wstring WorkingFolderOf(const std::wstring& path) {
    return path.substr(0, LastInStr(path, L"\\"));
}

// Example: `C:\dir\` becomes `"C:\dir\\"`, and `a\"b` becomes `"a\\\"b"`; a lone backslash before
// a letter is kept as is.
std::wstring QuoteArgument(const std::wstring& text) {
    // Backslashes count only in front of a quote: there they are doubled, and the quote gets
    // one more. The closing quote counts too, so a trailing "\" is doubled.
    std::wstring out = L"\"";
    size_t backslashes = 0;
    for (wchar_t c : text) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        if (c == L'"') {
            out.append(backslashes * 2 + 1, L'\\');
        } else {
            out.append(backslashes, L'\\');
        }
        backslashes = 0;
        out += c;
    }
    // Backslashes left at the end stand before the closing quote, so they are doubled.
    out.append(backslashes * 2, L'\\');
    out += L'"';
    return out;
}

std::intptr_t ShellOpen(IShellExecutor& shell, const std::wstring& path) {
    const std::wstring folder = WorkingFolderOf(path);
    std::intptr_t code = shell.Execute(L"Open", path, L"", folder);
    // A file type with only a "Play" action (a sound, say) still starts.
    if (code == kNoAssociation) code = shell.Execute(L"Play", path, L"", folder);
    return code;
}

std::intptr_t ShellRunWith(IShellExecutor& shell, const std::wstring& program,
                           const std::wstring& document) {
    // Quoted, so a document path with spaces reaches the program as one argument.
    return shell.Execute(L"Open", program, QuoteArgument(document), WorkingFolderOf(document));
}

namespace {

// Messages for the launch codes that mean the same for both callers; any other code up to 32 gets
// "Unknown error".
const wchar_t* CommonMessage(std::intptr_t code) {
    switch (code) {
        case 5: return L"Access denied";
        case 8: return L"Out of memory";
        case 11: return L"Invalid EXE file or error in EXE image";
        case 26: return L"A sharing violation occurred";
        case 27: return L"Incomplete or invalid file association";
        case 28: return L"DDE Time out";
        case 29: return L"DDE transaction failed";
        case 30: return L"DDE busy";
        case 31: return L"No association for file extension";
        case 32: return L"DLL not found";
        default: return L"Unknown error";
    }
}

}  // namespace

std::wstring ShellOpenMessage(std::intptr_t code) {
    // Codes above 32 mean success, so they have no message.
    if (code > 32) return L"";
    if (code == 2) return L"File Not Found";
    if (code == 3) return L"Path not found";
    return CommonMessage(code);
}

std::wstring ShellRunWithMessage(std::intptr_t code) {
    if (code > 32) return L"";
    if (code == 2) return L"Editor not found";
    if (code == 3) return L"Editor Path not found";
    return CommonMessage(code);
}

unsigned ShellCopyFlags(bool confirm) {
    constexpr unsigned kSilent = 0x4, kNoConfirmation = 0x10, kAllowUndo = 0x40,
                       kNoConfirmMkdir = 0x200;
    unsigned flags = kSilent | kAllowUndo | kNoConfirmMkdir;
    if (!confirm) flags |= kNoConfirmation;
    return flags;
}

int ShellCopyFiles(IShellFileCopier& shell, const std::wstring& source,
                   const std::wstring& destination, bool confirm) {
    bool aborted = false;
    int result = shell.Copy(source, destination, ShellCopyFlags(confirm), aborted);
    // A cancel with a shell result of 0 still gives 1, so the caller never sees success after the
    // user cancelled.
    return result + (aborted ? 1 : 0);
}

}  // namespace zandor::mWinShell
