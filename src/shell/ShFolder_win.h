#pragma once
// A folder of the shell namespace as the shell controls expose it: a list's Folder, a tree's
// BaseFolder and SelectedFolder, a browse dialog's folder. A folder that belongs to a control
// hands every change to that control first, which may refuse it (E_UNEXPECTED outside the
// linked tree's root, another error when the folder cannot be reached).
#include <string>
#include <string_view>

#include "base/Handles_win.h"

namespace zandor {

// The special folders the program names by number.
enum ShSpecialFolder : int { kCsidlDesktop = 0, kCsidlMyComputer = 17, kCsidlNetwork = 18 };

class ShFolder {
public:
    // The control that owns a folder object; it decides whether a new folder is taken.
    class Owner {
    public:
        virtual HRESULT FolderChanging(ShFolder& folder, PCIDLIST_ABSOLUTE target) = 0;

    protected:
        ~Owner() = default;
    };

    ShFolder() = default;  // the Desktop
    explicit ShFolder(Owner* owner) : owner_(owner) {}
    ShFolder(const ShFolder& other);             // a copy has no owner
    ShFolder& operator=(const ShFolder& other);  // takes the value, keeps the owner

    // File-system path; empty for virtual folders (Desktop, My Computer, Control Panel).
    std::wstring PathName() const;
    HRESULT SetPathName(std::wstring_view path);

    // Nullptr for the Desktop; otherwise an absolute item identifier list owned by this object.
    PCIDLIST_ABSOLUTE IdList() const { return id_.get(); }
    HRESULT SetIdList(PCIDLIST_ABSOLUTE id);

    // 0 Desktop, 17 My Computer, 18 Network Neighborhood; -1 for any other folder.
    int CSIDL() const;
    HRESULT SetCSIDL(int csidl);

    // Back to the Desktop.
    HRESULT Clear();

    bool IsDesktop() const { return id_.get() == nullptr; }
    // Tested as a value, a folder is its IdList: false for the Desktop.
    explicit operator bool() const { return !IsDesktop(); }

    // The name the shell shows for the folder ("Desktop", "My Computer", "docs").
    std::wstring DisplayName() const;
    // The parsing name: a path, "\\server\share" for network items, "::{...}" for others.
    std::wstring ShellName() const;

    // Sets the value without asking the owner (the owner itself uses this).
    void Assign(PCIDLIST_ABSOLUTE id);

private:
    HRESULT Change(UniqueIdList target);

    Owner* owner_ = nullptr;
    UniqueIdList id_;
};

// Helpers over absolute item identifier lists shared by the shell controls.
namespace sh {

UniqueIdList Clone(PCIDLIST_ABSOLUTE id);  // nullptr stays nullptr (the Desktop)
bool IsDesktopId(PCIDLIST_ABSOLUTE id);    // nullptr or the empty list
bool SameItem(PCIDLIST_ABSOLUTE a, PCIDLIST_ABSOLUTE b);
// True when `child` lies below `parent` or is `parent` itself.
bool IsWithin(PCIDLIST_ABSOLUTE parent, PCIDLIST_ABSOLUTE child);
// Item identifier list of a folder path; fails with an error for a missing or non-folder path.
HRESULT ParseFolderPath(std::wstring_view path, UniqueIdList& out);
// Paths beyond MAX_PATH parsed lately, kept to name their item lists again: at most this many.
constexpr size_t kRememberedLongPaths = 256;
size_t RememberedLongPaths();
HRESULT SpecialFolder(int csidl, UniqueIdList& out);
std::wstring PathOf(PCIDLIST_ABSOLUTE id);         // empty for virtual items
std::wstring DisplayNameOf(PCIDLIST_ABSOLUTE id);  // the normal display name
std::wstring ParsingNameOf(PCIDLIST_ABSOLUTE id);
int CsidlOf(PCIDLIST_ABSOLUTE id);
// The folder that holds `id`, or nullptr (Desktop) for the Desktop's own items.
UniqueIdList ParentOf(PCIDLIST_ABSOLUTE id);
// The system image list (small or large); it belongs to the system and is never destroyed.
HIMAGELIST SystemImageList(bool small);
// "\\?\" (or "\\?\UNC\") in front of a long path, so the wide file calls accept it.
std::wstring LongPath(std::wstring_view path);
bool FolderExists(std::wstring_view path);

}  // namespace sh

}  // namespace zandor
