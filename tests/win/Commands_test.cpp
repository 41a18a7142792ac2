// The menu commands on the real frame: the address bar, the folder history, the selection and
// file commands, the context menu and configuration.
#include <windows.h>
#include <commctrl.h>

#include <shlobj.h>

#include <gtest/gtest.h>

#include <cwchar>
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
    // The menus and the toolbar as a user chooses from them.
    void Choose(const wchar_t* key) {
        PopupMenu& m = frame_->MainMenu();
        EXPECT_TRUE(m.RaiseClick(m.IndexOfKey(key))) << "not choosable: " << Narrow(key);
    }
    void ChooseInList(const wchar_t* key) {
        PopupMenu& m = frame_->FileManagerMenu();
        EXPECT_TRUE(m.RaiseClick(m.IndexOfKey(key))) << "not choosable: " << Narrow(key);
    }
    void Click(const wchar_t* button) {
        cToolbar& tb = frame_->Toolbar();
        tb.ButtonClick(tb.ButtonIndex(button));
    }
    bool Pressed(const wchar_t* button) { return frame_->Toolbar().Pressed(button); }
    static std::string Narrow(const wchar_t* text) {
        return std::string(text, text + wcslen(text));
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
    EXPECT_TRUE(Pressed(L"ADDRESS"));
    EXPECT_EQ(GetFocus(), GetWindow(bar.cboPath(), GW_CHILD));
    SetWindowTextW(bar.cboPath(), (folder + L"\\").c_str());
    bar.EnterTyped();
    EXPECT_TRUE(
        PumpUntil([&] { return EqualsNoCase(Active().ShL().Folder().PathName(), folder); }));
    EXPECT_EQ(GetWindowTextString(bar.cboPath()), folder);
    EXPECT_EQ(Stored(L"ADDRMRU0"), folder);
    // Two file managers: a successful Enter closes the bar.
    EXPECT_FALSE(bar.IsOpen());
    EXPECT_FALSE(Pressed(L"ADDRESS"));

    // The shown folder in other letters: the list's own spelling, and no second entry.
    Click(L"ADDRESS");
    ASSERT_TRUE(bar.IsOpen());
    EXPECT_TRUE(bar.Locked());
    SetWindowTextW(bar.cboPath(), ToUpper(folder).c_str());
    bar.EnterTyped();
    EXPECT_EQ(GetWindowTextString(bar.cboPath()), Active().ShL().Folder().PathName());
    EXPECT_EQ(bar.TypedPaths().size(), 1u);
    EXPECT_FALSE(Stored(L"ADDRMRU1"));

    // A document without association: beep and the shell's message; the list stays.
    Click(L"ADDRESS");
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

    Click(L"ADDRESS");
    EXPECT_FALSE(bar.IsOpen());
    EXPECT_FALSE(Pressed(L"ADDRESS"));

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
    Choose(L"mnuFCFHADi(1)");  // instant: 100 ms
    EXPECT_EQ(Stored(L"lFHAD"), L"1");
    const std::wstring sub = JoinPath(dir_.path(), L"sub");
    ASSERT_TRUE(Show(dir_.path()));
    ASSERT_TRUE(PumpUntil([&] {
        auto& h = App().Options.FolderHistory;
        return !h.empty() && EqualsNoCase(h.back(), dir_.path());
    }));
    ASSERT_TRUE(Show(sub));
    ASSERT_TRUE(PumpUntil([&] { return EqualsNoCase(App().Options.FolderHistory.back(), sub); }));
    PopupMenu& m = f.MainMenu();
    const int first = m.IndexOfKey(L"mnuFMRU(1)");
    EXPECT_EQ(m.Caption(first), RecordedHistoryCaption(App().Options.FolderHistory.back()));
    EXPECT_TRUE(m.Enabled(first));
    EXPECT_TRUE(
        EqualsNoCase(m.Caption(m.IndexOfKey(L"mnuFMRU(2)")), RecordedHistoryCaption(dir_.path())));

    Choose(L"mnuFMRU(2)");
    EXPECT_TRUE(
        PumpUntil([&] { return EqualsNoCase(Active().ShL().Folder().PathName(), dir_.path()); }));

    // An entry whose folder has gone fails like a typed path.
    App().Options.FolderHistory.back() = JoinPath(dir_.path(), L"gone");
    shell_.code = 2;
    Choose(L"mnuFMRU(1)");
    EXPECT_EQ(f.Caption(), L"~" + mWinShell::ShellOpenMessage(2));

    const auto history = App().Options.FolderHistory;
    f.Exit();
    for (size_t i = 0; i < 9; ++i)
        EXPECT_EQ(Stored(L"mnuFMRU" + std::to_wstring(i + 1)).value_or(L"?"),
                  i < history.size() ? history[i] : L"");
}

TEST_F(CommandsTest, SelectionByTypeInvertAndAll) {
    Start();
    ASSERT_TRUE(Show(dir_.path(), 4));
    Select({L"a.txt"});
    Choose(L"mnuEST");
    EXPECT_EQ(SelectedNames(), (Names{L"a.txt", L"b.txt"}));
    Choose(L"mnuEIS");
    EXPECT_EQ(SelectedNames(), (Names{L"c.bmp", L"sub"}));
    Select({});
    Choose(L"mnuEST");  // nothing selected: nothing changes
    EXPECT_EQ(SelectedNames(), Names{});
    Choose(L"mnuESA");
    EXPECT_EQ(SelectedNames(), (Names{L"a.txt", L"b.txt", L"c.bmp", L"sub"}));
    Active().ShL().Item(IndexOf(L"a.txt")).SetSelected(false);
    Choose(L"mnuEUT");
    EXPECT_EQ(SelectedNames(), (Names{L"c.bmp", L"sub"}));
    // From the file-list menu Select All runs the same command.
    Select({});
    ChooseInList(L"mnuCSA");
    EXPECT_EQ(SelectedNames().size(), 4u);
}

TEST_F(CommandsTest, NewFileEditAndTreeWidth) {
    fMDIApp& f = Start();
    ASSERT_TRUE(Show(dir_.path()));
    Choose(L"mnuFNF");
    ChooseInList(L"mnuCNF");
    EXPECT_TRUE(Exists(JoinPath(dir_.path(), L"New File.txt")));
    EXPECT_TRUE(Exists(JoinPath(dir_.path(), L"New File (2).txt")));

    // Edit: one start of the editor per selected file, the editor alone without one.
    App().Options.EditorPath = L"C:\\editor\\ed.exe";
    ASSERT_TRUE(PumpUntil([&] { return IndexOf(L"New File (2).txt") >= 0; }));
    Select({L"a.txt", L"b.txt", L"sub"});
    Choose(L"mnuEEdit");
    ASSERT_EQ(shell_.calls.size(), 2u);
    EXPECT_TRUE(EqualsNoCase(
        shell_.calls[0],
        L"Open|C:\\editor\\ed.exe|" + mWinShell::QuoteArgument(JoinPath(dir_.path(), L"a.txt"))));
    shell_.calls.clear();
    Select({L"sub"});
    Choose(L"mnuEEdit");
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
    closer.Run([&] { Choose(L"mnuEEdit"); });
    EXPECT_EQ(boxTitle, L"Problem with the Editor");
    EXPECT_EQ(boxText, mWinShell::ShellRunWithMessage(2));
    // No file was opened: the editor is then started alone.
    EXPECT_EQ(shell_.calls.size(), 2u);

    Choose(L"mnuCITWV(3)");
    ForEachOpenFM([](fFM& fm) { EXPECT_EQ(fm.TreeControlWidth(), 2000); });
    EXPECT_EQ(Stored(L"mnuCITWV"), L"3");
    EXPECT_TRUE(f.MainMenu().OptionMarked(f.MainMenu().IndexOfKey(L"mnuCITWV(3)")));
}

TEST_F(CommandsTest, ContextMenuHistoryEntriesGoThroughTheTree) {
    fMDIApp& f = Start();
    App().Options.FolderHistory = {dir_.path()};
    f.PrepareFileManagerMenu();
    // The entries stay those the menu showed when it opened.
    App().Options.FolderHistory = {L"C:\\other"};
    ChooseInList(L"mnuSHRDHMRU(1)");
    EXPECT_TRUE(
        PumpUntil([&] { return EqualsNoCase(Active().ShL().Folder().PathName(), dir_.path()); }));
    App().LastFolder = JoinPath(dir_.path(), L"sub");
    ChooseInList(L"mnuSHRCFHcur");
    EXPECT_TRUE(PumpUntil([&] {
        return EqualsNoCase(Active().ShL().Folder().PathName(), JoinPath(dir_.path(), L"sub"));
    }));
}

TEST_F(CommandsTest, FileListMenuShowsTheHistoryTheViewerThePasteAndASecondColumn) {
    fMDIApp& f = Start();
    App().Options.FolderHistory = {L"C:\\First"};
    App().LastFolder = L"C:\\current";
    if (OpenClipboard(f.hwnd())) {
        EmptyClipboard();
        CloseClipboard();
    }
    Active().SetViewerVisible(true);
    f.PrepareFileManagerMenu();

    PopupMenu& m = f.FileManagerMenu();
    auto at = [&](const wchar_t* key) { return m.IndexOfKey(key); };
    EXPECT_EQ(m.Caption(at(L"mnuSHRDHMRU(1)")), L"c:\\first");  // as the File menu shows it
    EXPECT_EQ(f.MainMenu().Caption(f.MainMenu().IndexOfKey(L"mnuFMRU(1)")), L"c:\\first");
    EXPECT_TRUE(m.Enabled(at(L"mnuSHRDHMRU(1)")));
    EXPECT_FALSE(m.Enabled(at(L"mnuSHRDHMRU(2)")));
    EXPECT_EQ(m.Caption(at(L"mnuSHRCFHcur")), L"C:\\current");
    EXPECT_EQ(f.ContextHistoryFolder(1), L"C:\\First");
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
    Click(L"ADDRESS");  // locked
    SendMessageW(edit, WM_KEYUP, VK_ESCAPE, 0);
    EXPECT_TRUE(bar.IsOpen());
    Click(L"ADDRESS");
    f.OpenAddressBar();  // the tab strip's double-click: unlocked
    SendMessageW(edit, WM_KEYUP, VK_ESCAPE, 0);
    EXPECT_FALSE(bar.IsOpen());
    EXPECT_FALSE(Pressed(L"ADDRESS"));
}

TEST_F(CommandsTest, ColourCommandsPreviewLiveStoreOnOkAndTakeBackOnCancel) {
    Start();
    const uint32_t before = App().Options.TreeBackColour;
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
    cancel.Run([&] { Choose(L"mnuCCCSHTb"); });
    EXPECT_EQ(cancel.step, 2u);
    EXPECT_EQ(seen, typed);  // previewed while the dialog was open
    EXPECT_EQ(App().Options.TreeBackColour, before);
    EXPECT_FALSE(Stored(L"mnuCCCSHTb"));
    ForEachOpenFM([&](fFM& fm) { EXPECT_EQ(fm.ShT().BackColor(), ResolveColour(before)); });

    DialogDriver ok;
    ok.steps = {typeColour, press(IDOK)};
    ok.Run([&] { Choose(L"mnuCCCSHTb"); });
    EXPECT_EQ(App().Options.TreeBackColour, RGB(10, 20, 30));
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
    Start();
    auto press = [](int button) {
        return [button](HWND dialog) { PostMessageW(dialog, WM_COMMAND, button, 0); };
    };
    App().Options.InitialFolders[1] = dir_.path();
    DialogDriver cancel;
    cancel.steps = {press(IDCANCEL)};
    cancel.Run([&] { Choose(L"mnuCRI(1)"); });
    EXPECT_EQ(cancel.step, 1u);
    EXPECT_FALSE(Stored(L"mnuCRI1"));
    EXPECT_EQ(App().Options.InitialFolders[1], dir_.path());

    DialogDriver ok;
    ok.steps = {press(IDOK)};
    ok.Run([&] { Choose(L"mnuCRI(1)"); });
    EXPECT_TRUE(EqualsNoCase(Stored(L"mnuCRI1").value_or(L""), dir_.path()));

    // The Desktop's folder (its path ends in "\Desktop") is stored as "\Desktop".
    wchar_t desktopPath[MAX_PATH] = L"";
    ASSERT_TRUE(
        SUCCEEDED(SHGetFolderPathW(nullptr, CSIDL_DESKTOPDIRECTORY, nullptr, 0, desktopPath)));
    ASSERT_EQ(std::wstring(desktopPath).substr(wcslen(desktopPath) - 8), L"\\Desktop");
    App().Options.InitialFolders[2] = desktopPath;
    DialogDriver desktop;
    desktop.steps = {press(IDOK)};
    desktop.Run([&] { Choose(L"mnuCRI(2)"); });
    EXPECT_EQ(Stored(L"mnuCRI2"), L"\\Desktop");
    EXPECT_EQ(App().Options.InitialFolders[2], L"\\Desktop");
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
    Choose(L"mnuVRR");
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
    App().LastFolder = L"C:\\the current one";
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
    EXPECT_EQ(m.Caption(m.IndexOfKey(L"mnuSHRCFHcur")), L"C:\\the current one");
    EXPECT_EQ(SelectedNames(), Names{});  // the click on empty space left nothing selected
}

TEST_F(CommandsTest, ChoosingAnEditorRenamesTheEditItemAndStoresThePath) {
    fMDIApp& f = Start();
    wchar_t windows[MAX_PATH] = L"";
    GetWindowsDirectoryW(windows, MAX_PATH);
    const std::wstring editor = std::wstring(windows) + L"\\regedit.exe";
    ASSERT_TRUE(Exists(editor));
    App().Options.EditorPath = editor;  // the dialog proposes it; OK takes it
    DialogDriver ok;
    ok.steps = {[](HWND dialog) { PostMessageW(dialog, WM_COMMAND, IDOK, 0); }};
    ok.Run([&] { Choose(L"mnuCDE"); });
    ASSERT_EQ(ok.step, 1u);
    EXPECT_TRUE(EqualsNoCase(App().Options.EditorPath, editor)) << App().Options.EditorPath;
    EXPECT_TRUE(EqualsNoCase(Stored(L"Editor").value_or(L""), editor));
    // The editor's name keeps the item's shortcut.
    EXPECT_TRUE(EqualsNoCase(f.MainMenu().Caption(f.MainMenu().IndexOfKey(L"mnuEEdit")),
                             L"regedit\tCtrl+E"));

    // Cancel changes nothing.
    App().Options.EditorPath = L"C:\\other\\x.exe";
    DialogDriver cancel;
    cancel.steps = {[](HWND dialog) { PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0); }};
    cancel.Run([&] { Choose(L"mnuCDE"); });
    EXPECT_EQ(App().Options.EditorPath, L"C:\\other\\x.exe");
    EXPECT_TRUE(EqualsNoCase(Stored(L"Editor").value_or(L""), editor));
}

// A digit typed on a virtual folder (the first start shows My Computer) normalises to the empty
// path, which is that folder's own; it never becomes the first typed path, which would hide the
// whole list at the next start.
TEST_F(CommandsTest, AnEmptyTypedPathIsNeverStored) {
    settings_.Write(L"ADDRMRU0", dir_.path());
    fMDIApp& f = Start();
    ASSERT_EQ(Active().ShL().Folder().PathName(), L"");  // a virtual folder
    f.OpenAddressBar();
    AddressBar& bar = f.AddressBarWindow();
    HWND edit = GetWindow(bar.cboPath(), GW_CHILD);
    SetWindowTextW(bar.cboPath(), L"7");
    SendMessageW(edit, WM_KEYDOWN, VK_RETURN, 0);
    SendMessageW(edit, WM_KEYUP, VK_RETURN, 0);
    EXPECT_EQ(GetWindowTextString(bar.cboPath()), L"");
    EXPECT_EQ(Stored(L"ADDRMRU0"), dir_.path());
    EXPECT_EQ(bar.TypedPaths(), Names{dir_.path()});

    f.Exit();
    App() = AppState{};
    App().Store = &settings_;
    EXPECT_EQ(Start().AddressBarWindow().TypedPaths(), Names{dir_.path()});
}

// The bar follows the folder shown: a path goes into the box, a virtual folder clears it (its
// display name is no path Enter could go to).
TEST_F(CommandsTest, AVirtualFolderClearsTheAddressBox) {
    fMDIApp& f = Start();
    ASSERT_TRUE(Show(dir_.path()));
    f.OpenAddressBar();
    AddressBar& bar = f.AddressBarWindow();
    ASSERT_TRUE(EqualsNoCase(GetWindowTextString(bar.cboPath()), dir_.path()));
    Active().ShT().SelectedFolder().SetCSIDL(kCsidlMyComputer);
    ASSERT_TRUE(PumpUntil([&] { return Active().ShL().Folder().PathName().empty(); }));
    Pump(50);
    EXPECT_EQ(GetWindowTextString(bar.cboPath()), L"");
    EXPECT_TRUE(bar.IsOpen());
}

// Enter or Esc while the typed-path list is dropped down is the list's: Enter takes the entry
// once (a document opens once), Esc closes the list and leaves the bar open.
TEST_F(CommandsTest, EnterOrEscapeOnTheDroppedListActOnce) {
    const std::wstring document = JoinPath(dir_.path(), L"a.txt");
    settings_.Write(L"ADDRMRU0", document);
    fMDIApp& f = Start();
    f.OpenAddressBar();  // unlocked, two file managers: Esc would close it
    AddressBar& bar = f.AddressBarWindow();
    HWND edit = GetWindow(bar.cboPath(), GW_CHILD);
    auto press = [&](WPARAM key) {
        SendMessageW(bar.cboPath(), CB_SHOWDROPDOWN, TRUE, 0);
        SendMessageW(bar.cboPath(), CB_SETCURSEL, 0, 0);
        ASSERT_TRUE(SendMessageW(bar.cboPath(), CB_GETDROPPEDSTATE, 0, 0));
        SendMessageW(edit, WM_KEYDOWN, key, 0);
        SendMessageW(edit, WM_CHAR, key, 0);
        Pump(50);
        SendMessageW(edit, WM_KEYUP, key, 0);
        Pump(50);
    };
    press(VK_ESCAPE);
    EXPECT_TRUE(bar.IsOpen());
    EXPECT_FALSE(SendMessageW(bar.cboPath(), CB_GETDROPPEDSTATE, 0, 0));
    press(VK_RETURN);
    EXPECT_EQ(shell_.calls.size(), 1u);
    EXPECT_TRUE(EqualsNoCase(shell_.calls.at(0), L"Open|" + document + L"|"));
    // Without the list the keys act on the box as before.
    SetWindowTextW(bar.cboPath(), document.c_str());
    SendMessageW(edit, WM_KEYDOWN, VK_RETURN, 0);
    SendMessageW(edit, WM_KEYUP, VK_RETURN, 0);
    EXPECT_EQ(shell_.calls.size(), 2u);
    SendMessageW(edit, WM_KEYDOWN, VK_ESCAPE, 0);
    SendMessageW(edit, WM_KEYUP, VK_ESCAPE, 0);
    EXPECT_FALSE(bar.IsOpen());
}

// A system file is listed but not handed to the editor: the Edit command's test sees plain and
// read-only files only.
TEST_F(CommandsTest, EditOpensOnlyPlainAndReadOnlyFiles) {
    const std::wstring system = JoinPath(dir_.path(), L"s.txt");
    const std::wstring readOnly = JoinPath(dir_.path(), L"r.txt");
    MakeFile(system, "s");
    MakeFile(readOnly, "r");
    ASSERT_TRUE(SetFileAttributesW(system.c_str(), FILE_ATTRIBUTE_SYSTEM));
    ASSERT_TRUE(SetFileAttributesW(readOnly.c_str(), FILE_ATTRIBUTE_READONLY));
    Start();
    if (!(GetFileAttributesW(system.c_str()) & FILE_ATTRIBUTE_SYSTEM))
        GTEST_SKIP() << "this file system keeps no system attribute";
    ASSERT_TRUE(Show(dir_.path()));
    ASSERT_TRUE(PumpUntil([&] { return IndexOf(L"r.txt") >= 0 && IndexOf(L"s.txt") >= 0; }));
    App().Options.EditorPath = L"C:\\editor\\ed.exe";
    Select({L"s.txt", L"r.txt"});
    Choose(L"mnuEEdit");
    ASSERT_EQ(shell_.calls.size(), 1u);
    EXPECT_TRUE(EqualsNoCase(shell_.calls[0],
                             L"Open|C:\\editor\\ed.exe|" + mWinShell::QuoteArgument(readOnly)));
    SetFileAttributesW(system.c_str(), FILE_ATTRIBUTE_NORMAL);
    SetFileAttributesW(readOnly.c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(CommandsTest, TheTabMenuActsOnTheActiveFileManager) {
    fMDIApp& f = Start();
    PopupMenu& m = f.TabMenu();
    fFM& fm = Active();
    ASSERT_FALSE(fm.ViewerVisible());
    EXPECT_TRUE(m.RaiseClick(m.IndexOfKey(L"tsRCV")));
    EXPECT_TRUE(fm.ViewerVisible());
    ASSERT_NE(App().Slots.Item(fm.SlotId()).Order, 1);
    EXPECT_TRUE(m.RaiseClick(m.IndexOfKey(L"tsRCSto1")));
    EXPECT_EQ(App().Slots.Item(fm.SlotId()).Order, 1);
    EXPECT_EQ(f.Tabs()->CurrentTab(), 0);
    EXPECT_TRUE(m.RaiseClick(m.IndexOfKey(L"tsRCC")));
    EXPECT_EQ(App().Slots.Count(), 1);
}
