#pragma once
// The name of a new empty text file in a folder.
#include <functional>
#include <optional>
#include <string>

namespace zandor {

// folder & "\New File.txt", else "\New File (2).txt" ... "\New File (100).txt", the first that
// `visibleFileExists` denies; when all 100 are in use, "\New File (101).txt" untested.
// Nothing for a folder without a path (a virtual folder): the name would fall in the root of
// whatever drive is current.
std::optional<std::wstring> NewTextFileName(
    const std::wstring& folder, const std::function<bool(const std::wstring&)>& visibleFileExists);

}  // namespace zandor
