#include "commands/ColourPick_win.h"

#include <commdlg.h>

#include "base/Handles_win.h"
#include "base/Screen_win.h"
#include "commands/MenuRules.h"

namespace zandor {

namespace {

// The preview while the dialog is open (`PreviewTarget` and its property as one call).
std::function<void(COLORREF)>* g_preview = nullptr;

// The colour dialog's red, green and blue boxes.
constexpr int kRedBox = 706, kGreenBox = 707, kBlueBox = 708;

// The red, green and blue boxes give the chosen colour exactly, where a pixel of the sample may
// be dithered.
void PreviewBoxes(HWND dialog) {
    BOOL ok[3] = {};
    const UINT red = GetDlgItemInt(dialog, kRedBox, &ok[0], FALSE);
    const UINT green = GetDlgItemInt(dialog, kGreenBox, &ok[1], FALSE);
    const UINT blue = GetDlgItemInt(dialog, kBlueBox, &ok[2], FALSE);
    if (ok[0] && ok[1] && ok[2] && red < 256 && green < 256 && blue < 256)
        (*g_preview)(RGB(red, green, blue));
}

// Previews when the sample of the chosen colour is drawn and, since not every dialog draws it
// through WM_CTLCOLORSTATIC (Wine's does not), whenever a colour box changes.
UINT_PTR CALLBACK PreviewHook(HWND dialog, UINT msg, WPARAM wp, LPARAM lp) {
    if (!g_preview || !*g_preview) return 0;
    if (msg == WM_COMMAND && HIWORD(wp) == EN_CHANGE && LOWORD(wp) >= kRedBox &&
        LOWORD(wp) <= kBlueBox) {
        PreviewBoxes(dialog);
        return 0;
    }
    if (msg != WM_CTLCOLORSTATIC) return 0;
    RECT r{};
    GetWindowRect(reinterpret_cast<HWND>(lp), &r);
    // Only the sample of the chosen colour, by its width.
    if (IsColourSampleWidth(r.right - r.left)) PreviewBoxes(dialog);
    return 0;
}

}  // namespace

int64_t ColourPick(HWND owner, uint32_t current, std::function<void(COLORREF)> preview) {
    COLORREF custom[16];
    const auto ramp = ColourPickCustomColours();
    for (int i = 0; i < 16; ++i) custom[i] = static_cast<COLORREF>(ramp[i]);
    CHOOSECOLORW cc{sizeof(cc)};
    cc.hwndOwner = owner;
    cc.rgbResult = ResolveColour(current);
    cc.lpCustColors = custom;
    cc.Flags = CC_RGBINIT | CC_FULLOPEN | CC_ENABLEHOOK;
    cc.lpfnHook = PreviewHook;
    std::function<void(COLORREF)>* before = g_preview;
    g_preview = &preview;
    const BOOL chosen = ChooseColorW(&cc);
    g_preview = before;
    return chosen ? static_cast<int64_t>(cc.rgbResult) : -1;
}

}  // namespace zandor
