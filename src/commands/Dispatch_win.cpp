#include "commands/Dispatch_win.h"

#include "commands/CommandHelpers_win.h"

namespace zandor {

namespace {

Router BuildMainMenuRouter() {
    Router r;
    AddFileRoutes(r);
    AddEditRoutes(r);
    AddViewRoutes(r);
    AddConfigureRoutes(r);
    AddViewerOptionRoutes(r);
    AddHelpRoutes(r);
    AddWindowRoutes(r);
    AddToolsRoutes(r);
    AddFileToolRoutes(r);
    return r;
}

Router BuildFileManagerMenuRouter() {
    Router r;
    AddFileManagerMenuRoutes(r);
    return r;
}

Router BuildToolbarRouter() {
    Router r;
    AddToolbarRoutes(r);
    return r;
}

}  // namespace

fFM* ActiveFM(const IFrame& frame) {
    if (!frame.MdiClient()) return nullptr;
    HWND child = reinterpret_cast<HWND>(SendMessageW(frame.MdiClient(), WM_MDIGETACTIVE, 0, 0));
    return child ? fFM::FromHwnd(child) : nullptr;
}

void Relayout(fFM& fm) { SendMessageW(fm.hwnd(), WM_SIZE, SIZE_RESTORED, 0); }

bool Toggle(ICommandFrame& frame, const std::wstring& key) {
    bool now = !frame.MenuChecked(key);
    frame.SetMenuChecked(key, now);
    return now;
}

void DispatchMainMenuKey(ICommandFrame& frame, const std::wstring& key) {
    static const Router router = BuildMainMenuRouter();
    router.Route(frame, key);
}

void DispatchFileManagerMenuKey(ICommandFrame& frame, const std::wstring& key) {
    static const Router router = BuildFileManagerMenuRouter();
    if (ActiveFM(frame)) router.Route(frame, key);
}

void DispatchToolbarKey(ICommandFrame& frame, const std::wstring& key) {
    static const Router router = BuildToolbarRouter();
    router.Route(frame, key);
}

}  // namespace zandor
