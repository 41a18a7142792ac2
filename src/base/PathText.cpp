/*
 * Joins a folder and a name with exactly one backslash between them.
 */
#include "base/PathText.h"

namespace zandor {

std::wstring JoinPath(std::wstring_view folder, std::wstring_view name) {
    std::wstring joined(folder);
    if (name.empty()) return joined;
    if (!joined.empty() && joined.back() != L'\\') joined += L'\\';
    joined += name;
    return joined;
}

}  // namespace zandor
