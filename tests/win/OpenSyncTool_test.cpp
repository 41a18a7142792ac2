// The Tools menu's "Syncronize Folders" on the real frame: which folders the tool gets, and the
// lists' automatic refresh while it is open.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>

#include "ShFixture.h"
#include "shell/ShList_win.h"
#include "fm/fFM_win.h"
#include "settings/RegistryStore_win.h"
#include "frame/fMDIApp_win.h"
#include "tools/fSync_win.h"

namespace zandor::test {
namespace {

// Runs once inside the modal loop that the menu command enters, then again until it is done.
std::function<bool()> g_whileOpen;

// A thread timer callback, so it fires from whatever loop dispatches this thread's messages,
// including the modal loop the menu command enters. Once g_whileOpen returns true, the timer kills
// itself by its id and clears the function. A false return just means another try on the next 100
// ms tick.
void CALLBACK WhileOpen(HWND, UINT, UINT_PTR id, DWORD) {
    if (g_whileOpen && g_whileOpen()) {
        KillTimer(nullptr, id);
        g_whileOpen = nullptr;
    }
}

struct Search {
    HWND owner;
    const wchar_t* caption;
    HWND found;
};

// Returning TRUE moves on to the next window. FALSE stops at the first window whose owner and
// whole caption both match, so a title that only contains the caption is not found.
BOOL CALLBACK MatchOwned(HWND w, LPARAM lp) {
    auto* s = reinterpret_cast<Search*>(lp);
    if (GetWindow(w, GW_OWNER) != s->owner || GetWindowTextString(w) != s->caption) return TRUE;
    s->found = w;
    return FALSE;
}

// Only the calling thread's top-level windows are enumerated, and found stays null if none
// matches.
HWND FindOwned(HWND owner, const wchar_t* caption) {
    Search s{owner, caption, nullptr};
    EnumThreadWindows(GetCurrentThreadId(), MatchOwned, reinterpret_cast<LPARAM>(&s));
    return s.found;
}

// The text of a message box: its static control with words in it.
BOOL CALLBACK MatchText(HWND w, LPARAM lp) {
    // The class name is compared without case. A Static with no text is skipped, so the first one
    // carrying words is copied into the wstring behind lp and the search stops.
    wchar_t cls[32] = {};
    GetClassNameW(w, cls, 32);
    std::wstring text = GetWindowTextString(w);
    if (_wcsicmp(cls, L"Static") != 0 || text.empty()) return TRUE;
    *reinterpret_cast<std::wstring*>(lp) = text;
    return FALSE;
}

// Each test starts from an emptied registry key and a fresh AppState that points at these
// settings. It then builds the real frame and pumps for 100 ms so the frame's startup messages are
// handled.
class OpenSyncToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        store.DeleteApp(kAppName);
        App() = AppState{};
        App().Store = &settings;
        frame = std::make_unique<fMDIApp>();
        frame->IsProgram = false;
        ASSERT_TRUE(frame->Create());
        Pump(100);
    }
    void TearDown() override {
        // The frame is destroyed, and its closing messages pumped, before App().Store is cleared.
        frame.reset();
        Pump(20);
        App().Store = nullptr;
        store.DeleteApp(kAppName);
    }
    // Returns the file manager of the first slot whose Order is not 0 and whose DisplayOrder
    // equals position, or null if there is none.
    fFM* AtPosition(int position) {
        for (int id = 1; id <= colFM::FMLimit; ++id)
            if (App().Slots.Item(id).Order != 0 && App().Slots.Item(id).DisplayOrder == position)
                return fFM::OfSlot(id);
        return nullptr;
    }
    void Show(fFM& fm, const std::wstring& folder) {
        fm.ShL().Folder().SetPathName(folder);
        PumpUntil([&] { return !fm.ShL().IsLoading(); });
    }
    // Chooses the menu item; `whileOpen` runs from a timer inside the tool's modal loop until it
    // returns true, and must close what the command opened.
    void Choose(std::function<bool()> whileOpen) {
        g_whileOpen = std::move(whileOpen);
        // The timer must exist before the click because RaiseClick does not return until the
        // command's modal loop ends. Killing it and clearing g_whileOpen afterwards stops a
        // callback that never returned true from running later.
        const UINT_PTR timer = SetTimer(nullptr, 0, 100, WhileOpen);
        PopupMenu& m = frame->MainMenu();
        m.RaiseClick(m.IndexOfKey(L"mnuTSync"));
        KillTimer(nullptr, timer);
        g_whileOpen = nullptr;
    }

    RegistrySettingsStore store{L"Software\\ZandorSyncToolTest"};
    Settings settings{store};
    std::unique_ptr<fMDIApp> frame;
};

TEST_F(OpenSyncToolTest, OpensOverPositionsOneAndTwoWithTheirRefreshOff) {
    TempFolder left, right;
    fFM* first = AtPosition(1);
    fFM* second = AtPosition(2);
    ASSERT_TRUE(first && second);
    Show(*first, left.path());
    Show(*second, right.path());

    std::wstring shownLeft, shownRight;
    bool refreshWhileOpen = true, ownerEnabled = true;
    Choose([&] {
        // Returning false while the tool is not yet up makes the next tick look again.
        HWND tool = FindOwned(frame->hwnd(), L"Syncronize");
        if (!tool) return false;
        shownLeft = GetWindowTextString(GetDlgItem(tool, fSync::lblDir0));
        shownRight = GetWindowTextString(GetDlgItem(tool, fSync::lblDir1));
        refreshWhileOpen = first->ShL().AutoRefresh() || second->ShL().AutoRefresh();
        ownerEnabled = IsWindowEnabled(frame->hwnd()) != 0;
        // The message is posted rather than sent, so the tool closes from its own loop after this
        // callback has read the labels and states.
        PostMessageW(tool, WM_CLOSE, 0, 0);
        return true;
    });
    EXPECT_EQ(shownLeft, left.path());
    EXPECT_EQ(shownRight, right.path());
    EXPECT_FALSE(refreshWhileOpen);
    EXPECT_FALSE(ownerEnabled);
    EXPECT_TRUE(first->ShL().AutoRefresh());
    EXPECT_TRUE(second->ShL().AutoRefresh());
    EXPECT_TRUE(IsWindowEnabled(frame->hwnd()));
    // The tool's options were kept on closing.
    EXPECT_EQ(store.Get(kAppName, kSettingsSection, L"Sync6"), L"1");
}

TEST_F(OpenSyncToolTest, TheSameFolderTwiceIsRefused) {
    TempFolder both;
    Show(*AtPosition(1), both.path());
    Show(*AtPosition(2), both.path());
    std::wstring message;
    bool toolOpened = false;
    Choose([&] {
        // Remembers whether the tool was seen on any tick. With one folder shown twice, a message
        // box captioned Zandor is expected instead.
        toolOpened = toolOpened || FindOwned(frame->hwnd(), L"Syncronize");
        HWND box = FindOwned(frame->hwnd(), L"Zandor");
        if (!box) return false;
        EnumChildWindows(box, MatchText, reinterpret_cast<LPARAM>(&message));
        // IDOK dismisses the box, which ends the command so that Choose returns.
        PostMessageW(box, WM_COMMAND, IDOK, 0);
        return true;
    });
    EXPECT_EQ(message, L"folders are the same");
    EXPECT_FALSE(toolOpened);
}

}  // namespace
}  // namespace zandor::test
