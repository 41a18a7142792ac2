#include "fm/AddressRules.h"

#include <gtest/gtest.h>

#include <map>

#include "base/TextUtil.h"

using namespace zandor;

TEST(AddressRules, Normalisation) {
    struct {
        const wchar_t* typed;
        const wchar_t* path;
        bool withoutLookup;
    } cases[] = {
        {L"c", L"c:\\", true},
        {L"D:", L"D:\\", true},
        {L"e:\\", L"e:\\", true},
        {L"3", L"", true},  // a digit, alone or with a colon, empties the box
        {L"3:", L"", true},
        {L"c:x", L"", true},
        {L"cd", L"", true},
        {L"", L"", true},
        {L"C:\\Data\\", L"C:\\Data", false},  // one trailing "\" goes
        {L"C:\\Data\\\\", L"C:\\Data\\", false},
        {L"C:\\Data", L"C:\\Data", false},
        {L"\\\\server", L"\\\\server", true},  // a bare computer name is not looked up
        {L"\\\\server\\", L"\\\\server", true},
        {L"\\\\server\\share", L"\\\\server\\share", false},
        {L"readme.txt", L"readme.txt", false},
    };
    for (auto& c : cases) {
        TypedAddress a = NormaliseAddress(c.typed);
        EXPECT_EQ(a.path, c.path) << c.typed;
        EXPECT_EQ(a.folderWithoutLookup, c.withoutLookup) << c.typed;
    }
}

namespace {

// A file manager whose list shows `shown`, with a root that admits paths under `root`.
struct FakeTarget : IAddressTarget {
    std::wstring shown = L"C:\\Data";
    std::wstring root = L"C:\\";
    std::map<std::wstring, bool> folders{
        {L"C:\\Data", true}, {L"C:\\Data\\Sub", true}, {L"C:\\Gone", true}, {L"D:\\Other", true}};
    std::wstring openMessage;
    std::vector<std::wstring> opened;
    std::vector<std::wstring> lookedUp;

    bool IsFolder(const std::wstring& path) override {
        lookedUp.push_back(path);
        return folders.count(path) > 0;
    }
    std::wstring ListFolder() override { return shown; }
    Change SetListFolder(const std::wstring& path) override {
        if (ToLower(path).rfind(ToLower(root), 0) != 0) return Change::OutsideRoot;
        if (path == L"C:\\Gone") return Change::Refused;
        ++sets;
        shown = path;
        return Change::Done;
    }
    void RestoreListFolder() override { restored = true; }
    std::wstring RootPath() override { return root; }
    std::wstring OpenDocument(const std::wstring& path) override {
        opened.push_back(path);
        return openMessage;
    }
    int sets = 0;
    bool restored = false;
};

}  // namespace

TEST(AddressRules, FoldersGoToTheListAndFailuresExplainThemselves) {
    FakeTarget t;
    std::wstring path = L"c:\\data\\SUB\\", message = L"stale";
    // The look-up is the file system's (case-insensitive there); the fake knows exact names.
    t.folders[L"c:\\data\\SUB"] = true;
    EXPECT_FALSE(ShShell(t, path, message));
    EXPECT_EQ(path, L"c:\\data\\SUB");
    EXPECT_EQ(t.shown, L"c:\\data\\SUB");
    EXPECT_EQ(message, L"");

    // The shown folder typed in another case takes the list's own spelling; nothing moves.
    t.shown = L"C:\\Data";
    path = L"c:\\DATA";
    t.folders[L"c:\\DATA"] = true;
    EXPECT_FALSE(ShShell(t, path, message));
    EXPECT_EQ(path, L"C:\\Data");
    EXPECT_EQ(t.sets, 1);  // not set again

    path = L"D:\\Other";
    EXPECT_TRUE(ShShell(t, path, message));
    EXPECT_EQ(message, L"~Root Folder Set to C:\\.. press Ctrl+D to reset it to Desktop");
    EXPECT_TRUE(t.restored);
    EXPECT_EQ(StatusCaption(message),
              L"~~Root Folder Set to C:\\.. press Ctrl+D to reset it to Desktop");

    t.restored = false;
    path = L"C:\\Gone";
    EXPECT_TRUE(ShShell(t, path, message));
    EXPECT_EQ(message, L"~Folder Unavailable");
    EXPECT_TRUE(t.restored);
    EXPECT_EQ(t.shown, L"C:\\Data");
}

TEST(AddressRules, ShortInputAndComputersAreNotLookedUp) {
    FakeTarget t;
    t.root = L"";  // the Desktop: every path admitted
    std::wstring path = L"z", message;
    EXPECT_FALSE(ShShell(t, path, message));
    EXPECT_EQ(path, L"z:\\");
    EXPECT_EQ(t.shown, L"z:\\");
    path = L"\\\\server";
    EXPECT_FALSE(ShShell(t, path, message));
    EXPECT_EQ(t.shown, L"\\\\server");
    EXPECT_TRUE(t.lookedUp.empty());
    EXPECT_TRUE(t.opened.empty());
}

TEST(AddressRules, DocumentsOpenThroughTheShell) {
    FakeTarget t;
    std::wstring path = L"C:\\Data\\readme.txt", message;
    EXPECT_FALSE(ShShell(t, path, message));
    EXPECT_EQ(t.opened, std::vector<std::wstring>{L"C:\\Data\\readme.txt"});
    EXPECT_EQ(t.shown, L"C:\\Data");

    t.openMessage = L"No association for file extension";
    path = L"C:\\Data\\odd.xyz";
    EXPECT_TRUE(ShShell(t, path, message));
    EXPECT_EQ(message, L"No association for file extension");
    // A share of an absent server is looked up, found nowhere, and handed to the shell.
    t.openMessage = L"File Not Found";
    path = L"\\\\nobody\\share";
    EXPECT_TRUE(ShShell(t, path, message));
    EXPECT_EQ(t.lookedUp.back(), L"\\\\nobody\\share");
    EXPECT_EQ(message, L"File Not Found");
}

TEST(AddressRules, TypedPathList) {
    std::vector<std::wstring> list;
    for (int i = 1; i <= 20; ++i) EXPECT_TRUE(AddTypedPath(list, L"C:\\p" + std::to_wstring(i)));
    EXPECT_EQ(list.front(), L"C:\\p20");
    EXPECT_EQ(list.back(), L"C:\\p1");
    EXPECT_FALSE(AddTypedPath(list, L"c:\\P7"));  // held in another case: no change at all
    EXPECT_EQ(list.size(), 20u);
    EXPECT_EQ(list[13], L"C:\\p7");
    EXPECT_TRUE(AddTypedPath(list, L"C:\\p21"));  // the 21st pushes out the oldest
    EXPECT_EQ(list.size(), 20u);
    EXPECT_EQ(list.front(), L"C:\\p21");
    EXPECT_EQ(list.back(), L"C:\\p2");
}

// A digit typed while a virtual folder is shown: the empty path is the list's own folder, a
// success, and still never enters the list (stored first it would end the list at the next start).
TEST(AddressRules, AnEmptyPathNeverEntersTheTypedList) {
    FakeTarget t;
    t.shown = L"";
    std::wstring path = L"7", message;
    EXPECT_FALSE(ShShell(t, path, message));
    EXPECT_EQ(path, L"");
    std::vector<std::wstring> list{L"C:\\p1"};
    EXPECT_FALSE(AddTypedPath(list, path));
    EXPECT_EQ(list, std::vector<std::wstring>{L"C:\\p1"});
    std::vector<std::wstring> none;
    EXPECT_FALSE(AddTypedPath(none, L""));
    EXPECT_TRUE(none.empty());
}
