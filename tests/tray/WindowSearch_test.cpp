/*
 * Tests FindWindowsByPattern over FakeTree, an in-memory WindowTree of windows keyed by id. The
 * search walks the children below a root window and returns matches in post-order, children before
 * their parent. It filters by a caption pattern, a class pattern and an optional control id. It
 * calls LetMessagesThrough for each window it visits, which the pumps counter records.
 */
#include "WindowSearch.h"

#include <gtest/gtest.h>

#include <map>

using namespace kelvane;

namespace {

struct FakeWindow {
    std::wstring caption, className;
    long id = 0;
    std::vector<WindowId> children;
};

// An unknown parent yields no children, but Caption, ClassName and ControlId use at(). A search
// that asks about an unlisted window therefore throws and fails the test.
class FakeTree : public WindowTree {
public:
    std::map<WindowId, FakeWindow> windows;
    // mutable because LetMessagesThrough is const in the interface, yet it must still count calls.
    mutable int pumps = 0;

    std::vector<WindowId> Children(WindowId parent) const override {
        auto it = windows.find(parent);
        return it == windows.end() ? std::vector<WindowId>{} : it->second.children;
    }
    std::wstring Caption(WindowId w) const override { return windows.at(w).caption; }
    std::wstring ClassName(WindowId w) const override { return windows.at(w).className; }
    long ControlId(WindowId w) const override { return windows.at(w).id; }
    void LetMessagesThrough() const override { ++pumps; }
};

// Desktop 1 holds a frame 10 (with children 11, 12; 12 holds 13) and a companion 20.
FakeTree SampleDesktop() {
    FakeTree t;
    t.windows[1] = {L"", L"#32769", 0, {10, 20}};
    t.windows[10] = {L"~45% MemoryLoad", L"ZandorFrame", 0, {11, 12}};
    t.windows[11] = {L"~child", L"Static", 5, {}};
    t.windows[12] = {L"MDI", L"MDIClient", 7, {13}};
    t.windows[13] = {L"~grandchild", L"Edit", 5, {}};
    t.windows[20] = {L"enavleK20", L"KelvaneTray", 0, {}};
    return t;
}

}  // namespace

TEST(WindowSearch, ChildrenComeBeforeTheirParent) {
    FakeTree t = SampleDesktop();
    // Window 11 comes first and 13 next, before their ancestor 10. Window 12 ("MDI"), the
    // empty-captioned desktop and the companion 20 all fail "~*".
    EXPECT_EQ(FindWindowsByPattern(t, 1, L"~*", L"*"), (std::vector<WindowId>{11, 13, 10}));
    // Five windows lie below desktop 1 (10, 11, 12, 13 and 20), so the root itself is not pumped.
    EXPECT_EQ(t.pumps, 5);  // once per window visited
}

TEST(WindowSearch, ClassAndIdentifierNarrowTheSearch) {
    FakeTree t = SampleDesktop();
    EXPECT_EQ(FindWindowsByPattern(t, 1, L"~*", L"Zandor*"), (std::vector<WindowId>{10}));
    // Control id 5 keeps 11 and 13 and drops frame 10, whose id is 0.
    EXPECT_EQ(FindWindowsByPattern(t, 1, L"~*", L"*", 5L), (std::vector<WindowId>{11, 13}));
    EXPECT_EQ(FindWindowsByPattern(t, 1, L"enavleK*", L"*"), (std::vector<WindowId>{20}));
    EXPECT_TRUE(FindWindowsByPattern(t, 1, L"nothing*", L"*").empty());
}
