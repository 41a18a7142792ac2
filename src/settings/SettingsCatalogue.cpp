/*
 * Holds every stored setting in one table and answers questions about a key: its definition, the
 * full list of keys, whether a number is in range, and its default text. Plain entries (firstIndex
 * < 0) match a key exactly. Indexed entries match a stem followed by a number from firstIndex to
 * lastIndex, so one entry stands for keys such as mnuCRF1 to mnuCRF6. A stem may be both plain and
 * indexed, as mnuCRF is, and FindSetting tries the plain entries first.
 */
#include "settings/SettingsCatalogue.h"

#include <cwctype>

#include "base/TextUtil.h"

namespace zandor {

namespace {

using K = SettingKind;

// A null default means there is no default text, which DefaultFor returns as an empty string.
// mnuCCSBar has two indexed entries, one for index 0 and one for index 1, each with its own
// default.
const SettingDef kCatalogue[] = {
    // Frame place and arrangement
    {L"MainLeft", K::Place, L"1000", -1, -1},
    {L"MainTop", K::Place, L"0", -1, -1},
    {L"MainWidth", K::Place, nullptr, -1, -1},
    {L"MainHeight", K::Place, L"4500", -1, -1},
    {L"WindowState", K::Integer, nullptr, -1, -1},
    {L"lArrange", K::Integer, L"1", -1, -1},
    {L"lState", K::Integer, L"0", -1, -1},
    // File managers
    {L"mnuCIMc", K::Integer, L"2", -1, -1},
    {L"mnuVTLxC", K::Integer, L"2", -1, -1},
    {L"mnuCRF", K::Boolean, L"False", -1, -1},
    {L"mnuCRF", K::Text, L"--", 1, 6},
    {L"mnuCRI", K::Text, L"", 1, 6},
    {L"mnuCCTO", K::Boolean, L"True", -1, -1},
    {L"mnuWHTV", K::Boolean, L"False", -1, -1},
    {L"mnuVTV", K::Boolean, L"False", -1, -1},
    {L"mnuCITWV", K::Integer, L"5", -1, -1},
    {L"mnuVCI", K::Integer, L"3", -1, -1},
    {L"mnuCHTTag", K::Boolean, L"True", -1, -1},
    // Tab strip and caption
    {L"mnuCTS", K::Boolean, L"False", -1, -1},
    {L"mnuCTTS", K::Boolean, L"True", -1, -1},
    {L"mnuCCSBar", K::Boolean, L"False", 0, 0},
    {L"mnuCCSBar", K::Boolean, L"1", 1, 1},
    // Colours
    {L"mnuCCCSHTf", K::Colour, L"0", -1, -1},
    {L"mnuCCCSHTb", K::Colour, L"16777215", -1, -1},
    {L"mnuCCCSHLf", K::Colour, L"0", -1, -1},
    {L"mnuCCCSHLb", K::Colour, L"16777215", -1, -1},
    {L"mnuCCCTf", K::Colour, L"0", -1, -1},
    {L"mnuCCCTb", K::Colour, L"-2147483633", -1, -1},
    {L"mnuCCCSTf", K::Colour, L"16711680", -1, -1},
    {L"mnuCCCBTb", K::Colour, L"-2147483633", -1, -1},
    {L"mnuCCCVf", K::Colour, L"16777215", -1, -1},
    {L"mnuCCCVb", K::Colour, L"4210752", -1, -1},
    // History and address bar
    {L"mnuFMRU", K::Text, L"", 1, 10},
    {L"lFHAD", K::Integer, L"5", -1, -1},
    {L"ADDRMRU", K::Text, L"", 0, 19},
    // Viewer
    {L"LLimit", K::Integer, L"640000", -1, -1},
    {L"mnuLSHTML", K::Boolean, L"True", -1, -1},
    {L"mnuLASI", K::Boolean, L"True", -1, -1},
    {L"OLEViewer", K::Text, L".wri .doc .xls", -1, -1},
    // Tools
    {L"Editor", K::Text, L"c:\\windows\\notepad.exe", -1, -1},
    {L"chkF", K::Text, L"", 0, 27},
    {L"SyncDir", K::Text, nullptr, -1, -1},
    {L"SyncConf", K::Integer, L"0", -1, -1},
    {L"SyncClrRO", K::Integer, L"0", -1, -1},
    {L"SyncMatch", K::Text, L"*", -1, -1},
    {L"Sync", K::Integer, L"0", 0, 6},
    // Splitters (written only)
    {L"splFM", K::Place, L"0", -1, -1},
    {L"splFVx", K::Place, L"0", -1, -1},
    {L"splFVy", K::Place, L"0", -1, -1},
};

// Splits "mnuCRF3" into "mnuCRF" and 3.
bool SplitIndexed(const std::wstring& key, std::wstring& stem, int& index) {
    // Walks back over trailing digits: "mnuCRF3" stops at 6, giving the stem "mnuCRF" and the
    // index 3. A key with no digits, only digits, or more than three trailing digits is not
    // indexed, and the limit of three also keeps stoi within an int.
    size_t end = key.size();
    while (end > 0 && std::iswdigit(key[end - 1])) --end;
    if (end == key.size() || end == 0 || key.size() - end > 3) return false;
    stem = key.substr(0, end);
    index = std::stoi(key.substr(end));
    return true;
}

}  // namespace

std::optional<SettingDef> FindSetting(const std::wstring& key) {
    // Exact plain keys win, so "mnuCRF" finds the Boolean entry and "mnuCRF2" the Text one;
    // "mnuCRF7" lies outside 1 to 6 and finds nothing.
    for (const auto& def : kCatalogue)
        if (def.firstIndex < 0 && key == def.key) return def;
    std::wstring stem;
    int index = 0;
    if (!SplitIndexed(key, stem, index)) return std::nullopt;
    for (const auto& def : kCatalogue)
        if (def.firstIndex >= 0 && stem == def.key && index >= def.firstIndex &&
            index <= def.lastIndex)
            return def;
    return std::nullopt;
}

std::vector<std::wstring> CatalogueKeys() {
    std::vector<std::wstring> keys;
    for (const auto& def : kCatalogue) {
        if (def.firstIndex < 0) {
            keys.emplace_back(def.key);
            continue;
        }
        // Indexed entries expand to every key in their range, so chkF gives chkF0 to chkF27, and
        // the list holds both mnuCRF and mnuCRF1 to mnuCRF6.
        for (int i = def.firstIndex; i <= def.lastIndex; ++i)
            keys.push_back(def.key + std::to_wstring(i));
    }
    return keys;
}

namespace {

struct Range {
    const wchar_t* key;
    double low, high;
};

// The choices each value stands for; places within what a window position can hold in pixels.
const Range kRanges[] = {
    {L"MainLeft", -1.0e7, 1.0e7},
    {L"MainTop", -1.0e7, 1.0e7},
    {L"MainWidth", 0, 1.0e7},
    {L"MainHeight", 0, 1.0e7},
    {L"WindowState", 0, 2},
    {L"lArrange", 1, 2},
    {L"lState", 0, 2},
    {L"mnuCIMc", 1, 6},
    {L"mnuVTLxC", 2, 4},
    {L"mnuCITWV", 0, 9},
    {L"mnuVCI", 0, 3},
    {L"LLimit", 0, 2147483647.0},
    {L"SyncConf", 0, 1},
    {L"SyncClrRO", 0, 1},
    {L"splFM", -1.0e7, 1.0e7},
    {L"splFVx", -1.0e7, 1.0e7},
    {L"splFVy", -1.0e7, 1.0e7},
};

// A plain colour 0x00BBGGRR, or a system colour: the top bit and an index below 256, written
// as a negative number (or read as its unsigned form).
bool ColourInRange(double v) {
    // The accepted ranges are 0 to 0xFFFFFF for plain colours, -2147483648 to -2147483393 for the
    // signed form of system colours, and 2147483648 to 2147483903 for their unsigned form.
    const double top = 2147483648.0;
    return (v >= 0 && v <= 0xFFFFFF) || (v >= -top && v <= -top + 255) ||
           (v >= top && v <= top + 255);
}

}  // namespace

bool NumberInRange(const std::wstring& key, double value) {
    auto def = FindSetting(key);
    // Keys that are not in the catalogue accept any number.
    if (!def) return true;
    if (def->kind == SettingKind::Colour) return ColourInRange(value);
    // Every indexed Sync key, Sync0 to Sync6, takes 0 to 2.
    if (def->firstIndex >= 0 && std::wstring(def->key) == L"Sync") return value >= 0 && value <= 2;
    for (const auto& r : kRanges)
        if (def->firstIndex < 0 && key == r.key) return value >= r.low && value <= r.high;
    return true;
}

std::wstring DefaultFor(const SettingDef& def, const std::wstring& key) {
    // Sync0 and Sync6 have their own defaults; Sync1 to Sync5 take the entry's "0".
    if (std::wstring(def.key) == L"Sync" && def.firstIndex >= 0) {
        if (key == L"Sync0") return L"2";
        if (key == L"Sync6") return L"1";
    }
    return def.defaultText ? def.defaultText : L"";
}

}  // namespace zandor
