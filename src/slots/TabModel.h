#pragma once
// The seven tabs of the tab strip (six file managers and the spacer tab) and the moves that
// keep them in step with the slot registry when file managers open, close, swap places or the
// "Tile Last x Clicked" number changes. Pure data; the strip window draws it.
#include <array>
#include <cstdint>
#include <string>

#include "slots/colFM.h"

namespace zandor {

// A tab's picture: a handle the window layer draws (icon or bitmap); the model never owns it.
struct TabPicture {
    std::uintptr_t Handle = 0;
    bool IsBitmap = false;

    bool Empty() const { return Handle == 0; }
    bool operator==(const TabPicture&) const = default;
};

struct Tab {
    std::wstring Caption;
    TabPicture Picture;
    bool Visible = false;

    bool operator==(const Tab&) const = default;
};

inline constexpr wchar_t kSpacerCaption[] = L"-sp";
inline constexpr wchar_t kErrCaption[] = L"err";

class TabModel {
public:
    static constexpr int TabCount = 7;

    // An index outside 0..6 gives a blank, hidden tab; what is written to it is dropped.
    Tab& At(int index);
    const Tab& At(int index) const;

    void HideAll();

    // Tab of the file manager just created in `slotId`, and the spacer tab, become visible.
    void ShowNewFM(const colFM& slots, int slotId);

    // Closes the gap left by the file manager of `slotId` and frees its slot.
    void CloseFM(colFM& slots, int slotId);

    // Gives the file manager of `slotId` the first tab position, the spacer tab serving as
    // the parking place; the former first takes its place.
    void SwapToFirst(colFM& slots, int slotId);

    // Moves the spacer tab to index n - 1 and sets the registry's Spacer to n. Every file
    // manager's tab keeps its caption, picture and visibility. Returns the new current tab.
    int ChangeSpacer(colFM& slots, int n, int current);

private:
    void CopyCaptionAndPicture(int from, int to);
    void MakeSpacer(int index);

    std::array<Tab, TabCount> tabs_;
    Tab outside_;
};

}  // namespace zandor
