/*
 * Tests that a CommandRouter over a Log context passes each routed request to the handler added
 * for its command, and that commands without a handler go to the replaceable UnroutedCommandReport
 * hook instead.
 */
#include "commands/CommandRouter.h"

#include <gtest/gtest.h>

#include <vector>

using namespace zandor;

namespace {

struct Log {
    std::vector<CommandRequest> calls;
};

// The one handler for every command here, so the order of log.calls is the order of routing.
void Record(Log& log, const CommandRequest& r) { log.calls.push_back(r); }

}  // namespace

TEST(CommandRouter, EachCommandReachesItsHandlerWithItsNumber) {
    CommandRouter<Log> router;
    router.Add(Command::HistoryEntry, Record);
    router.Add(Command::NewFileManager, Record);
    Log log;
    router.Route(log, {Command::HistoryEntry, 7});
    // A request given only its command carries 0 as its number, as the expected list shows.
    router.Route(log, {Command::NewFileManager});
    EXPECT_EQ(log.calls, (std::vector<CommandRequest>{{Command::HistoryEntry, 7},
                                                      {Command::NewFileManager, 0}}));
    EXPECT_TRUE(router.Has(Command::HistoryEntry));
    EXPECT_FALSE(router.Has(Command::Exit));
}

// A command without a handler is reported (the tests fail on it); None is no command at all.
TEST(CommandRouter, AnUnroutedCommandIsReportedAndNoneIsNot) {
    CommandRouter<Log> router;
    router.Add(Command::Exit, Record);
    std::vector<CommandRequest> reported;
    // The hook is saved here and put back after routing, so the capturing lambda does not stay
    // installed once `reported` is gone.
    auto previous = UnroutedCommandReport();
    UnroutedCommandReport() = [&](const CommandRequest& r) { reported.push_back(r); };
    Log log;
    // None reaches neither the handler nor the report; Find and Count, having no handler, are
    // reported with their numbers.
    router.Route(log, {Command::None});
    router.Route(log, {Command::Find, 2});
    router.Route(log, {Command::Count});
    UnroutedCommandReport() = previous;
    EXPECT_TRUE(log.calls.empty());
    EXPECT_EQ(reported, (std::vector<CommandRequest>{{Command::Find, 2}, {Command::Count, 0}}));
}
