#pragma once
// The viewer pane of a file manager: chooses the viewer for a file by its extension and shows
// it in the rich-text box txtFV, the picture imgFV, the animated GIF gifFV, the media pane
// picMMFV with its play-time box LCD and control ctlMM, the screen-saver preview box picSSFV or
// the OLE container oleFV. A viewer not in use is parked at left -20000 twips.
#include <windows.h>
#include <ole2.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/Handles_win.h"
#include "controls/PictureBox_win.h"
#include "slots/IViewerPane_win.h"
#include "viewer/MciDevice_win.h"
#include "viewer/TextLoad.h"

namespace zandor {

// The warning colour of truncated and binary text (red 255, green 192, blue 192).
constexpr COLORREF kWarningColour = 12632319;

// The viewers' message boxes; a test replaces it to answer them. Returns the button pressed.
using ViewerMessageBoxFn =
    std::function<int(HWND owner, const std::wstring& text, const std::wstring& title, UINT type)>;
ViewerMessageBoxFn& ViewerMessageBox();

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

    void SelectionChanged(const std::wstring& name, bool selected) override;
    void FVFileView(const std::wstring& name) override;
    void RequestCleanAscii() override { cleanAsciiRequested_ = true; }
    bool TextDirty() const override { return txtFVIsDirty_; }
    void CloseScreenSavers() override;
    void ApplyColours() override;
    void Retire() override;

    // Leaving the text box: the save prompt for an edit, then the selection is viewed again.
    void OnTextLostFocus();

    const std::wstring& CurrentViewer() const { return currentViewer_; }
    const std::wstring& PendingViewFile() const { return pendingViewFile_; }
    const std::wstring& TextTag() const { return txtTag_; }
    bool ViewTimerRunning() const { return viewTimerOn_; }
    // Part of a long text is still to go into the box (from the message loop, a piece at a time).
    bool TextLoading() const { return pendingAt_ < pendingText_.size(); }
    HWND txtFV() const { return txtFV_; }
    HWND imgFV() const { return imgFV_.hwnd(); }
    HWND gifFV() const { return gifFV_.hwnd(); }
    const PictureBox& Gif() const { return gifFV_; }
    HWND picMMFV() const { return picMMFV_; }
    HWND LCD() const { return lcd_; }
    HWND ctlMM() const { return ctlMM_; }
    HWND picSSFV() const { return picSSFV_; }
    HWND oleFV() const { return oleFV_; }
    HWND VScrollOLE() const { return vScrollOle_; }
    HWND HScrollOLE() const { return hScrollOle_; }
    bool IsParked(HWND control) const;

private:
    static LRESULT CALLBACK PaneSubclass(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR id,
                                         DWORD_PTR data);
    LRESULT OnPaneMessage(UINT msg, WPARAM wp, LPARAM lp, bool& handled);

    void ParkAll();
    void Park(HWND control) const;
    void Place(HWND control, long left, long top, long width, long height) const;
    RECT Inner() const;  // the pane's inner area in twips (left, top 0)
    void SwitchTo(const std::wstring& name);
    void RetireViewer(const std::wstring& name);
    void StartViewTimer();
    void StopViewTimer();

    bool LoadPlainText(const std::wstring& path);
    bool LoadRichText(const std::wstring& path);
    bool LoadPicture(const std::wstring& path);
    bool LoadGif(const std::wstring& path);
    bool LoadSoundOrMedia(const std::wstring& path, bool sound);
    bool LoadScreenSaver(const std::wstring& path);
    bool LoadOle(const std::wstring& path);
    void SetTextFormat(COLORREF colour);
    void FillPaneWithText();
    void ShowTextBox();
    bool SaveText(const std::wstring& path);
    void Relayout();
    void LayoutMediaControls();
    void OnPictureDropped(POINT pictureClient);
    void OnMediaStatus();
    void OnOleScroll(HWND bar, int code);
    void PumpMessages();
    HWND MakeTextBox();
    void EmptyTextBox();
    void AppendPiece(size_t end);
    void ShowFirstScreen();
    void AppendRest(bool untilDone);
    void FinishTextLoad();
    void StopTextLoad();
    void DropPendingText();
    void StartTextLoadTimer();
    void OnTextLoadTick();
    void Message(const std::wstring& text, const std::wstring& title, UINT type = MB_OK);
    HWND Owner() const;

    IViewerHost& host_;
    HWND pane_ = nullptr;
    int tppX_ = 15, tppY_ = 15;

    HWND txtFV_ = nullptr;
    std::wstring txtTag_;
    bool txtFVIsDirty_ = false;
    bool loadingText_ = false;
    TextEncoding encoding_ = TextEncoding::Ansi;
    bool bareLineFeeds_ = false;
    std::wstring pendingText_;  // the text being shown; what lies past pendingAt_ is not yet in
    size_t pendingAt_ = 0;
    std::vector<HWND> retiredBoxes_;  // replaced boxes, destroyed from the message loop

    PictureBox imgFV_;
    PictureBox gifFV_;
    long grabX_ = 0, grabY_ = 0;  // twips, in the picture's own coordinates

    HWND picMMFV_ = nullptr;
    HWND lcd_ = nullptr;
    HWND ctlMM_ = nullptr;
    std::unique_ptr<MciDevice> device_;
    std::unique_ptr<MediaPlayer> player_;
    UniqueFont lcdFont_;
    UniqueBrush lcdBrush_;
    UniqueBrush backBrush_;

    HWND picSSFV_ = nullptr;
    std::vector<UniqueHandle> previews_;  // the preview processes started here

    HWND oleFV_ = nullptr;
    HWND vScrollOle_ = nullptr;
    HWND hScrollOle_ = nullptr;
    ComPtr<IOleObject> ole_;
    ComPtr<IStorage> oleStorage_;
    SIZE oleSize_{};  // the object's size in pixels

    std::wstring currentViewer_;
    std::wstring pendingViewFile_;
    std::wstring viewExt_;
    bool viewerBusy_ = false;
    bool cleanAsciiRequested_ = false;
    bool resizing_ = false;
    bool viewTimerOn_ = false;
    bool retired_ = false;
};

}  // namespace zandor
