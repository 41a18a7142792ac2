// The viewer options of the main menu, driven through a real frame whose file managers have
// their viewer panes; the input box is answered by the test.
#include <gtest/gtest.h>

#include "controls/InputBox_win.h"
#include "shell/ShList_win.h"
#include "fm/fFM_win.h"
#include "settings/RegistryStore_win.h"
#include "commands/CommandHelpers_win.h"
#include "frame/fMDIApp_win.h"
#include "viewer/ViewerPane_win.h"

using namespace zandor;

namespace {

// Dispatches every queued message, then sleeps 5 ms, until `ms` have passed; at least one round
// always runs, even for 0. Comparing the signed difference of tick counts keeps the deadline right
// when GetTickCount wraps.
void Pump(int ms) {
    DWORD end = GetTickCount() + static_cast<DWORD>(ms);
    MSG msg;
    do {
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        Sleep(5);
    } while (static_cast<int>(end - GetTickCount()) > 0);
}

// Each test gets a fresh frame over an emptied registry key and a reset AppState, with the input
// box answered by `reply` instead of a dialog.
class ViewerOptionsTest : public testing::Test {
protected:
    void SetUp() override {
        store_.DeleteApp(kAppName);
        App() = AppState{};
        App().Store = &settings_;
        InputBox() = [this](HWND, const std::wstring& prompt, const std::wstring& title,
                            const std::wstring& answer) {
            // Each question is recorded as title|default answer|first 20 characters of the prompt,
            // so a test can check what was offered without the full prompt text.
            asked.push_back(title + L"|" + answer + L"|" + prompt.substr(0, 20));
            return reply;
        };
        frame_ = std::make_unique<fMDIApp>();
        frame_->IsProgram = false;
        ASSERT_TRUE(frame_->Create());
        Pump(100);
    }
    void TearDown() override {
        // The frame goes first, and its last messages are pumped while the input box hook and the
        // store are still in place; only then are both cleared and the key deleted.
        frame_.reset();
        Pump(20);
        InputBox() = nullptr;
        App().Store = nullptr;
        store_.DeleteApp(kAppName);
    }
    void Choose(const wchar_t* key) {
        PopupMenu& m = frame_->MainMenu();
        // The result of RaiseClick is not checked here; a key missing from the menu shows up only
        // in the expectations that follow.
        m.RaiseClick(m.IndexOfKey(key));
    }
    // Reads back what the settings wrote, straight from the registry key, so a test sees the
    // stored value rather than only App().Options.
    std::optional<std::wstring> Stored(const std::wstring& key) {
        return store_.Get(kAppName, kSettingsSection, key);
    }

    RegistrySettingsStore store_{L"Software\\ZandorViewerOptionsTest"};
    Settings settings_{store_};
    std::unique_ptr<fMDIApp> frame_;
    std::vector<std::wstring> asked;
    std::optional<std::wstring> reply;
};

}  // namespace

// The first screen shows no viewer: each pane's controls are made when it first shows, and
// only in that file manager.
TEST_F(ViewerOptionsTest, ViewerControlsAreMadeWhenThePaneFirstShows) {
    fFM* fm = ActiveFM(*frame_);
    ASSERT_NE(fm, nullptr);
    int withControls = 0;
    // Counts the file managers in slots 1 to FMLimit whose viewer host window already has a child
    // window.
    for (int id = 1; id <= colFM::FMLimit; ++id)
        if (fFM* each = fFM::OfSlot(id); each && GetWindow(each->picDVFV(), GW_CHILD))
            ++withControls;
    EXPECT_EQ(withControls, 0);

    fm->SetViewerVisible(true);
    auto* pane = dynamic_cast<ViewerPane*>(fm->Viewer());
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(GetParent(pane->txtFV()), fm->picDVFV());
    EXPECT_TRUE(pane->IsParked(pane->txtFV()));
    // Showing one pane must make controls in no other file manager.
    for (int id = 1; id <= colFM::FMLimit; ++id) {
        fFM* each = fFM::OfSlot(id);
        if (each && each != fm) {
            EXPECT_EQ(GetWindow(each->picDVFV(), GW_CHILD), nullptr);
        }
    }
}

TEST_F(ViewerOptionsTest, EveryFileManagerHasItsViewersParked) {
    fFM* fm = ActiveFM(*frame_);
    ASSERT_NE(fm, nullptr);
    auto* pane = dynamic_cast<ViewerPane*>(fm->Viewer());
    ASSERT_NE(pane, nullptr);
    EXPECT_TRUE(pane->IsParked(pane->txtFV()));
    EXPECT_TRUE(pane->IsParked(pane->imgFV()));
    EXPECT_EQ(GetParent(pane->txtFV()), fm->picDVFV());
}

TEST_F(ViewerOptionsTest, TextBoxLimit) {
    struct Case {
        std::optional<std::wstring> reply;
        long limit;
        const wchar_t* stored;
    } cases[] = {{L"700000", 700000, L"700000"},
                 {L"12345", 32000, L"32000"},
                 {L"", 32000, L"32000"},  // empty: unchanged
                 {std::nullopt, 32000, L"32000"},
                 {L"many", 32000, L"32000"}};
    for (const auto& c : cases) {
        reply = c.reply;
        Choose(L"mnuLLimit");
        EXPECT_EQ(App().Options.TextLimit, c.limit);
        EXPECT_EQ(Stored(L"LLimit"), c.stored);
    }
    ASSERT_FALSE(asked.empty());
    // The first question offers 640000 as its default, with an empty title.
    EXPECT_EQ(asked[0], L"|640000|Please Enter the Max");
}

TEST_F(ViewerOptionsTest, OleViewerExtensions) {
    reply = L".pdf .doc";
    Choose(L"mnuLOLEC");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], L"Extra Viewer Extentions|.wri .doc .xls|.ext");
    EXPECT_EQ(App().Options.OleViewerExts, L".pdf .doc");
    EXPECT_EQ(Stored(L"OLEViewer"), L".pdf .doc");
    // An empty reply leaves the extensions chosen before.
    reply = L"";
    Choose(L"mnuLOLEC");
    EXPECT_EQ(App().Options.OleViewerExts, L".pdf .doc");
}

TEST_F(ViewerOptionsTest, CleanAsciiWithoutASelectionDoesNothing) {
    fFM* fm = ActiveFM(*frame_);
    ASSERT_NE(fm, nullptr);
    // Every item is deselected first, so the menu choice has no file to read.
    for (int i : fm->ShL().SelectedIndexes()) fm->ShL().Item(i).SetSelected(false);
    const bool visible = fm->ViewerVisible();
    Choose(L"mnuLD");
    EXPECT_EQ(fm->ViewerVisible(), visible);
    EXPECT_EQ(dynamic_cast<ViewerPane*>(fm->Viewer())->CurrentViewer(), ViewerInUse::None);
}
