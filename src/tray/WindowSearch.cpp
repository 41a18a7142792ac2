/*
 * Collects the windows under a root whose caption, class name and optional control identifier
 * match. It does this by a recursive depth-first walk over the WindowTree interface, with Search
 * carrying the patterns and the result list through the walk.
 */
#include "WindowSearch.h"

#include "Wildcard.h"

namespace kelvane {
namespace {

struct Search {
    const WindowTree& tree;
    const std::wstring& captionPattern;
    const std::wstring& classPattern;
    std::optional<long> controlId;
    std::vector<WindowId> found;

    void Walk(WindowId parent) {
        for (WindowId window : tree.Children(parent)) {
            tree.LetMessagesThrough();
            // Recursing before testing puts each window's descendants ahead of it in the result.
            Walk(window);
            if (Matches(window)) found.push_back(window);
        }
    }

    bool Matches(WindowId window) const {
        // Both patterns must match, so an empty pattern matches only an empty caption or class
        // name.
        return MatchesPattern(tree.Caption(window), captionPattern) &&
               MatchesPattern(tree.ClassName(window), classPattern) &&
               (!controlId || tree.ControlId(window) == *controlId);
    }
};

}  // namespace

std::vector<WindowId> FindWindowsByPattern(const WindowTree& tree, WindowId root,
                                           const std::wstring& captionPattern,
                                           const std::wstring& classPattern,
                                           std::optional<long> controlId) {
    Search search{tree, captionPattern, classPattern, controlId, {}};
    search.Walk(root);
    return search.found;
}

}  // namespace kelvane
