#include "commands/FileCommands_win.h"

#include "base/PathText.h"
#include "commands/CommandHelpers_win.h"
#include "commands/EditableFile.h"
#include "commands/MenuRules.h"
#include "shell/ShDialogs_win.h"
#include "shell/ShList_win.h"
#include "shell/ShTree_win.h"
#include "fm/Selection_win.h"
#include "tools/mMapi32_win.h"
#include "tools/NewFileName.h"
#include "tools/mWinShell_win.h"

namespace zandor {

namespace {

// A visible file of that name: hidden and system files and folders are not seen.
bool VisibleFileExists(const std::wstring& path) {
    const DWORD a = GetFileAttributesW(sh::LongPath(path).c_str());
    if (a == INVALID_FILE_ATTRIBUTES) return false;
    return !(a & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM));
}

// The item's own file in `folder`, as a directory search finds it.
bool IsFileOfFolder(const std::wstring& folder, const std::wstring& name) {
    std::optional<FoundEntry> found;
    WIN32_FIND_DATAW data;
    if (!folder.empty()) {
        UniqueFind find(FindFirstFileW(sh::LongPath(JoinPath(folder, name)).c_str(), &data));
        if (find) found = FoundEntry{data.cFileName, data.dwFileAttributes};
    }
    return IsEditableFile(folder, name, found);
}

}  // namespace

bool TreeIsActive(fFM& fm) { return GetFocus() == fm.ShT().hwnd(); }

void NewTextFile(ICommandFrame& frame) {
    fFM* fm = ActiveFM(frame);
    if (!fm) return;
    const auto path = NewTextFileName(fm->ShL().Folder().PathName(), VisibleFileExists);
    if (!path) return;
    // OPEN_ALWAYS: a file that has the name keeps its content.
    UniqueHandle file(CreateFileW(sh::LongPath(*path).c_str(), GENERIC_WRITE, FILE_SHARE_READ,
                                  nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
}

void RenameSelected(ICommandFrame& frame) {
    fFM* fm = ActiveFM(frame);
    if (!fm) return;
    if (TreeIsActive(*fm)) {
        if (auto node = fm->ShT().SelectedNode()) node->EditText();
    } else if (auto item = fm->ShL().Selected()) {
        item->EditText();
    }
}

void OpenWithSelected(ICommandFrame& frame) {
    fFM* fm = ActiveFM(frame);
    if (!fm) return;
    auto item = fm->ShL().Selected();
    if (!item) return;
    const std::wstring path = item->PathName();
    if (path.size() <= 3) return;  // a drive root
    WIN32_FIND_DATAW data;
    {
        UniqueFind find(FindFirstFileW(sh::LongPath(path).c_str(), &data));
        if (find && (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) return;
    }
    // The entry point takes the rest of the line as the path, spaces and all. The program is
    // named by its full path so that no rundll32 of the current folder is started.
    wchar_t system[MAX_PATH] = L"";
    GetSystemDirectoryW(system, MAX_PATH);
    std::wstring program = JoinPath(system, L"rundll32.exe");
    std::wstring command = L"rundll32.exe shell32.dll,OpenAs_RunDLL " + path;
    STARTUPINFOW si{sizeof(si)};
    si.dwFlags = STARTF_USESHOWWINDOW;
    si.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION pi{};
    if (CreateProcessW(program.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                       nullptr, &si, &pi)) {
        CloseHandle(pi.hThread);
        CloseHandle(pi.hProcess);
    }
}

void ShowProperties(ICommandFrame& frame) {
    fFM* fm = ActiveFM(frame);
    if (!fm) return;
    if (GetFocus() == fm->ShL().hwnd())
        fm->ShL().DoCommandForAllSelected(L"Properties");
    else
        fm->ShL().DoCommandForFolder(L"Properties");
}

void EditSelected(ICommandFrame& frame) {
    fFM* fm = ActiveFM(frame);
    if (!fm) return;
    const std::wstring folder = fm->ShL().Folder().PathName();
    const std::wstring editor = App().Options.Editor();
    bool opened = false;
    for (int i : fm->ShL().SelectedIndexes()) {
        const std::wstring name = fm->ShL().Item(i).DisplayName();
        if (!IsFileOfFolder(folder, name)) continue;
        const std::wstring msg = mWinShell::ShellRunWithMsg(editor, JoinPath(folder, name));
        if (!msg.empty())
            MessageBoxW(frame.Hwnd(), msg.c_str(), L"Problem with the Editor", MB_OK);
        else
            opened = true;
    }
    if (!opened) mWinShell::ShellOpenMsg(editor);
}

void ChooseEditor(ICommandFrame& frame) {
    ShOpenSaveDlg dialog;
    dialog.Title = L"Plz select an editor";
    dialog.FileName = App().Options.Editor();
    dialog.Filter = L"EXE files|*.EXE|All files (*)|*|";
    if (!dialog.Show(frame.Hwnd())) return;
    UserSettings& options = App().Options;
    // A name without "." keeps the old caption and setting; the new path serves this run.
    if (ChosenEditorCaption(dialog.FileName)) {
        options.EditorPath = dialog.FileName;
        options.EditorForThisRun.clear();
    } else {
        options.EditorForThisRun = dialog.FileName;
    }
    OptionsChanged();
}

// Each path whole, so a "," inside a name stays part of it.
void SendSelected(fFM& fm) {
    std::vector<std::wstring> paths;
    for (int index : fm.ShL().SelectedIndexes()) {
        std::wstring path = fm.ShL().Item(index).PathName();
        if (!path.empty()) paths.push_back(std::move(path));
    }
    mMapi32::MailFiles(paths);
}

}  // namespace zandor
