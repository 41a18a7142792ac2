#pragma once
// The seven tabs of the tab strip (six file managers and the spacer tab). Pure data; the strip
// window draws it, and the slots move its tabs in step with the registry (slots/TabMoves.h).
#include <array>
#include <cstdint>
#include <string>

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

    // The caption and picture of tab `from` are copied to tab `to`.
    void CopyCaptionAndPicture(int from, int to);
    // The tab becomes the spacer tab: its caption, no picture.
    void MakeSpacer(int index);

private:
    std::array<Tab, TabCount> tabs_;
    Tab outside_;
};

}  // namespace zandor
