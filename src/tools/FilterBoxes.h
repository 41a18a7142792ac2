#pragma once
// The file filter's 28 pattern boxes in four columns of seven: their default texts, the ranges
// the Select and Clear buttons act on, and the filter built from the ticked boxes.
#include <array>
#include <string>

namespace zandor {

constexpr int kFilterBoxCount = 28;
constexpr int kFilterColumns = 4;
constexpr int kFilterBoxesPerColumn = 7;
// The fifth pair of buttons acts on every box.
constexpr int kFilterAllColumns = 4;

using FilterTexts = std::array<std::wstring, kFilterBoxCount>;
using FilterTicks = std::array<bool, kFilterBoxCount>;

// The texts each box starts with unless its setting "chkF" & index holds one.
const FilterTexts& DefaultFilterTexts();

// The setting that holds box `index`'s text: "chkF" & index.
std::wstring FilterBoxSetting(int index);

struct BoxRange {
    int first;
    int last;  // inclusive
};
// Boxes 7c to 7c + 6 for columns 0 to 3; all 28 for column 4 (and any other value).
BoxRange FilterColumnRange(int column);

// The ticked boxes' texts in index order joined by ";"; empty when none is ticked.
std::wstring BuildFilter(const FilterTexts& texts, const FilterTicks& ticks);

}  // namespace zandor
