#pragma once
// The rebar `cReBar`: bands holding child windows, named by keys, with a background
// picture, and a height the parent follows.
#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Handles_win.h"

namespace zandor {

// Band children answer this registered message with MAKELRESULT(width, height) of the size
// that shows all of them; 0 means "ask my window rectangle".
UINT BandIdealSizeMessage();
// A band child without a background of its own lets the rebar paint behind it.
void EraseWithParentBackground(HWND child, HDC dc);

class cReBar {
public:
    cReBar() = default;
    ~cReBar();
    cReBar(const cReBar&) = delete;
    cReBar& operator=(const cReBar&) = delete;

    // A BMP file tiled behind the bands; a missing or unreadable file gives none. May be
    // called before or after Create. Returns whether a picture was loaded.
    bool SetBackgroundPicture(const std::wstring& path);
    // Creates the rebar as a child filling the top of `parent`.
    bool Create(HWND parent);
    HWND hwnd() const { return rebar_.get(); }

    // Adds a band holding `child` sized to the child's ideal size (its window size when
    // the child does not tell one). `gripper`: the user can move and size the band;
    // `sameRow`: the band stays on the row of the band before it, else it starts a row.
    bool AddBand(HWND child, const std::wstring& key, const std::wstring& text, bool gripper,
                 bool sameRow);
    // Index of the band with that key; -1 when there is none.
    int BandIndex(std::wstring_view key) const;
    int BandCount() const;
    // The band operation for a click on the free part: a band shown smaller than its ideal
    // size is maximised, otherwise it is minimised.
    void ToggleBand(int index);

    // Every band takes its child's ideal size again (after a change of resolution).
    void RefreshBandSizes();

    // Spreads the rebar over its parent's width.
    void SizeToParent();
    // Height in pixels.
    int Height() const;

    // Raised with the new height in pixels when the rows change.
    std::function<void(int heightPixels)> HeightChanged;
    // The parent's window procedure calls this for WM_NOTIFY; true when it was the rebar's.
    bool HandleNotify(NMHDR* hdr, LRESULT& result);

    void RemoveAllBands();
    void Destroy();

private:
    void ApplyBackground(int index);

    UniqueBitmap background_;  // declared first: the rebar that uses it goes first
    UniqueWindow rebar_;
    std::vector<std::wstring> keys_;  // by band id - 1
};

}  // namespace zandor
