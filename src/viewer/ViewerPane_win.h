#pragma once
// The viewer pane of a file manager: chooses the viewer for a file by its extension (and, for
// the picture viewer, by the file's first bytes) and switches between the viewers, one per kind:
// text and rich text, picture, animated GIF, sound and video, screen-saver preview, OLE.
#include <windows.h>

#include <memory>
#include <optional>
#include <string>

#include "slots/IViewerPane_win.h"
#include "viewer/ViewerChoice.h"

namespace zandor {

class IViewer;
class PictureBox;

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
    bool TextDirty() const override;
    HWND ShownTextBox() const override;
    HWND FocusToRestore() const override;
    void SetDpi(int dpi) override;
    void CloseScreenSavers() override;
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
    bool Viewing() const;
    bool Decoding() const { return pending_.has_value(); }
    // Part of a long text is still to go into the box (from the message loop).
    bool TextLoading() const;
    const std::wstring& TextTag() const;
    HWND txtFV() const;
    HWND imgFV() const;
    HWND gifFV() const;
    const PictureBox& Gif() const;
    HWND picMMFV() const;
    HWND LCD() const;
    HWND ctlMM() const;
    HWND picSSFV() const;
    HWND oleFV() const;
    HWND VScrollOLE() const;
    HWND HScrollOLE() const;
    bool IsParked(HWND control) const;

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
    // The pane's area and its viewers, one per kind.
    struct Parts;
    std::unique_ptr<Parts> p_;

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
