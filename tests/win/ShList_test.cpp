// The file list against real folders under Wine: what it shows, how it moves, what it does
// through the shell.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "../logic/FakeFolderSource.h"
#include "ShFixture.h"
#include "shell/FolderSources_win.h"
#include "shell/ShList_win.h"

namespace zandor::test {
namespace {

// Display names in the current row order, so a test can check both contents and order.
std::vector<std::wstring> Shown(ShList& list) {
    std::vector<std::wstring> names;
    for (int i = 0; i < list.ItemCount(); ++i) names.push_back(list.Item(i).DisplayName());
    return names;
}

// Reads a column's text straight from the list-view control, which is what the user sees, rather
// than through ShList. Text longer than the 260-character buffer is cut short.
std::wstring SubItemText(HWND list, int row, int column) {
    wchar_t text[260] = {};
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = text;
    item.cchTextMax = 260;
    SendMessageW(list, LVM_GETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item));
    return text;
}

// Members are built in declaration order and destroyed in reverse: the list goes first, then its
// host window, then the temporary folder.
class ShListTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The control id 100 is what the hand-built WM_NOTIFY messages below carry in idFrom.
        ASSERT_TRUE(list.Create(host.hwnd(), 100));
        MoveWindow(list.hwnd(), 0, 0, 700, 500, TRUE);
    }

    // Returns SetPathName's result only after loading has finished. EXPECT is used because gtest's
    // ASSERT works only in functions that return void.
    HRESULT Show(const std::wstring& path) {
        HRESULT hr = list.Folder().SetPathName(path);
        EXPECT_TRUE(PumpUntil([&] { return !list.IsLoading(); }));
        return hr;
    }

    // Returns -1 for a name that is not shown. Rows move when the list is sorted, so they are
    // found by name.
    int RowOf(const std::wstring& name) {
        auto names = Shown(list);
        auto it = std::find(names.begin(), names.end(), name);
        return it == names.end() ? -1 : static_cast<int>(it - names.begin());
    }

    TempFolder dir;
    Host host;
    ShList list;
};

// The expected order puts the folder first, then the files, with ".leading" ahead of "a.txt" and
// the Cyrillic name last. Rows 2 and 3 are a.txt and "b with space.txt".
TEST_F(ShListTest, ShowsOddNamesFoldersFirstWithTypeInSubItemTwo) {
    CreateDirectoryW(JoinPath(dir.path(), L"sub folder").c_str(), nullptr);
    for (const wchar_t* name : {L"b with space.txt", L"Отчёт.doc", L".leading", L"a.txt"})
        MakeFile(JoinPath(dir.path(), name), "x");
    list.SetShowHidden(true);
    ASSERT_EQ(Show(dir.path()), S_OK);
    EXPECT_EQ(Shown(list), (std::vector<std::wstring>{L"sub folder", L".leading", L"a.txt",
                                                      L"b with space.txt", L"Отчёт.doc"}));
    EXPECT_EQ(list.Folder().PathName(), dir.path());
    EXPECT_EQ(list.Item(4).PathName(), JoinPath(dir.path(), L"Отчёт.doc"));
    EXPECT_TRUE(list.Item(0).IsFolder());
    EXPECT_FALSE(SubItemText(list.hwnd(), 2, 2).empty());
    EXPECT_EQ(SubItemText(list.hwnd(), 2, 2), list.Item(2).TypeName());
    EXPECT_EQ(SubItemText(list.hwnd(), 2, 2), SubItemText(list.hwnd(), 3, 2));  // both .txt

    // Patterns separated by "; " match without case. Here only the two .txt files match, ".doc"
    // and ".leading" drop out, and the folder stays although no pattern names it. An empty filter
    // brings back all 5 items.
    list.SetFileFilter(L"*.TXT; *.none");
    EXPECT_EQ(Shown(list),
              (std::vector<std::wstring>{L"sub folder", L"a.txt", L"b with space.txt"}));
    list.SetFileFilter(L"");
    EXPECT_EQ(list.ItemCount(), 5);
}

// Tries three bad targets: a missing child, a file, and a drive that does not exist. Each must
// fail with an error other than E_UNEXPECTED, and the list must keep dir and its one file.
TEST_F(ShListTest, RefusesMissingFoldersAndFilesKeepingTheShownOne) {
    MakeFile(JoinPath(dir.path(), L"file.txt"));
    ASSERT_EQ(Show(dir.path()), S_OK);
    for (const std::wstring& bad :
         {JoinPath(dir.path(), L"missing"), JoinPath(dir.path(), L"file.txt"),
          std::wstring(L"Q:\\nowhere")}) {
        HRESULT hr = list.Folder().SetPathName(bad);
        EXPECT_TRUE(FAILED(hr)) << bad;
        EXPECT_NE(hr, E_UNEXPECTED) << bad;
    }
    EXPECT_EQ(list.Folder().PathName(), dir.path());
    EXPECT_EQ(list.ItemCount(), 1);
}

// Column 1 orders by size: c.txt has 0 bytes, a.txt 5 and big.txt 10. The first click sorts
// ascending and the second reverses the order. The selection follows c.txt to row 2.
TEST_F(ShListTest, SortsByColumnClickKeepingTheSelection) {
    MakeFile(JoinPath(dir.path(), L"big.txt"), "0123456789");
    MakeFile(JoinPath(dir.path(), L"a.txt"), "01234");
    MakeFile(JoinPath(dir.path(), L"c.txt"), "");
    ASSERT_EQ(Show(dir.path()), S_OK);
    list.Item(RowOf(L"c.txt")).SetSelected(true);
    // The notification goes to the host as if the list view had raised it, because that is how the
    // list learns of column clicks.
    NMLISTVIEW click{};
    click.hdr.hwndFrom = list.hwnd();
    click.hdr.idFrom = 100;
    click.hdr.code = LVN_COLUMNCLICK;
    click.iSubItem = 1;
    SendMessageW(host.hwnd(), WM_NOTIFY, 100, reinterpret_cast<LPARAM>(&click));
    EXPECT_EQ(Shown(list), (std::vector<std::wstring>{L"c.txt", L"a.txt", L"big.txt"}));
    SendMessageW(host.hwnd(), WM_NOTIFY, 100, reinterpret_cast<LPARAM>(&click));
    EXPECT_EQ(Shown(list), (std::vector<std::wstring>{L"big.txt", L"a.txt", L"c.txt"}));
    ASSERT_TRUE(list.Selected());
    EXPECT_EQ(list.Selected()->DisplayName(), L"c.txt");
    EXPECT_EQ(list.SelectedIndexes(), std::vector<int>{2});
}

// seen records each selection change, giving "two+" on select and "two-" on deselect. In list-view
// check boxes, state image 2 is the checked box.
TEST_F(ShListTest, SelectionEventsAndChecks) {
    MakeFile(JoinPath(dir.path(), L"one"));
    MakeFile(JoinPath(dir.path(), L"two"));
    ASSERT_EQ(Show(dir.path()), S_OK);
    std::vector<std::wstring> seen;
    list.OnAfterSelectionChange = [&](std::optional<ShListItem> item) {
        seen.push_back(item ? item->DisplayName() + (item->Selected() ? L"+" : L"-") : L"none");
    };
    EXPECT_FALSE(list.Selected());
    list.Item(1).SetSelected(true);
    list.Item(1).SetSelected(false);
    EXPECT_EQ(seen, (std::vector<std::wstring>{L"two+", L"two-"}));
    list.SetCheckBoxes(true);
    list.Item(0).SetChecked(true);
    EXPECT_TRUE(list.Item(0).Checked());
    EXPECT_FALSE(list.Item(1).Checked());
    EXPECT_EQ(ListView_GetItemState(list.hwnd(), 0, LVIS_STATEIMAGEMASK), INDEXTOSTATEIMAGEMASK(2));
}

TEST_F(ShListTest, OpeningAFileAsksFirstAndDoubleClickReportsBeforeOpening) {
    MakeFile(JoinPath(dir.path(), L"doc.zzz"));
    ASSERT_EQ(Show(dir.path()), S_OK);
    int asked = 0, doubleClicks = 0;
    // Setting handled to true stops the list from going on to open the .zzz file itself.
    list.OnBeforeOpen = [&](bool& handled) {
        ++asked;
        EXPECT_EQ(list.Selected()->PathName(), JoinPath(dir.path(), L"doc.zzz"));
        handled = true;
    };
    list.OnDblClick = [&] { ++doubleClicks; };
    list.Item(0).SetSelected(true);
    // Item 0 is made both selected and focused, as a user's chosen row would be, before Enter
    // arrives.
    ListView_SetItemState(list.hwnd(), 0, LVIS_FOCUSED, LVIS_FOCUSED);
    NMLVKEYDOWN key{};
    key.hdr = {list.hwnd(), 100, LVN_KEYDOWN};
    key.wVKey = VK_RETURN;
    SendMessageW(host.hwnd(), WM_NOTIFY, 100, reinterpret_cast<LPARAM>(&key));
    EXPECT_EQ(asked, 1);

    RECT row{};
    ListView_GetItemRect(list.hwnd(), 0, &row, LVIR_LABEL);
    NMITEMACTIVATE click{};
    click.hdr = {list.hwnd(), 100, static_cast<UINT>(NM_DBLCLK)};
    click.iItem = 0;
    click.ptAction = {row.left + 2, (row.top + row.bottom) / 2};
    // A double-click on the label raises OnDblClick and then asks OnBeforeOpen, so asked becomes
    // 2. On empty space (iItem -1), OnDblClick still fires but nothing is asked.
    SendMessageW(host.hwnd(), WM_NOTIFY, 100, reinterpret_cast<LPARAM>(&click));
    EXPECT_EQ(doubleClicks, 1);
    EXPECT_EQ(asked, 2);
    click.ptAction = {row.left + 2, row.bottom + 200};  // empty space: nothing is opened
    click.iItem = -1;
    SendMessageW(host.hwnd(), WM_NOTIFY, 100, reinterpret_cast<LPARAM>(&click));
    EXPECT_EQ(doubleClicks, 2);
    EXPECT_EQ(asked, 2);
}

// After GoUp(1) loads the parent, the folder it came from is the one selected.
TEST_F(ShListTest, GoesUpAndFindsTheFolderItCameFrom) {
    const std::wstring sub = JoinPath(dir.path(), L"inner");
    CreateDirectoryW(sub.c_str(), nullptr);
    MakeFile(JoinPath(dir.path(), L"z.txt"));
    ASSERT_EQ(Show(sub), S_OK);
    ASSERT_TRUE(list.GoUp(1));
    ASSERT_TRUE(PumpUntil([&] { return !list.IsLoading(); }));
    EXPECT_EQ(list.Folder().PathName(), dir.path());
    ASSERT_TRUE(list.Selected());
    EXPECT_EQ(list.Selected()->DisplayName(), L"inner");
}

// Removing a also removes b, the shown folder. On Refresh the list climbs to dir, which is now
// empty. The pump waits for both the new path and the end of loading.
TEST_F(ShListTest, VanishedFolderGivesWayToItsNearestExistingParent) {
    const std::wstring deep = JoinPath(JoinPath(dir.path(), L"a"), L"b");
    CreateDirectoryW(JoinPath(dir.path(), L"a").c_str(), nullptr);
    CreateDirectoryW(deep.c_str(), nullptr);
    MakeFile(JoinPath(deep, L"f"));
    ASSERT_EQ(Show(deep), S_OK);
    ASSERT_EQ(list.ItemCount(), 1);
    TempFolder::Remove(JoinPath(dir.path(), L"a"));
    list.Refresh();
    ASSERT_TRUE(
        PumpUntil([&] { return !list.IsLoading() && list.Folder().PathName() == dir.path(); }));
    EXPECT_EQ(list.ItemCount(), 0);
}

// Automatic refresh picks up the two new files and keeps "first" selected. With refresh off, a
// fourth file is still missing after 800 ms.
TEST_F(ShListTest, AutoRefreshFollowsChangesOnDisk) {
    MakeFile(JoinPath(dir.path(), L"first"));
    ASSERT_EQ(Show(dir.path()), S_OK);
    list.SetAutoRefresh(true);
    list.Item(0).SetSelected(true);
    MakeFile(JoinPath(dir.path(), L"second"));
    MakeFile(JoinPath(dir.path(), L"third"));
    ASSERT_TRUE(PumpUntil([&] { return list.ItemCount() == 3; }));
    ASSERT_TRUE(list.Selected());
    EXPECT_EQ(list.Selected()->DisplayName(), L"first");
    list.SetAutoRefresh(false);
    MakeFile(JoinPath(dir.path(), L"fourth"));
    Pump(800);
    EXPECT_EQ(list.ItemCount(), 3);
}

TEST_F(ShListTest, NewFolderAndRenameThroughTheShell) {
    ASSERT_EQ(Show(dir.path()), S_OK);
    // A second new folder takes the name "New Folder (2)" because "New Folder" exists.
    ASSERT_TRUE(list.CreateNewFolder(false));
    ASSERT_TRUE(list.CreateNewFolder(false));
    EXPECT_TRUE(Exists(JoinPath(dir.path(), L"New Folder")));
    EXPECT_TRUE(Exists(JoinPath(dir.path(), L"New Folder (2)")));
    EXPECT_EQ(Shown(list), (std::vector<std::wstring>{L"New Folder", L"New Folder (2)"}));

    // EditText opens the in-place editor. Enter commits the new text, and the pump waits up to 2 s
    // for the editor to close before the name on disk is checked.
    ASSERT_TRUE(list.Item(1).EditText());
    HWND edit = ListView_GetEditControl(list.hwnd());
    ASSERT_TRUE(edit);
    SetWindowTextW(edit, L"Ünïcode name");
    SendMessageW(edit, WM_KEYDOWN, VK_RETURN, 0);
    PumpUntil([&] { return !ListView_GetEditControl(list.hwnd()); }, 2000);
    EXPECT_TRUE(Exists(JoinPath(dir.path(), L"Ünïcode name")));
    EXPECT_FALSE(Exists(JoinPath(dir.path(), L"New Folder (2)")));
    EXPECT_EQ(Shown(list), (std::vector<std::wstring>{L"New Folder", L"Ünïcode name"}));
}

TEST_F(ShListTest, CopyAndPasteThroughShellVerbs) {
    // The clipboard verbs need OLE, as the program has it.
    ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr)));
    // Declared only after OleInitialize has succeeded, so OleUninitialize runs exactly once, even
    // when a later ASSERT leaves the test early.
    struct OleEnd {
        ~OleEnd() { OleUninitialize(); }
    } oleEnd;
    const std::wstring target = JoinPath(dir.path(), L"target");
    CreateDirectoryW(target.c_str(), nullptr);
    MakeFile(JoinPath(dir.path(), L"copy me.txt"), "data");
    ASSERT_EQ(Show(dir.path()), S_OK);
    list.Item(RowOf(L"copy me.txt")).SetSelected(true);
    // "copy" runs on the selection in dir, then "Paste" runs on the target folder. The paste may
    // finish later, so its file is polled for up to 5 s. The source stays because this is a copy.
    ASSERT_TRUE(list.DoCommandForAllSelected(L"copy"));
    ASSERT_EQ(Show(target), S_OK);
    EXPECT_TRUE(list.DoCommandForFolder(L"Paste"));
    EXPECT_TRUE(PumpUntil([&] { return Exists(JoinPath(target, L"copy me.txt")); }, 5000));
    EXPECT_TRUE(Exists(JoinPath(dir.path(), L"copy me.txt")));
}

TEST_F(ShListTest, VeryLongPathsAreShownAndOpenedBelow) {
    std::wstring deep = dir.path();
    // Six levels of 50 characters add 306 characters, so deep passes MAX_PATH, as the ASSERT
    // confirms.
    for (int i = 0; i < 6; ++i) {
        deep = JoinPath(deep, std::wstring(50, static_cast<wchar_t>(L'a' + i)));
        ASSERT_TRUE(CreateDirectoryW(sh::LongPath(deep).c_str(), nullptr)) << GetLastError();
    }
    ASSERT_GT(deep.size(), static_cast<size_t>(MAX_PATH));
    MakeFile(JoinPath(deep, L"leaf.txt"));
    ASSERT_EQ(Show(deep), S_OK);
    EXPECT_EQ(Shown(list), std::vector<std::wstring>{L"leaf.txt"});
    EXPECT_EQ(list.Folder().PathName(), deep);
    EXPECT_EQ(list.Item(0).PathName(), JoinPath(deep, L"leaf.txt"));
}

// A new list starts on the desktop and its Folder() tests false. My Computer has no path but lists
// C:\. Clear() returns the list to the desktop, which has items.
TEST_F(ShListTest, VirtualFoldersHaveNoPathAndListTheirItems) {
    EXPECT_EQ(list.Folder().CSIDL(), kCsidlDesktop);
    EXPECT_FALSE(list.Folder());
    ASSERT_EQ(list.Folder().SetCSIDL(kCsidlMyComputer), S_OK);
    ASSERT_TRUE(PumpUntil([&] { return !list.IsLoading(); }));
    EXPECT_EQ(list.Folder().CSIDL(), kCsidlMyComputer);
    EXPECT_TRUE(list.Folder().PathName().empty());
    std::set<std::wstring> paths;
    for (int i = 0; i < list.ItemCount(); ++i) paths.insert(list.Item(i).PathName());
    EXPECT_TRUE(paths.count(L"C:\\")) << list.ItemCount();
    ASSERT_EQ(list.Folder().Clear(), S_OK);
    ASSERT_TRUE(PumpUntil([&] { return !list.IsLoading(); }));
    EXPECT_TRUE(list.Folder().IsDesktop());
    EXPECT_GT(list.ItemCount(), 0);
}

TEST_F(ShListTest, AFolderThatNeverAnswersLeavesTheListFreeToMoveOn) {
    auto control = std::make_shared<FakeControl>();
    const std::wstring other = JoinPath(dir.path(), L"other");
    CreateDirectoryW(other.c_str(), nullptr);
    MakeFile(JoinPath(other, L"here.txt"));
    // The first folder hands over one item and then hangs like a dead share.
    list.SetSourceFactory(
        [&](PCIDLIST_ABSOLUTE folder, const std::wstring& path) -> std::shared_ptr<IFolderSource> {
            if (path == dir.path())
                return std::make_shared<FakeSource>(FakeSource::Names(L"slow", 3), control, 1);
            return MakeFolderSource(folder, path, true);
        });
    ASSERT_EQ(list.Folder().SetPathName(dir.path()), S_OK);
    // WaitBlocked confirms the worker has hung after its first item. The list then shows that one
    // item and is still loading.
    ASSERT_TRUE(control->WaitBlocked());
    ASSERT_TRUE(PumpUntil([&] { return list.ItemCount() == 1; }));
    EXPECT_TRUE(list.IsLoading());

    // Switching folders returns while control->blocked is still true (read under its lock), which
    // shows the list did not wait for the hung worker.
    ASSERT_EQ(list.Folder().SetPathName(other), S_OK);
    {
        std::lock_guard<std::mutex> guard(control->lock);
        EXPECT_TRUE(control->blocked);  // the list did not wait for the hung worker
    }
    ASSERT_TRUE(PumpUntil([&] { return !list.IsLoading(); }));
    EXPECT_EQ(Shown(list), std::vector<std::wstring>{L"here.txt"});

    // After release, the old worker finishes and goes away. The 400 ms pump gives any late items
    // time to arrive, and none must replace the other folder's list.
    control->Release();
    EXPECT_TRUE(control->WaitGone());
    Pump(400);
    EXPECT_EQ(Shown(list), std::vector<std::wstring>{L"here.txt"});  // nothing stale came in
    list.SetSourceFactory(nullptr);
}

}  // namespace
}  // namespace zandor::test
