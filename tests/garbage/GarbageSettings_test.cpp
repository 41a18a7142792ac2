// Settings set to texts no writer of the program produces: the frame must start, show its file
// managers, stay usable, apply each key's fall-back and leave every other setting as it was. How
// every key decodes every such text is tested natively over the decoders; here each key the frame
// reads at start-up is started with the unreadable text and one other (in turn, so that every
// text is used), and the keys it does not read are set to each text all at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "base/Window_win.h"
#include "commands/CommandHelpers_win.h"
#include "fm/fFM_win.h"
#include "frame/fMDIApp_win.h"
#include "settings/RegistryStore_win.h"
#include "settings/SettingsCatalogue.h"
#include "shell/ShTree_win.h"

#include "GarbageTexts.h"

using namespace zandor;

namespace {

using testing_texts::GarbageTexts;
using testing_texts::UnreadableText;

// Keys the frame reads while it starts with the settings below (Remember Folders off, so the
// remembered folders are not read; the history stops at its first empty value).
const std::vector<std::wstring>& ReadAtStart() {
    static const std::vector<std::wstring> keys = {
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

// Keys the frame writes when it exits. ("lFHAD" is written back at start-up, but only when it
// reads as a number, which it keeps.)
bool WrittenAtExit(const std::wstring& key) {
    static const std::set<std::wstring> keys = {L"MainLeft",   L"MainTop", L"MainWidth",
                                                L"MainHeight", L"lState",  L"WindowState",
                                                L"lArrange"};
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
    const UserSettings& v = app.Options;
    s["childState"] = std::to_wstring(v.ChildWindowState);
    s["viewStyle"] = std::to_wstring(v.InitialViewStyle);
    s["hideType"] = std::to_wstring(v.HideTypeColumn);
    s["fmCount"] = std::to_wstring(v.InitialFMCount);
    s["textLimit"] = std::to_wstring(v.TextLimit);
    s["ole"] = v.OleViewerExts;
    s["arrange"] = std::to_wstring(v.ArrangeMode);
    const auto delay = HistoryAddDelayMs(v.AddDelayChoice);
    s["addDelay"] = delay ? std::to_wstring(*delay) : L"none";
    s["editor"] = v.EditorPath;
    s["history"] = std::to_wstring(v.FolderHistory.size());
    s["colours"] = Hex(v.TreeForeColour) + L" " + Hex(v.TreeBackColour) + L" " +
                   Hex(v.ListForeColour) + L" " + Hex(v.ListBackColour) + L" " +
                   Hex(v.TabForeColour) + L" " + Hex(v.TabBackColour) + L" " +
                   Hex(v.SelectedTabForeColour) + L" " + Hex(v.BehindTabColour) + L" " +
                   Hex(v.ViewerForeColour) + L" " + Hex(v.ViewerBackColour);
    // The check marks as the real menu shows them.
    PopupMenu& menu = f.MainMenu();
    for (const wchar_t* key : {L"mnuVTV", L"mnuCTS", L"mnuCCTO", L"mnuCTTS", L"mnuLSHTML",
                               L"mnuLASI", L"mnuWHTV", L"mnuCRF", L"mnuCCSBar(0)", L"mnuCCSBar(1)"})
        s[std::string("check ") + std::string(key, key + wcslen(key))] =
            std::to_wstring(menu.Checked(menu.IndexOfKey(key)));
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

// Which keys hold which garbage text; every other key holds its default.
using Garbage = std::map<std::wstring, std::wstring>;

// Starts the frame once over the default settings for the runs to be compared with.
class GarbageSettings : public testing::Test {
protected:
    static void SetUpTestSuite() { baseline_ = std::make_unique<StartRun>(StartAndExit({})); }
    static void TearDownTestSuite() {
        baseline_.reset();
        store_.DeleteApp(kAppName);
    }

    static void Seed(const Garbage& garbage) {
        store_.DeleteApp(kAppName);
        for (const auto& k : CatalogueKeys()) {
            auto def = FindSetting(k);
            if (def->defaultText) store_.Put(kAppName, kSettingsSection, k, DefaultFor(*def, k));
        }
        for (const auto& [k, v] : garbage) store_.Put(kAppName, kSettingsSection, k, v);
    }

    static std::map<std::wstring, std::optional<std::wstring>> Stored() {
        std::map<std::wstring, std::optional<std::wstring>> out;
        for (const auto& k : CatalogueKeys()) out[k] = store_.Get(kAppName, kSettingsSection, k);
        return out;
    }

    static StartRun StartAndExit(const Garbage& garbage) {
        Seed(garbage);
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

std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

// The run started, showed its file managers, opened and closed another and ended.
void ExpectUsable(const StartRun& run) {
    const int count = std::stoi(run.shown.at("count"));
    EXPECT_GE(count, 1);
    for (int id = 1; id <= count; ++id)
        EXPECT_EQ(run.shown.at("fm" + std::to_string(id)).substr(0, 1), L"1") << id;
    EXPECT_EQ(run.countAfterOpen, std::min(count + 1, 6));
    EXPECT_EQ(run.countAfterClose, run.countAfterOpen - 1);
    EXPECT_TRUE(run.destroyed);
}

// Nothing but the garbage keys is changed or lost; a garbage text stays unless the frame
// rewrites its key. `honoured`: the one garbage key was read and its text converted, which
// moves what the exit saves.
void ExpectStoreKept(const StartRun& base, const StartRun& run, const Garbage& garbage,
                     bool honoured) {
    for (const auto& [k, value] : base.afterStart) {
        auto g = garbage.find(k);
        if (g == garbage.end()) {
            EXPECT_EQ(run.afterStart.at(k), value) << "after start: " << Narrow(k);
        } else {
            EXPECT_EQ(run.afterStart.at(k), g->second) << "after start: " << Narrow(k);
        }
    }
    for (const auto& [k, value] : base.afterExit) {
        auto g = garbage.find(k);
        if (g != garbage.end() && !WrittenAtExit(k)) {
            EXPECT_EQ(run.afterExit.at(k), g->second) << "after exit: " << Narrow(k);
            continue;
        }
        if (honoured) {
            const std::wstring& key = garbage.begin()->first;
            // Remember Folders saves the folders.
            if (k == key || WrittenAtExit(k) || (key == L"mnuCRF" && k.rfind(key, 0) == 0))
                continue;
        }
        EXPECT_EQ(run.afterExit.at(k), value) << "after exit: " << Narrow(k);
    }
}

// A key read at start-up, holding one garbage text.
struct ReadKeyCase {
    std::wstring key;
    size_t text;  // index into GarbageTexts()
};

void PrintTo(const ReadKeyCase& c, std::ostream* os) {
    *os << Narrow(c.key) << " holding garbage text " << c.text;
}

class GarbageReadAtStart : public GarbageSettings,
                           public testing::WithParamInterface<ReadKeyCase> {};

TEST_P(GarbageReadAtStart, TheFrameStartsAndFallsBack) {
    const std::wstring& key = GetParam().key;
    const std::wstring& text = GarbageTexts()[GetParam().text];
    const StartRun& base = *baseline_;
    ASSERT_GE(base.shown.count("fm1"), 1u);
    const StartRun run = StartAndExit({{key, text}});
    const bool honoured = Converts(key, text);
    ExpectUsable(run);

    // The fall-back: the frame is what it is with the key's default. An unreadable left edge or
    // window state is reported in the caption as well. A text setting is taken as it stands and
    // changes only what it names.
    const bool textKind = FindSetting(key)->kind == SettingKind::Text;
    if (!honoured || textKind) {
        Snapshot want = base.shown;
        if (!honoured && (key == L"MainLeft" || key == L"WindowState"))
            want["caption"] = L"~Type mismatch";
        // An add delay that is no number sets none, like one outside the table.
        if (!honoured && key == L"lFHAD") want["addDelay"] = L"none";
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
    ExpectStoreKept(base, run, {{key, text}}, honoured);
}

// Each key read at start-up with the unreadable text and one other, taken in turn; a text key
// also with the very long text (a path or caption the window code copies).
std::vector<ReadKeyCase> ReadKeyCases() {
    std::vector<size_t> others;
    for (size_t i = 0; i < GarbageTexts().size(); ++i)
        if (GarbageTexts()[i] != UnreadableText()) others.push_back(i);
    const size_t unreadable = 3, longText = 5;
    std::vector<ReadKeyCase> cases;
    for (size_t k = 0; k < ReadAtStart().size(); ++k) {
        const std::wstring& key = ReadAtStart()[k];
        const size_t other = others[k % others.size()];
        cases.push_back({key, unreadable});
        cases.push_back({key, other});
        if (FindSetting(key)->kind == SettingKind::Text && other != longText)
            cases.push_back({key, longText});
    }
    return cases;
}

std::string ReadKeyCaseName(const testing::TestParamInfo<ReadKeyCase>& info) {
    return Narrow(info.param.key) + "_text" + std::to_string(info.param.text);
}

INSTANTIATE_TEST_SUITE_P(KeysReadAtStart, GarbageReadAtStart, testing::ValuesIn(ReadKeyCases()),
                         ReadKeyCaseName);

// Every key the frame does not read at start-up holding the same garbage text at once.
class GarbageNotRead : public GarbageSettings, public testing::WithParamInterface<size_t> {};

TEST_P(GarbageNotRead, ChangesNothing) {
    const std::wstring& text = GarbageTexts()[GetParam()];
    Garbage garbage;
    for (const auto& key : CatalogueKeys())
        if (std::find(ReadAtStart().begin(), ReadAtStart().end(), key) == ReadAtStart().end())
            garbage[key] = text;
    const StartRun& base = *baseline_;
    const StartRun run = StartAndExit(garbage);
    ExpectUsable(run);
    for (const auto& [name, value] : base.shown) EXPECT_EQ(run.shown.at(name), value) << name;
    ExpectStoreKept(base, run, garbage, false);
}

INSTANTIATE_TEST_SUITE_P(EveryText, GarbageNotRead,
                         testing::Range<size_t>(0, GarbageTexts().size()));

}  // namespace
