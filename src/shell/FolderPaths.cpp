/*
 * Works out parent folders from the path text alone. RootLength measures the drive or share root,
 * with an optional "\\?\" or "\\?\UNC\" prefix. ParentFolderPath trims trailing backslashes and
 * cuts at the last backslash, never going below that root. NearestExistingFolder climbs those
 * parents until the `exists` check accepts one.
 */
#include "shell/FolderPaths.h"

#include <algorithm>

namespace zandor {
namespace {

// Length of the part of `path` that no parent can be taken from: "C:\", "\\srv\share",
// with "\\?\" or "\\?\UNC\" in front when present.
size_t RootLength(std::wstring_view path) {
    size_t start = 0;
    bool unc = false;
    if (path.starts_with(L"\\\\?\\UNC\\")) {
        start = 8;
        unc = true;
    } else if (path.starts_with(L"\\\\?\\")) {
        start = 4;
    } else if (path.starts_with(L"\\\\")) {
        start = 2;
        unc = true;
    }
    if (unc) {
        size_t server = path.find(L'\\', start);
        if (server == std::wstring_view::npos) return path.size();
        size_t share = path.find(L'\\', server + 1);
        return share == std::wstring_view::npos ? path.size() : share;
    }
    if (path.size() >= start + 2 && path[start + 1] == L':')
        return path.size() > start + 2 && path[start + 2] == L'\\' ? start + 3 : start + 2;
    return start;
}

}  // namespace

std::wstring ParentFolderPath(std::wstring_view path) {
    // Trailing backslashes are dropped only above the root, so "C:\a\" becomes "C:\a" while "C:\"
    // stays whole.
    while (path.size() > 1 && path.back() == L'\\' && path.size() > RootLength(path))
        path.remove_suffix(1);
    const size_t root = RootLength(path);
    if (path.size() <= root) return {};
    const size_t cut = path.find_last_of(L'\\');
    if (cut == std::wstring_view::npos) return {};
    return std::wstring(path.substr(0, std::max(cut, root)));  // "C:\a" -> "C:\"
}

std::wstring NearestExistingFolder(std::wstring_view path,
                                   const std::function<bool(const std::wstring&)>& exists) {
    // The root's parent is empty, so the climb always ends, at the latest after the root.
    for (std::wstring p(path); !p.empty(); p = ParentFolderPath(p))
        if (exists(p)) return p;
    return {};
}

}  // namespace zandor
