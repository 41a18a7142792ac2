// The popup menu, command bar, toolbar and rebar controls in a real window.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "base/Window_win.h"
#include "controls/CommandBar_win.h"
#include "controls/PopupMenu_win.h"
#include "controls/ReBar_win.h"
#include "controls/Toolbar_win.h"

namespace zandor {
namespace {

// A top-level window that forwards menu messages and rebar notifications the way the
// frame does.
class OwnerWindow : public Window {
public:
    // A visible, overlapped, double-click-aware window with the button-face background. It is
    // brought to the foreground so the menus and focus changes in the tests act on the active
    // window.
    OwnerWindow() {
        CreateWin(L"ZandorMenusTestOwner", 0, L"Menus test", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40,
                  40, 700, 400, nullptr, nullptr, CS_DBLCLKS, GetSysColorBrush(COLOR_BTNFACE));
        SetForegroundWindow(hwnd());
    }
    // Each menu listed here gets the owner's messages first, and the first menu that claims a
    // message ends the dispatch. rebar stays null unless a test sets it.
    std::vector<PopupMenu*> menus;
    cReBar* rebar = nullptr;

protected:
    // Dispatch order: the menus (measuring, drawing and WM_COMMAND), then rebar notifications,
    // then the default window handling. A menu that claims a message decides the result.
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override {
        LRESULT result = 0;
        for (PopupMenu* menu : menus)
            if (menu->HandleOwnerMessage(msg, wp, lp, result)) return result;
        if (msg == WM_NOTIFY && rebar && rebar->HandleNotify(reinterpret_cast<NMHDR*>(lp), result))
            return result;
        return Window::HandleMessage(msg, wp, lp);
    }
};

// Handles the messages already waiting, such as clicks posted while a menu closed.
void PumpMessages() { PumpWaitingMessages(); }

// Keys typed into an open menu, one every timer tick; the menu closes at the end in any
// case, so a test never hangs on a menu that stays open.
std::deque<WPARAM> g_keys;
// The window that receives the scripted keys, set by KeyScript.
HWND g_keyTarget = nullptr;

// Timer callback. A modal menu loop still dispatches timer messages, so each tick posts one key
// press and release to the target. When the queue is empty, EndMenu closes any open menu, so
// ShowAt or OpenMenu always returns. The lParam 0xC0000001 sets the previous-state and transition
// bits of a key release.
void CALLBACK TypeNextKey(HWND, UINT, UINT_PTR, DWORD) {
    if (g_keys.empty()) {
        EndMenu();
        return;
    }
    const WPARAM key = g_keys.front();
    g_keys.pop_front();
    PostMessageW(g_keyTarget, WM_KEYDOWN, key, 1);
    PostMessageW(g_keyTarget, WM_KEYUP, key, 0xC0000001);
}

// Scopes one key script around one modal menu. The queue and target are globals read by the
// callback, so only one script may be alive at a time.
class KeyScript {
public:
    // Replaces any earlier keys and starts a thread timer with no window, ticking every 150 ms.
    KeyScript(HWND target, std::initializer_list<WPARAM> keys) {
        g_keys.assign(keys);
        g_keyTarget = target;
        timer_ = SetTimer(nullptr, 0, 150, TypeNextKey);
    }
    // Stops the timer and drops the keys that were not used, so the next script starts empty.
    ~KeyScript() {
        KillTimer(nullptr, timer_);
        g_keys.clear();
    }

private:
    UINT_PTR timer_;
};

// Reads the type, state, submenu and id of the item at a zero-based position. The result is not
// checked, so on failure all fields but cbSize and fMask stay zero.
MENUITEMINFOW ItemInfo(HMENU menu, UINT position) {
    MENUITEMINFOW mii{sizeof(mii)};
    mii.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_SUBMENU | MIIM_ID;
    GetMenuItemInfoW(menu, position, TRUE, &mii);
    return mii;
}

// A small main menu: File (with a submenu, separator, header, disabled and checked items
// and a second column) and View (an option group).
class MenuFixture : public ::testing::Test {
protected:
    // The owner is set and registered before the items are added, so WM_COMMAND and owner-draw
    // messages reach this menu. AddItem takes the caption, the parent index (0 for the top level),
    // a third number that is -1 on separators and headers, then checked, enabled and the key. "-"
    // makes a separator and "-History" a header.
    void SetUp() override {
        menu.SetOwner(owner.hwnd());
        owner.menus.push_back(&menu);
        menu.Click = [this](int index) { clicks.push_back(index); };
        file = menu.AddItem(L"&File", 0, -1, false, true, L"mnuF");
        newFolder = menu.AddItem(L"New Folder\tF6", file, 0, false, true, L"mnuFND");
        separator = menu.AddItem(L"-", file, -1, false, true, L"mnuF0");
        network = menu.AddItem(L"Network", file, 1, false, true, L"mnuFNW(0)");
        mapDrive = menu.AddItem(L"Map network drive", network, -1, false, true, L"mnuFNW(0)");
        extract = menu.AddItem(L"Extract to..", file, -1, false, false, L"mnuFET");
        column = menu.AddItem(L"-", file, -1, false, false, L"mnuF6");
        header = menu.AddItem(L"-History", file, -1, false, true, L"mnuF8");
        history = menu.AddItem(L"", file, -1, false, true, L"mnuFMRU(1)");
        hides = menu.AddItem(L"Hides to tray", file, 22, true, true, L"mnuCCTO");
        view = menu.AddItem(L"&View", 0, -1, false, true, L"mnuV");
        large = menu.AddItem(L"&Large Icons", view, 47, false, true, L"mnuVCI(0)");
        list = menu.AddItem(L"L&ist", view, 4, false, true, L"mnuVCI(1)");
        details = menu.AddItem(L"&Details", view, 5, false, true, L"mnuVCI(2)");
        menu.SetOptionMarked(details, true);
    }
    // Handles messages left over after a menu closes, before the owner is destroyed.
    void TearDown() override { PumpMessages(); }

    // Sets the column break through Win32 directly, bypassing PopupMenu, so later tests can show
    // that PopupMenu's own updates keep it. The type is read first, so the owner-draw and
    // separator bits are kept.
    void BreakColumnAt(int index) {
        HMENU holder = menu.MenuHandle(index);
        MENUITEMINFOW mii{sizeof(mii)};
        mii.fMask = MIIM_FTYPE;
        GetMenuItemInfoW(holder, PositionInFile(index), TRUE, &mii);
        mii.fType |= MFT_MENUBARBREAK;
        SetMenuItemInfoW(holder, PositionInFile(index), TRUE, &mii);
    }
    // Position of a File item in the File menu.
    UINT PositionInFile(int index) const {
        // Positions follow the model's child order of File. UINT(-1) for an item that is not in
        // File makes the Win32 item calls fail.
        const auto items = menu.Model().ChildrenOf(file);
        for (UINT i = 0; i < items.size(); ++i)
            if (items[i] == index) return i;
        return UINT(-1);
    }

    // Declared before menu, so the owner window exists first and outlives the menu.
    OwnerWindow owner;
    PopupMenu menu;
    std::vector<int> clicks;
    // Indexes returned by AddItem, used to match clicks and to look items up.
    int file = 0, newFolder = 0, separator = 0, network = 0, mapDrive = 0, extract = 0, column = 0,
        header = 0, history = 0, hides = 0, view = 0, large = 0, list = 0, details = 0;
};

// MenuHandle gives the menu that holds an item, while SubMenuOf gives the menu an item opens. An
// unknown index gives null. File holds eight items, each as a Win32 owner-drawn item.
TEST_F(MenuFixture, BuildsTheWindowsMenus) {
    HMENU root = menu.RootMenu();
    ASSERT_EQ(2, GetMenuItemCount(root));
    HMENU fileMenu = menu.SubMenuOf(file);
    ASSERT_NE(nullptr, fileMenu);
    EXPECT_EQ(fileMenu, ItemInfo(root, 0).hSubMenu);
    EXPECT_EQ(fileMenu, menu.MenuHandle(newFolder));
    EXPECT_EQ(root, menu.MenuHandle(file));
    EXPECT_EQ(menu.SubMenuOf(network), menu.MenuHandle(mapDrive));
    EXPECT_EQ(nullptr, menu.MenuHandle(999));
    ASSERT_EQ(8, GetMenuItemCount(fileMenu));

    // Expected Win32 flags per File item. The header and the column divider are separator items.
    // The divider and extract are disabled, and hides is checked.
    struct Expect {
        int index;
        bool separatorType;
        bool disabled;
        bool checked;
        bool opensSubmenu;
    } expected[] = {
        {newFolder, false, false, false, false}, {separator, true, false, false, false},
        {network, false, false, false, true},    {extract, false, true, false, false},
        {column, true, true, false, false},      {header, true, false, false, false},
        {history, false, false, false, false},   {hides, false, false, true, false},
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(menu.KeyOfItem(e.index));
        const MENUITEMINFOW mii = ItemInfo(fileMenu, PositionInFile(e.index));
        EXPECT_TRUE(mii.fType & MFT_OWNERDRAW);
        EXPECT_EQ(e.separatorType, (mii.fType & MFT_SEPARATOR) != 0);
        EXPECT_EQ(e.disabled, (mii.fState & MFS_DISABLED) != 0);
        EXPECT_EQ(e.checked, (mii.fState & MFS_CHECKED) != 0);
        EXPECT_EQ(e.opensSubmenu, mii.hSubMenu != nullptr);
    }
    // Details, at position 2, carries the option mark as a radio-style check.
    HMENU viewMenu = menu.SubMenuOf(view);
    EXPECT_FALSE(ItemInfo(viewMenu, 0).fState & MFS_CHECKED);
    EXPECT_TRUE(ItemInfo(viewMenu, 2).fState & MFS_CHECKED);
    EXPECT_TRUE(ItemInfo(viewMenu, 2).fType & MFT_RADIOCHECK);
}

// The column break set directly must survive caption, enabled and checked updates made through
// PopupMenu.
TEST_F(MenuFixture, StateChangesKeepTheColumnBreak) {
    BreakColumnAt(column);
    menu.SetCaption(column, L"-");
    menu.SetEnabled(column, false);
    menu.SetChecked(hides, false);
    menu.SetEnabled(extract, true);
    HMENU fileMenu = menu.SubMenuOf(file);
    EXPECT_TRUE(ItemInfo(fileMenu, PositionInFile(column)).fType & MFT_MENUBARBREAK);
    EXPECT_FALSE(ItemInfo(fileMenu, PositionInFile(hides)).fState & MFS_CHECKED);
    EXPECT_FALSE(ItemInfo(fileMenu, PositionInFile(extract)).fState & MFS_DISABLED);

    // Moving the option mark from Details to List checks position 1 and clears position 2.
    menu.SetOptionMarked(details, false);
    menu.SetOptionMarked(list, true);
    HMENU viewMenu = menu.SubMenuOf(view);
    EXPECT_TRUE(ItemInfo(viewMenu, 1).fState & MFS_CHECKED);
    EXPECT_FALSE(ItemInfo(viewMenu, 2).fState & MFS_CHECKED);
}

// Two menus share one owner, and their command ids must differ, so a WM_COMMAND reaches only the
// menu that made the id. The other menu's command is sent with notification code 1 and still
// arrives. The final pop_back removes the local menu from the owner before it is destroyed.
TEST_F(MenuFixture, CommandsRaiseClickOfTheirOwnMenuOnly) {
    PopupMenu other;
    other.SetOwner(owner.hwnd());
    owner.menus.push_back(&other);
    std::vector<int> otherClicks;
    other.Click = [&](int index) { otherClicks.push_back(index); };
    const int paste = other.AddItem(L"Paste", 0, 34, false, true, L"mnuSHRCPst");
    ASSERT_NE(menu.CommandId(1), other.CommandId(1));

    for (int index : {mapDrive, history, extract, header, separator, network})
        SendMessageW(owner.hwnd(), WM_COMMAND, MAKEWPARAM(menu.CommandId(index), 0), 0);
    SendMessageW(owner.hwnd(), WM_COMMAND, MAKEWPARAM(other.CommandId(paste), 1), 0);
    // Only enabled command items are choices: disabled items, headers, separators and
    // submenu items raise nothing.
    EXPECT_EQ((std::vector<int>{mapDrive, history}), clicks);
    EXPECT_EQ((std::vector<int>{paste}), otherClicks);
    owner.menus.pop_back();
}

// A context menu opened at a screen point. Each script sits in its own block, so its timer is
// killed before the next ShowAt. The first run picks by arrow and Enter. The second picks "&Select
// All" by its mnemonic S.
TEST_F(MenuFixture, ShowAtRaisesClickForTheKeyboardChoice) {
    PopupMenu context;
    context.SetOwner(owner.hwnd());
    std::vector<int> chosen;
    context.Click = [&](int index) { chosen.push_back(index); };
    context.AddItem(L"-Zandor", 0, -1, false, true, L"mnuSHRC0");
    const int paste = context.AddItem(L"Paste", 0, 34, false, true, L"mnuSHRCPst");
    context.AddItem(L"-", 0, -1, false, true, L"mnuSHRC1");
    const int selectAll = context.AddItem(L"&Select All", 0, 29, false, true, L"mnuCSA");
    {
        // The header line is skipped: the first Down selects "Paste".
        KeyScript keys(owner.hwnd(), {VK_DOWN, VK_RETURN});
        context.ShowAt(300, 300);
    }
    {
        // Mnemonics of owner-drawn items.
        KeyScript keys(owner.hwnd(), {'S'});
        context.ShowAt(300, 300);
    }
    EXPECT_EQ((std::vector<int>{paste, selectAll}), chosen);
}

// GetTempPathW returns a path ending in a backslash, so the name is appended directly.
std::wstring TempPath(const wchar_t* name) {
    wchar_t dir[MAX_PATH];
    GetTempPathW(MAX_PATH, dir);
    return std::wstring(dir) + name;
}

// ASSERT in a void helper returns only from the helper, and the calling test keeps running.
void WriteFileBytes(const std::wstring& path, const std::vector<unsigned char>& bytes) {
    FILE* f = _wfopen(path.c_str(), L"wb");
    ASSERT_NE(nullptr, f);
    fwrite(bytes.data(), 1, bytes.size(), f);
    fclose(f);
}

// A 24-bit bottom-up BMP of 8 x 4 pixels.
std::vector<unsigned char> SmallBmp() {
    // Each row is 8*3 = 24 bytes, already a multiple of 4, so no padding is needed. The file is
    // 14+40+24*4 = 150 bytes. 0x4D42 is the "BM" signature in little-endian order, and every pixel
    // byte stays 0x80.
    const int width = 8, height = 4, stride = width * 3;
    BITMAPFILEHEADER file{};
    BITMAPINFOHEADER info{};
    info.biSize = sizeof(info);
    info.biWidth = width;
    info.biHeight = height;
    info.biPlanes = 1;
    info.biBitCount = 24;
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof(file) + sizeof(info);
    file.bfSize = file.bfOffBits + stride * height;
    std::vector<unsigned char> bytes(file.bfSize, 0x80);
    memcpy(bytes.data(), &file, sizeof(file));
    memcpy(bytes.data() + sizeof(file), &info, sizeof(info));
    return bytes;
}

// Only the valid bitmap loads. Garbage bytes, a path in a missing folder and an empty path each
// return false. After each attempt the whole menu is opened by script, so clicks should hold
// newFolder four times.
TEST_F(MenuFixture, SidePictureIsOptional) {
    const std::wstring good = TempPath(L"zandor_menus_good.bmp");
    const std::wstring garbage = TempPath(L"zandor_menus_garbage.bmp");
    WriteFileBytes(good, SmallBmp());
    WriteFileBytes(garbage, {'n', 'o', 't', ' ', 'a', ' ', 'b', 'm', 'p'});
    struct Case {
        std::wstring path;
        bool loads;
    } cases[] = {
        {good, true},
        {garbage, false},
        {TempPath(L"zandor_menus_missing\\zandor.bmp"), false},
        {L"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.path.begin(), c.path.end()));
        EXPECT_EQ(c.loads, menu.SetSidePicture(c.path));
        // The menu still opens and draws, with or without the strip.
        KeyScript keys(owner.hwnd(), {VK_DOWN, VK_RIGHT, VK_RETURN});
        menu.ShowAt(0, 0);
    }
    // Each time: File opened by Right, its first item chosen.
    EXPECT_EQ(std::vector<int>(4, newFolder), clicks);
    DeleteFileW(good.c_str());
    DeleteFileW(garbage.c_str());
}

// Tools is added before SetMenu, so the command bar shows three top-level buttons. The bar is then
// sized to its ideal size.
class BarFixture : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        tools = menu.AddItem(L"&Tools", 0, -1, false, true, L"mnuT");
        sync = menu.AddItem(L"Syncronize Folders", tools, 44, false, true, L"mnuTSync");
        ASSERT_TRUE(bar.Create(owner.hwnd()));
        bar.SetMenu(&menu);
        const SIZE size = bar.IdealSize();
        MoveWindow(bar.hwnd(), 0, 0, size.cx, size.cy, TRUE);
        UpdateWindow(owner.hwnd());
    }
    // Sends a key message as if it came to the owner. It returns whether the command bar took the
    // key.
    bool Translate(UINT message, WPARAM key, LPARAM flags) {
        MSG msg{owner.hwnd(), message, key, flags};
        return bar.TranslateMenuKey(msg);
    }
    CommandBar bar;
    int tools = 0, sync = 0;
};

// Bit 29 of a key message's lParam, the context code, is set while Alt is held.
constexpr LPARAM kAltHeld = 1 << 29;

// TB_GETBUTTONTEXTW takes a command id, not a position. The test expects id 2 to be View, the
// second button.
TEST_F(BarFixture, ShowsTheTopLevelItems) {
    HWND tb = bar.ToolbarHwnd();
    ASSERT_EQ(3, SendMessageW(tb, TB_BUTTONCOUNT, 0, 0));
    wchar_t text[64] = {};
    SendMessageW(tb, TB_GETBUTTONTEXTW, 2, LPARAM(text));
    EXPECT_STREQ(L"&View", text);
    const SIZE size = bar.IdealSize();
    EXPECT_GT(size.cx, 0);
    EXPECT_GT(size.cy, 0);
}

// Translate opens View on Alt+V and returns after the menu loop ends. The pump then delivers the
// pending click.
TEST_F(BarFixture, AltLetterOpensTheMenuAndRightMovesOn) {
    // Alt+V opens View; Right moves to Tools, whose first item is chosen.
    KeyScript keys(owner.hwnd(), {VK_RIGHT, VK_RETURN});
    EXPECT_TRUE(Translate(WM_SYSKEYDOWN, 'V', kAltHeld));
    PumpMessages();
    EXPECT_EQ((std::vector<int>{sync}), clicks);
}

// Starting on File (position 0), Left wraps to Tools, whose first item Enter chooses.
TEST_F(BarFixture, LeftFromTheFirstMenuWrapsToTheLast) {
    KeyScript keys(owner.hwnd(), {VK_LEFT, VK_RETURN});
    bar.OpenMenu(0, true);
    EXPECT_EQ((std::vector<int>{sync}), clicks);
}

TEST_F(BarFixture, RightOnASubmenuItemOpensTheSubmenu) {
    // File opens on "New Folder"; Down passes the separator to "Network", Right opens
    // it, Enter chooses "Map network drive" instead of moving to the next menu.
    KeyScript keys(owner.hwnd(), {VK_DOWN, VK_RIGHT, VK_RETURN});
    bar.OpenMenu(0, true);
    EXPECT_EQ((std::vector<int>{mapDrive}), clicks);
}

// Alt pressed and released alone puts focus on the bar with button 0 hot. Right moves the hot item
// to 1, and Escape gives focus back. Alt with another key in between is not a menu request. F10
// focuses the bar directly, and Down opens the hot menu.
TEST_F(BarFixture, AltAloneAndF10PutTheKeyboardOnTheBar) {
    HWND tb = bar.ToolbarHwnd();
    EXPECT_FALSE(Translate(WM_SYSKEYDOWN, VK_MENU, kAltHeld));
    EXPECT_TRUE(Translate(WM_SYSKEYUP, VK_MENU, 0xC0000001));
    EXPECT_EQ(tb, GetFocus());
    EXPECT_EQ(0, SendMessageW(tb, TB_GETHOTITEM, 0, 0));
    MSG right{tb, WM_KEYDOWN, VK_RIGHT, 1};
    EXPECT_TRUE(bar.TranslateMenuKey(right));
    EXPECT_EQ(1, SendMessageW(tb, TB_GETHOTITEM, 0, 0));
    MSG escape{tb, WM_KEYDOWN, VK_ESCAPE, 1};
    EXPECT_TRUE(bar.TranslateMenuKey(escape));
    EXPECT_NE(tb, GetFocus());

    // Alt used with another key is no menu request.
    EXPECT_FALSE(Translate(WM_SYSKEYDOWN, VK_MENU, kAltHeld));
    EXPECT_FALSE(Translate(WM_SYSKEYDOWN, 'Q', kAltHeld));
    EXPECT_FALSE(Translate(WM_SYSKEYUP, VK_MENU, 0xC0000001));
    EXPECT_NE(tb, GetFocus());

    EXPECT_TRUE(Translate(WM_SYSKEYDOWN, VK_F10, 1));
    EXPECT_EQ(tb, GetFocus());
    // Down opens the hot menu (File); Enter chooses its first item.
    KeyScript keys(owner.hwnd(), {VK_RETURN});
    MSG down{tb, WM_KEYDOWN, VK_DOWN, 1};
    EXPECT_TRUE(bar.TranslateMenuKey(down));
    PumpMessages();
    EXPECT_EQ((std::vector<int>{newFolder}), clicks);
    EXPECT_NE(tb, GetFocus());
}

// Builds nine buttons with a 24-pixel image list. Rows of style 1 get no image and an empty tip,
// and the other rows take images 0 to 5 in turn. The tests below show the style-6 buttons forming
// groups bounded by the separators, and TREE (style 2) toggling alone.
class ToolbarFixture : public ::testing::Test {
protected:
    void SetUp() override {
        images.reset(ImageList_Create(24, 24, ILC_COLOR32 | ILC_MASK, 4, 4));
        ASSERT_TRUE(toolbar.Create(owner.hwnd(), images.get()));
        // Records the index and the pressed state seen at click time, to show the state changes
        // before the callback runs.
        toolbar.ButtonClick = [this](int index) {
            clicks.push_back(index);
            pressedAtClick.push_back(toolbar.Pressed(toolbar.KeyOfButton(index)));
        };
        struct Row {
            const wchar_t* key;
            int style;
        } rows[] = {{L"UPONELVL", 0}, {L"", 1},   {L"VIEWTH", 6}, {L"VIEWTV", 6}, {L"", 1},
                    {L"TH", 6},       {L"TV", 6}, {L"", 1},       {L"TREE", 2}};
        int image = 0;
        for (const auto& row : rows)
            toolbar.AddButton(row.key, row.style, row.style == 1 ? -1 : image++,
                              row.style == 1 ? L"" : L"Line one\r\nLine two");
        const SIZE size = toolbar.IdealSize();
        MoveWindow(toolbar.hwnd(), 0, 0, size.cx, size.cy, TRUE);
    }
    // Sends a press and release to the centre of the button's rectangle, so the toolbar's own
    // click handling runs.
    void ClickButton(std::wstring_view key) {
        RECT rc{};
        SendMessageW(toolbar.ToolbarHwnd(), TB_GETITEMRECT, toolbar.ButtonIndex(key), LPARAM(&rc));
        const LPARAM at = MAKELPARAM((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
        SendMessageW(toolbar.ToolbarHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, at);
        SendMessageW(toolbar.ToolbarHwnd(), WM_LBUTTONUP, 0, at);
        PumpMessages();
    }

    // Declared first, so the owner is built before the toolbar and destroyed after it.
    OwnerWindow owner;
    UniqueImageList images;
    cToolbar toolbar;
    std::vector<int> clicks;
    std::vector<bool> pressedAtClick;
};

// Indexes are zero-based and include the separators. Out of range, KeyOfButton gives an empty key.
// An empty key finds no button even though separators have empty keys. SetPressed on an unknown
// key must do nothing.
TEST_F(ToolbarFixture, KeysAndIndexes) {
    EXPECT_EQ(9, toolbar.ButtonCount());
    EXPECT_EQ(9, SendMessageW(toolbar.ToolbarHwnd(), TB_BUTTONCOUNT, 0, 0));
    EXPECT_EQ(L"VIEWTV", toolbar.KeyOfButton(3));
    EXPECT_EQ(L"", toolbar.KeyOfButton(1));
    EXPECT_EQ(L"", toolbar.KeyOfButton(9));
    EXPECT_EQ(-1, toolbar.ButtonIndex(L""));
    EXPECT_EQ(-1, toolbar.ButtonIndex(L"NOPE"));
    EXPECT_FALSE(toolbar.Pressed(L"NOPE"));
    toolbar.SetPressed(L"NOPE", true);
}

// Pressing TV releases TH, its partner, but not VIEWTH in the other group. Releasing TV leaves its
// group with nothing pressed.
TEST_F(ToolbarFixture, PressingAGroupButtonReleasesOnlyItsOwnGroup) {
    toolbar.SetPressed(L"VIEWTH", true);
    toolbar.SetPressed(L"TH", true);
    toolbar.SetPressed(L"TV", true);
    EXPECT_TRUE(toolbar.Pressed(L"VIEWTH"));
    EXPECT_FALSE(toolbar.Pressed(L"TH"));
    EXPECT_TRUE(toolbar.Pressed(L"TV"));
    toolbar.SetPressed(L"TV", false);
    EXPECT_FALSE(toolbar.Pressed(L"TV"));
    EXPECT_TRUE(toolbar.Pressed(L"VIEWTH"));
}

// Trace: VIEWTV (3) is pressed at its click and releases VIEWTH. TREE (8) toggles on, then off.
// UPONELVL (0) is never pressed.
TEST_F(ToolbarFixture, ClicksReportTheIndexAfterTheStateChanged) {
    toolbar.SetPressed(L"VIEWTH", true);
    ClickButton(L"VIEWTV");
    ClickButton(L"TREE");
    ClickButton(L"TREE");
    ClickButton(L"UPONELVL");
    EXPECT_EQ((std::vector<int>{3, 8, 8, 0}), clicks);
    EXPECT_EQ((std::vector<bool>{true, true, false, false}), pressedAtClick);
    EXPECT_FALSE(toolbar.Pressed(L"VIEWTH"));
}

// A positive maximum tip width lets the tip break at "\r\n". A request with id 0 matches no button
// and leaves the text empty.
TEST_F(ToolbarFixture, TooltipsOfSeveralLinesBreak) {
    HWND tips = reinterpret_cast<HWND>(SendMessageW(toolbar.ToolbarHwnd(), TB_GETTOOLTIPS, 0, 0));
    ASSERT_NE(nullptr, tips);
    EXPECT_GT(SendMessageW(tips, TTM_GETMAXTIPWIDTH, 0, 0), 0);
    wchar_t text[INFOTIPSIZE] = {};
    NMTBGETINFOTIPW info{};
    info.hdr.hwndFrom = toolbar.ToolbarHwnd();
    info.hdr.code = TBN_GETINFOTIPW;
    info.hdr.idFrom = 0;
    info.pszText = text;
    info.cchTextMax = INFOTIPSIZE;
    SendMessageW(toolbar.hwnd(), WM_NOTIFY, 0, LPARAM(&info));
    EXPECT_STREQ(L"", text);
    // The toolbar asks with the button's command id; the text comes back whole.
    TBBUTTON button{};
    // Button 8 is TREE. Its command id is what the toolbar sends with TBN_GETINFOTIPW.
    SendMessageW(toolbar.ToolbarHwnd(), TB_GETBUTTON, 8, LPARAM(&button));
    info.hdr.idFrom = UINT_PTR(button.idCommand);
    info.iItem = button.idCommand;
    SendMessageW(toolbar.hwnd(), WM_NOTIFY, 0, LPARAM(&info));
    EXPECT_STREQ(L"Line one\r\nLine two", text);
}

// Setting a missing background picture returns false even before Create. Each band sits on its own
// row, and HeightChanged reports the latest height. Toggling a band twice, or toggling an index
// out of range, leaves the band count unchanged. Destroy clears hwnd, and owner.rebar is reset
// because this local rebar dies before the owner.
TEST_F(BarFixture, RebarBandsByKey) {
    cReBar rebar;
    owner.rebar = &rebar;
    std::vector<int> heights;
    rebar.HeightChanged = [&](int h) { heights.push_back(h); };
    EXPECT_FALSE(rebar.SetBackgroundPicture(TempPath(L"zandor_menus_missing.bmp")));
    ASSERT_TRUE(rebar.Create(owner.hwnd()));
    UniqueImageList images(ImageList_Create(24, 24, ILC_COLOR32 | ILC_MASK, 4, 4));
    cToolbar toolbar;
    ASSERT_TRUE(toolbar.Create(rebar.hwnd(), images.get()));
    for (int i = 0; i < 4; ++i) toolbar.AddButton(L"B" + std::to_wstring(i), 0, i, L"tip");

    ASSERT_TRUE(rebar.AddBand(bar.hwnd(), L"MenuBar", L"", true, false));
    const int oneRow = rebar.Height();
    ASSERT_TRUE(rebar.AddBand(toolbar.hwnd(), L"tbstd", L"", true, false));
    EXPECT_EQ(2, rebar.BandCount());
    EXPECT_EQ(0, rebar.BandIndex(L"MenuBar"));
    EXPECT_EQ(1, rebar.BandIndex(L"tbstd"));
    EXPECT_EQ(-1, rebar.BandIndex(L"picts"));
    // Each band on its own row, each as high as its child.
    EXPECT_GE(oneRow, bar.IdealSize().cy);
    EXPECT_GE(rebar.Height(), oneRow + toolbar.IdealSize().cy);
    ASSERT_FALSE(heights.empty());
    EXPECT_EQ(rebar.Height(), heights.back());

    rebar.ToggleBand(rebar.BandIndex(L"tbstd"));
    rebar.ToggleBand(rebar.BandIndex(L"tbstd"));
    rebar.ToggleBand(7);
    EXPECT_EQ(2, rebar.BandCount());

    rebar.RemoveAllBands();
    EXPECT_EQ(0, rebar.BandCount());
    EXPECT_EQ(-1, rebar.BandIndex(L"MenuBar"));
    rebar.Destroy();
    EXPECT_EQ(nullptr, rebar.hwnd());
    owner.rebar = nullptr;
}

}  // namespace
}  // namespace zandor
