// The viewer pane in the real frame: the selection carrying its full path from the list to the
// view, the focus of the text box, Select All, the viewer colours through the colour dialog and a
// change of resolution.
#include <windows.h>
#include <richedit.h>

#include <gtest/gtest.h>

#include <string>

#include "DialogDriver.h"
#include "MediaFiles.h"
#include "ShFixture.h"
#include "base/TextUtil.h"
#include "commands/CommandHelpers_win.h"
#include "commands/Dispatch_win.h"
#include "shell/ShList_win.h"
#include "shell/ShTree_win.h"
#include "frame/fMDIApp_win.h"
#include "settings/RegistryStore_win.h"
#include "viewer/ViewerPane_win.h"
#include "viewer/Viewer_win.h"

using namespace zandor;
using namespace zandor::test;

namespace {

void WriteBytes(const std::wstring& path, const std::string& bytes) {
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(h);
}

std::wstring BoxText(HWND box) {
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(box)) + 1, L'\0');
    text.resize(
        static_cast<size_t>(GetWindowTextW(box, text.data(), static_cast<int>(text.size()))));
    return text;
}

COLORREF TextColour(HWND box) {
    CHARFORMAT2W cf{};
    cf.cbSize = sizeof(cf);
    SendMessageW(box, EM_SETSEL, 0, -1);
    SendMessageW(box, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&cf));
    SendMessageW(box, EM_SETSEL, 0, 0);
    return cf.crTextColor;
}

class ViewerInFrame : public testing::Test {
protected:
    void SetUp() override {
        store_.DeleteApp(kAppName);
        App() = AppState{};
        App().Store = &settings_;
        ViewerMessageBox() = [this](HWND, const std::wstring& text, const std::wstring& title,
                                    UINT) {
            boxes.push_back(title + L"|" + text);
            return IDNO;
        };
        frame_ = std::make_unique<fMDIApp>();
        frame_->IsProgram = false;
        ASSERT_TRUE(frame_->Create());
        Pump(100);
    }
    void TearDown() override {
        frame_.reset();
        Pump(20);
        ViewerMessageBox() = nullptr;
        App().Store = nullptr;
        store_.DeleteApp(kAppName);
    }

    fFM& Active() { return *ActiveFM(*frame_); }
    // A main-menu choice as a user makes it.
    void Choose(const wchar_t* key) {
        PopupMenu& m = frame_->MainMenu();
        EXPECT_TRUE(m.RaiseClick(m.IndexOfKey(key)));
    }
    ViewerPane& Pane() { return *dynamic_cast<ViewerPane*>(Active().Viewer()); }
    // The active list shows `folder` completely, with the viewer pane open.
    bool Show(const std::wstring& folder) {
        fFM& fm = Active();
        fm.SetViewerVisible(true);
        fm.ShT().SelectedFolder().SetPathName(folder);
        return PumpUntil([&] {
            return EqualsNoCase(fm.ShL().Folder().PathName(), folder) && !fm.ShL().IsLoading();
        });
    }
    void Select(const std::wstring& name) {
        ShList& list = Active().ShL();
        for (int i = 0; i < list.ItemCount(); ++i) {
            list.Item(i).SetSelected(false);
            if (list.Item(i).DisplayName() == name) list.Item(i).SetSelected(true);
        }
    }
    // Views `name` of the shown folder through the list, as a click on it does.
    bool ViewThroughTheList(const std::wstring& name) {
        Select(name);
        return PumpUntil([&] {
            return Pane().TextTag().size() >= name.size() &&
                   Pane().TextTag().substr(Pane().TextTag().size() - name.size()) == name;
        });
    }

    TempFolder one_, two_;
    RegistrySettingsStore store_{L"Software\\ZandorViewerInFrameTest"};
    Settings settings_{store_};
    std::unique_ptr<fMDIApp> frame_;
    std::vector<std::wstring> boxes;
};

}  // namespace

// The list hands the selected file's full path to the viewer. A folder change within the 300 ms
// before the view does not join the file's name with the new folder.
TEST_F(ViewerInFrame, AFolderChangeBeforeTheViewShowsTheFileSelected) {
    MakeFile(JoinPath(one_.path(), L"same.txt"), "in the first folder");
    MakeFile(JoinPath(two_.path(), L"same.txt"), "in the second folder");
    ASSERT_TRUE(Show(one_.path()));
    Select(L"same.txt");
    ASSERT_TRUE(Pane().ViewTimerRunning());
    EXPECT_EQ(Pane().PendingViewFile(), JoinPath(one_.path(), L"same.txt"));
    // Another folder before the timer fires.
    Active().ShT().SelectedFolder().SetPathName(two_.path());
    ASSERT_TRUE(PumpUntil([&] { return Pane().CurrentViewer() == ViewerInUse::Text; }, 3000));
    EXPECT_EQ(BoxText(Pane().txtFV()), L"in the first folder");
    EXPECT_TRUE(EqualsNoCase(Pane().TextTag(), JoinPath(one_.path(), L"same.txt")));
}

TEST_F(ViewerInFrame, SelectAllGoesToTheShownTextAndToTheListWhenItIsParked) {
    MakeFile(JoinPath(one_.path(), L"a.txt"), "viewer text");
    MakeFile(JoinPath(one_.path(), L"c.txt"), "c");
    WriteBytes(JoinPath(one_.path(), L"b.bmp"), fixtures::Bmp(8, 8));
    ASSERT_TRUE(Show(one_.path()));
    ASSERT_TRUE(ViewThroughTheList(L"a.txt"));
    Choose(L"mnuESA");
    DWORD start = 1, end = 0;
    SendMessageW(Pane().txtFV(), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 11u);
    EXPECT_EQ(Active().ShL().SelectedIndexes().size(), 1u);

    // A picture parks the text box: Select All is the list's again.
    Select(L"b.bmp");
    ASSERT_TRUE(PumpUntil([&] { return Pane().CurrentViewer() == ViewerInUse::Picture; }, 3000));
    EXPECT_EQ(Pane().ShownTextBox(), nullptr);
    Choose(L"mnuESA");
    EXPECT_EQ(Active().ShL().SelectedIndexes().size(), 3u);
}

// Another program taking the focus from the text box and giving it back is no leaving: the
// file manager hands the focus back to the box, and nothing is asked or viewed again.
TEST_F(ViewerInFrame, BackFromAnotherProgramTheTextBoxHasTheFocus) {
    MakeFile(JoinPath(one_.path(), L"a.txt"), "some text");
    ASSERT_TRUE(Show(one_.path()));
    ASSERT_TRUE(ViewThroughTheList(L"a.txt"));
    HWND box = Pane().txtFV();
    SetFocus(box);
    SendMessageW(box, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L"typed "));
    ASSERT_TRUE(Pane().TextDirty());
    SetFocus(nullptr);  // another program has the focus
    Pump(400);
    // The frame comes back: the focus goes through the file manager.
    SetFocus(Active().hwnd());
    EXPECT_EQ(GetFocus(), box);
    Pump(400);
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(Pane().TextDirty());
    EXPECT_FALSE(Pane().ViewTimerRunning());
    // Without an away, the file manager gives the focus to its list as before.
    SetFocus(Active().ShL().hwnd());
    ASSERT_TRUE(PumpUntil([&] { return !boxes.empty(); }, 3000));
    EXPECT_EQ(boxes[0].rfind(L"Save File?|", 0), 0u);
    SetFocus(Active().hwnd());
    EXPECT_EQ(GetFocus(), Active().ShL().hwnd());
}

// The colour dialog shows the colour typed into its boxes on the active text box while it is open
// (whether or not its sample is redrawn yet), for the text and for its background; Cancel puts
// the old colour back.
TEST_F(ViewerInFrame, ViewerColoursPreviewLiveOnTheActiveTextBox) {
    MakeFile(JoinPath(one_.path(), L"a.txt"), "coloured");
    ASSERT_TRUE(Show(one_.path()));
    ASSERT_TRUE(ViewThroughTheList(L"a.txt"));
    HWND box = Pane().txtFV();
    const COLORREF before = TextColour(box);
    const COLORREF typed = RGB(200, 100, 50);
    ASSERT_NE(before, typed);
    auto type = [&](HWND dialog) {
        SetDlgItemInt(dialog, 706, GetRValue(typed), FALSE);
        SetDlgItemInt(dialog, 707, GetGValue(typed), FALSE);
        SetDlgItemInt(dialog, 708, GetBValue(typed), FALSE);
    };
    COLORREF previewed = 0;
    DialogDriver cancel;
    cancel.steps = {type, [&](HWND) { previewed = TextColour(box); },
                    [](HWND dialog) { PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0); }};
    cancel.Run([&] { Choose(L"mnuCCCVf"); });
    EXPECT_EQ(previewed, typed);
    EXPECT_EQ(TextColour(box), before);

    DialogDriver ok;
    ok.steps = {type, [](HWND dialog) { PostMessageW(dialog, WM_COMMAND, IDOK, 0); }};
    ok.Run([&] { Choose(L"mnuCCCVf"); });
    EXPECT_EQ(App().Options.ViewerForeColour, typed);
    EXPECT_EQ(TextColour(box), typed);

    // The background: previewed on the box (its background colour comes back when set again).
    COLORREF background = 0;
    DialogDriver back;
    back.steps = {type,
                  [&](HWND) {
                      background = static_cast<COLORREF>(
                          SendMessageW(box, EM_SETBKGNDCOLOR, 0, RGB(1, 1, 1)));
                      SendMessageW(box, EM_SETBKGNDCOLOR, 0, background);
                  },
                  [](HWND dialog) { PostMessageW(dialog, WM_COMMAND, IDOK, 0); }};
    back.Run([&] { Choose(L"mnuCCCVb"); });
    EXPECT_EQ(background, typed);
    EXPECT_EQ(App().Options.ViewerBackColour, typed);
}

// The frame moved to a screen of another resolution: each file manager's viewer pane parks at
// -20000 twips of the new resolution.
TEST_F(ViewerInFrame, AChangeOfResolutionReachesTheViewerPane) {
    MakeFile(JoinPath(one_.path(), L"a.txt"), "text");
    ASSERT_TRUE(Show(one_.path()));
    ASSERT_TRUE(ViewThroughTheList(L"a.txt"));
    const RECT suggested{40, 30, 40 + 1000, 30 + 760};
    SendMessageW(frame_->hwnd(), WM_DPICHANGED, MAKEWPARAM(144, 144),
                 reinterpret_cast<LPARAM>(&suggested));
    Pump(50);
    RECT r{};
    GetWindowRect(Pane().imgFV(), &r);
    MapWindowPoints(nullptr, Active().picDVFV(), reinterpret_cast<POINT*>(&r), 2);
    EXPECT_EQ(r.left, -20000 / 10);
    EXPECT_TRUE(Pane().IsParked(Pane().imgFV()));
    RECT pane{}, box{};
    GetClientRect(Active().picDVFV(), &pane);
    GetWindowRect(Pane().txtFV(), &box);
    EXPECT_EQ(box.right - box.left, pane.right);
}
