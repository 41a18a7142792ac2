#pragma once
// The viewer pane of a file manager: chooses the viewer for a file by its extension (and, for
// the picture viewer, by the file's first bytes) and switches between the viewers, one per kind:
// text and rich text, picture, animated GIF, sound and video, screen-saver preview, OLE.
#include <windows.h>

#include <memory>
#include <optional>
#include <string>

#include "slots/IViewerPane_win.h"
#include "viewer/GifViewer_win.h"
#include "viewer/MediaViewer_win.h"
#include "viewer/OleViewer_win.h"
#include "viewer/PictureViewer_win.h"
#include "viewer/ScreenSaverViewer_win.h"
#include "viewer/TextViewer_win.h"
#include "viewer/Viewer_win.h"

namespace zandor {

// Installs the viewer pane maker that every file manager uses.
void ConnectViewerPanes();

class ViewerPane final : public IViewerPane {
public:
    explicit ViewerPane(IViewerHost& host);
    ~ViewerPane() override;
    ViewerPane(const ViewerPane&) = delete;
    ViewerPane& operator=(const ViewerPane&) = delete;

    // Creates the viewer controls in the host's pane, all parked.
    bool Create();

    void SelectionChanged(const std::wstring& path, bool selected) override;
    void FVFileView(const std::wstring& path) override;
    void RequestCleanAscii() override { cleanAsciiRequested_ = true; }
    bool TextDirty() const override { return text_.Dirty(); }
    HWND ShownTextBox() const override;
    HWND FocusToRestore() const override { return text_.FocusToRestore(); }
    void SetDpi(int dpi) override;
    void CloseScreenSavers() override { saver_.CloseScreenSavers(); }
    void PreviewForeColour(COLORREF colour) override;
    void PreviewBackColour(COLORREF colour) override;
    void ApplyForeColour() override;
    void ApplyBackColour() override;
    void Retire() override;

    // Leaving the text box: the save prompt for an edit, then the selection is viewed again.
    void OnTextLostFocus();

    ViewerInUse CurrentViewer() const { return current_; }
    const std::wstring& PendingViewFile() const { return pendingViewFile_; }
    bool ViewTimerRunning() const { return viewTimerOn_; }
    // The view is still completing: a picture is decoded away from the window, or the text read
    // is still to go into the box.
    bool Viewing() const { return Decoding() || text_.FillPending(); }
    bool Decoding() const { return pending_.has_value(); }
    // Part of a long text is still to go into the box (from the message loop).
    bool TextLoading() const { return text_.Loading(); }
    const std::wstring& TextTag() const { return text_.Tag(); }
    HWND txtFV() const { return text_.Box(); }
    HWND imgFV() const { return picture_.hwnd(); }
    HWND gifFV() const { return gif_.hwnd(); }
    const PictureBox& Gif() const { return gif_.Box(); }
    HWND picMMFV() const { return media_.Display(); }
    HWND LCD() const { return media_.Lcd(); }
    HWND ctlMM() const { return media_.Control(); }
    HWND picSSFV() const { return saver_.hwnd(); }
    HWND oleFV() const { return ole_.hwnd(); }
    HWND VScrollOLE() const { return ole_.VScroll(); }
    HWND HScrollOLE() const { return ole_.HScroll(); }
    bool IsParked(HWND control) const { return area_.IsParked(control); }

private:
    // A picture being decoded for the view: what to do when the outcome comes.
    struct Pending {
        ViewerKind kind;
        std::wstring path;
        bool cleanAscii;
    };

    static LRESULT CALLBACK PaneSubclass(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR id,
                                         DWORD_PTR data);
    bool OnPaneMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result);

    IViewer* ViewerOf(ViewerInUse viewer);
    void ParkAll();
    void SwitchTo(ViewerInUse viewer);
    void Shown(ViewerInUse viewer);
    void View(const std::wstring& path);
    void ShowAsText(const std::wstring& path, bool cleanAscii);
    void OnDecoded(bool shown);
    void CancelDecoding();
    // Nothing could be shown for an unexpected failure: its description and the path show.
    void ShowFailure(const std::wstring& path, const std::exception& failure);
    void Relayout();
    void StartViewTimer();
    void StopViewTimer();
    void OnViewTimer();

    IViewerHost& host_;
    PaneArea area_;
    TextViewer text_;
    PictureViewer picture_;
    GifViewer gif_;
    MediaViewer media_;
    ScreenSaverViewer saver_;
    OleViewer ole_;

    ViewerInUse current_ = ViewerInUse::None;
    std::optional<Pending> pending_;
    std::wstring pendingViewFile_;
    std::wstring lastViewed_;
    bool viewerBusy_ = false;
    bool cleanAsciiRequested_ = false;
    bool resizing_ = false;
    bool viewTimerOn_ = false;
    bool retired_ = false;
};

}  // namespace zandor
