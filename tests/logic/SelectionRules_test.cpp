#include "fm/SelectionRules.h"

#include <gtest/gtest.h>

#include <random>
#include <string_view>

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

namespace {

std::vector<bool> Flags(std::string_view pattern) {
    std::vector<bool> flags;
    for (char c : pattern) flags.push_back(c == '1');
    return flags;
}

std::vector<bool> Carry(std::vector<bool> state, const SelectionPlan& plan,
                        const std::vector<bool>& wanted) {
    if (plan.first != SelectionPlan::First::Nothing)
        state.assign(state.size(), plan.first == SelectionPlan::First::SelectAll);
    for (size_t i : plan.items) state[i] = wanted[i];
    return state;
}

}  // namespace

TEST(SelectionRules, PlanFromAllOrNothing) {
    using First = SelectionPlan::First;
    std::vector<bool> sparse(1000, false), full(1000, true);
    sparse[10] = sparse[500] = true;
    struct {
        std::vector<bool> now, wanted;
        First first;
        Changes items;
    } cases[] = {
        {Flags("0000"), Flags("0000"), First::Nothing, {}},
        {Flags("1100000000"), Flags("1110000000"), First::Nothing, {2}},
        // Inverting every other item: cleared, then the new ones added in order.
        {Flags("1010101010"), Flags("0101010101"), First::UnselectAll, {1, 3, 5, 7, 9}},
        // Selected runs to join up: everything selected, then the unselected runs leave from the
        // last to the first.
        {Flags("0110011100"), Flags("1001100011"), First::SelectAll, {5, 6, 7, 1, 2}},
        {Flags("0000000000"), Flags("1110111011"), First::SelectAll, {7, 3}},
        // Two items wanted out of a thousand: cleared, then added in order.
        {full, sparse, First::UnselectAll, {10, 500}},
        {Flags("1010"), Flags("1111"), First::SelectAll, {}},
        {Flags("1110"), Flags("0000"), First::UnselectAll, {}},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const SelectionPlan plan = PlanSelection(cases[i].now, cases[i].wanted);
        EXPECT_EQ(plan.first, cases[i].first) << "case " << i;
        EXPECT_EQ(plan.items, cases[i].items) << "case " << i;
    }
}

TEST(SelectionRules, PlanAlwaysReachesTheWantedSelection) {
    std::mt19937 random(7);
    for (int round = 0; round < 300; ++round) {
        const size_t size = random() % 300;
        const unsigned nowDensity = random() % 101, wantedDensity = random() % 101;
        std::vector<bool> now(size), wanted(size);
        for (size_t i = 0; i < size; ++i) {
            now[i] = random() % 100 < nowDensity;
            wanted[i] = random() % 100 < wantedDensity;
        }
        const SelectionPlan plan = PlanSelection(now, wanted);
        ASSERT_EQ(Carry(now, plan, wanted), wanted) << "round " << round;
        if (plan.first != SelectionPlan::First::SelectAll) continue;
        // From everything selected: each step stays in its run or moves to an earlier run.
        for (size_t k = 1; k < plan.items.size(); ++k)
            ASSERT_TRUE(plan.items[k] == plan.items[k - 1] + 1 || plan.items[k] < plan.items[k - 1])
                << "round " << round;
    }
}
