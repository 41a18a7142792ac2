#include "viewer/ViewerPane_win.h"

#include <commctrl.h>

#include <new>
#include <stdexcept>

#include "base/Handles_win.h"
#include "base/Screen_win.h"

namespace zandor {

namespace {

constexpr UINT_PTR kViewTimer = 0x5646;  // tmrFV
constexpr UINT kViewDelayMs = 300;
constexpr int kPictureId = 202, kGifId = 203;

// The first bytes of the file: is it a picture the picture viewer reads? Only they are read
// here; a file too large to be tried as a picture is none.
bool HeadLooksLikePicture(const std::wstring& path) {
    UniqueHandle file(CreateFileW(path.c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, 0, nullptr));
    LARGE_INTEGER size{};
    if (!file || !GetFileSizeEx(file.get(), &size) ||
        static_cast<uint64_t>(size.QuadPart) > kMaxPictureFileBytes)
        return false;
    char head[kPictureHeadBytes] = {};
    DWORD read = 0;
    return ReadFile(file.get(), head, sizeof(head), &read, nullptr) &&
           LooksLikePicture(std::string_view(head, read));
}

std::wstring DescriptionOf(const std::exception& failure) {
    if (dynamic_cast<const std::bad_alloc*>(&failure) ||
        dynamic_cast<const std::length_error*>(&failure))
        return ErrorText(ERROR_NOT_ENOUGH_MEMORY);
    const std::string what = failure.what();
    return std::wstring(what.begin(), what.end());
}

}  // namespace

void ConnectViewerPanes() {
    ViewerPaneFactory() = [](IViewerHost& host) -> std::unique_ptr<IViewerPane> {
        auto pane = std::make_unique<ViewerPane>(host);
        if (!pane->Create()) return nullptr;
        return pane;
    };
}

ViewerPane::ViewerPane(IViewerHost& host)
    : host_(host),
      area_(host.ViewerPaneWindow()),
      text_(area_, host),
      picture_(area_, host),
      gif_(area_),
      media_(area_),
      saver_(area_, host),
      ole_(area_) {}

ViewerPane::~ViewerPane() { Retire(); }

bool ViewerPane::Create() {
    if (!area_.hwnd()) return false;
    const COLORREF back = ResolveColour(host_.CurrentViewerSettings().backColour);
    if (!text_.Create() || !picture_.Create(kPictureId) || !gif_.Create(kGifId, back) ||
        !media_.Create(back) || !saver_.Create(back) || !ole_.Create(back))
        return false;
    picture_.OnDecoded = [this](bool shown) { OnDecoded(shown); };
    gif_.OnDecoded = [this](bool shown) { OnDecoded(shown); };
    SetWindowSubclass(area_.hwnd(), &ViewerPane::PaneSubclass, 1,
                      reinterpret_cast<DWORD_PTR>(this));
    ParkAll();
    return true;
}

// ---------------------------------------------------------------------------------------------
// The viewers and their places

IViewer* ViewerPane::ViewerOf(ViewerInUse viewer) {
    switch (viewer) {
        case ViewerInUse::Text:
        case ViewerInUse::Error: return &text_;
        case ViewerInUse::Picture: return &picture_;
        case ViewerInUse::Gif: return &gif_;
        case ViewerInUse::Media: return &media_;
        case ViewerInUse::ScreenSaver: return &saver_;
        case ViewerInUse::Ole: return &ole_;
        case ViewerInUse::None: break;
    }
    return nullptr;
}

HWND ViewerPane::ShownTextBox() const { return text_.Showing() ? text_.Box() : nullptr; }

void ViewerPane::ParkAll() {
    current_ = ViewerInUse::None;
    if (host_.CurrentViewerSettings().keepScreenSavers) saver_.CloseScreenSavers();
    ole_.Retire();
    gif_.Retire();
    for (IViewer* viewer : std::initializer_list<IViewer*>{&saver_, &picture_, &media_, &text_})
        viewer->Park();
}

// The viewer in use gives way to another: the text is never retired here, as every other viewer
// parks it when it shows.
void ViewerPane::SwitchTo(ViewerInUse viewer) {
    if (viewer == current_ || current_ == ViewerInUse::Text || current_ == ViewerInUse::Error ||
        current_ == ViewerInUse::None)
        return;
    ViewerOf(current_)->Retire();
    current_ = ViewerInUse::None;
}

void ViewerPane::Shown(ViewerInUse viewer) {
    current_ = viewer;
    if (viewer != ViewerInUse::Text) text_.Park();
}

void ViewerPane::SetDpi(int dpi) {
    if (!area_.hwnd()) return;
    area_.SetDpi(dpi);
    // Parked controls move to the parked place at the new resolution.
    IViewer* inUse = ViewerOf(current_);
    for (IViewer* viewer :
         std::initializer_list<IViewer*>{&text_, &picture_, &gif_, &media_, &saver_, &ole_})
        if (viewer != inUse) viewer->Park();
    Relayout();
}

void ViewerPane::Relayout() {
    if (resizing_) return;
    resizing_ = true;
    if (IViewer* viewer = ViewerOf(current_)) viewer->Place();
    resizing_ = false;
}

// ---------------------------------------------------------------------------------------------
// Dispatch

void ViewerPane::StartViewTimer() {
    viewTimerOn_ = SetTimer(area_.hwnd(), kViewTimer, kViewDelayMs, nullptr) != 0;
}

void ViewerPane::StopViewTimer() {
    if (area_.hwnd()) KillTimer(area_.hwnd(), kViewTimer);
    viewTimerOn_ = false;
}

void ViewerPane::OnViewTimer() {
    // A view under way (a message box of a loader) keeps the timer: this one follows it.
    if (viewerBusy_) return;
    StopViewTimer();
    FVFileView(pendingViewFile_);
}

void ViewerPane::SelectionChanged(const std::wstring& path, bool selected) {
    if (path.empty() || text_.Dirty() || !host_.ViewerPaneVisible() || !selected) return;
    pendingViewFile_ = path;
    StopViewTimer();
    StartViewTimer();
}

void ViewerPane::FVFileView(const std::wstring& path) {
    if (retired_ || viewerBusy_ || TooShortToView(path)) return;
    const DWORD attributes = GetFileAttributesW(path.c_str());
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
    cleanAsciiRequested_ = false;
    // The messages waiting are the loop's, which runs at once: the text read goes into the box
    // from there, and a picture shows when it is decoded.
    text_.StartBackgroundWork();
    host_.SetBusyCursor(false);
    viewerBusy_ = false;
}

void ViewerPane::View(const std::wstring& path) {
    CancelDecoding();
    text_.StopLoad();
    const ViewerSettings settings = host_.CurrentViewerSettings();
    if (!settings.keepScreenSavers) {
        host_.SetBusyCursor(true);
        saver_.CloseScreenSavers();
    }
    const std::wstring ext = ViewExtOf(path);
    if (InOleList(ext, settings.oleViewerExts)) {
        SwitchTo(ViewerInUse::Ole);
        if (ole_.Load(path) == IViewer::Loaded::Shown) return Shown(ViewerInUse::Ole);
    }
    const ViewerKind kind = ChooseViewer(ext);
    // Decided by the first bytes: anything but a picture goes to the text viewer unread.
    if (kind == ViewerKind::Picture && !HeadLooksLikePicture(path))
        return ShowAsText(path, cleanAsciiRequested_);
    const ViewerInUse viewer = ViewerFor(kind);
    SwitchTo(viewer);
    const IViewer::Loaded loaded =
        kind == ViewerKind::RichText
            ? (text_.LoadRich(path) ? IViewer::Loaded::Shown : IViewer::Loaded::Failed)
            : ViewerOf(viewer)->Load(path);
    if (loaded == IViewer::Loaded::Later) {
        pending_ = Pending{kind, path, cleanAsciiRequested_};
    } else if (loaded == IViewer::Loaded::Shown) {
        Shown(viewer);
    } else if (FallsBackToText(kind)) {
        ShowAsText(path, cleanAsciiRequested_);
    }
}

void ViewerPane::ShowAsText(const std::wstring& path, bool cleanAscii) {
    text_.ClearDirty();
    SwitchTo(ViewerInUse::Text);
    text_.SetCleanAscii(cleanAscii);
    const bool shown = text_.Load(path) == IViewer::Loaded::Shown;
    text_.SetCleanAscii(false);
    current_ = shown ? ViewerInUse::Text : ViewerInUse::Error;
}

// The outcome of a picture decoded for the view: shown, or the text fallback (a GIF has none).
void ViewerPane::OnDecoded(bool shown) {
    if (!pending_) return;
    const Pending done = std::move(*pending_);
    pending_.reset();
    try {
        if (shown) {
            Shown(ViewerFor(done.kind));
        } else if (FallsBackToText(done.kind)) {
            ShowAsText(done.path, done.cleanAscii);
            text_.StartBackgroundWork();
        }
    } catch (const std::exception& failure) {
        ShowFailure(done.path, failure);
    }
}

void ViewerPane::CancelDecoding() {
    if (!pending_) return;
    pending_.reset();
    picture_.CancelDecode();
    gif_.CancelDecode();
}

void ViewerPane::ShowFailure(const std::wstring& path, const std::exception& failure) {
    try {
        pending_.reset();
        text_.StopLoad();
        SwitchTo(ViewerInUse::Error);
        text_.ShowError(DescriptionOf(failure), path);
        current_ = ViewerInUse::Error;
    } catch (const std::exception&) {
        current_ = ViewerInUse::Error;  // the box keeps what it had
    }
}

void ViewerPane::OnTextLostFocus() {
    const TextViewer::Left left = text_.LeaveBox();
    // A failed save ends the handler: its message shows, nothing is viewed again.
    if (left == TextViewer::Left::SaveFailed) return;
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
    text_.SetForeColour(colour);
    text_.ClearDirty();
}

void ViewerPane::PreviewBackColour(COLORREF colour) { text_.SetBackColour(colour); }

void ViewerPane::ApplyForeColour() {
    PreviewForeColour(ResolveColour(host_.CurrentViewerSettings().foreColour));
}

void ViewerPane::ApplyBackColour() {
    const COLORREF back = ResolveColour(host_.CurrentViewerSettings().backColour);
    text_.SetBackColour(back);
    picture_.SetBackColour(back);
    gif_.SetBackColour(back);
    media_.SetBackColour(back);
    saver_.SetBackColour(back);
    ole_.SetBackColour(back);
    RedrawWindow(area_.hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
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
    if (msg == WM_NCDESTROY) RemoveWindowSubclass(hwnd, &ViewerPane::PaneSubclass, 1);
    return handled ? result : DefSubclassProc(hwnd, msg, wp, lp);
}

bool ViewerPane::OnPaneMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
    switch (msg) {
        case WM_TIMER:
            if (wp != kViewTimer) break;
            OnViewTimer();
            return true;
        case WM_SIZE: Relayout(); return false;
        case kDpiChangedAfterParent: SetDpi(DpiOfWindow(area_.hwnd())); return false;
        case TextViewer::kLeftBoxMessage: OnTextLostFocus(); return true;
    }
    for (IViewer* viewer :
         std::initializer_list<IViewer*>{&text_, &picture_, &gif_, &media_, &saver_, &ole_})
        if (viewer->OnPaneMessage(msg, wp, lp, result)) return true;
    return false;
}

void ViewerPane::Retire() {
    if (retired_) return;
    retired_ = true;
    StopViewTimer();
    pending_.reset();
    text_.Close();
    picture_.Retire();
    gif_.Retire();
    media_.Close();
    ole_.Retire();
    if (area_.hwnd() && IsWindow(area_.hwnd())) {
        saver_.CloseScreenSavers();
        RemoveWindowSubclass(area_.hwnd(), &ViewerPane::PaneSubclass, 1);
    }
}

}  // namespace zandor
