#pragma once
// The window walk of FindWindowsByPattern, over any tree of windows.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kelvane {

using WindowId = std::uintptr_t;

class WindowTree {
public:
    virtual ~WindowTree() = default;
    virtual std::vector<WindowId> Children(WindowId parent) const = 0;
    virtual std::wstring Caption(WindowId window) const = 0;
    virtual std::wstring ClassName(WindowId window) const = 0;
    virtual long ControlId(WindowId window) const = 0;
    // Called once per window visited, so that waiting messages get through.
    virtual void LetMessagesThrough() const {}
};

// Every window under `root` (not `root` itself) whose caption and class match their
// patterns and, when `controlId` is given, whose control identifier equals it; each
// window's children come before the window itself.
std::vector<WindowId> FindWindowsByPattern(const WindowTree& tree, WindowId root,
                                           const std::wstring& captionPattern,
                                           const std::wstring& classPattern,
                                           std::optional<long> controlId = std::nullopt);

}  // namespace kelvane
