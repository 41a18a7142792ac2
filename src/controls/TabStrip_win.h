#pragma once
// The tab strip `tsFM`: seven tabs with caption, picture and visible flag, drawn by itself
// (double-buffered). Hidden tabs take no room. Setting the current tab raises Click exactly
// like a user's click; handlers that must ignore the program's own changes guard themselves.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "base/Handles_win.h"
#include "base/Screen_win.h"
#include "base/Window_win.h"
#include "controls/TabModel.h"

namespace zandor {

class TabStrip : public Window {
public:
    static constexpr int TabCount = TabModel::TabCount;
    static constexpr int PlacementTop = 0, PlacementBottom = 1;
    static constexpr int TextEffectPlain = 0, TextEffectShadow = 4;

    HWND Create(HWND parent, int x, int y, int width, int height, int id = 0);

    // The tabs themselves; after changing them through Model() call Refresh().
    TabModel& Model() { return model_; }
    const TabModel& Model() const { return model_; }
    void Refresh();

    std::wstring TabCaption(int index) const { return model_.At(index).Caption; }
    void SetTabCaption(int index, const std::wstring& caption);
    bool TabVisible(int index) const { return model_.At(index).Visible; }
    void SetTabVisible(int index, bool visible);
    // The picture is not owned: it must outlive its use on the tab (the frame's icon or a
    // file manager's tab bitmap).
    void SetTabPicture(int index, HICON icon);
    void SetTabPicture(int index, HBITMAP bitmap);
    void ClearTabPicture(int index);
    TabPicture Picture(int index) const { return model_.At(index).Picture; }

    // -1 when no tab is current.
    int CurrentTab() const { return current_; }
    // Makes `index` current and raises Click.
    void SetCurrentTab(int index);

    // Tab under a client point, -1 when none; the rectangle of a visible tab (empty if hidden).
    int TabAt(POINT client) const;
    RECT TabRect(int index) const;
    // Height in pixels that shows the tabs fully with the current font.
    int IdealHeight() const;

    // The resolution the strip draws for: its window's at creation, and after a move to a
    // monitor of another resolution. Sizes, pictures and the font follow it.
    int Dpi() const { return dpi_; }
    void SetDpi(int dpi);
    // Side of a tab picture in pixels (16 at 96 DPI).
    int PictureSize() const;

    // Appearance.
    void SetPlacement(int placement);
    int Placement() const { return placement_; }
    void SetTextEffect(int effect);
    void SetForeColor(COLORREF colour);
    void SetBackTabColor(COLORREF colour);
    void SetFrontTabColor(COLORREF colour);
    void SetFrontTabForeColor(COLORREF colour);
    void SetBackColor(COLORREF colour);

    // Events. Mouse coordinates are client pixels; button 1 left, 2 right, 4 middle.
    std::function<void()> Click;
    std::function<void()> DblClick;
    std::function<void(int button, int x, int y)> MouseDown;
    std::function<void(int button, int x, int y)> MouseUp;

protected:
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;

private:
    // Tab rectangles by index; an empty rectangle for a hidden tab.
    std::vector<RECT> ComputeLayout(HDC dc) const;
    void Paint(HDC dc, const RECT& client) const;
    void PaintTab(HDC dc, int index, bool front) const;
    void PaintPicture(HDC dc, const TabPicture& picture, int x, int y) const;
    void Relayout();
    void OnPaint();
    void OnButton(int button, bool down, LPARAM lp);
    int Px(int pixelsAt96) const;

    TabModel model_;
    int current_ = -1;
    int placement_ = PlacementTop;
    int textEffect_ = TextEffectShadow;
    COLORREF foreColor_ = 0;
    COLORREF backTabColor_ = 0x8000000F;
    COLORREF frontTabColor_ = 0x8000000F;
    COLORREF frontTabForeColor_ = 0xFF0000;
    COLORREF backColor_ = 0x8000000F;
    UniqueFont font_;
    int dpi_ = 96;
    std::vector<RECT> rects_;
};

}  // namespace zandor
