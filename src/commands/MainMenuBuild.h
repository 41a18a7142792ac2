/*
 * Builds the main menu row by row from MainMenuRows and, as it passes certain rows, reads the
 * settings those rows stand for. Build calls BeforeRow before each item exists, to load values its
 * check or caption needs, and AfterRow after, to mark options and read values the item's state
 * decides. FrameValues, the tab slots and the store (a history entry deleted, the delay written
 * back) change in place as it goes; what the windows made before any file manager need comes back
 * as a MainMenuOutcome. Row order matters: some keys rely on values read at an earlier row.
 */
#pragma once
// Builds the main menu from the catalogue and reads the settings it applies. Works on any
// menu type with the popup-menu operations (the component, or its model in tests).
#include <string>

#include "commands/MenuCatalogue.h"
#include "commands/MenuRules.h"
#include "settings/FrameValues.h"
#include "settings/SettingsStore.h"
#include "slots/colFM.h"

namespace zandor {

// What the build decided for the windows that exist before any file manager.
struct MainMenuOutcome {
    bool TabsOnBottom = false;
    bool ShadowTabText = true;
    bool MemoryInCaption = true;
    bool ViewerBeside = false;  // "VIEWTV" pressed, else "VIEWTH"
    bool TreesHidden = false;   // "TREE" pressed when false
    int ChildWindowState = 0;
    // Index 0 is unused; ReadInitialFolders fills 1 to 6 from the keys mnuCRI1 to mnuCRI6.
    std::array<std::wstring, 7> InitialFolders{};  // [1..6]
};

// Reads a Boolean setting; a text that does not convert counts as the catalogue default.
bool ReadBoolOrDefault(const Settings& s, const std::wstring& key);
// Reads an integer setting; a text that does not convert counts as the catalogue default.
long long ReadIntOrDefault(const Settings& s, const std::wstring& key);
// The colour is stored as an integer and cut to its low 32 bits by the cast.
uint32_t ReadColourOrDefault(const Settings& s, const std::wstring& key);

template <typename Menu>
class MainMenuBuilder {
public:
    MainMenuBuilder(Menu& menu, Settings& settings, FrameValues& values, colFM& slots)
        : m_(menu), s_(settings), v_(values), slots_(slots) {}

    MainMenuOutcome Build() {
        // parents[d] holds the index of the last item added at depth d - 1; parents[0] stays 0 for
        // top-level rows, and a depth-2 row goes under the latest depth-1 item.
        int parents[3] = {0, 0, 0};
        for (const MenuRow& row : MainMenuRows()) {
            BeforeRow(row);
            int index = m_.AddItem(CaptionWithShortcut(row), parents[row.depth], row.icon,
                                   CheckOf(row.key), !(row.flags & kMenuDisabled), row.key);
            if (row.depth < 2) parents[row.depth + 1] = index;
            AfterRow(row, index);
        }
        return out_;
    }

private:
    // Only the listed keys take their check from the store; the bracketed caption-status keys read
    // settings named without brackets, and mnuCHT uses HideTypeColumn, which BeforeRow loaded from
    // mnuCHTTag just before AddItem calls this.
    bool CheckOf(const std::wstring& key) {
        if (key == L"mnuVTV" || key == L"mnuCTS" || key == L"mnuCCTO" || key == L"mnuCTTS" ||
            key == L"mnuLSHTML" || key == L"mnuLASI" || key == L"mnuWHTV" || key == L"mnuCRF")
            return ReadBoolOrDefault(s_, key);
        if (key == L"mnuCCSBar(0)") return ReadBoolOrDefault(s_, L"mnuCCSBar0");
        if (key == L"mnuCCSBar(1)") return ReadBoolOrDefault(s_, L"mnuCCSBar1");
        if (key == L"mnuCHT") return v_.HideTypeColumn;
        return false;
    }

    void BeforeRow(const MenuRow& row) {
        std::wstring key = row.key;
        // mnuFMRU(1) loads the whole history before its item is added, so every later history row
        // finds FolderHistory filled in AfterRow.
        if (key == L"mnuFMRU(1)")
            LoadHistory();
        else if (key == L"mnuVCI(0)")
            v_.InitialViewStyle = static_cast<int>(ReadIntOrDefault(s_, L"mnuVCI"));
        else if (key == L"mnuCHT")
            v_.HideTypeColumn = ReadBoolOrDefault(s_, L"mnuCHTTag");
        else if (key == L"mnuCTLxCx(2)")
            slots_.SetSpacer(InRangeOr(L"mnuVTLxC", 2, 4, 2));
        else if (key == L"mnuCIMc(1)")
            v_.InitialFMCount = InRangeOr(L"mnuCIMc", 1, 6, 2);
        else if (key == L"mnuH") {
            v_.HomePageAddress = L"https://zandor.example.org/";
            v_.OnlineGuideAddress = L"https://zandor.example.org/guide/";
        }
    }

    void AfterRow(const MenuRow& row, int index) {
        std::wstring key = row.key;
        // key[8] is the digit after "mnuFMRU(", so only members 1 to 9 are read; mnuFMRU(3) shows
        // the third-newest folder.
        if (key.rfind(L"mnuFMRU(", 0) == 0)
            ShowHistoryItem(index, key[8] - L'0');
        else if (key == L"mnuFCFHADi(6)")
            ApplyAddDelay();
        else if (key == L"mnuEEdit")
            ApplyEditor(index);
        else if (key == L"mnuVCI(3)")
            m_.ChooseOption(m_.IndexOfKey(L"mnuVCI(0)") + v_.InitialViewStyle);
        else if (key == L"mnuVTV")
            out_.ViewerBeside = m_.Checked(index);
        else if (key == L"mnuCTS")
            out_.TabsOnBottom = m_.Checked(index);
        else if (key == L"mnuCCSBar(1)")
            out_.MemoryInCaption = m_.Checked(index);
        else if (key == L"mnuCITWV(9)")
            MarkByKey(L"mnuCITWV(" + Text(ReadIntOrDefault(s_, L"mnuCITWV")) + L")");
        else if (key == L"mnuCTTS")
            out_.ShadowTabText = m_.Checked(index);
        else if (key.rfind(L"mnuCCC", 0) == 0 && key.size() > 6)
            ReadColour(key);
        else if (key.rfind(L"mnuCTLxCx(", 0) == 0 && key[10] - L'0' == slots_.Spacer())
            m_.MarkOption(index);
        else if (key.rfind(L"mnuCIMc(", 0) == 0 && key[8] - L'0' == v_.InitialFMCount)
            m_.MarkOption(m_.IndexOfKey(key));
        else if (key == L"mnuCRI(6)")
            ReadInitialFolders();
        else if (key == L"mnuLLimit")
            v_.TextLimit = static_cast<long>(ReadIntOrDefault(s_, L"LLimit"));
        else if (key == L"mnuLOLEC")
            v_.OleViewerExts = s_.Read(L"OLEViewer");
        else if (key == L"mnuWTV")
            v_.ArrangeMode = static_cast<int>(ReadIntOrDefault(s_, L"lArrange"));
        else if (key == L"mnuWHTV")
            out_.TreesHidden = m_.Checked(index);
        else if (key == L"mnuWRst")
            out_.ChildWindowState = static_cast<int>(ReadIntOrDefault(s_, L"lState"));
    }

    static std::wstring Text(long long n) { return std::to_wstring(n); }

    // The spacer's tab and the number of file managers must stay inside the strip's seven
    // tabs and the six slots, whatever the store holds.
    int InRangeOr(const std::wstring& key, int low, int high, int fallback) {
        long long n = ReadIntOrDefault(s_, key);
        // For mnuCIMc with the range 1 to 6, a stored 9 gives the fallback 2 and a stored 4 stays
        // 4.
        return n < low || n > high ? fallback : static_cast<int>(n);
    }

    void MarkByKey(const std::wstring& key) {
        if (int index = m_.IndexOfKey(key)) m_.MarkOption(index);
    }

    void LoadHistory() {
        HistoryLoad load =
            zandor::LoadHistory([this](int i) { return s_.Read(L"mnuFMRU" + Text(i), L""); });
        v_.FolderHistory = load.folders;
        if (load.deleteTenth) s_.Delete(L"mnuFMRU10");
    }

    void ShowHistoryItem(int index, int j) {
        const auto& history = v_.FolderHistory;
        // j counts back from the newest: with 3 folders, j = 3 shows history[0] and j = 4 returns,
        // leaving the item's caption and state untouched.
        if (static_cast<int>(history.size()) < j) return;
        const std::wstring& folder = history[history.size() - j];
        m_.SetCaption(index, StartupHistoryCaption(folder));
        v_.HistoryPaths[j] = folder;
        m_.SetEnabled(index, true);
    }

    void ApplyAddDelay() {
        long long n = ReadIntOrDefault(s_, L"lFHAD");
        // The row numbered like the stored lFHAD is chosen; when HistoryAddDelayMs gives nothing,
        // the earlier delay stays, and the number read is written back either way, so a missing
        // setting gets stored as its default.
        if (int index = m_.IndexOfKey(L"mnuFCFHADi(" + Text(n) + L")")) m_.ChooseOption(index);
        if (auto ms = HistoryAddDelayMs(n)) v_.HistoryAddDelay = *ms;
        s_.WriteInt(L"lFHAD", n);
    }

    void ApplyEditor(int index) {
        v_.EditorPath = s_.Read(L"Editor");
        m_.SetCaption(index, EditorCaption(v_.EditorPath));
    }

    void ReadColour(const std::wstring& key) {
        uint32_t c = ReadColourOrDefault(s_, key);
        if (key == L"mnuCCCSHTf")
            v_.TreeForeColour = c;
        else if (key == L"mnuCCCSHTb")
            v_.TreeBackColour = c;
        else if (key == L"mnuCCCSHLf")
            v_.ListForeColour = c;
        else if (key == L"mnuCCCSHLb")
            v_.ListBackColour = c;
        else if (key == L"mnuCCCTf")
            v_.TabForeColour = c;
        else if (key == L"mnuCCCTb")
            v_.TabBackColour = c;
        else if (key == L"mnuCCCSTf")
            v_.SelectedTabForeColour = c;
        else if (key == L"mnuCCCBTb")
            v_.BehindTabColour = c;
        else if (key == L"mnuCCCVf")
            v_.ViewerForeColour = c;
        else if (key == L"mnuCCCVb")
            v_.ViewerBackColour = c;
    }

    void ReadInitialFolders() {
        for (int n = 1; n <= 6; ++n) out_.InitialFolders[n] = s_.Read(L"mnuCRI" + Text(n));
    }

    // All four references must outlive the builder; out_ gathers the outcome across rows and Build
    // returns a copy.
    Menu& m_;
    Settings& s_;
    FrameValues& v_;
    colFM& slots_;
    MainMenuOutcome out_;
};

}  // namespace zandor
