#pragma once
// PTxShOpenSaveDlg and PTxShFolderBrowseDlg: the system's open-file and folder-browse dialogs.
#include <windows.h>

#include <string>

namespace zandor {

class ShOpenSaveDlg {
public:
    std::wstring Title;
    // In: the proposed name; out: the chosen file's full path.
    std::wstring FileName;
    // Pairs of "caption|pattern|", as "EXE files|*.EXE|All files (*)|*|".
    std::wstring Filter;

    // Shows the open dialog; true when the user pressed OK.
    bool Show(HWND owner);
};

class ShFolderBrowseDlg {
public:
    std::wstring Title;
    // In: the folder to start at (when it exists); out: the chosen folder's path.
    std::wstring Folder;
    // Root of the browse tree: 0 Desktop, 17 My Computer, 18 Network Neighborhood.
    int CSIDL = 0;

    // True when the user chose a folder with a path and pressed OK.
    bool Show(HWND owner);
};

// "a|b|c|d|" to the double-NUL-terminated form the open dialog wants.
std::wstring OpenDialogFilter(const std::wstring& pipes);

}  // namespace zandor
