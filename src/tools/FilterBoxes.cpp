/*
 * Supplies the filter boxes' fixed default patterns, the names of their settings and the column
 * ranges, and joins the ticked patterns into one filter string.
 */
#include "tools/FilterBoxes.h"

namespace zandor {

const FilterTexts& DefaultFilterTexts() {
    // A function-local static is built once on the first call, and the returned reference stays
    // valid afterwards. Entry i is box i, which sits in column i / 7.
    static const FilterTexts texts{L"*.txt",        L"*.doc",       L"*.wri",       L"*.xls",
                                   L"*.nfo;*.me",   L"*.log",       L"*.bak",       L"*.exe",
                                   L"*.com",        L"*.bat;*.sys", L"*.ini;*.inf", L"*.reg;*.drv",
                                   L"*.ocx",        L"*.dll",       L"*.html",      L"*.htm",
                                   L"*.java;*.jav", L"*.asp",       L"*.tmp",       L"*.hlp",
                                   L"*.vbp;*.cpp",  L"*.wav;*.au",  L"*.mid;*.psd", L"*.mp3;*.mp2",
                                   L"*.mpg;*.mov",  L"*.avi;*.scr", L"*.gif;*.jpg", L"*.bmp;*.ico"};
    return texts;
}

// Index 5 gives "chkF5".
std::wstring FilterBoxSetting(int index) { return L"chkF" + std::to_wstring(index); }

BoxRange FilterColumnRange(int column) {
    // Column 4, and any value outside 0..3, covers boxes 0 to 27.
    if (column < 0 || column >= kFilterColumns) return {0, kFilterBoxCount - 1};
    // Column 2 gives boxes 14 to 20.
    return {column * kFilterBoxesPerColumn, column * kFilterBoxesPerColumn + 6};
}

std::wstring BuildFilter(const FilterTexts& texts, const FilterTicks& ticks) {
    std::wstring filter;
    for (int i = 0; i < kFilterBoxCount; ++i) {
        if (!ticks[i]) continue;
        // The separator goes only between entries: ticks on boxes 0 and 4 give "*.txt;*.nfo;*.me".
        if (!filter.empty()) filter += L';';
        filter += texts[i];
    }
    return filter;
}

}  // namespace zandor
