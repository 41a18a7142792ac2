#pragma once
// Path texts of folders, as the file list walks them.
#include <functional>
#include <string>
#include <string_view>

namespace zandor {

// The folder above `path` ("C:\a\b" -> "C:\a", "C:\a" -> "C:\", "\\srv\share\x" ->
// "\\srv\share"); empty at a drive's or share's root. A "\\?\" prefix is kept.
std::wstring ParentFolderPath(std::wstring_view path);

// `path` itself when it exists, else the nearest folder above it that does; empty when none
// does (the drive or share has gone as well).
std::wstring NearestExistingFolder(std::wstring_view path,
                                   const std::function<bool(const std::wstring&)>& exists);

}  // namespace zandor
