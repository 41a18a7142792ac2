#include "frame/fSplash_win.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/Screen_win.h"

namespace {

// What one showing of the About window looked like, seen from a timer of the same thread
// while the window's modal loop runs.
struct Showing {
    HWND dialog = nullptr;
    RECT rect{};
    LONG_PTR style = 0;
    std::vector<std::wstring> texts;        // static texts at first sight
    std::vector<std::wstring> clipped;      // texts whose control is too small for them
    std::vector<std::wstring> tickerTexts;  // the ticker line after each of two ticks
    // After a change to half as many dots per inch again (when asked for):
    RECT suggested{}, rectAfter{};
    int productHeight = 0, productHeightAfter = 0;
    std::vector<std::wstring> clippedAfter;
};

Showing* g_showing = nullptr;
int g_timerRuns = 0;
std::vector<WPARAM> g_keys;  // pressed one per timer run once the window is seen
std::size_t g_nextKey = 0;
bool g_changeDpi = false;

BOOL CALLBACK CollectText(HWND child, LPARAM out) {
    wchar_t cls[32] = {}, text[128] = {};
    GetClassNameW(child, cls, 32);
    GetWindowTextW(child, text, 128);
    if (lstrcmpiW(cls, L"Static") == 0 && text[0])
        reinterpret_cast<std::vector<std::wstring>*>(out)->push_back(text);
    return TRUE;
}

BOOL CALLBACK TakeVisibleDialog(HWND w, LPARAM out) {
    wchar_t cls[16] = {};
    GetClassNameW(w, cls, 16);
    if (lstrcmpW(cls, L"#32770") != 0 || !IsWindowVisible(w)) return TRUE;
    *reinterpret_cast<HWND*>(out) = w;
    return FALSE;
}

HWND FindDialog() {
    HWND found = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), TakeVisibleDialog, reinterpret_cast<LPARAM>(&found));
    return found;
}

BOOL CALLBACK CollectClipped(HWND child, LPARAM out) {
    wchar_t text[128] = {};
    if (!GetWindowTextW(child, text, 128) || !text[0]) return TRUE;
    HDC dc = GetDC(child);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(child, WM_GETFONT, 0, 0)));
    RECT need{0, 0, 0, 0}, have{};
    DrawTextW(dc, text, -1, &need, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, old);
    ReleaseDC(child, dc);
    GetClientRect(child, &have);
    if (need.right > have.right || need.bottom > have.bottom)
        reinterpret_cast<std::vector<std::wstring>*>(out)->push_back(text);
    return TRUE;
}

BOOL CALLBACK TakeProduct(HWND child, LPARAM out) {
    wchar_t text[32] = {};
    GetWindowTextW(child, text, 32);
    if (lstrcmpW(text, L"Zandor") != 0) return TRUE;
    *reinterpret_cast<HWND*>(out) = child;
    return FALSE;
}

int ProductHeight(HWND dialog) {
    HWND product = nullptr;
    EnumChildWindows(dialog, TakeProduct, reinterpret_cast<LPARAM>(&product));
    RECT r{};
    GetWindowRect(product, &r);
    return r.bottom - r.top;
}

// The window moved to a monitor of 1.5 times the resolution, as Windows tells it.
void ChangeResolution(Showing& s) {
    const int dpi = zandor::DpiOfWindow(s.dialog) * 3 / 2;
    const int tpp = 1440 / dpi;
    s.productHeight = ProductHeight(s.dialog);
    s.suggested = {s.rect.left, s.rect.top, s.rect.left + 4485 / tpp, s.rect.top + 2070 / tpp};
    SendMessageW(s.dialog, WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                 reinterpret_cast<LPARAM>(&s.suggested));
    GetWindowRect(s.dialog, &s.rectAfter);
    s.productHeightAfter = ProductHeight(s.dialog);
    EnumChildWindows(s.dialog, CollectClipped, reinterpret_cast<LPARAM>(&s.clippedAfter));
}

std::vector<std::wstring> StaticTexts(HWND dialog) {
    std::vector<std::wstring> texts;
    EnumChildWindows(dialog, CollectText, reinterpret_cast<LPARAM>(&texts));
    return texts;
}

std::wstring LastNew(const std::vector<std::wstring>& before,
                     const std::vector<std::wstring>& now) {
    for (const auto& t : now)
        if (std::find(before.begin(), before.end(), t) == before.end()) return t;
    return L"";
}

void CALLBACK Inspect(HWND, UINT, UINT_PTR timer, DWORD) {
    Showing& s = *g_showing;
    if (++g_timerRuns > 100) {  // the window would not close: end it so the test can fail
        KillTimer(nullptr, timer);
        if (s.dialog) EndDialog(s.dialog, 0);
        return;
    }
    if (!s.dialog) {
        s.dialog = FindDialog();
        if (!s.dialog) return;
        GetWindowRect(s.dialog, &s.rect);
        s.style = GetWindowLongPtrW(s.dialog, GWL_STYLE);
        s.texts = StaticTexts(s.dialog);
        EnumChildWindows(s.dialog, CollectClipped, reinterpret_cast<LPARAM>(&s.clipped));
        // the ticker timer's ticks, without waiting three seconds each
        for (int tick = 0; tick < 2; ++tick) {
            const auto before = StaticTexts(s.dialog);
            SendMessageW(s.dialog, WM_TIMER, 1, 0);
            s.tickerTexts.push_back(LastNew(before, StaticTexts(s.dialog)));
        }
        if (g_changeDpi) ChangeResolution(s);
    }
    if (!IsWindow(s.dialog)) {
        KillTimer(nullptr, timer);
    } else if (g_nextKey < g_keys.size()) {
        HWND focus = GetFocus();
        PostMessageW(focus ? focus : s.dialog, WM_KEYDOWN, g_keys[g_nextKey++], 0);
    }
}

Showing ShowOnce(std::vector<WPARAM> keys, bool changeDpi = false) {
    Showing s;
    g_changeDpi = changeDpi;
    g_keys = std::move(keys);
    g_nextKey = 0;
    g_showing = &s;
    g_timerRuns = 0;
    const UINT_PTR timer = SetTimer(nullptr, 0, 20, Inspect);
    zandor::ShowSplash(nullptr);
    KillTimer(nullptr, timer);
    g_showing = nullptr;
    return s;
}

}  // namespace

TEST(fSplash, ShowsNameMakerAndTickerAndClosesOnEsc) {
    const Showing s = ShowOnce({VK_ESCAPE});
    ASSERT_NE(s.dialog, nullptr);
    EXPECT_LE(g_timerRuns, 100) << "Esc did not close the window";
    EXPECT_FALSE(IsWindow(s.dialog));
    // A fixed dialog border without a title bar.
    EXPECT_NE(s.style & DS_MODALFRAME, 0);
    EXPECT_NE(s.style & WS_CAPTION, WS_CAPTION) << "no title bar";
    EXPECT_EQ(s.style & WS_SYSMENU, 0);
    // 4485 x 2070 twips at the screen's resolution (448 x 207 pixels at 144 DPI), every text
    // whole inside its control.
    EXPECT_EQ(s.rect.right - s.rect.left, 4485 / zandor::TwipsPerPixelX());
    EXPECT_EQ(s.rect.bottom - s.rect.top, 2070 / zandor::TwipsPerPixelY());
    EXPECT_EQ(s.clipped, std::vector<std::wstring>{});
    auto has = [&](const wchar_t* text) {
        return std::find(s.texts.begin(), s.texts.end(), text) != s.texts.end();
    };
    EXPECT_TRUE(has(L"Zandor"));
    EXPECT_TRUE(has(L"The Zandor developers"));
    EXPECT_EQ(s.tickerTexts,
              (std::vector<std::wstring>{L"Latest Version Available @", L"zandor.example.org"}));
}

TEST(fSplash, EnterClosesAndEachShowingStartsTheTickerAfresh) {
    ShowOnce({VK_ESCAPE});
    const Showing second = ShowOnce({VK_RETURN});
    EXPECT_LE(g_timerRuns, 100) << "Enter did not close the window";
    ASSERT_FALSE(second.tickerTexts.empty());
    EXPECT_EQ(second.tickerTexts[0], L"Latest Version Available @");
}

// The second button takes no focus from Tab, so Enter still presses OK.
TEST(fSplash, EnterClosesAfterTab) {
    ShowOnce({VK_TAB, VK_RETURN});
    EXPECT_LE(g_timerRuns, 100) << "Enter after Tab did not close the window";
}

// Moved to a monitor of another resolution, the window takes the place Windows suggests and
// its texts grow with it, still whole inside their controls.
TEST(fSplash, FollowsAChangeOfResolution) {
    const Showing s = ShowOnce({VK_ESCAPE}, true);
    ASSERT_NE(s.dialog, nullptr);
    EXPECT_TRUE(EqualRect(&s.rectAfter, &s.suggested));
    EXPECT_GT(s.productHeightAfter, s.productHeight * 5 / 4);
    EXPECT_EQ(s.clippedAfter, std::vector<std::wstring>{});
}
