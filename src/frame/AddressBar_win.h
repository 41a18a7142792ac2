#pragma once
// The address bar `picPath`: laid over the tab bar `picts`, it holds the shell folder combo
// `ShC` and the combo `cboPath` of typed paths. Enter in `cboPath` takes the active file
// manager to the typed folder or opens the typed document.
#include <windows.h>

#include <string>
#include <vector>

#include "base/Window_win.h"
#include "commands/CommandFrame_win.h"
#include "shell/ShCombo_win.h"

namespace zandor {

class AddressBar final : public Window {
public:
    bool Create(HWND frame, ICommandFrame& host);

    bool IsOpen() const { return hwnd() && IsWindowVisible(hwnd()); }
    bool Locked() const { return locked_; }
    // Opens over `picts` (unlocked); the toolbar button then locks it.
    void Open(HWND picts);
    void Lock() { locked_ = true; }
    // The click on the bar, and the toolbar button while open.
    void Close();
    // Covers `picts` again after it moved or resized.
    void FollowTabBar(HWND picts);

    // The hooks of the file managers.
    void FileManagerActivated(HWND fm);
    void FolderShown(const std::wstring& folder);

    HWND cboPath() const { return cboPath_; }
    ShCombo& ShC() { return shC_; }
    // The typed-path list (the settings object's).
    const std::vector<std::wstring>& TypedPaths() const;

    // Enter in `cboPath` and a pick from its list.
    void EnterTyped();
    void PickTyped();
    // Goes to entry `index` of the typed-path list; the list is not changed.
    void GoToTyped(LRESULT index);

protected:
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;

private:
    void FillList();
    std::wstring BoxText() const;
    void SetBoxText(const std::wstring& text);
    // Runs the address navigation with `text`; on failure beeps and shows the message.
    bool Go(std::wstring& text);
    void OnShCPick();
    void Paint();
    void Place(HWND picts);
    static LRESULT CALLBACK EditProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR id,
                                     DWORD_PTR data);

    ICommandFrame* host_ = nullptr;
    ShCombo shC_;
    HWND cboPath_ = nullptr;
    HWND picts_ = nullptr;
    UniqueFont boldFont_;
    bool locked_ = false;
    WPARAM listKey_ = 0;  // Enter or Esc pressed while the list was dropped down
};

// `shShell`: the address navigation in the active file manager; true on failure with the
// message set, `path` normalised.
bool ShShellOnActiveFileManager(std::wstring& path, std::wstring& message);

}  // namespace zandor
