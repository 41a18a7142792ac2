// Every key of the catalogue, set to texts no writer of the program produces: the frame must
// start, show its file managers, stay usable, apply the key's fall-back and leave every other
// setting as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/Window_win.h"
#include "commands/CommandHelpers_win.h"
#include "components/ShTree_win.h"
#include "fm/fFM_win.h"
#include "frame/fMDIApp_win.h"
#include "settings/RegistryStore_win.h"
#include "settings/SettingsCatalogue.h"

using namespace zandor;

namespace {

const std::vector<std::wstring>& BadTexts() {
    static const std::vector<std::wstring> texts = {
        L"",
        L"-1",
        L"99999999999",
        L"abc",
        L"1e400",
        std::wstring(10000, L'7'),
        L"\t\r\n\x01\x1b\x7f",
        std::wstring(1, static_cast<wchar_t>(0xD800)),  // a lone surrogate
    };
    return texts;
}

// Keys the frame reads while it starts with the settings below (Remember Folders off, so the
// remembered folders are not read; the history stops at its first empty value).
const std::set<std::wstring>& ReadAtStart() {
    static const std::set<std::wstring> keys = {
        L"MainLeft",   L"MainTop",    L"MainWidth",  L"MainHeight", L"WindowState", L"lArrange",
        L"lState",     L"mnuCIMc",    L"mnuVTLxC",   L"mnuCRF",     L"mnuCRI1",     L"mnuCRI2",
        L"mnuCRI3",    L"mnuCRI4",    L"mnuCRI5",    L"mnuCRI6",    L"mnuCCTO",     L"mnuWHTV",
        L"mnuVTV",     L"mnuCITWV",   L"mnuVCI",     L"mnuCHTTag",  L"mnuCTS",      L"mnuCTTS",
        L"mnuCCSBar0", L"mnuCCSBar1", L"mnuCCCSHTf", L"mnuCCCSHTb", L"mnuCCCSHLf",  L"mnuCCCSHLb",
        L"mnuCCCTf",   L"mnuCCCTb",   L"mnuCCCSTf",  L"mnuCCCBTb",  L"mnuCCCVf",    L"mnuCCCVb",
        L"mnuFMRU1",   L"lFHAD",      L"LLimit",     L"mnuLSHTML",  L"mnuLASI",     L"OLEViewer",
        L"Editor",
    };
    return keys;
}

// Keys the frame writes when it exits.
bool WrittenAtExit(const std::wstring& key) {
    static const std::set<std::wstring> keys = {L"MainLeft",   L"MainTop", L"MainWidth",
                                                L"MainHeight", L"lState",  L"WindowState",
                                                L"lArrange",   L"lFHAD"};
    return keys.count(key) || (key.rfind(L"mnuFMRU", 0) == 0 && key != L"mnuFMRU10");
}

// Whether the text reads as a value of the key's kind (then it is honoured, not replaced).
bool Converts(const std::wstring& key, const std::wstring& text) {
    MemorySettingsStore memory;
    Settings s(memory);
    s.Write(key, text);
    switch (FindSetting(key)->kind) {
        case SettingKind::Integer:
        case SettingKind::Colour: return s.ReadInt(key).has_value();
        case SettingKind::Place: return s.ReadPlace(key).has_value();
        case SettingKind::Boolean: return s.ReadBool(key).has_value();
        case SettingKind::Text: return true;
    }
    return true;
}

using Snapshot = std::map<std::string, std::wstring>;

std::wstring Hex(uint32_t v) { return std::to_wstring(v); }

// What the started frame shows and holds, as far as the settings decide it.
Snapshot Snap(fMDIApp& f, const std::wstring& caption) {
    Snapshot s;
    RECT r{};
    GetWindowRect(f.hwnd(), &r);
    s["rect"] = std::to_wstring(r.left) + L"," + std::to_wstring(r.top) + L"," +
                std::to_wstring(r.right - r.left) + L"," + std::to_wstring(r.bottom - r.top);
    s["zoomed"] = std::to_wstring(IsZoomed(f.hwnd())) + std::to_wstring(IsIconic(f.hwnd()));
    s["caption"] = caption;
    const AppState& app = App();
    s["count"] = std::to_wstring(app.Slots.Count());
    s["spacer"] = std::to_wstring(app.Slots.Spacer());
    s["childState"] = std::to_wstring(app.ChildWindowState);
    const FrameValues& v = app.Values;
    s["viewStyle"] = std::to_wstring(v.InitialViewStyle);
    s["hideType"] = std::to_wstring(v.HideTypeColumn);
    s["fmCount"] = std::to_wstring(v.InitialFMCount);
    s["textLimit"] = std::to_wstring(v.TextLimit);
    s["ole"] = v.OleViewerExts;
    s["arrange"] = std::to_wstring(v.ArrangeMode);
    s["addDelay"] = std::to_wstring(v.HistoryAddDelay);
    s["editor"] = v.EditorPath;
    s["history"] = std::to_wstring(v.FolderHistory.size());
    s["colours"] = Hex(v.TreeForeColour) + L" " + Hex(v.TreeBackColour) + L" " +
                   Hex(v.ListForeColour) + L" " + Hex(v.ListBackColour) + L" " +
                   Hex(v.TabForeColour) + L" " + Hex(v.TabBackColour) + L" " +
                   Hex(v.SelectedTabForeColour) + L" " + Hex(v.BehindTabColour) + L" " +
                   Hex(v.ViewerForeColour) + L" " + Hex(v.ViewerBackColour);
    for (const wchar_t* key : {L"mnuVTV", L"mnuCTS", L"mnuCCTO", L"mnuCTTS", L"mnuLSHTML",
                               L"mnuLASI", L"mnuWHTV", L"mnuCRF", L"mnuCCSBar(0)", L"mnuCCSBar(1)"})
        s[std::string("check ") + std::string(key, key + wcslen(key))] =
            std::to_wstring(f.MenuChecked(key));
    for (int id = 1; id <= colFM::FMLimit; ++id) {
        fFM* fm = fFM::OfSlot(id);
        if (!fm || app.Slots.Item(id).Order == 0) continue;
        RECT t{};
        GetWindowRect(fm->ShT().hwnd(), &t);
        s["fm" + std::to_string(id)] = std::to_wstring(IsWindowVisible(fm->hwnd())) + L" tree " +
                                       std::to_wstring(t.right - t.left);
    }
    return s;
}

// One start and exit of the frame over the stored values, with what it showed and what the
// store held after the start and after the exit.
struct StartRun {
    Snapshot shown;
    std::map<std::wstring, std::optional<std::wstring>> afterStart, afterExit;
    int countAfterOpen = 0, countAfterClose = 0;
    bool destroyed = false;
};

class GarbageSettings : public testing::TestWithParam<std::wstring> {
protected:
    static void SetUpTestSuite() {
        baseline_ = std::make_unique<StartRun>(StartAndExit(L"", nullptr));
    }
    static void TearDownTestSuite() {
        baseline_.reset();
        store_.DeleteApp(kAppName);
    }

    // Every catalogue key holds its default text; `key` holds `text` instead.
    static std::map<std::wstring, std::wstring> Seed(const std::wstring& key,
                                                     const std::wstring* text) {
        std::map<std::wstring, std::wstring> seeded;
        store_.DeleteApp(kAppName);
        for (const auto& k : CatalogueKeys()) {
            auto def = FindSetting(k);
            if (!def->defaultText) continue;
            seeded[k] = DefaultFor(*def, k);
        }
        if (text) seeded[key] = *text;
        for (const auto& [k, v] : seeded) store_.Put(kAppName, kSettingsSection, k, v);
        return seeded;
    }

    static std::map<std::wstring, std::optional<std::wstring>> Stored() {
        std::map<std::wstring, std::optional<std::wstring>> out;
        for (const auto& k : CatalogueKeys()) out[k] = store_.Get(kAppName, kSettingsSection, k);
        return out;
    }

    static StartRun StartAndExit(const std::wstring& key, const std::wstring* text) {
        Seed(key, text);
        StartRun run;
        Settings settings(store_);
        App() = AppState{};
        App().Store = &settings;
        auto frame = std::make_unique<fMDIApp>();
        frame->IsProgram = false;
        EXPECT_TRUE(frame->Create());
        std::wstring caption = frame->Caption();
        PumpWaitingMessages();
        run.shown = Snap(*frame, caption);
        run.afterStart = Stored();

        // Usable: another file manager opens and closes by the keyboard.
        SetFocus(frame->hwnd());
        auto press = [&](UINT vk) {
            MSG msg{frame->hwnd(), WM_KEYDOWN, vk, 0};
            frame->PreTranslate(msg);
            PumpWaitingMessages();
        };
        press(VK_F11);
        run.countAfterOpen = App().Slots.Count();
        press(VK_F12);
        run.countAfterClose = App().Slots.Count();

        HWND hwnd = frame->hwnd();
        frame->Exit();
        PumpWaitingMessages();
        run.destroyed = !IsWindow(hwnd);
        frame.reset();
        PumpWaitingMessages();
        App().Store = nullptr;
        run.afterExit = Stored();
        return run;
    }

    static inline RegistrySettingsStore store_{L"Software\\ZandorGarbageTest"};
    static inline std::unique_ptr<StartRun> baseline_;
};

std::string Printable(const std::wstring& text) {
    if (text.size() > 20) return "a text of " + std::to_string(text.size()) + " characters";
    std::string out;
    for (wchar_t c : text)
        out += c >= 0x20 && c < 0x7f ? std::string(1, static_cast<char>(c))
                                     : "\\x" + std::to_string(static_cast<unsigned>(c));
    return "\"" + out + "\"";
}

TEST_P(GarbageSettings, TheFrameStartsAndFallsBack) {
    const std::wstring key = GetParam();
    const StartRun& base = *baseline_;
    ASSERT_GE(base.shown.count("fm1"), 1u);
    for (const std::wstring& text : BadTexts()) {
        SCOPED_TRACE(Printable(text));
        const StartRun run = StartAndExit(key, &text);
        const bool honoured = ReadAtStart().count(key) && Converts(key, text);

        // Starts, shows its file managers, and opens and closes another.
        const int count = std::stoi(run.shown.at("count"));
        EXPECT_GE(count, 1);
        for (int id = 1; id <= count; ++id)
            EXPECT_EQ(run.shown.at("fm" + std::to_string(id)).substr(0, 1), L"1") << id;
        EXPECT_EQ(run.countAfterOpen, std::min(count + 1, 6));
        EXPECT_EQ(run.countAfterClose, run.countAfterOpen - 1);
        EXPECT_TRUE(run.destroyed);

        // The fall-back: the frame is what it is with the key's default. An unreadable left
        // edge or window state is reported in the caption as well. A text setting is taken as
        // it stands and changes only what it names.
        const bool textKind = FindSetting(key)->kind == SettingKind::Text;
        if (!honoured || textKind) {
            Snapshot want = base.shown;
            if (!honoured && (key == L"MainLeft" || key == L"WindowState"))
                want["caption"] = L"~Type mismatch";
            if (honoured && key == L"Editor") want["editor"] = text;
            if (honoured && key == L"OLEViewer") want["ole"] = text;
            if (honoured && key == L"mnuFMRU1") want["history"] = text.empty() ? L"0" : L"1";
            const bool root = honoured && key.rfind(L"mnuCRI", 0) == 0;
            for (const auto& [name, value] : want) {
                // A start folder of garbage decides what the file managers and caption show.
                if (root && (name == "caption" || name.rfind("fm", 0) == 0)) continue;
                EXPECT_EQ(run.shown.at(name), value) << name;
            }
        }

        // Nothing else is changed or lost; the text itself stays unless the frame rewrites it.
        for (const auto& [k, value] : base.afterStart) {
            if (k == key) continue;
            EXPECT_EQ(run.afterStart.at(k), value)
                << "after start: " << std::string(k.begin(), k.end());
        }
        if (key != L"lFHAD") {
            EXPECT_EQ(run.afterStart.at(key), text);
        }
        for (const auto& [k, value] : base.afterExit) {
            if (k == key && !WrittenAtExit(k)) {
                EXPECT_EQ(run.afterExit.at(k), text);
                continue;
            }
            // An honoured value moves what the exit saves (Remember Folders saves the folders).
            if (honoured && (WrittenAtExit(k) || (key == L"mnuCRF" && k.rfind(key, 0) == 0)))
                continue;
            if (k == key && honoured) continue;
            EXPECT_EQ(run.afterExit.at(k), value)
                << "after exit: " << std::string(k.begin(), k.end());
        }
    }
}

std::string KeyName(const testing::TestParamInfo<std::wstring>& info) {
    return std::string(info.param.begin(), info.param.end());
}

INSTANTIATE_TEST_SUITE_P(EveryKey, GarbageSettings, testing::ValuesIn(CatalogueKeys()), KeyName);

}  // namespace
