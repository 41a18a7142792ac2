#pragma once
// The text viewer: plain files as text (read up to the text limit, by the warning rule, in the
// file's own encoding) and rich text, both in the one box txtFV; edits saved when the focus
// leaves the box for another window of this program.
#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>

#include "slots/IViewerPane_win.h"
#include "viewer/TextBox_win.h"
#include "viewer/Viewer_win.h"

namespace zandor {

class TextViewer final : public IViewer {
public:
    // The box lost the focus to another window of this program: posted to the pane, which
    // handles the leaving once the focus has moved.
    static constexpr UINT kLeftBoxMessage = WM_APP + 0x54;
    // The text read goes into the box: posted by the load, so that the message loop runs again
    // before the box is filled.
    static constexpr UINT kFillMessage = WM_APP + 0x55;

    TextViewer(const PaneArea& area, IViewerHost& host);
    bool Create();

    // The next plain-text load is a Clean Ascii load.
    void SetCleanAscii(bool on) { cleanAscii_ = on; }
    // The plain-text loader: reads the file by the load rules; the text goes into the box from
    // the message loop at once. Failed: the error and the path show in the box.
    Loaded Load(const std::wstring& path) override;
    // The text read is still to go into the box.
    bool FillPending() const { return fill_.has_value(); }
    bool LoadRich(const std::wstring& path);
    // Nothing could be shown: the description and the path in the box, which shows.
    void ShowError(const std::wstring& description, const std::wstring& path);
    void Place() override;
    void Park() override { area_.Park(box_.hwnd()); }
    // The text is never retired by switching: the other viewers park it when they show.
    void Retire() override {}
    bool OnPaneMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;

    // The rest of a long text still to go in is dropped (put in first when the box was edited,
    // so that a save can only ever write the whole text).
    void StopLoad();
    // The message loop puts in the rest of a text and destroys replaced boxes.
    void StartBackgroundWork();
    // The window unloads.
    void Close();

    // The focus left the box: an edit is offered for saving. What the pane does next.
    enum class Left { Review, SavedThenReview, SaveFailed };
    Left LeaveBox();

    HWND Box() const { return box_.hwnd(); }
    // The box shows while it is not parked.
    bool Showing() const { return !area_.IsParked(box_.hwnd()); }
    // The box when it had the focus as the program lost it to another program.
    HWND FocusToRestore() const;
    bool Dirty() const { return dirty_; }
    void ClearDirty() { dirty_ = false; }
    bool Loading() const { return box_.Loading(); }
    const std::wstring& Tag() const { return tag_; }

    // The viewer text colour on a plain text (a warning and a rich text keep theirs).
    void SetForeColour(COLORREF colour);
    void SetBackColour(COLORREF colour) { box_.SetBackColour(colour); }

private:
    // What the load read, for the box.
    struct Fill {
        std::string bytes;
        bool warning;
        uint64_t number;
    };

    Loaded Fail(DWORD error, const std::wstring& path);
    void FillBox(Fill fill);
    bool Save(const std::wstring& path);
    void OnFocusLost(HWND to);

    const PaneArea& area_;
    IViewerHost& host_;
    TextBox box_;
    std::wstring tag_;  // the plain file shown: the save target
    bool dirty_ = false;
    bool cleanAscii_ = false;
    bool plain_ = false;   // a plain text in the viewer colour shows
    COLORREF colour_ = 0;  // ... in this colour
    bool away_ = false;    // the box had the focus when another program took it
    TextEncoding encoding_ = TextEncoding::Ansi;
    bool bareLineFeeds_ = false;
    std::optional<Fill> fill_;
    uint64_t fills_ = 0;
};

}  // namespace zandor
