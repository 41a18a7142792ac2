// A long run of the real frame in-process: folder changes across six file managers, file
// managers opened and closed, the viewer switched across every kind of file, synchronisation
// previews. Prints what the program owns (the wrappers' live counts, the windows of the thread)
// and the private memory at the start, after the first thousand steps, in the middle and at the
// end: flat means nothing leaks.
// Usage: Soak_win [percent of the full run, default 100]. With "/p" it is a screen saver's
// preview that ends at once (the run copies itself as one).
#define PSAPI_VERSION 2
#include <windows.h>
#include <commctrl.h>
#include <ole2.h>
#include <psapi.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/Handles_win.h"
#include "base/PathText.h"
#include "base/Window_win.h"
#include "controls/Toolbar_win.h"
#include "fm/fFM_win.h"
#include "frame/fMDIApp_win.h"
#include "settings/RegistryStore_win.h"
#include "shell/ShList_win.h"
#include "shell/ShTree_win.h"
#include "tools/fSync_win.h"
#include "viewer/ViewerPane_win.h"
#include "viewer/Viewer_win.h"
#include "MediaFiles.h"

using namespace zandor;
using namespace zandor::fixtures;

namespace {

// Creates or truncates the file and writes all the bytes in one call, with attributes 0.
void WriteBytes(const std::wstring& path, const std::string& bytes) {
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(h);
}

// cb must name the extended structure so that PrivateUsage is filled; it is reported in bytes and
// converted here to KB.
double PrivateKb() {
    PROCESS_MEMORY_COUNTERS_EX pmc{};
    pmc.cb = sizeof(pmc);
    GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&pmc),
                         sizeof(pmc));
    return static_cast<double>(pmc.PrivateUsage) / 1024.0;
}

// Committed private memory summed over the address space: PrivateUsage reads 0 under Wine.
double CommittedPrivateKb() {
    double total = 0;
    MEMORY_BASIC_INFORMATION mbi{};
    // Walks the address space from address 0, one region at a time. Each step starts at the end of
    // the region just described, until VirtualQuery fails beyond the top.
    for (char* p = nullptr; VirtualQuery(p, &mbi, sizeof(mbi)) == sizeof(mbi);
         p = static_cast<char*>(mbi.BaseAddress) + mbi.RegionSize) {
        // Only committed private regions are summed; image and mapped regions are left out.
        if (mbi.State == MEM_COMMIT && mbi.Type == MEM_PRIVATE)
            total += static_cast<double>(mbi.RegionSize);
        // A region of size 0 would leave the address unchanged and loop forever.
        if (mbi.RegionSize == 0) break;
    }
    return total / 1024.0;
}

// Both callbacks add to the same long, passed through the LPARAM.
BOOL CALLBACK CountChild(HWND, LPARAM lp) {
    ++*reinterpret_cast<long*>(lp);
    return TRUE;
}
// EnumChildWindows visits every descendant, not only direct children. Each top-level window
// therefore adds itself and its whole subtree.
BOOL CALLBACK CountTop(HWND w, LPARAM lp) {
    ++*reinterpret_cast<long*>(lp);
    EnumChildWindows(w, CountChild, lp);
    return TRUE;
}
// Every window of this thread, children included.
long ThreadWindows() {
    long n = 0;
    EnumThreadWindows(GetCurrentThreadId(), CountTop, reinterpret_cast<LPARAM>(&n));
    return n;
}

// One line per checkpoint: the owned-object counts of each kind, the thread's windows, and both
// measures of private memory. The flush keeps each line visible even if the run ends abruptly
// later.
void Report(const char* when) {
    std::printf(
        "%-34s kernel %4ld  gdi %4ld  user %4ld  windows %4ld (thread %4ld)  com %4ld  "
        "idlists %5ld  private %7.0f KB (committed %7.0f KB)\n",
        when, OwnedCount(Owned::Kernel), OwnedCount(Owned::Gdi), OwnedCount(Owned::User),
        OwnedCount(Owned::Window), ThreadWindows(), OwnedCount(Owned::Com),
        OwnedCount(Owned::IdList), PrivateKb(), CommittedPrivateKb());
    std::fflush(stdout);
}

// The tick difference is cast to int, so the deadline still holds across a GetTickCount wrap. The
// loop always pumps at least once, even for 0 ms.
void PumpFor(DWORD ms) {
    const DWORD end = GetTickCount() + ms;
    do {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
        PumpWaitingMessages();
    } while (static_cast<int>(end - GetTickCount()) > 0);
}

// Messages already queued are pumped before the first check. A wait that runs out returns false,
// and callers only count it in `timeouts`; the run goes on.
bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs = 10000) {
    const DWORD end = GetTickCount() + timeoutMs;
    PumpWaitingMessages();
    while (!done()) {
        if (static_cast<int>(end - GetTickCount()) <= 0) return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
        PumpWaitingMessages();
    }
    return true;
}

// Ordinal comparison that ignores case, so "C:\A" and "c:\a" match.
bool SamePath(const std::wstring& a, const std::wstring& b) {
    return CompareStringOrdinal(a.c_str(), -1, b.c_str(), -1, TRUE) == CSTR_EQUAL;
}

// Walks slots 1 to FMLimit and keeps those with a file manager and a nonzero Order. Callers fetch
// a fresh list each time, because closing and opening file managers changes it.
std::vector<fFM*> OpenFMs() {
    std::vector<fFM*> fms;
    for (int id = 1; id <= colFM::FMLimit; ++id)
        if (fFM* fm = fFM::OfSlot(id); fm && App().Slots.Item(id).Order != 0) fms.push_back(fm);
    return fms;
}

// Timed-out waits are only counted, and the count is printed in the summary at the end.
int timeouts = 0;

// Goes to `folder` through the tree, as a click there does, and waits for the list.
void GoTo(fFM& fm, const std::wstring& folder) {
    // The folder is set on the tree's selected folder, not on the list. The wait lasts until the
    // list shows the same path and has finished loading.
    fm.ShT().SelectedFolder().SetPathName(folder);
    if (!PumpUntil([&] {
            return SamePath(fm.ShL().Folder().PathName(), folder) && !fm.ShL().IsLoading();
        }))
        ++timeouts;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    // Checked before anything else, so a copy launched as a preview makes no fixtures and no
    // windows.
    for (int i = 1; i < argc; ++i)
        if (!wcscmp(argv[i], L"/p") || !wcscmp(argv[i], L"/P")) return 0;
    // _wtoi gives 0 for text that is not a number, which becomes 1. `scaled` never drops below 1;
    // at 10 percent, 10000, 1000, 100 and 10 become 1000, 100, 10 and 1.
    const int percent = argc > 1 ? std::max(1, _wtoi(argv[1])) : 100;
    auto scaled = [&](int n) { return std::max(1, n * percent / 100); };

    SetProcessDPIAware();
    OleInitialize(nullptr);
    INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_WIN95_CLASSES | ICC_COOL_CLASSES | ICC_BAR_CLASSES |
                                              ICC_TAB_CLASSES | ICC_USEREX_CLASSES};
    InitCommonControlsEx(&icc);

    // Fixtures in a temporary folder: twenty folders of files, one file of every viewer kind,
    // two small trees to synchronise.
    wchar_t tmp[MAX_PATH];
    GetTempPathW(MAX_PATH, tmp);
    // The process id in the name keeps two runs at the same time from sharing fixtures.
    const std::wstring root =
        JoinPath(tmp, L"zandor-soak-" + std::to_wstring(GetCurrentProcessId()));
    CreateDirectoryW(root.c_str(), nullptr);
    std::vector<std::wstring> folders;
    for (int f = 0; f < 20; ++f) {
        folders.push_back(JoinPath(root, L"folder" + std::to_wstring(f)));
        CreateDirectoryW(folders.back().c_str(), nullptr);
        for (int i = 0; i < 10; ++i)
            WriteBytes(JoinPath(folders.back(), L"file" + std::to_wstring(i) + L".txt"), "text");
    }
    const std::wstring kinds = JoinPath(root, L"kinds");
    CreateDirectoryW(kinds.c_str(), nullptr);
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    // The program's own executable, copied as a screen saver, is the viewer's saver case; it ends
    // at once when run with "/p".
    CopyFileW(self, JoinPath(kinds, L"saver.scr").c_str(), FALSE);
    const std::map<std::wstring, std::string> files = {
        {L"plain.txt", "Plain text\r\nof two lines\r\n"},
        {L"letter.rtf", "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Rich {\\b text}\\par}"},
        {L"picture.bmp", Bmp(64, 48)},
        {L"picture.png", Png()},
        {L"still.gif", Gif({10})},
        {L"moving.gif", Gif({5, 7})},
        {L"sound.wav", Wav()},
        {L"video.avi", Avi()},
        {L"letter.doc", "no server for this"},
    };
    for (const auto& [name, bytes] : files) WriteBytes(JoinPath(kinds, name), bytes);
    std::vector<std::wstring> viewed;
    // Names in the map's sorted order, then saver.scr last: ten names in all.
    for (const auto& [name, bytes] : files) viewed.push_back(name);
    viewed.push_back(L"saver.scr");
    const std::wstring left = JoinPath(root, L"left"), right = JoinPath(root, L"right");
    for (const auto& side : {left, right}) {
        CreateDirectoryW(side.c_str(), nullptr);
        for (int d = 0; d < 3; ++d) {
            const std::wstring sub = JoinPath(side, L"sub" + std::to_wstring(d));
            CreateDirectoryW(sub.c_str(), nullptr);
            for (int i = 0; i < 10; ++i)
                WriteBytes(JoinPath(sub, L"f" + std::to_wstring(i) + L".txt"),
                           side == left || i % 2 ? "same" : "other size");
        }
    }

    // The frame with six file managers, its settings under a root of its own.
    RegistrySettingsStore store(L"Software\\ZandorSoak");
    // Settings of an earlier run are deleted here and again at the end, so each run starts from
    // the same settings.
    store.DeleteApp(kAppName);
    Settings settings(store);
    settings.Write(L"mnuCIMc", L"6");
    App().Store = &settings;
    int boxes = 0;
    // Every viewer message box is answered with IDOK and counted, so no dialog can block the run.
    ViewerMessageBox() = [&](HWND, const std::wstring&, const std::wstring&, UINT) {
        ++boxes;
        return IDOK;
    };
    auto frame = std::make_unique<fMDIApp>();
    frame->IsProgram = false;
    if (!frame->Create()) {
        std::printf("the frame did not start\n");
        return 1;
    }
    // Waits for every open file manager's list to finish its first load; a timeout here is not
    // counted.
    PumpUntil([] {
        for (fFM* fm : OpenFMs())
            if (fm->ShL().IsLoading()) return false;
        return true;
    });
    std::printf("Soak at %d%%: %zu file managers\n", percent, OpenFMs().size());
    Report("start");

    const int changes = scaled(10000);
    for (int i = 0; i < changes; ++i) {
        auto fms = OpenFMs();
        // File managers are taken in turn. The folder index (i*7 + i/6) mod 20 gives 0, 7, 14, 1,
        // 8, 15 for i = 0 to 5, then 3 for i = 6, so the same folder is never chosen twice in a
        // row.
        GoTo(*fms[static_cast<size_t>(i) % fms.size()],
             folders[static_cast<size_t>(i * 7 + i / 6) % folders.size()]);
        if (i + 1 == scaled(1000)) Report("after the first 1,000 changes");
        if (i + 1 == changes / 2) Report("folder changes, half");
    }
    Report("folder changes, end");

    cToolbar& toolbar = frame->Toolbar();
    const int reopenings = scaled(1000);
    for (int i = 0; i < reopenings; ++i) {
        // Closing must lower the slot count by one and opening must bring it back, with every list
        // loaded, before the next round starts.
        const int before = App().Slots.Count();
        toolbar.ButtonClick(toolbar.ButtonIndex(L"CLOSE"));
        if (!PumpUntil([&] { return App().Slots.Count() == before - 1; })) ++timeouts;
        toolbar.ButtonClick(toolbar.ButtonIndex(L"NEW"));
        if (!PumpUntil([&] {
                if (App().Slots.Count() != before) return false;
                for (fFM* fm : OpenFMs())
                    if (fm->ShL().IsLoading()) return false;
                return true;
            }))
            ++timeouts;
        if (i + 1 == scaled(100)) Report("after the first 100 reopenings");
    }
    Report("file managers reopened");
    Report("middle");

    // Every viewer switch runs in the first open file manager, which is first sent to the folder
    // of files of every kind.
    fFM& viewing = *OpenFMs().front();
    viewing.SetViewerVisible(true);
    GoTo(viewing, kinds);
    std::map<std::wstring, int> shownBy;
    const int switches = scaled(1000);
    for (int i = 0; i < switches; ++i) {
        const std::wstring& name = viewed[static_cast<size_t>(i) % viewed.size()];
        viewing.Viewer()->FVFileView(JoinPath(kinds, name));
        PumpFor(10);  // let an animation tick and a preview start
        if (auto* pane = dynamic_cast<ViewerPane*>(viewing.Viewer()))
            ++shownBy[name.substr(name.find('.')) + L" " + ViewerName(pane->CurrentViewer())];
        if (i + 1 == scaled(100)) Report("after the first 100 switches");
    }
    // Closes the screen savers left over from the switches before the memory is read.
    viewing.Viewer()->CloseScreenSavers();
    Report("viewer switches");

    const int previews = scaled(100);
    // Sync settings live in this map for the whole run: reads of a missing key give nullopt, and
    // writes change the map, so later previews see what earlier ones stored.
    std::map<std::wstring, std::wstring> syncSettings = {
        {L"Sync3", L"1"}, {L"Sync4", L"1"}, {L"Sync6", L"0"}};
    int listed = 0;
    for (int i = 0; i < previews; ++i) {
        SyncLaunch launch;
        launch.leftRoot = left;
        launch.rightRoot = right;
        launch.readSetting = [&](const std::wstring& k) -> std::optional<std::wstring> {
            auto it = syncSettings.find(k);
            if (it == syncSettings.end()) return std::nullopt;
            return it->second;
        };
        launch.writeSetting = [&](const std::wstring& k, const std::wstring& v) {
            syncSettings[k] = v;
        };
        launch.message = [&](const std::wstring&, UINT) {
            ++boxes;
            return IDOK;
        };
        auto form = std::make_unique<fSync>(launch);
        // A form that cannot be created counts as a timeout, and its preview is skipped.
        if (!form->Create(frame->hwnd())) {
            ++timeouts;
            continue;
        }
        // Starts the preview as a click would, then waits until the form is no longer busy.
        SendMessageW(form->Control(fSync::cmdSync), BM_CLICK, 0, 0);
        if (!PumpUntil([&] { return !form->Busy(); })) ++timeouts;
        listed +=
            static_cast<int>(SendMessageW(form->Control(fSync::lstFiles0), LB_GETCOUNT, 0, 0) +
                             SendMessageW(form->Control(fSync::lstFiles1), LB_GETCOUNT, 0, 0));
        // The form is destroyed in every round, and the messages that causes are pumped before the
        // next form opens.
        form.reset();
        PumpWaitingMessages();
        if (i + 1 == scaled(10)) Report("after the first 10 previews");
    }
    Report("sync previews");
    Report("end");

    std::printf(
        "%d folder changes, %d reopenings, %d viewer switches, %d previews (%d lines "
        "listed), %d message boxes, %d waits timed out\n",
        changes, reopenings, switches, previews, listed, boxes, timeouts);
    for (const auto& [what, n] : shownBy) std::printf("  %ls: %d\n", what.c_str(), n);

    // The frame is ended and destroyed, and its messages pumped, before the settings pointer is
    // cleared and the test root deleted.
    frame->Exit();
    frame.reset();
    PumpWaitingMessages();
    App().Store = nullptr;
    store.DeleteApp(kAppName);
    Report("after the frame has gone");
    SHFILEOPSTRUCTW op{};
    // SHFileOperationW needs a list ended by two nulls: the appended L'\0' plus the string's own
    // terminator give them.
    std::wstring from = root + L'\0';
    op.wFunc = FO_DELETE;
    op.pFrom = from.c_str();
    // Deletes the whole fixture tree without confirmations or progress windows.
    op.fFlags = FOF_NO_UI;
    SHFileOperationW(&op);
    OleUninitialize();
    return 0;
}
