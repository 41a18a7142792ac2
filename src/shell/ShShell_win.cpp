/*
 * Wraps the shell calls the list uses: binding a folder to an IShellFolder, parsing names into
 * child lists, combining lists, icon indexes, subfolder enumeration, verbs run through context
 * menus, pasting clipboard files and tracking an item's context menu. Verbs run by building a menu
 * with QueryContextMenu, then invoking by name, or by command offset for a tracked choice. While
 * TrackPopupMenuEx runs, the menu's IContextMenu2 sits in g_shownMenu, so HandleMenuMessage can
 * pass drawing messages to it. The Desktop's identifier list gets its own handling in binding,
 * combining and icons.
 */
#include "shell/ShShell_win.h"

#include <shellapi.h>

#include "base/TextUtil.h"
#include "shell/ShFolder_win.h"

namespace zandor::sh {
namespace {

// The menu shown at the moment (one at a time: TrackPopupMenu is modal).
IContextMenu2* g_shownMenu = nullptr;

// Returns null when there is no parent or no items, and when the shell offers no menu.
ComPtr<IContextMenu> ItemMenu(HWND owner, IShellFolder* parent,
                              const std::vector<PCUITEMID_CHILD>& items) {
    ComPtr<IContextMenu> menu;
    if (!parent || items.empty()) return menu;
    parent->GetUIObjectOf(owner, static_cast<UINT>(items.size()), items.data(), IID_IContextMenu,
                          nullptr, menu.put_void());
    return menu;
}

// The verb is lowercased and passed both as UTF-8 and as wide text, with CMIC_MASK_UNICODE set so
// the wide one is read.
bool RunVerb(HWND owner, IContextMenu* menu, std::wstring_view verb) {
    if (!menu) return false;
    UniqueMenu popup(CreatePopupMenu());
    // Some handlers only know their verbs after the menu was built.
    menu->QueryContextMenu(popup.get(), 0, 1, 0x7FFF, CMF_NORMAL);
    const std::wstring wide = ToLower(verb);
    const std::string narrow = ToUtf8(wide);
    CMINVOKECOMMANDINFOEX info{};
    info.cbSize = sizeof info;
    info.fMask = CMIC_MASK_UNICODE;
    info.hwnd = owner;
    info.lpVerb = narrow.c_str();
    info.lpVerbW = wide.c_str();
    info.nShow = SW_SHOWNORMAL;
    return SUCCEEDED(menu->InvokeCommand(reinterpret_cast<CMINVOKECOMMANDINFO*>(&info)));
}

// GCS_VERBW writes wide text into the buffer despite the LPSTR cast. Commands without a verb, and
// failures, give an empty string.
std::wstring VerbOf(IContextMenu* menu, UINT offset) {
    wchar_t verb[128] = {};
    if (FAILED(menu->GetCommandString(offset, GCS_VERBW, nullptr, reinterpret_cast<LPSTR>(verb),
                                      ARRAYSIZE(verb))))
        return {};
    return verb;
}

}  // namespace

// Returns the Desktop folder itself for the Desktop's id, and null when binding fails.
ComPtr<IShellFolder> BindFolder(PCIDLIST_ABSOLUTE folder) {
    ComPtr<IShellFolder> desktop;
    if (FAILED(SHGetDesktopFolder(desktop.put()))) return {};
    if (IsDesktopId(folder)) return desktop;
    ComPtr<IShellFolder> bound;
    desktop->BindToObject(folder, nullptr, IID_IShellFolder, bound.put_void());
    return bound;
}

// The name is copied because ParseDisplayName takes a writable buffer.
UniqueChildIdList ChildByName(IShellFolder* folder, HWND owner, const std::wstring& name) {
    if (!folder) return {};
    PIDLIST_RELATIVE id = nullptr;
    std::wstring text = name;
    if (FAILED(folder->ParseDisplayName(owner, nullptr, text.data(), nullptr, &id, nullptr)) || !id)
        return {};
    // A parsed name can span several levels only for names with "\", which files have not.
    return UniqueChildIdList(static_cast<PITEMID_CHILD>(id));
}

// Below the Desktop, a child list already is an absolute one, so it is only cloned.
UniqueIdList Combine(PCIDLIST_ABSOLUTE folder, PCUITEMID_CHILD child) {
    if (IsDesktopId(folder))
        return UniqueIdList(reinterpret_cast<PIDLIST_ABSOLUTE>(ILClone(child)));
    return UniqueIdList(ILCombine(folder, child));
}

// The Desktop marker is replaced by the real Desktop list before asking SHGetFileInfoW. Returns 0
// when the call fails.
int SmallIconOf(PCIDLIST_ABSOLUTE folder, bool open) {
    UniqueIdList desktop;
    if (IsDesktopId(folder)) {
        SHGetSpecialFolderLocation(nullptr, CSIDL_DESKTOP, desktop.put());
        folder = desktop.get();
    }
    SHFILEINFOW info{};
    const UINT flags =
        SHGFI_PIDL | SHGFI_SYSICONINDEX | SHGFI_SMALLICON | (open ? SHGFI_OPENICON : 0);
    return SHGetFileInfoW(reinterpret_cast<LPCWSTR>(folder), 0, &info, sizeof info, flags)
               ? info.iIcon
               : 0;
}

// Returns false only when enumeration cannot start. Items that are also streams (files the shell
// shows as folders) are skipped, and `take` returning false stops the walk.
bool ForEachSubfolder(IShellFolder* folder, HWND owner, bool hidden, SFGAOF wanted,
                      const std::function<bool(UniqueChildIdList child, SFGAOF attributes)>& take) {
    ComPtr<IEnumIDList> children;
    const SHCONTF flags = SHCONTF_FOLDERS | (hidden ? SHCONTF_INCLUDEHIDDEN : 0);
    if (!folder || folder->EnumObjects(owner, flags, children.put()) != S_OK || !children)
        return false;
    PITEMID_CHILD child = nullptr;
    while (children->Next(1, &child, nullptr) == S_OK) {
        UniqueChildIdList owned(child);
        PCUITEMID_CHILD one = owned.get();
        SFGAOF attributes = wanted | SFGAO_FOLDER | SFGAO_STREAM;
        folder->GetAttributesOf(1, &one, &attributes);
        if (!(attributes & SFGAO_FOLDER) || (attributes & SFGAO_STREAM)) continue;
        if (!take(std::move(owned), attributes)) break;
    }
    return true;
}

bool InvokeVerb(HWND owner, IShellFolder* parent, const std::vector<PCUITEMID_CHILD>& items,
                std::wstring_view verb) {
    return RunVerb(owner, ItemMenu(owner, parent, items).get(), verb);
}

// Tries the folder's background menu first, then the folder's own item menu in its parent. The
// Desktop has no parent, so it stops after the first try.
bool InvokeFolderVerb(HWND owner, PCIDLIST_ABSOLUTE folder, std::wstring_view verb) {
    if (ComPtr<IShellFolder> bound = BindFolder(folder)) {
        ComPtr<IContextMenu> background;
        if (SUCCEEDED(bound->CreateViewObject(owner, IID_IContextMenu, background.put_void())) &&
            RunVerb(owner, background.get(), verb))
            return true;
    }
    if (IsDesktopId(folder)) return false;
    ComPtr<IShellFolder> parent;
    PCUITEMID_CHILD child = nullptr;
    if (FAILED(SHBindToParent(folder, IID_IShellFolder, parent.put_void(), &child))) return false;
    return InvokeVerb(owner, parent.get(), {child}, verb);
}

namespace {

// The paths of a CF_HDROP as one double-NUL-terminated text.
std::wstring DroppedFiles(IDataObject* data) {
    // The result ends with an extra NUL, the list form SHFileOperationW reads. It is empty when
    // the clipboard has no file drop.
    FORMATETC format{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    STGMEDIUM medium{};
    if (FAILED(data->GetData(&format, &medium))) return {};
    std::wstring out;
    if (auto drop = static_cast<HDROP>(GlobalLock(medium.hGlobal))) {
        // An index of 0xFFFFFFFF returns the number of files.
        const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
        for (UINT i = 0; i < count; ++i) {
            // Sized for the path plus its NUL, then cut to the length actually copied.
            std::wstring path(DragQueryFileW(drop, i, nullptr, 0) + 1, L'\0');
            path.resize(DragQueryFileW(drop, i, path.data(), static_cast<UINT>(path.size())));
            out += path;
            out.push_back(L'\0');
        }
        GlobalUnlock(medium.hGlobal);
    }
    ReleaseStgMedium(&medium);
    if (!out.empty()) out.push_back(L'\0');
    return out;
}

// A preferred drop effect with the move bit set means the files were cut, so they are moved
// instead of copied.
bool WasCut(IDataObject* data) {
    FORMATETC format{static_cast<CLIPFORMAT>(RegisterClipboardFormatW(CFSTR_PREFERREDDROPEFFECT)),
                     nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    STGMEDIUM medium{};
    if (FAILED(data->GetData(&format, &medium))) return false;
    bool cut = false;
    if (auto effect = static_cast<DWORD*>(GlobalLock(medium.hGlobal))) {
        cut = (*effect & DROPEFFECT_MOVE) != 0;
        GlobalUnlock(medium.hGlobal);
    }
    ReleaseStgMedium(&medium);
    return cut;
}

}  // namespace

bool PasteFiles(HWND owner, const std::wstring& folder) {
    ComPtr<IDataObject> data;
    if (folder.empty() || FAILED(OleGetClipboard(data.put()))) return false;
    const std::wstring from = DroppedFiles(data.get());
    if (from.empty()) return false;
    std::wstring to = folder;
    // The pushed NUL and the string's own terminator make the double NUL pTo needs.
    to.push_back(L'\0');
    SHFILEOPSTRUCTW op{};
    op.hwnd = owner;
    op.wFunc = WasCut(data.get()) ? FO_MOVE : FO_COPY;
    op.pFrom = from.c_str();
    op.pTo = to.c_str();
    // Name collisions get new names instead of prompts. A run the user aborts counts as failure.
    op.fFlags = FOF_ALLOWUNDO | FOF_RENAMEONCOLLISION;
    return SHFileOperationW(&op) == 0 && !op.fAnyOperationsAborted;
}

// Command ids run from 1 to 0x7FFF, so a choice's offset is `chosen - 1`, and TPM_RETURNCMD's 0
// means dismissed. "rename" is returned uninvoked for the caller to handle. A command without a
// verb returns "?" so the caller still sees that something ran.
std::wstring TrackItemMenu(HWND owner, IShellFolder* parent,
                           const std::vector<PCUITEMID_CHILD>& items, POINT screen, bool extended) {
    ComPtr<IContextMenu> menu = ItemMenu(owner, parent, items);
    if (!menu) return {};
    UniqueMenu popup(CreatePopupMenu());
    constexpr UINT kFirst = 1, kLast = 0x7FFF;
    UINT flags = CMF_NORMAL | CMF_CANRENAME | (extended ? CMF_EXTENDEDVERBS : 0);
    if (FAILED(menu->QueryContextMenu(popup.get(), 0, kFirst, kLast, flags))) return {};
    ComPtr<IContextMenu2> menu2 = menu.as<IContextMenu2>();
    g_shownMenu = menu2.get();
    UINT chosen = TrackPopupMenuEx(popup.get(), TPM_RETURNCMD | TPM_RIGHTBUTTON, screen.x, screen.y,
                                   owner, nullptr);
    g_shownMenu = nullptr;
    if (chosen < kFirst) return {};
    std::wstring verb = VerbOf(menu.get(), chosen - kFirst);
    if (EqualsNoCase(verb, L"rename")) return verb;
    CMINVOKECOMMANDINFOEX info{};
    info.cbSize = sizeof info;
    info.fMask = CMIC_MASK_UNICODE | CMIC_MASK_PTINVOKE;
    info.hwnd = owner;
    info.lpVerb = MAKEINTRESOURCEA(chosen - kFirst);
    info.lpVerbW = MAKEINTRESOURCEW(chosen - kFirst);
    info.nShow = SW_SHOWNORMAL;
    info.ptInvoke = screen;
    menu->InvokeCommand(reinterpret_cast<CMINVOKECOMMANDINFO*>(&info));
    return verb.empty() ? L"?" : verb;
}

// WM_INITMENUPOPUP answers 0, drawing and measuring answer TRUE. Returns false when no menu is
// tracked, or when the menu does not handle the message.
bool HandleMenuMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
    if (!g_shownMenu) return false;
    switch (msg) {
        case WM_INITMENUPOPUP:
        case WM_DRAWITEM:
        case WM_MEASUREITEM:
            result = msg == WM_INITMENUPOPUP ? 0 : TRUE;
            return SUCCEEDED(g_shownMenu->HandleMenuMsg(msg, wp, lp));
        default: return false;
    }
}

}  // namespace zandor::sh
