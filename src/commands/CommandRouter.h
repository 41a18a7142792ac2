#pragma once
// The routing of a command key to its handler, as data: a handler per family ("mnuFND"), and a
// handler per group for families that no entry names ("mnuW..." all go to the Window handler).
// The context is whatever the handlers work on (the frame's command interface in the program,
// a fake in tests).
#include <array>
#include <map>
#include <string>

#include "commands/MenuKeys.h"

namespace zandor {

template <typename Context>
class CommandRouter {
public:
    using Handler = void (*)(Context&, const CommandRequest&);

    void Add(const std::wstring& family, Handler handler) { families_[family] = handler; }
    void AddGroup(CommandGroup group, Handler handler) { groups_[Index(group)] = handler; }

    // Parses the key and runs its handler; false when no handler takes it.
    bool Route(Context& context, const std::wstring& key) const {
        const CommandRequest request = ParseMenuKey(key);
        Handler handler = Find(request);
        if (!handler) return false;
        handler(context, request);
        return true;
    }

private:
    static constexpr size_t kGroups = static_cast<size_t>(CommandGroup::Help) + 1;
    static size_t Index(CommandGroup group) { return static_cast<size_t>(group); }

    Handler Find(const CommandRequest& request) const {
        auto it = families_.find(request.family);
        if (it != families_.end()) return it->second;
        const CommandGroup group = GroupOfPrefix(request.prefix);
        return group == CommandGroup::None ? nullptr : groups_[Index(group)];
    }

    std::map<std::wstring, Handler, std::less<>> families_;
    std::array<Handler, kGroups> groups_{};
};

}  // namespace zandor
