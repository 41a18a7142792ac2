/*
 * Picks the first free name for a new empty text file, asking the caller's existence test about
 * each numbered candidate in turn.
 */
#include "tools/NewFileName.h"

#include "base/PathText.h"

namespace zandor {

std::optional<std::wstring> NewTextFileName(
    const std::wstring& folder, const std::function<bool(const std::wstring&)>& visibleFileExists) {
    if (folder.empty()) return std::nullopt;
    std::wstring candidate = JoinPath(folder, L"New File.txt");
    if (!visibleFileExists(candidate)) return candidate;
    // Candidate 101 returns inside the loop without a test, so the loop itself always yields the
    // result.
    for (int n = 2; n <= 101; ++n) {
        candidate = JoinPath(folder, L"New File (" + std::to_wstring(n) + L").txt");
        if (n == 101 || !visibleFileExists(candidate)) return candidate;
    }
    return candidate;
}

}  // namespace zandor
