/*
 * Round-trips values through Settings over a freshly emptied registry key. A missing value reads
 * as its default, numbers and non-ASCII text read back as written, and a deleted value falls back
 * to its default.
 */
#include "settings/RegistryStore_win.h"

#include <gtest/gtest.h>

using namespace zandor;

TEST(RegistryStore, ReadWriteDeleteRoundTrip) {
    RegistrySettingsStore store(L"Software\\ZandorTest");
    store.DeleteApp(L"Zandor");
    Settings s(store);
    EXPECT_EQ(s.Read(L"MainLeft"), L"1000");
    s.WritePlace(L"MainLeft", 7230.5);
    s.Write(L"mnuCRI1", L"C:\\Users\\\u65e5\u672c");
    EXPECT_EQ(s.Read(L"MainLeft"), L"7230.5");
    EXPECT_EQ(s.Read(L"mnuCRI1"), L"C:\\Users\\\u65e5\u672c");
    s.Write(L"mnuCRI1", L"");
    EXPECT_EQ(s.Read(L"mnuCRI1", L"x"), L"");  // an empty text is a value, not a missing one
    s.Delete(L"MainLeft");
    EXPECT_EQ(s.Read(L"MainLeft"), L"1000");
    store.DeleteApp(L"Zandor");
}
