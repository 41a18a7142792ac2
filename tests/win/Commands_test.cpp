// The menu commands on the real frame: the address bar, the folder history, the selection and
// file commands, the context menu and configuration.
#include <windows.h>
#include <commctrl.h>

#include <shlobj.h>

#include <gtest/gtest.h>

#include <functional>

#include "DialogDriver.h"
#include "ShFixture.h"
#include "base/Screen_win.h"
#include "base/TextUtil.h"
#include "commands/CommandHelpers_win.h"
#include "commands/Dispatch_win.h"
#include "fm/FolderHistory.h"
#include "frame/fMDIApp_win.h"
#include "settings/RegistryStore_win.h"
#include "shell/ShList_win.h"
#include "shell/ShTree_win.h"
#include "tools/mWinShell_win.h"

using namespace zandor;
using namespace zandor::test;

namespace {

// Records what would be started through the shell.
struct ShellRecorder final : mWinShell::IShellExecutor {
    std::intptr_t Execute(const std::wstring& verb, const std::wstring& file,
                          const std::wstring& parameters, const std::wstring&) override {
        calls.push_back(verb + L"|" + file + L"|" + parameters);
        return code;
    }
    std::vector<std::wstring> calls;
    std::intptr_t code = 42;
};

class CommandsTest : public testing::Test {
protected:
    void SetUp() override {
        store_.DeleteApp(kAppName);
        App() = AppState{};
        App().Store = &settings_;
        MakeFile(JoinPath(dir_.path(), L"a.txt"), "a");
        MakeFile(JoinPath(dir_.path(), L"b.txt"), "b");
        MakeFile(JoinPath(dir_.path(), L"c.bmp"), "c");
        CreateDirectoryW(JoinPath(dir_.path(), L"sub").c_str(), nullptr);
        previousShell_ = mWinShell::SetShell(&shell_);
    }
    void TearDown() override {
        mWinShell::SetShell(previousShell_);
        frame_.reset();
        Pump(20);
        App().Store = nullptr;
        store_.DeleteApp(kAppName);
    }
    fMDIApp& Start() {
        frame_ = std::make_unique<fMDIApp>();
        frame_->IsProgram = false;
        EXPECT_TRUE(frame_->Create());
        Pump(100);
        return *frame_;
    }
    std::optional<std::wstring> Stored(const std::wstring& key) {
        return store_.Get(kAppName, kSettingsSection, key);
    }
    fFM& Active() { return *ActiveFM(*frame_); }
    // The active list shows `folder` completely.
    bool Show(const std::wstring& folder, int items = -1) {
        fFM& fm = Active();
        fm.ShT().SelectedFolder().SetPathName(folder);
        return PumpUntil([&] {
            return EqualsNoCase(fm.ShL().Folder().PathName(), folder) && !fm.ShL().IsLoading() &&
                   (items < 0 || fm.ShL().ItemCount() == items);
        });
    }
    int IndexOf(const std::wstring& name) {
        ShList& list = Active().ShL();
        for (int i = 0; i < list.ItemCount(); ++i)
            if (list.Item(i).DisplayName() == name) return i;
        return -1;
    }
    std::vector<std::wstring> SelectedNames() {
        std::vector<std::wstring> names;
        for (int i : Active().ShL().SelectedIndexes())
            names.push_back(Active().ShL().Item(i).DisplayName());
        std::sort(names.begin(), names.end());
        return names;
    }
    void Select(std::initializer_list<const wchar_t*> names) {
        ShList& list = Active().ShL();
        for (int i = 0; i < list.ItemCount(); ++i) list.Item(i).SetSelected(false);
        for (auto name : names) list.Item(IndexOf(name)).SetSelected(true);
    }

    TempFolder dir_;
    RegistrySettingsStore store_{L"Software\\ZandorCommandsTest"};
    Settings settings_{store_};
    std::unique_ptr<fMDIApp> frame_;
    ShellRecorder shell_;
    mWinShell::IShellExecutor* previousShell_ = nullptr;
};

using Names = std::vector<std::wstring>;

}  // namespace

TEST_F(CommandsTest, AddressBarGoesToTypedFoldersAndKeepsTheTypedList) {
    fMDIApp& f = Start();
    AddressBar& bar = f.AddressBarWindow();
    const std::wstring folder = dir_.path();

    f.OpenAddressBar();
    ASSERT_TRUE(bar.IsOpen());
    EXPECT_FALSE(bar.Locked());
    EXPECT_TRUE(f.ToolbarPressed(L"ADDRESS"));
    EXPECT_EQ(GetFocus(), GetWindow(bar.cboPath(), GW_CHILD));
    SetWindowTextW(bar.cboPath(), (folder + L"\\").c_str());
    bar.EnterTyped();
    EXPECT_TRUE(
        PumpUntil([&] { return EqualsNoCase(Active().ShL().Folder().PathName(), folder); }));
    EXPECT_EQ(GetWindowTextString(bar.cboPath()), folder);
    EXPECT_EQ(Stored(L"ADDRMRU0"), folder);
    // Two file managers: a successful Enter closes the bar.
    EXPECT_FALSE(bar.IsOpen());
    EXPECT_FALSE(f.ToolbarPressed(L"ADDRESS"));

    // The shown folder in other letters: the list's own spelling, and no second entry.
    DispatchToolbarKey(f, L"ADDRESS");
    ASSERT_TRUE(bar.IsOpen());
    EXPECT_TRUE(bar.Locked());
    SetWindowTextW(bar.cboPath(), ToUpper(folder).c_str());
    bar.EnterTyped();
    EXPECT_EQ(GetWindowTextString(bar.cboPath()), Active().ShL().Folder().PathName());
    EXPECT_EQ(bar.TypedPaths().size(), 1u);
    EXPECT_FALSE(Stored(L"ADDRMRU1"));

    // A document without association: beep and the shell's message; the list stays.
    DispatchToolbarKey(f, L"ADDRESS");
    shell_.code = mWinShell::kNoAssociation;
    SetWindowTextW(bar.cboPath(), JoinPath(folder, L"a.txt").c_str());
    bar.EnterTyped();
    EXPECT_EQ(f.Caption(), L"~" + mWinShell::ShellOpenMessage(mWinShell::kNoAssociation));
    EXPECT_TRUE(EqualsNoCase(Active().ShL().Folder().PathName(), folder));
    EXPECT_TRUE(bar.IsOpen());
    EXPECT_EQ(bar.TypedPaths().size(), 1u);

    // An absent folder below the shown one is looked up, not found, and handed to the shell.
    shell_.code = 2;
    SetWindowTextW(bar.cboPath(), JoinPath(folder, L"gone").c_str());
    bar.EnterTyped();
    EXPECT_EQ(f.Caption(), L"~" + mWinShell::ShellOpenMessage(2));

    // Another file manager becoming active shows its folder (its tab caption) in the box.
    HWND other = App().FMWindows[1] == Active().hwnd() ? App().FMWindows[2] : App().FMWindows[1];
    SendMessageW(f.MdiClient(), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(other), 0);
    const std::wstring tab = f.Tabs()->TabCaption(fFM::FromHwnd(other)->TabIndex());
    EXPECT_EQ(GetWindowTextString(bar.cboPath()),
              tab.find(L'\\') != std::wstring::npos ? tab : L"");

    DispatchToolbarKey(f, L"ADDRESS");
    EXPECT_FALSE(bar.IsOpen());
    EXPECT_FALSE(f.ToolbarPressed(L"ADDRESS"));

    // The list is read once from the store, in a new run.
    f.Exit();
    App() = AppState{};
    App().Store = &settings_;
    fMDIApp& again = Start();
    again.OpenAddressBar();
    EXPECT_EQ(again.AddressBarWindow().TypedPaths(), Names{folder});
}

TEST_F(CommandsTest, WithOneFileManagerTheBarShowsTheTabBarAndStaysAfterEnter) {
    settings_.Write(L"mnuCIMc", L"1");
    fMDIApp& f = Start();
    ASSERT_EQ(App().Slots.Count(), 1);
    f.ShowTabBar(false);  // as after a second file manager closed
    f.OpenAddressBar();
    EXPECT_TRUE(f.TabBarVisible());
    AddressBar& bar = f.AddressBarWindow();
    SetWindowTextW(bar.cboPath(), dir_.path().c_str());
    bar.EnterTyped();
    EXPECT_TRUE(bar.IsOpen());
    // A folder change while open shows the folder in the box.
    Show(JoinPath(dir_.path(), L"sub"));
    EXPECT_TRUE(EqualsNoCase(GetWindowTextString(bar.cboPath()), JoinPath(dir_.path(), L"sub")));
    // A click on the bar closes it and hides the tab bar again.
    SendMessageW(bar.hwnd(), WM_LBUTTONUP, 0, 0);
    EXPECT_FALSE(bar.IsOpen());
    EXPECT_FALSE(f.TabBarVisible());
}

TEST_F(CommandsTest, HistoryRecordsAfterTheDelayGoesBackAndIsStoredAtExit) {
    fMDIApp& f = Start();
    DispatchMainMenuKey(f, L"mnuFCFHADi(1)");  // instant: 100 ms
    EXPECT_EQ(Stored(L"lFHAD"), L"1");
    const std::wstring sub = JoinPath(dir_.path(), L"sub");
    ASSERT_TRUE(Show(dir_.path()));
    ASSERT_TRUE(PumpUntil([&] {
        auto& h = App().Values.FolderHistory;
        return !h.empty() && EqualsNoCase(h.back(), dir_.path());
    }));
    ASSERT_TRUE(Show(sub));
    ASSERT_TRUE(PumpUntil([&] { return EqualsNoCase(App().Values.FolderHistory.back(), sub); }));
    PopupMenu& m = f.MainMenu();
    const int first = m.IndexOfKey(L"mnuFMRU(1)");
    EXPECT_EQ(m.Caption(first), RecordedHistoryCaption(App().Values.FolderHistory.back()));
    EXPECT_TRUE(m.Enabled(first));
    EXPECT_TRUE(EqualsNoCase(App().Values.HistoryPaths[2], dir_.path()));

    DispatchMainMenuKey(f, L"mnuFMRU(2)");
    EXPECT_TRUE(
        PumpUntil([&] { return EqualsNoCase(Active().ShL().Folder().PathName(), dir_.path()); }));

    // An entry whose folder has gone fails like a typed path.
    App().Values.HistoryPaths[1] = JoinPath(dir_.path(), L"gone");
    shell_.code = 2;
    DispatchMainMenuKey(f, L"mnuFMRU(1)");
    EXPECT_EQ(f.Caption(), L"~" + mWinShell::ShellOpenMessage(2));

    const auto history = App().Values.FolderHistory;
    f.Exit();
    for (size_t i = 0; i < 9; ++i)
        EXPECT_EQ(Stored(L"mnuFMRU" + std::to_wstring(i + 1)).value_or(L"?"),
                  i < history.size() ? history[i] : L"");
}

TEST_F(CommandsTest, SelectionByTypeInvertAndAll) {
    fMDIApp& f = Start();
    ASSERT_TRUE(Show(dir_.path(), 4));
    Select({L"a.txt"});
    DispatchMainMenuKey(f, L"mnuEST");
    EXPECT_EQ(SelectedNames(), (Names{L"a.txt", L"b.txt"}));
    DispatchMainMenuKey(f, L"mnuEIS");
    EXPECT_EQ(SelectedNames(), (Names{L"c.bmp", L"sub"}));
    Select({});
    DispatchMainMenuKey(f, L"mnuEST");  // nothing selected: nothing changes
    EXPECT_EQ(SelectedNames(), Names{});
    DispatchMainMenuKey(f, L"mnuESA");
    EXPECT_EQ(SelectedNames(), (Names{L"a.txt", L"b.txt", L"c.bmp", L"sub"}));
    Active().ShL().Item(IndexOf(L"a.txt")).SetSelected(false);
    DispatchMainMenuKey(f, L"mnuEUT");
    EXPECT_EQ(SelectedNames(), (Names{L"c.bmp", L"sub"}));
    // From the file-list menu Select All runs the same command.
    Select({});
    DispatchFileManagerMenuKey(f, L"mnuCSA");
    EXPECT_EQ(SelectedNames().size(), 4u);
}

TEST_F(CommandsTest, NewFileEditAndTreeWidth) {
    fMDIApp& f = Start();
    ASSERT_TRUE(Show(dir_.path()));
    DispatchMainMenuKey(f, L"mnuFNF");
    DispatchFileManagerMenuKey(f, L"mnuCNF");
    EXPECT_TRUE(Exists(JoinPath(dir_.path(), L"New File.txt")));
    EXPECT_TRUE(Exists(JoinPath(dir_.path(), L"New File (2).txt")));

    // Edit: one start of the editor per selected file, the editor alone without one.
    App().Values.EditorPath = L"C:\\editor\\ed.exe";
    ASSERT_TRUE(PumpUntil([&] { return IndexOf(L"New File (2).txt") >= 0; }));
    Select({L"a.txt", L"b.txt", L"sub"});
    DispatchMainMenuKey(f, L"mnuEEdit");
    ASSERT_EQ(shell_.calls.size(), 2u);
    EXPECT_TRUE(EqualsNoCase(
        shell_.calls[0],
        L"Open|C:\\editor\\ed.exe|" + mWinShell::QuoteArgument(JoinPath(dir_.path(), L"a.txt"))));
    shell_.calls.clear();
    Select({L"sub"});
    DispatchMainMenuKey(f, L"mnuEEdit");
    ASSERT_EQ(shell_.calls.size(), 1u);
    EXPECT_EQ(shell_.calls[0].substr(0, 22), L"Open|C:\\editor\\ed.exe|");

    // A start that fails shows the shell's message in a box of its own, once per file.
    shell_.calls.clear();
    shell_.code = 2;
    Select({L"a.txt"});
    std::wstring boxTitle, boxText;
    DialogDriver closer;
    closer.steps = {[&](HWND box) {
        boxTitle = GetWindowTextString(box);
        boxText = GetWindowTextString(GetDlgItem(box, 0xFFFF));
        PostMessageW(box, WM_COMMAND, IDOK, 0);
    }};
    closer.Run([&] { DispatchMainMenuKey(f, L"mnuEEdit"); });
    EXPECT_EQ(boxTitle, L"Problem with the Editor");
    EXPECT_EQ(boxText, mWinShell::ShellRunWithMessage(2));
    // No file was opened: the editor is then started alone.
    EXPECT_EQ(shell_.calls.size(), 2u);

    DispatchMainMenuKey(f, L"mnuCITWV(3)");
    ForEachOpenFM([](fFM& fm) { EXPECT_EQ(fm.TreeControlWidth(), 2000); });
    EXPECT_EQ(Stored(L"mnuCITWV"), L"3");
    EXPECT_TRUE(f.MainMenu().OptionMarked(f.MainMenu().IndexOfKey(L"mnuCITWV(3)")));
}

TEST_F(CommandsTest, ContextMenuHistoryEntriesGoThroughTheTree) {
    fMDIApp& f = Start();
    App().ContextHistoryPaths[1] = dir_.path();
    DispatchFileManagerMenuKey(f, L"mnuSHRDHMRU(1)");
    EXPECT_TRUE(
        PumpUntil([&] { return EqualsNoCase(Active().ShL().Folder().PathName(), dir_.path()); }));
    App().LastFolder = JoinPath(dir_.path(), L"sub");
    DispatchFileManagerMenuKey(f, L"mnuSHRCFHcur");
    EXPECT_TRUE(PumpUntil([&] {
        return EqualsNoCase(Active().ShL().Folder().PathName(), JoinPath(dir_.path(), L"sub"));
    }));
}

TEST_F(CommandsTest, FileListMenuTakesTheMainMenuStatesAndASecondColumn) {
    fMDIApp& f = Start();
    App().Values.HistoryPaths[1] = L"C:\\first";
    f.SetMenuCaption(L"mnuFMRU(1)", L"c:\\first");
    f.SetMenuEnabled(L"mnuFMRU(1)", true);
    f.SetMenuEnabled(L"mnuFMRU(2)", false);
    f.SetMenuCaption(L"mnuFHcur", L"..current");
    if (OpenClipboard(f.hwnd())) {
        EmptyClipboard();
        CloseClipboard();
    }
    Active().SetViewerVisible(true);
    f.PrepareFileManagerMenu();

    PopupMenu& m = f.FileManagerMenu();
    auto at = [&](const wchar_t* key) { return m.IndexOfKey(key); };
    EXPECT_EQ(m.Caption(at(L"mnuSHRDHMRU(1)")), L"c:\\first");
    EXPECT_TRUE(m.Enabled(at(L"mnuSHRDHMRU(1)")));
    EXPECT_FALSE(m.Enabled(at(L"mnuSHRDHMRU(2)")));
    EXPECT_EQ(m.Caption(at(L"mnuSHRCFHcur")), L"..current");
    EXPECT_EQ(App().ContextHistoryPaths[1], L"C:\\first");
    EXPECT_FALSE(m.Enabled(at(L"mnuSHRCPst")));  // no files on the clipboard
    EXPECT_TRUE(m.Checked(at(L"mnuCV")));
    HMENU root = m.RootMenu();
    ASSERT_EQ(GetMenuItemCount(root), 28);
    MENUITEMINFOW mii{sizeof(mii)};
    mii.fMask = MIIM_FTYPE;
    for (int position = 0; position < 28; ++position) {
        ASSERT_TRUE(GetMenuItemInfoW(root, position, TRUE, &mii));
        EXPECT_EQ((mii.fType & MFT_MENUBARBREAK) != 0, position == 16) << position;
    }

    // Files on the clipboard enable Paste the next time.
    struct {
        DROPFILES head;
        wchar_t names[8];
    } drop{{sizeof(DROPFILES), {0, 0}, FALSE, TRUE}, L"C:\\a\0\0"};
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, sizeof(drop));
    memcpy(GlobalLock(block), &drop, sizeof(drop));
    GlobalUnlock(block);
    ASSERT_TRUE(OpenClipboard(f.hwnd()));
    EmptyClipboard();
    SetClipboardData(CF_HDROP, block);
    CloseClipboard();
    Active().SetViewerVisible(false);
    f.PrepareFileManagerMenu();
    EXPECT_TRUE(m.Enabled(at(L"mnuSHRCPst")));
    EXPECT_FALSE(m.Checked(at(L"mnuCV")));
    if (OpenClipboard(f.hwnd())) {
        EmptyClipboard();
        CloseClipboard();
    }
}

TEST_F(CommandsTest, EscapeClosesOnlyAnUnlockedBar) {
    fMDIApp& f = Start();
    AddressBar& bar = f.AddressBarWindow();
    HWND edit = GetWindow(bar.cboPath(), GW_CHILD);
    DispatchToolbarKey(f, L"ADDRESS");  // locked
    SendMessageW(edit, WM_KEYUP, VK_ESCAPE, 0);
    EXPECT_TRUE(bar.IsOpen());
    DispatchToolbarKey(f, L"ADDRESS");
    f.OpenAddressBar();  // the tab strip's double-click: unlocked
    SendMessageW(edit, WM_KEYUP, VK_ESCAPE, 0);
    EXPECT_FALSE(bar.IsOpen());
    EXPECT_FALSE(f.ToolbarPressed(L"ADDRESS"));
}

TEST_F(CommandsTest, ColourCommandsPreviewLiveStoreOnOkAndTakeBackOnCancel) {
    fMDIApp& f = Start();
    const uint32_t before = App().Values.TreeBackColour;
    const COLORREF typed = RGB(10, 20, 30);
    COLORREF seen = CLR_INVALID;
    auto typeColour = [&](HWND dialog) {
        SetDlgItemInt(dialog, 706, GetRValue(typed), FALSE);
        SetDlgItemInt(dialog, 707, GetGValue(typed), FALSE);
        SetDlgItemInt(dialog, 708, GetBValue(typed), FALSE);
        RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    };
    auto press = [&](int button) {
        return [&, button](HWND dialog) {
            seen = Active().ShT().BackColor();
            PostMessageW(dialog, WM_COMMAND, button, 0);
        };
    };
    DialogDriver cancel;
    cancel.steps = {typeColour, press(IDCANCEL)};
    cancel.Run([&] { DispatchMainMenuKey(f, L"mnuCCCSHTb"); });
    EXPECT_EQ(cancel.step, 2u);
    EXPECT_EQ(seen, typed);  // previewed while the dialog was open
    EXPECT_EQ(App().Values.TreeBackColour, before);
    EXPECT_FALSE(Stored(L"mnuCCCSHTb"));
    ForEachOpenFM([&](fFM& fm) { EXPECT_EQ(fm.ShT().BackColor(), ResolveColour(before)); });

    DialogDriver ok;
    ok.steps = {typeColour, press(IDOK)};
    ok.Run([&] { DispatchMainMenuKey(f, L"mnuCCCSHTb"); });
    EXPECT_EQ(App().Values.TreeBackColour, RGB(10, 20, 30));
    EXPECT_EQ(Stored(L"mnuCCCSHTb"), std::to_wstring(RGB(10, 20, 30)));
    ForEachOpenFM([&](fFM& fm) { EXPECT_EQ(fm.ShT().BackColor(), RGB(10, 20, 30)); });
}

TEST_F(CommandsTest, AFolderPickedInTheShellComboGoesToTheActiveTreeFromTheDesktop) {
    fMDIApp& f = Start();
    f.OpenAddressBar();
    AddressBar& bar = f.AddressBarWindow();
    fFM& fm = Active();
    ASSERT_TRUE(fm.ShT().BaseFolder());  // the first start's root: My Computer
    UniqueIdList folder;
    ASSERT_TRUE(SUCCEEDED(sh::ParseFolderPath(dir_.path(), folder)));
    bar.ShC().ShowFolder(folder.get());
    ASSERT_TRUE(bar.ShC().OnSelEndOk);
    bar.ShC().OnSelEndOk();
    EXPECT_FALSE(fm.ShT().BaseFolder());
    EXPECT_TRUE(PumpUntil([&] { return EqualsNoCase(fm.ShL().Folder().PathName(), dir_.path()); }));
    // Activation leaves the combo unlinked.
    f.FileManagerActivated(fm.hwnd());
    EXPECT_EQ(bar.ShC().LinkedTree(), nullptr);
}

TEST_F(CommandsTest, StartupFoldersComeFromTheBrowseDialog) {
    fMDIApp& f = Start();
    auto press = [](int button) {
        return [button](HWND dialog) { PostMessageW(dialog, WM_COMMAND, button, 0); };
    };
    App().InitialFolders[1] = dir_.path();
    DialogDriver cancel;
    cancel.steps = {press(IDCANCEL)};
    cancel.Run([&] { DispatchMainMenuKey(f, L"mnuCRI(1)"); });
    EXPECT_EQ(cancel.step, 1u);
    EXPECT_FALSE(Stored(L"mnuCRI1"));
    EXPECT_EQ(App().InitialFolders[1], dir_.path());

    DialogDriver ok;
    ok.steps = {press(IDOK)};
    ok.Run([&] { DispatchMainMenuKey(f, L"mnuCRI(1)"); });
    EXPECT_TRUE(EqualsNoCase(Stored(L"mnuCRI1").value_or(L""), dir_.path()));

    // The Desktop's folder (its path ends in "\Desktop") is stored as "\Desktop".
    wchar_t desktopPath[MAX_PATH] = L"";
    ASSERT_TRUE(
        SUCCEEDED(SHGetFolderPathW(nullptr, CSIDL_DESKTOPDIRECTORY, nullptr, 0, desktopPath)));
    ASSERT_EQ(std::wstring(desktopPath).substr(wcslen(desktopPath) - 8), L"\\Desktop");
    App().InitialFolders[2] = desktopPath;
    DialogDriver desktop;
    desktop.steps = {press(IDOK)};
    desktop.Run([&] { DispatchMainMenuKey(f, L"mnuCRI(2)"); });
    EXPECT_EQ(Stored(L"mnuCRI2"), L"\\Desktop");
    EXPECT_EQ(App().InitialFolders[2], L"\\Desktop");
}

TEST_F(CommandsTest, AddressBarRefusalsShowTheirMessageAndKeepTheFolder) {
    fMDIApp& f = Start();
    AddressBar& bar = f.AddressBarWindow();
    ASSERT_TRUE(Show(dir_.path()));
    f.OpenAddressBar();
    // Typed and ended with Enter, as a person does.
    auto type = [&](const std::wstring& text) {
        SetWindowTextW(bar.cboPath(), text.c_str());
        HWND edit = GetWindow(bar.cboPath(), GW_CHILD);
        SendMessageW(edit, WM_KEYDOWN, VK_RETURN, 0);
        SendMessageW(edit, WM_CHAR, VK_RETURN, 0);
        SendMessageW(edit, WM_KEYUP, VK_RETURN, 0);
    };
    // An absent drive: short input is taken as a folder, which the list refuses.
    type(L"q");
    EXPECT_EQ(GetWindowTextString(bar.cboPath()), L"q:\\");
    EXPECT_EQ(f.Caption(), L"~~Folder Unavailable");
    EXPECT_TRUE(EqualsNoCase(Active().ShL().Folder().PathName(), dir_.path()));

    // With the root on a folder, another drive lies outside it.
    Active().SetROOT(dir_.path());
    ASSERT_TRUE(PumpUntil(
        [&] { return EqualsNoCase(Active().ShT().BaseFolder().PathName(), dir_.path()); }));
    type(L"z:");
    EXPECT_EQ(f.Caption(), L"~~Root Folder Set to " + Active().ShT().BaseFolder().PathName() +
                               L".. press Ctrl+D to reset it to Desktop");
    EXPECT_TRUE(EqualsNoCase(Active().ShL().Folder().PathName(), dir_.path()));
    // Reset Root lifts the restriction.
    DispatchMainMenuKey(f, L"mnuVRR");
    type(L"z:");
    EXPECT_TRUE(PumpUntil([&] {
        return EqualsNoCase(Active().ShL().Folder().PathName(), L"Z:\\");
    })) << Active().ShL().Folder().PathName();

    // A digit empties the box; nothing breaks.
    type(L"3");
    EXPECT_EQ(GetWindowTextString(bar.cboPath()), L"");
    EXPECT_TRUE(IsWindow(Active().ShL().hwnd()));
    for (const auto& typed : bar.TypedPaths()) EXPECT_NE(typed, L"q:\\");
}

namespace {
bool g_menuSeen = false;
void CALLBACK CloseMenu(HWND, UINT, UINT_PTR, DWORD) {
    HWND menu = FindWindowW(L"#32768", nullptr);
    if (menu && IsWindowVisible(menu)) {
        g_menuSeen = true;
        EndMenu();
    }
}
}  // namespace

TEST_F(CommandsTest, RightClickOnEmptyListSpaceOpensThePreparedFileListMenu) {
    fMDIApp& f = Start();
    ASSERT_TRUE(Show(dir_.path(), 4));
    Select({L"a.txt"});
    f.SetMenuCaption(L"mnuFHcur", L"..the current one");
    HWND list = Active().ShL().hwnd();
    RECT rc{};
    GetClientRect(list, &rc);
    POINT empty{rc.right - 5, rc.bottom - 5};
    POINT screen = empty;
    ClientToScreen(list, &screen);
    SetCursorPos(screen.x, screen.y);
    g_menuSeen = false;
    UINT_PTR timer = SetTimer(nullptr, 0, 150, CloseMenu);
    PostMessageW(list, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(empty.x, empty.y));
    PostMessageW(list, WM_RBUTTONUP, 0, MAKELPARAM(empty.x, empty.y));
    PumpUntil([] { return g_menuSeen; }, 3000);
    KillTimer(nullptr, timer);
    EXPECT_TRUE(g_menuSeen);
    PopupMenu& m = f.FileManagerMenu();
    EXPECT_EQ(m.Caption(m.IndexOfKey(L"mnuSHRCFHcur")), L"..the current one");
    EXPECT_EQ(SelectedNames(), Names{});  // the click on empty space left nothing selected
}

TEST_F(CommandsTest, ChoosingAnEditorRenamesTheEditItemAndStoresThePath) {
    fMDIApp& f = Start();
    wchar_t windows[MAX_PATH] = L"";
    GetWindowsDirectoryW(windows, MAX_PATH);
    const std::wstring editor = std::wstring(windows) + L"\\regedit.exe";
    ASSERT_TRUE(Exists(editor));
    App().Values.EditorPath = editor;  // the dialog proposes it; OK takes it
    DialogDriver ok;
    ok.steps = {[](HWND dialog) { PostMessageW(dialog, WM_COMMAND, IDOK, 0); }};
    ok.Run([&] { DispatchMainMenuKey(f, L"mnuCDE"); });
    ASSERT_EQ(ok.step, 1u);
    EXPECT_TRUE(EqualsNoCase(App().Values.EditorPath, editor)) << App().Values.EditorPath;
    EXPECT_TRUE(EqualsNoCase(Stored(L"Editor").value_or(L""), editor));
    EXPECT_TRUE(
        EqualsNoCase(f.MainMenu().Caption(f.MainMenu().IndexOfKey(L"mnuEEdit")), L"regedit"));

    // Cancel changes nothing.
    App().Values.EditorPath = L"C:\\other\\x.exe";
    DialogDriver cancel;
    cancel.steps = {[](HWND dialog) { PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0); }};
    cancel.Run([&] { DispatchMainMenuKey(f, L"mnuCDE"); });
    EXPECT_EQ(App().Values.EditorPath, L"C:\\other\\x.exe");
    EXPECT_TRUE(EqualsNoCase(Stored(L"Editor").value_or(L""), editor));
}
