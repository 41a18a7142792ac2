#pragma once
// The two real folder sources: the file system, read with FindFirstFileExW (basic
// information, large fetches, "\\?\" for long paths), and shell folders read through
// IShellFolder, whose items carry their identifier lists as tags.
#include <memory>
#include <string>

#include "base/Handles_win.h"
#include "shell/FolderLoader.h"
#include "shell/FolderSource.h"

namespace zandor {

// A shell item's identifier list within the listed folder, and its path when it has one.
class ShellItemTag : public SourceTag {
public:
    ShellItemTag(UniqueChildIdList child, std::wstring itemPath)
        : id(std::move(child)), path(std::move(itemPath)) {}
    UniqueChildIdList id;
    std::wstring path;
};

// A folder with a path. A path that names no directory of the file system (a drive without
// its medium, an archive the shell shows as a folder) is listed through the shell instead.
class FileSystemSource : public IFolderSource {
public:
    FileSystemSource(std::wstring path, PCIDLIST_ABSOLUTE folder, bool hidden);
    SourceStatus Enumerate(FolderSink& sink) override;
    std::wstring Path() const override { return path_; }

private:
    std::wstring path_;
    UniqueIdList folder_;
    bool hidden_;
};

class ShellFolderSource : public IFolderSource {
public:
    ShellFolderSource(PCIDLIST_ABSOLUTE folder, bool hidden);
    SourceStatus Enumerate(FolderSink& sink) override;
    std::wstring Path() const override { return {}; }

private:
    UniqueIdList folder_;
    bool hidden_;
};

// A loader that tells `target` of each batch with `message` (the generation in wParam).
std::unique_ptr<FolderLoader> MakePostingLoader(HWND target, UINT message);

// The source for a folder: the file system when it has a path, else the shell.
std::shared_ptr<IFolderSource> MakeFolderSource(PCIDLIST_ABSOLUTE folder, const std::wstring& path,
                                                bool hidden);

}  // namespace zandor
