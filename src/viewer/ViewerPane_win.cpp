/*
 * ViewerPane owns one of each viewer in Parts, all sharing one PaneArea window. It subclasses that
 * window so its messages reach OnPaneMessage and then each viewer in turn. A selection change arms
 * a 300 ms timer; when it fires, FVFileView runs View. View picks a viewer by extension and first
 * bytes, falls back to text on failure (except for GIF), and records a Pending for a later decode
 * that OnDecoded resolves. current_ names the viewer in use: SwitchTo retires it, and Shown parks
 * the text box. Exceptions end in ShowFailure, which shows the error in the text box.
 */
#include "viewer/ViewerPane_win.h"

#include <commctrl.h>

#include <new>
#include <stdexcept>

#include "base/Handles_win.h"
#include "base/Screen_win.h"
#include "viewer/GifViewer_win.h"
#include "viewer/MediaViewer_win.h"
#include "viewer/OleViewer_win.h"
#include "viewer/PictureViewer_win.h"
#include "viewer/ScreenSaverViewer_win.h"
#include "viewer/TextViewer_win.h"
#include "viewer/Viewer_win.h"

namespace zandor {

namespace {

constexpr UINT_PTR kViewTimer = 0x5646;  // tmrFV
// The delay between the last selection change and the view.
constexpr UINT kViewDelayMs = 300;
constexpr int kPictureId = 202, kGifId = 203;

// The first bytes of the file: is it a picture the picture viewer reads? Only they are read
// here; a file too large to be tried as a picture is none.
bool HeadLooksLikePicture(const std::wstring& path) {
    UniqueHandle file(CreateFileW(path.c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, 0, nullptr));
    LARGE_INTEGER size{};
    // A file that cannot be opened or sized, or one above kMaxPictureFileBytes, is not treated as
    // a picture.
    if (!file || !GetFileSizeEx(file.get(), &size) ||
        static_cast<uint64_t>(size.QuadPart) > kMaxPictureFileBytes)
        return false;
    char head[kPictureHeadBytes] = {};
    DWORD read = 0;
    // Only the bytes actually read are checked, so a short file gets a short head.
    return ReadFile(file.get(), head, sizeof(head), &read, nullptr) &&
           LooksLikePicture(std::string_view(head, read));
}

std::wstring DescriptionOf(const std::exception& failure) {
    // Memory failures show the system's not-enough-memory text.
    if (dynamic_cast<const std::bad_alloc*>(&failure) ||
        dynamic_cast<const std::length_error*>(&failure))
        return ErrorText(ERROR_NOT_ENOUGH_MEMORY);
    const std::string what = failure.what();
    // Every other message is widened one char to one wchar_t.
    return std::wstring(what.begin(), what.end());
}

}  // namespace

void ConnectViewerPanes() {
    ViewerPaneFactory() = [](IViewerHost& host) -> std::unique_ptr<IViewerPane> {
        auto pane = std::make_unique<ViewerPane>(host);
        // A pane whose Create fails is destroyed, and the host receives nullptr.
        if (!pane->Create()) return nullptr;
        return pane;
    };
}

struct ViewerPane::Parts {
    explicit Parts(IViewerHost& host)
        : area(host.ViewerPaneWindow()),
          text(area, host),
          picture(area, host),
          gif(area),
          media(area),
          saver(area, host),
          ole(area) {}
    // area is declared first, so it is constructed before the viewers that are given it.
    PaneArea area;
    TextViewer text;
    PictureViewer picture;
    GifViewer gif;
    MediaViewer media;
    ScreenSaverViewer saver;
    OleViewer ole;
};

ViewerPane::ViewerPane(IViewerHost& host) : host_(host), p_(std::make_unique<Parts>(host)) {}

// Retire is guarded by retired_, so an earlier explicit Retire makes this call do nothing.
ViewerPane::~ViewerPane() { Retire(); }

bool ViewerPane::Create() {
    if (!p_->area.hwnd()) return false;
    const COLORREF back = ResolveColour(host_.CurrentViewerSettings().backColour);
    // If any viewer fails to create, the whole pane fails.
    if (!p_->text.Create() || !p_->picture.Create(kPictureId) || !p_->gif.Create(kGifId, back) ||
        !p_->media.Create(back) || !p_->saver.Create(back) || !p_->ole.Create(back))
        return false;
    p_->picture.OnDecoded = [this](bool shown) { OnDecoded(shown); };
    p_->gif.OnDecoded = [this](bool shown) { OnDecoded(shown); };
    // Subclass id 1 carries this pane as its data; PaneSubclass and Retire remove it with the same
    // id.
    SetWindowSubclass(p_->area.hwnd(), &ViewerPane::PaneSubclass, 1,
                      reinterpret_cast<DWORD_PTR>(this));
    ParkAll();
    return true;
}

// ---------------------------------------------------------------------------------------------
// The viewers and their places

IViewer* ViewerPane::ViewerOf(ViewerInUse viewer) {
    switch (viewer) {
        case ViewerInUse::Text:
        // Errors show in the text box, so both values map to the text viewer.
        case ViewerInUse::Error: return &p_->text;
        case ViewerInUse::Picture: return &p_->picture;
        case ViewerInUse::Gif: return &p_->gif;
        case ViewerInUse::Media: return &p_->media;
        case ViewerInUse::ScreenSaver: return &p_->saver;
        case ViewerInUse::Ole: return &p_->ole;
        case ViewerInUse::None: break;
    }
    return nullptr;
}

HWND ViewerPane::ShownTextBox() const { return p_->text.Showing() ? p_->text.Box() : nullptr; }
HWND ViewerPane::FocusToRestore() const { return p_->text.FocusToRestore(); }
bool ViewerPane::TextDirty() const { return p_->text.Dirty(); }
void ViewerPane::CloseScreenSavers() { p_->saver.CloseScreenSavers(); }
// The pane counts as viewing while a picture decodes or a text fill is still posted.
bool ViewerPane::Viewing() const { return Decoding() || p_->text.FillPending(); }
bool ViewerPane::TextLoading() const { return p_->text.Loading(); }
const std::wstring& ViewerPane::TextTag() const { return p_->text.Tag(); }
HWND ViewerPane::txtFV() const { return p_->text.Box(); }
HWND ViewerPane::imgFV() const { return p_->picture.hwnd(); }
HWND ViewerPane::gifFV() const { return p_->gif.hwnd(); }
const PictureBox& ViewerPane::Gif() const { return p_->gif.Box(); }
HWND ViewerPane::picMMFV() const { return p_->media.Display(); }
HWND ViewerPane::LCD() const { return p_->media.Lcd(); }
HWND ViewerPane::ctlMM() const { return p_->media.Control(); }
HWND ViewerPane::picSSFV() const { return p_->saver.hwnd(); }
HWND ViewerPane::oleFV() const { return p_->ole.hwnd(); }
HWND ViewerPane::VScrollOLE() const { return p_->ole.VScroll(); }
HWND ViewerPane::HScrollOLE() const { return p_->ole.HScroll(); }
bool ViewerPane::IsParked(HWND control) const { return p_->area.IsParked(control); }

void ViewerPane::ParkAll() {
    current_ = ViewerInUse::None;
    // Screen savers are closed here only when they are kept across views; View closes them
    // otherwise.
    if (host_.CurrentViewerSettings().keepScreenSavers) p_->saver.CloseScreenSavers();
    p_->ole.Retire();
    p_->gif.Retire();
    for (IViewer* viewer :
         std::initializer_list<IViewer*>{&p_->saver, &p_->picture, &p_->media, &p_->text})
        viewer->Park();
}

// The viewer in use gives way to another: the text is never retired here, as every other viewer
// parks it when it shows.
void ViewerPane::SwitchTo(ViewerInUse viewer) {
    // Nothing is retired when the same viewer comes again, or when text, an error or nothing is in
    // use.
    if (viewer == current_ || current_ == ViewerInUse::Text || current_ == ViewerInUse::Error ||
        current_ == ViewerInUse::None)
        return;
    ViewerOf(current_)->Retire();
    // current_ stays None until Shown or ShowAsText names the new viewer.
    current_ = ViewerInUse::None;
}

void ViewerPane::Shown(ViewerInUse viewer) {
    current_ = viewer;
    if (viewer != ViewerInUse::Text) p_->text.Park();
}

void ViewerPane::SetDpi(int dpi) {
    if (!p_->area.hwnd()) return;
    p_->area.SetDpi(dpi);
    // Parked controls move to the parked place at the new resolution.
    IViewer* inUse = ViewerOf(current_);
    // Only the viewer in use escapes parking, because Relayout places it at the new resolution.
    for (IViewer* viewer : std::initializer_list<IViewer*>{&p_->text, &p_->picture, &p_->gif,
                                                           &p_->media, &p_->saver, &p_->ole})
        if (viewer != inUse) viewer->Park();
    Relayout();
}

void ViewerPane::Relayout() {
    // The guard stops Relayout from running again while Place is still moving windows.
    if (resizing_) return;
    resizing_ = true;
    if (IViewer* viewer = ViewerOf(current_)) viewer->Place();
    resizing_ = false;
}

// ---------------------------------------------------------------------------------------------
// Dispatch

void ViewerPane::StartViewTimer() {
    viewTimerOn_ = SetTimer(p_->area.hwnd(), kViewTimer, kViewDelayMs, nullptr) != 0;
}

void ViewerPane::StopViewTimer() {
    if (p_->area.hwnd()) KillTimer(p_->area.hwnd(), kViewTimer);
    viewTimerOn_ = false;
}

void ViewerPane::OnViewTimer() {
    // A view under way (a message box of a loader) keeps the timer: this one follows it.
    if (viewerBusy_) return;
    StopViewTimer();
    FVFileView(pendingViewFile_);
}

void ViewerPane::SelectionChanged(const std::wstring& path, bool selected) {
    // Changes are ignored while the text is edited, while the pane is hidden, or when the item is
    // deselected. Restarting the timer means only the last of several quick changes is viewed.
    if (path.empty() || p_->text.Dirty() || !host_.ViewerPaneVisible() || !selected) return;
    pendingViewFile_ = path;
    StopViewTimer();
    StartViewTimer();
}

void ViewerPane::FVFileView(const std::wstring& path) {
    // viewerBusy_ stops a re-entrant view, as from a loader's message box while its loop runs.
    if (retired_ || viewerBusy_ || TooShortToView(path)) return;
    const DWORD attributes = GetFileAttributesW(path.c_str());
    // Missing files and directories are ignored without a message.
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return;
    viewerBusy_ = true;
    lastViewed_ = path;
    try {
        View(path);
        host_.ShowCaption(L"~" + path);
    } catch (const std::exception& failure) {
        ShowFailure(path, failure);
    }
    if (HWND list = host_.ListWindow()) SetFocus(list);
    // A Clean Ascii request lasts for one view only.
    cleanAsciiRequested_ = false;
    // The messages waiting are the loop's, which runs at once: the text read goes into the box
    // from there, and a picture shows when it is decoded.
    p_->text.StartBackgroundWork();
    host_.SetBusyCursor(false);
    viewerBusy_ = false;
}

void ViewerPane::View(const std::wstring& path) {
    // A decode still pending and the previous text load are stopped before anything new loads.
    CancelDecoding();
    p_->text.StopLoad();
    const ViewerSettings settings = host_.CurrentViewerSettings();
    if (!settings.keepScreenSavers) {
        host_.SetBusyCursor(true);
        p_->saver.CloseScreenSavers();
    }
    const std::wstring ext = ViewExtOf(path);
    // The OLE list is checked first; if the OLE load fails, the extension rules below still apply.
    if (InOleList(ext, settings.oleViewerExts)) {
        SwitchTo(ViewerInUse::Ole);
        if (p_->ole.Load(path) == IViewer::Loaded::Shown) return Shown(ViewerInUse::Ole);
    }
    const ViewerKind kind = ChooseViewer(ext);
    // Decided by the first bytes: anything but a picture goes to the text viewer unread.
    if (kind == ViewerKind::Picture && !HeadLooksLikePicture(path))
        return ShowAsText(path, cleanAsciiRequested_);
    const ViewerInUse viewer = ViewerFor(kind);
    SwitchTo(viewer);
    const IViewer::Loaded loaded =
        kind == ViewerKind::RichText
            ? (p_->text.LoadRich(path) ? IViewer::Loaded::Shown : IViewer::Loaded::Failed)
            : ViewerOf(viewer)->Load(path);
    if (loaded == IViewer::Loaded::Later) {
        // The path and the Clean Ascii flag are kept so that OnDecoded can fall back to text
        // later.
        pending_ = Pending{kind, path, cleanAsciiRequested_};
    } else if (loaded == IViewer::Loaded::Shown) {
        Shown(viewer);
    } else if (FallsBackToText(kind)) {
        ShowAsText(path, cleanAsciiRequested_);
    }
}

void ViewerPane::ShowAsText(const std::wstring& path, bool cleanAscii) {
    // The dirty flag is cleared before loading, so the new text starts unedited.
    p_->text.ClearDirty();
    SwitchTo(ViewerInUse::Text);
    p_->text.SetCleanAscii(cleanAscii);
    const bool shown = p_->text.Load(path) == IViewer::Loaded::Shown;
    // The flag is reset at once, so only this load is a Clean Ascii load.
    p_->text.SetCleanAscii(false);
    // A failed load has shown its error in the box, so Error is in use.
    current_ = shown ? ViewerInUse::Text : ViewerInUse::Error;
}

// The outcome of a picture decoded for the view: shown, or the text fallback (a GIF has none).
void ViewerPane::OnDecoded(bool shown) {
    // A decode that CancelDecoding dropped finds no Pending and is ignored.
    if (!pending_) return;
    const Pending done = std::move(*pending_);
    // The Pending is taken out before acting, so a re-entrant call cannot use it twice.
    pending_.reset();
    try {
        if (shown) {
            Shown(ViewerFor(done.kind));
        } else if (FallsBackToText(done.kind)) {
            ShowAsText(done.path, done.cleanAscii);
            // Background work starts here, because the call in FVFileView ran before the decode
            // ended.
            p_->text.StartBackgroundWork();
        }
    } catch (const std::exception& failure) {
        ShowFailure(done.path, failure);
    }
}

void ViewerPane::CancelDecoding() {
    if (!pending_) return;
    pending_.reset();
    p_->picture.CancelDecode();
    p_->gif.CancelDecode();
}

void ViewerPane::ShowFailure(const std::wstring& path, const std::exception& failure) {
    // Even if showing the error throws, current_ still becomes Error.
    try {
        pending_.reset();
        p_->text.StopLoad();
        SwitchTo(ViewerInUse::Error);
        p_->text.ShowError(DescriptionOf(failure), path);
        current_ = ViewerInUse::Error;
    } catch (const std::exception&) {
        current_ = ViewerInUse::Error;  // the box keeps what it had
    }
}

void ViewerPane::OnTextLostFocus() {
    const TextViewer::Left left = p_->text.LeaveBox();
    // A failed save ends the handler: its message shows, nothing is viewed again.
    if (left == TextViewer::Left::SaveFailed) return;
    // After a save, any view already waiting is cancelled; the selected item is then viewed afresh
    // below.
    if (left == TextViewer::Left::SavedThenReview) StopViewTimer();
    const std::wstring path = host_.SelectedItemPath();
    if (!path.empty() && host_.ViewerPaneVisible()) {
        pendingViewFile_ = path;
        StopViewTimer();
        StartViewTimer();
    }
}

// ---------------------------------------------------------------------------------------------
// Colours

void ViewerPane::PreviewForeColour(COLORREF colour) {
    p_->text.SetForeColour(colour);
    // Clearing the flag after recolouring means a colour preview alone never leads to a save
    // offer.
    p_->text.ClearDirty();
}

void ViewerPane::PreviewBackColour(COLORREF colour) { p_->text.SetBackColour(colour); }

void ViewerPane::ApplyForeColour() {
    PreviewForeColour(ResolveColour(host_.CurrentViewerSettings().foreColour));
}

void ViewerPane::ApplyBackColour() {
    const COLORREF back = ResolveColour(host_.CurrentViewerSettings().backColour);
    p_->text.SetBackColour(back);
    p_->picture.SetBackColour(back);
    p_->gif.SetBackColour(back);
    p_->media.SetBackColour(back);
    p_->saver.SetBackColour(back);
    p_->ole.SetBackColour(back);
    // The whole pane and all its child windows are repainted with the new background.
    RedrawWindow(p_->area.hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

// ---------------------------------------------------------------------------------------------
// Pane events

LRESULT CALLBACK ViewerPane::PaneSubclass(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR,
                                          DWORD_PTR data) {
    auto* self = reinterpret_cast<ViewerPane*>(data);
    LRESULT result = 0;
    bool handled = false;
    // No failure leaves the window procedure: what was under way shows its error instead.
    try {
        handled = self->OnPaneMessage(msg, wp, lp, result);
    } catch (const std::exception& failure) {
        self->ShowFailure(self->lastViewed_, failure);
        handled = true;
    }
    // The subclass is removed on the window's final message, so it does not outlive the window.
    if (msg == WM_NCDESTROY) RemoveWindowSubclass(hwnd, &ViewerPane::PaneSubclass, 1);
    return handled ? result : DefSubclassProc(hwnd, msg, wp, lp);
}

bool ViewerPane::OnPaneMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
    switch (msg) {
        case WM_TIMER:
            // Other timers, such as the text load timer, fall through to the viewers.
            if (wp != kViewTimer) break;
            OnViewTimer();
            return true;
        // WM_SIZE and the DPI message return false, so default processing still runs after the
        // relayout.
        case WM_SIZE: Relayout(); return false;
        case kDpiChangedAfterParent: SetDpi(DpiOfWindow(p_->area.hwnd())); return false;
        case TextViewer::kLeftBoxMessage: OnTextLostFocus(); return true;
    }
    // The first viewer that handles a message ends the search.
    for (IViewer* viewer : std::initializer_list<IViewer*>{&p_->text, &p_->picture, &p_->gif,
                                                           &p_->media, &p_->saver, &p_->ole})
        if (viewer->OnPaneMessage(msg, wp, lp, result)) return true;
    return false;
}

void ViewerPane::Retire() {
    if (retired_) return;
    retired_ = true;
    StopViewTimer();
    pending_.reset();
    p_->text.Close();
    p_->picture.Retire();
    p_->gif.Retire();
    p_->media.Close();
    p_->ole.Retire();
    // The screen savers are closed and the subclass removed only while the pane window still
    // exists.
    if (p_->area.hwnd() && IsWindow(p_->area.hwnd())) {
        p_->saver.CloseScreenSavers();
        RemoveWindowSubclass(p_->area.hwnd(), &ViewerPane::PaneSubclass, 1);
    }
}

}  // namespace zandor
