/*
 * Wraps the system open-file and folder-browse dialogs. Each Show copies the public fields into
 * the Win32 structure, runs the dialog, and writes the result back only when the dialog succeeds.
 */
#include "shell/ShDialogs_win.h"

#include <commdlg.h>
#include <shlobj.h>

#include <vector>

#include "shell/ShFolder_win.h"

namespace zandor {

// Pipes become NULs, a missing final NUL is added, then one more closes the list: "a|b|" becomes
// "a\0b\0\0", and an empty string becomes "\0\0".
std::wstring OpenDialogFilter(const std::wstring& pipes) {
    std::wstring out = pipes;
    for (auto& c : out)
        if (c == L'|') c = L'\0';
    if (out.empty() || out.back() != L'\0') out.push_back(L'\0');
    out.push_back(L'\0');
    return out;
}

bool ShOpenSaveDlg::Show(HWND owner) {
    std::vector<wchar_t> buffer(32768, L'\0');
    // The copy is cut one short of the buffer, so the last zero always ends the proposed name.
    FileName.copy(buffer.data(), std::min(FileName.size(), buffer.size() - 1));
    const std::wstring filter = OpenDialogFilter(Filter);
    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = owner;
    ofn.lpstrFilter = Filter.empty() ? nullptr : filter.c_str();
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = buffer.data();
    ofn.nMaxFile = static_cast<DWORD>(buffer.size());
    ofn.lpstrTitle = Title.empty() ? nullptr : Title.c_str();
    ofn.Flags =
        OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    // On cancel or error, FileName keeps its proposed value.
    if (!GetOpenFileNameW(&ofn)) return false;
    FileName = buffer.data();
    return true;
}

namespace {

int CALLBACK BrowseCallback(HWND dialog, UINT msg, LPARAM, LPARAM start) {
    // Once the dialog is up, selects the start path passed as lParam; 0 means the folder did not
    // exist and nothing is preselected.
    if (msg == BFFM_INITIALIZED && start) SendMessageW(dialog, BFFM_SETSELECTIONW, TRUE, start);
    return 0;
}

}  // namespace

bool ShFolderBrowseDlg::Show(HWND owner) {
    UniqueIdList root;
    // For the Desktop, root stays null and the browse covers the whole namespace.
    if (CSIDL != kCsidlDesktop) sh::SpecialFolder(CSIDL, root);
    BROWSEINFOW info{};
    info.hwndOwner = owner;
    info.pidlRoot = root.get();
    info.lpszTitle = Title.c_str();
    info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE;
    info.lpfn = BrowseCallback;
    const std::wstring start = Folder;
    info.lParam = sh::FolderExists(start) ? reinterpret_cast<LPARAM>(start.c_str()) : 0;
    UniqueIdList chosen(SHBrowseForFolderW(&info));
    if (!chosen) return false;
    std::wstring path = sh::PathOf(chosen.get());
    // A chosen item with no file-system path counts as a failure and leaves Folder unchanged.
    if (path.empty()) return false;
    Folder = path;
    return true;
}

}  // namespace zandor
