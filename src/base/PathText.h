#pragma once
// Joining path texts the way every part of the program writes them.
#include <string>
#include <string_view>

namespace zandor {

// `name` inside `folder`, one backslash between them: none is added after a folder that ends
// in one ("C:\", "\\?\C:\", "\\server\share\"). An empty folder gives the name alone, an empty
// name the folder alone. The name is taken as it stands (no separators are stripped from it).
std::wstring JoinPath(std::wstring_view folder, std::wstring_view name);

}  // namespace zandor
