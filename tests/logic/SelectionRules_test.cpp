#include "fm/SelectionRules.h"

#include <gtest/gtest.h>

using namespace zandor;

using Changes = std::vector<size_t>;

TEST(SelectionRules, ByType) {
    const std::vector<std::wstring_view> types{L"Text", L"Text", L"Image", L"", L"text", L"Image"};
    struct {
        std::vector<bool> selected;
        TypeSelection mode;
        Changes want;
    } cases[] = {
        // One text file selected: the other of exactly that type joins (case counts).
        {{true, false, false, false, false, false}, TypeSelection::Select, {1}},
        {{false, false, false, false, false, false}, TypeSelection::Select, {}},
        // The empty type never selects and is never selected.
        {{false, false, false, true, false, false}, TypeSelection::Select, {}},
        {{true, true, true, true, true, true}, TypeSelection::Select, {}},
        // One image unselected: the whole kind leaves the selection.
        {{true, true, false, true, true, true}, TypeSelection::Unselect, {5}},
        {{true, true, true, true, true, true}, TypeSelection::Unselect, {}},
        // Nothing selected: nothing to unselect either.
        {{false, false, false, false, false, false}, TypeSelection::Unselect, {}},
        // With everything selected but the empty type, no type is in the set.
        {{true, true, true, false, true, true}, TypeSelection::Unselect, {}},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(TypeSelectionChanges(types, cases[i].selected, cases[i].mode), cases[i].want)
            << "case " << i;
}

TEST(SelectionRules, MailPaths) {
    EXPECT_EQ(JoinSelectedPaths({}), L"");
    EXPECT_EQ(JoinSelectedPaths({L"C:\\a b.txt"}), L"C:\\a b.txt");
    EXPECT_EQ(JoinSelectedPaths({L"C:\\a", L"C:\\b"}), L"C:\\a,C:\\b");
}
