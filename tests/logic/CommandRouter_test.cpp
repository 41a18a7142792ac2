#include "commands/CommandRouter.h"

#include <gtest/gtest.h>

#include <vector>

using namespace zandor;

namespace {

struct Log {
    std::vector<std::wstring> calls;
};

void Family(Log& log, const CommandRequest& r) {
    log.calls.push_back(L"family " + r.family + L" " + std::to_wstring(r.number));
}
void WindowGroup(Log& log, const CommandRequest& r) { log.calls.push_back(L"window " + r.family); }

}  // namespace

TEST(CommandRouter, FamilyEntryWinsOverItsGroupAndUnknownKeysFallThrough) {
    CommandRouter<Log> router;
    router.Add(L"mnuWNewFM", Family);
    router.AddGroup(CommandGroup::Window, WindowGroup);
    router.Add(L"tsRCC", Family);  // keys outside the menu groups route by family alone

    struct {
        const wchar_t* key;
        bool routed;
        const wchar_t* call;
    } cases[] = {
        {L"mnuWNewFM", true, L"family mnuWNewFM 0"},
        {L"mnuWTH", true, L"window mnuWTH"},
        {L"mnuWMax(3)", true, L"window mnuWMax"},
        {L"tsRCC", true, L"family tsRCC 0"},
        {L"mnuFND", false, nullptr},  // File group has no handler here
        {L"tsRCV", false, nullptr},
        {L"", false, nullptr},
    };
    for (auto& c : cases) {
        Log log;
        EXPECT_EQ(router.Route(log, c.key), c.routed) << c.key;
        if (c.call) {
            ASSERT_EQ(log.calls.size(), 1u) << c.key;
            EXPECT_EQ(log.calls[0], c.call);
        } else {
            EXPECT_TRUE(log.calls.empty()) << c.key;
        }
    }
}

TEST(CommandRouter, BracketedNumberReachesTheFamilyHandler) {
    CommandRouter<Log> router;
    router.Add(L"mnuFMRU", Family);
    Log log;
    EXPECT_TRUE(router.Route(log, L"mnuFMRU(7)"));
    EXPECT_EQ(log.calls, std::vector<std::wstring>{L"family mnuFMRU 7"});
}
