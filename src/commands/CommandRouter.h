#pragma once
// The routing of a command to its handler, indexed by the command's identifier. Each source of
// commands (the main menu, the file-list menu, the tab menu, the toolbar) has a router; the
// context is whatever the handlers work on (the frame's command interface in the program, a fake
// in tests).
#include <array>
#include <functional>

#include "commands/Commands.h"

namespace zandor {

// A command that reached a router without a handler is a programmer's error: the program goes on
// without it, and the tests install a report that fails them.
inline std::function<void(const CommandRequest&)>& UnroutedCommandReport() {
    static std::function<void(const CommandRequest&)> report;
    return report;
}

template <typename Context>
class CommandRouter {
public:
    using Handler = void (*)(Context&, const CommandRequest&);

    void Add(Command command, Handler handler) { handlers_[Index(command)] = handler; }
    bool Has(Command command) const { return handlers_[Index(command)] != nullptr; }

    // Runs the command's handler. `Command::None` runs nothing; a command without a handler is
    // reported and runs nothing.
    void Route(Context& context, const CommandRequest& request) const {
        if (request.command == Command::None) return;
        Handler handler = handlers_[Index(request.command)];
        if (!handler) {
            if (UnroutedCommandReport()) UnroutedCommandReport()(request);
            return;
        }
        handler(context, request);
    }

private:
    static size_t Index(Command command) {
        const auto i = static_cast<size_t>(command);
        return i < kCommandCount ? i : 0;
    }

    std::array<Handler, kCommandCount> handlers_{};
};

}  // namespace zandor
