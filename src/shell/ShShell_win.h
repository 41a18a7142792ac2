#pragma once
// Shell plumbing shared by the shell controls: binding folders, child item lists, and the
// items' own context menus (shown, or asked for one verb).
#include <windows.h>
#include <shlobj.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Handles_win.h"

namespace zandor::sh {

ComPtr<IShellFolder> BindFolder(PCIDLIST_ABSOLUTE folder);
// The child item list of `name` (a parsing name) inside `folder`.
UniqueChildIdList ChildByName(IShellFolder* folder, HWND owner, const std::wstring& name);
// An absolute list made of a folder and one of its children.
UniqueIdList Combine(PCIDLIST_ABSOLUTE folder, PCUITEMID_CHILD child);

// Index in the small system image list of a folder's icon (open or closed); 0 when none.
int SmallIconOf(PCIDLIST_ABSOLUTE folder, bool open);

// Hands each subfolder of `folder` to `take` with its attributes (those in `wanted` are asked
// for too) until `take` returns false; archives, folders to the shell but files to the user,
// are left out. False when the folder could not be read.
bool ForEachSubfolder(IShellFolder* folder, HWND owner, bool hidden, SFGAOF wanted,
                      const std::function<bool(UniqueChildIdList child, SFGAOF attributes)>& take);

// Runs `verb` ("copy", "delete", "properties", ...) of the items' context menu.
bool InvokeVerb(HWND owner, IShellFolder* parent, const std::vector<PCUITEMID_CHILD>& items,
                std::wstring_view verb);
// Runs `verb` of a folder's background menu ("paste" into it); falls back to the folder's
// own item menu.
bool InvokeFolderVerb(HWND owner, PCIDLIST_ABSOLUTE folder, std::wstring_view verb);

// Puts the files on the clipboard (copied or cut) into `folder` with the shell's copy.
bool PasteFiles(HWND owner, const std::wstring& folder);

// Shows the items' context menu at `screen` and runs the choice, except "rename", which is
// handed back for the caller to start editing. Returns the chosen verb ("" when none).
std::wstring TrackItemMenu(HWND owner, IShellFolder* parent,
                           const std::vector<PCUITEMID_CHILD>& items, POINT screen, bool extended);

// Lets a shown context menu draw its owner-drawn submenus; true when the message was its.
bool HandleMenuMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result);

}  // namespace zandor::sh
