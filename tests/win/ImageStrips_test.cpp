// The image strips as linked into App.exe, which is built beside the tests.
#include "controls/ImageStrips_win.h"

#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "../../resources/resource_ids.h"

namespace zandor {
namespace {

struct ModuleFree {
    void operator()(HINSTANCE module) const { FreeLibrary(module); }
};
using AppModule = std::unique_ptr<std::remove_pointer_t<HINSTANCE>, ModuleFree>;

AppModule LoadAppResources() {
    std::wstring path(MAX_PATH, L'\0');
    path.resize(GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
    path.resize(path.rfind(L'\\'));  // the tests folder
    path.resize(path.rfind(L'\\') + 1);
    path += L"App.exe";
    return AppModule(LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE));
}

TEST(ImageStrips, AppStripsHoldEveryImageAtItsSize) {
    AppModule app = LoadAppResources();
    ASSERT_TRUE(app) << "App.exe not found beside the tests folder";
    struct Case {
        int id;
        int size;
        int count;
        int shown;  // 0: as drawn; else resized, as for 144 DPI
    };
    for (const Case& c : {Case{IDB_MENU_ICONS, 16, 51, 0}, Case{IDB_TOOLBAR_ICONS, 24, 18, 0},
                          Case{IDB_MENU_ICONS, 16, 51, 24}, Case{IDB_TOOLBAR_ICONS, 24, 18, 36}}) {
        UniqueImageList list = LoadImageStrip(app.get(), c.id, c.size, c.shown);
        ASSERT_TRUE(list) << c.id;
        EXPECT_EQ(ImageList_GetImageCount(list.get()), c.count) << c.id;
        int cx = 0, cy = 0;
        ImageList_GetIconSize(list.get(), &cx, &cy);
        EXPECT_EQ(cx, c.shown ? c.shown : c.size);
        EXPECT_EQ(cy, c.shown ? c.shown : c.size);
    }
}

TEST(ImageStrips, NoListForAWrongSizeOrAMissingResource) {
    AppModule app = LoadAppResources();
    ASSERT_TRUE(app);
    EXPECT_FALSE(LoadImageStrip(app.get(), IDB_MENU_ICONS, 24));  // 16 high, not 24
    EXPECT_FALSE(LoadImageStrip(app.get(), IDB_TOOLBAR_ICONS, 0));
    EXPECT_FALSE(LoadImageStrip(app.get(), 999, 16));
}

// Draws one image over magenta and returns the pixels (0x00RRGGBB, top row first).
std::vector<uint32_t> DrawOverMagenta(HIMAGELIST list, int index, int size) {
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), size, -size, 1, 32, BI_RGB};
    void* bits = nullptr;
    UniqueBitmap target(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    auto* pixels = static_cast<uint32_t*>(bits);
    std::fill(pixels, pixels + size * size, 0x00FF00FFu);
    MemoryDC dc(nullptr);
    {
        SelectIn select(dc.get(), target.get());
        ImageList_Draw(list, index, dc.get(), 0, 0, ILD_NORMAL);
        GdiFlush();
    }
    std::vector<uint32_t> out(pixels, pixels + size * size);
    for (uint32_t& p : out) p &= 0x00FFFFFFu;
    return out;
}

int Channel(uint32_t pixel, int shift) { return static_cast<int>((pixel >> shift) & 0xFF); }

TEST(ImageStrips, AlphaIsKeptWhenDrawn) {
    AppModule app = LoadAppResources();
    ASSERT_TRUE(app);
    UniqueImageList menu = LoadImageStrip(app.get(), IDB_MENU_ICONS, 16);
    ASSERT_TRUE(menu);

    // Image 0, the up arrow: clear corners around an opaque centre.
    std::vector<uint32_t> arrow = DrawOverMagenta(menu.get(), 0, 16);
    EXPECT_EQ(arrow[0], 0xFF00FFu);
    EXPECT_EQ(arrow[16 * 16 - 1], 0xFF00FFu);
    EXPECT_NE(arrow[8 * 16 + 8], 0xFF00FFu);

    // Image 24, the new folder: its top-left pixel is grey (85, 87, 83) at half alpha, so it
    // blends evenly with the magenta behind it.
    std::vector<uint32_t> folder = DrawOverMagenta(menu.get(), 24, 16);
    EXPECT_NEAR(Channel(folder[0], 16), (85 + 255) / 2, 3);
    EXPECT_NEAR(Channel(folder[0], 8), 87 / 2, 3);
    EXPECT_NEAR(Channel(folder[0], 0), (83 + 255) / 2, 3);

    // Resized for 144 DPI, the arrow keeps its clear corners and its opaque centre.
    UniqueImageList large = LoadImageStrip(app.get(), IDB_MENU_ICONS, 16, 24);
    ASSERT_TRUE(large);
    std::vector<uint32_t> big = DrawOverMagenta(large.get(), 0, 24);
    EXPECT_EQ(big[0], 0xFF00FFu);
    EXPECT_EQ(big[24 * 24 - 1], 0xFF00FFu);
    EXPECT_NE(big[12 * 24 + 12], 0xFF00FFu);
}

}  // namespace
}  // namespace zandor
