/*
 * Loads the settings object from the store and saves it back, comparing it with a record of what
 * the store holds. Fixed tables tie each stored key to a member of UserSettings and say whether it
 * is written as soon as it changes or only when its key is named. Load walks these tables through
 * SettingsLoader, which falls back to catalogue defaults and notes unreadable keys. MakeEntries
 * flattens the tables and a few hand-written keys into one list whose entries can encode their
 * field and copy it into the record. Save walks that list once and only then updates the record.
 */
#include "settings/UserSettings.h"

#include <algorithm>
#include <functional>

#include "base/TextUtil.h"
#include "settings/SettingsCatalogue.h"

namespace zandor {

namespace {

using U = UserSettings;

// When a field is written: as soon as it differs from the store, or only when its key is named.
enum SettingWritten { AtOnce, WhenNamed };

// One table row: the stored key, the UserSettings member it fills, and when Save writes it.
template <typename T>
struct SettingField {
    const wchar_t* key;
    T U::*member;
    SettingWritten written;
};

const SettingField<bool> kBooleans[] = {
    {L"mnuCRF", &U::RememberFolders, AtOnce},     {L"mnuCCTO", &U::HidesToTray, AtOnce},
    {L"mnuWHTV", &U::TreesHidden, AtOnce},        {L"mnuVTV", &U::ViewerBeside, AtOnce},
    {L"mnuCHTTag", &U::HideTypeColumn, AtOnce},   {L"mnuCTS", &U::TabsOnBottom, AtOnce},
    {L"mnuCTTS", &U::ShadowTabText, AtOnce},      {L"mnuCCSBar0", &U::DiskInfoInCaption, AtOnce},
    {L"mnuCCSBar1", &U::MemoryInCaption, AtOnce}, {L"mnuLSHTML", &U::HtmlAsAscii, WhenNamed},
    {L"mnuLASI", &U::AutoSizeImages, AtOnce},
};

const SettingField<int> kIntegers[] = {
    {L"lArrange", &U::ArrangeMode, WhenNamed},  {L"lState", &U::ChildWindowState, WhenNamed},
    {L"mnuCIMc", &U::InitialFMCount, AtOnce},   {L"mnuVTLxC", &U::TileCount, AtOnce},
    {L"mnuCITWV", &U::TreeWidthChoice, AtOnce}, {L"mnuVCI", &U::InitialViewStyle, AtOnce},
};

// Colours are read through ReadInt and cast to uint32_t, so a stored -2147483633 comes back as
// 0x8000000F.
const SettingField<uint32_t> kColours[] = {
    {L"mnuCCCSHTf", &U::TreeForeColour, AtOnce},       {L"mnuCCCSHTb", &U::TreeBackColour, AtOnce},
    {L"mnuCCCSHLf", &U::ListForeColour, AtOnce},       {L"mnuCCCSHLb", &U::ListBackColour, AtOnce},
    {L"mnuCCCTf", &U::TabForeColour, AtOnce},          {L"mnuCCCTb", &U::TabBackColour, AtOnce},
    {L"mnuCCCSTf", &U::SelectedTabForeColour, AtOnce}, {L"mnuCCCBTb", &U::BehindTabColour, AtOnce},
    {L"mnuCCCVf", &U::ViewerForeColour, AtOnce},       {L"mnuCCCVb", &U::ViewerBackColour, AtOnce},
};

const SettingField<double> kPlaces[] = {
    {L"MainTop", &U::MainTop, WhenNamed},  {L"MainHeight", &U::MainHeight, WhenNamed},
    {L"splFM", &U::TreeSplit, AtOnce},     {L"splFVx", &U::ViewerSplitX, AtOnce},
    {L"splFVy", &U::ViewerSplitY, AtOnce},
};

const SettingField<std::wstring> kTexts[] = {
    {L"OLEViewer", &U::OleViewerExts, AtOnce},
    {L"Editor", &U::EditorPath, AtOnce},
};

// Indexed texts: "mnuCRI" & 1..6 and the like, one array element per index.
struct IndexedField {
    const wchar_t* name;
    // Only elements 1..6 are read or written here; element 0 is left as the object holds it.
    std::array<std::wstring, 7> U::*member;
    SettingWritten written;
};

const IndexedField kIndexed[] = {
    {L"mnuCRI", &U::InitialFolders, AtOnce},
    {L"mnuCRF", &U::RememberedFolders, WhenNamed},
};

// Lists stored one entry a key from `first` on, read up to the first empty value.
struct ListField {
    const wchar_t* name;
    std::vector<std::wstring> U::*member;
    // first is the number of the first key and count how many keys Save covers, so TypedPaths uses
    // ADDRMRU0..ADDRMRU19.
    int first, count;
    SettingWritten written;
};

const ListField kLists[] = {
    {L"mnuFMRU", &U::FolderHistory, 1, 9, WhenNamed},
    {L"ADDRMRU", &U::TypedPaths, 0, 20, AtOnce},
};

// ("mnuFMRU", 10) gives "mnuFMRU10".
std::wstring SettingKey(const wchar_t* name, int index) { return name + std::to_wstring(index); }

// One stored key of the object: how its text is made from the object, and how the record of what
// the store holds takes it over.
struct SettingEntry {
    std::wstring key;
    SettingWritten written;
    // Non-empty only for the keys of a list; naming the list's name in Save then names every key
    // of that list.
    std::wstring list;  // the list's name, for a key of a list
    // encode returns nothing when the field has no value to write, and Save then skips that key
    // even when it is named.
    std::function<std::optional<std::wstring>(const U&)> encode;
    // copy takes the field over from the object into the record once the key has been written.
    std::function<void(const U& from, U& to)> copy;
};

template <typename T, typename Encode>
void AddFields(std::vector<SettingEntry>& out, const SettingField<T>* begin,
               const SettingField<T>* end, Encode encode) {
    for (const SettingField<T>* f = begin; f != end; ++f) {
        // The member pointer and the encoder are captured by value, so each entry stays usable
        // inside the static list.
        T U::*m = f->member;
        out.push_back(
            {f->key,
             f->written,
             {},
             [m, encode](const U& u) -> std::optional<std::wstring> { return encode(u.*m); },
             [m](const U& from, U& to) { to.*m = from.*m; }});
    }
}

template <typename T, size_t N, typename Encode>
void AddFields(std::vector<SettingEntry>& out, const SettingField<T> (&fields)[N], Encode encode) {
    AddFields(out, fields, fields + N, encode);
}

// Entries are in table order followed by the hand-written keys, and Save writes the keys in this
// order.
std::vector<SettingEntry> MakeEntries() {
    std::vector<SettingEntry> out;
    AddFields(out, kBooleans, [](bool v) { return EncodeBool(v); });
    AddFields(out, kIntegers, [](int v) { return std::to_wstring(v); });
    // A system colour is written as the negative number its top bit makes.
    AddFields(out, kColours, [](uint32_t v) { return std::to_wstring(static_cast<int32_t>(v)); });
    AddFields(out, kPlaces, [](double v) { return EncodePlace(v); });
    AddFields(out, kTexts, [](const std::wstring& v) { return v; });
    out.push_back(
        {L"MainLeft",
         WhenNamed,
         {},
         [](const U& u) -> std::optional<std::wstring> { return EncodePlace(u.MainLeft); },
         [](const U& from, U& to) { to.MainLeft = from.MainLeft; }});
    out.push_back({L"MainWidth",
                   WhenNamed,
                   {},
                   [](const U& u) -> std::optional<std::wstring> {
                       // Without a width nothing is written, so the stored key keeps whatever it
                       // held.
                       if (!u.MainWidth) return std::nullopt;
                       return EncodePlace(*u.MainWidth);
                   },
                   [](const U& from, U& to) { to.MainWidth = from.MainWidth; }});
    out.push_back({L"WindowState",
                   WhenNamed,
                   {},
                   [](const U& u) -> std::optional<std::wstring> {
                       if (!u.WindowState) return std::nullopt;
                       return std::to_wstring(*u.WindowState);
                   },
                   [](const U& from, U& to) { to.WindowState = from.WindowState; }});
    out.push_back({L"lFHAD",
                   AtOnce,
                   {},
                   [](const U& u) -> std::optional<std::wstring> {
                       if (u.AddDelayChoice == 0) return std::nullopt;  // nothing readable
                       return std::to_wstring(u.AddDelayChoice);
                   },
                   [](const U& from, U& to) { to.AddDelayChoice = from.AddDelayChoice; }});
    out.push_back(
        {L"LLimit",
         AtOnce,
         {},
         [](const U& u) -> std::optional<std::wstring> { return std::to_wstring(u.TextLimit); },
         [](const U& from, U& to) { to.TextLimit = from.TextLimit; }});
    for (const IndexedField& f : kIndexed) {
        auto m = f.member;
        // Produces the keys mnuCRI1..mnuCRI6 and mnuCRF1..mnuCRF6, each reading and copying its
        // own array element.
        for (int i = 1; i <= 6; ++i)
            out.push_back({SettingKey(f.name, i),
                           f.written,
                           {},
                           [m, i](const U& u) -> std::optional<std::wstring> { return (u.*m)[i]; },
                           [m, i](const U& from, U& to) { (to.*m)[i] = (from.*m)[i]; }});
    }
    for (const ListField& f : kLists) {
        auto m = f.member;
        for (int i = 0; i < f.count; ++i)
            out.push_back({SettingKey(f.name, f.first + i), f.written, f.name,
                           [m, i](const U& u) -> std::optional<std::wstring> {
                               const auto& list = u.*m;
                               // Past the end of the list an empty text is encoded; a key that an
                               // older, longer list filled then differs and is cleared, and
                               // reading stops at that first empty value.
                               return i < static_cast<int>(list.size()) ? list[i] : L"";
                           },
                           [m](const U& from, U& to) { to.*m = from.*m; }});
    }
    return out;
}

const std::vector<SettingEntry>& Entries() {
    // Built once on first use; the initialisation of a function-local static runs once even with
    // several threads.
    static const std::vector<SettingEntry> entries = MakeEntries();
    return entries;
}

// The catalogue default of a key as its reader converts it.
std::wstring CatalogueDefaultText(const std::wstring& key) {
    auto def = FindSetting(key);
    return def ? DefaultFor(*def, key) : std::wstring();
}

class SettingsLoader {
public:
    SettingsLoader(Settings& store, std::vector<std::wstring>* unreadable)
        : store_(store), unreadable_(unreadable) {}

    // The stored value, or the default when it is missing or does not convert.
    bool Boolean(const std::wstring& key) {
        if (auto v = Note(key, store_.ReadBool(key))) return *v;
        // A missing or unreadable value falls back to the catalogue default decoded the same way,
        // and to false when even that does not decode.
        return DecodeBool(CatalogueDefaultText(key)).value_or(false);
    }
    long long Integer(const std::wstring& key) {
        if (auto v = Note(key, store_.ReadInt(key))) return *v;
        // As with booleans, the last fall-back is 0 when the catalogue default does not convert
        // either.
        return DecodeInteger(key, CatalogueDefaultText(key)).value_or(0);
    }
    double Place(const std::wstring& key) {
        if (auto v = Note(key, store_.ReadPlace(key))) return *v;
        return DecodePlace(key, CatalogueDefaultText(key)).value_or(0);
    }
    // A key without a catalogue default: nothing when missing or unreadable.
    std::optional<double> OptionalPlace(const std::wstring& key) {
        // Only a present value is decoded, so a missing key is never listed as unreadable.
        if (!store_.Stored(key)) return std::nullopt;
        return Note(key, store_.ReadPlace(key));
    }
    std::optional<long long> OptionalInteger(const std::wstring& key) {
        if (!store_.Stored(key)) return std::nullopt;
        return Note(key, store_.ReadInt(key));
    }
    // Texts cannot be unreadable: the stored text or the catalogue default is returned as it is.
    std::wstring Text(const std::wstring& key) { return store_.Read(key); }

private:
    template <typename T>
    std::optional<T> Note(const std::wstring& key, std::optional<T> value) {
        // unreadable may be null; failures are then only dropped.
        if (!value && unreadable_) unreadable_->push_back(key);
        return value;
    }

    Settings& store_;
    std::vector<std::wstring>* unreadable_;
};

}  // namespace

std::optional<int> HistoryAddDelayMs(long long choice) {
    static const int kDelays[] = {100, 10000, 20000, 30000, 60000, 120000};
    // Choices 1..6 give 100 ms, 10 s, 20 s, 30 s, 1 min and 2 min; the default choice 5 gives
    // 60000.
    if (choice < 1 || choice > 6) return std::nullopt;
    return kDelays[choice - 1];
}

bool SameHistoryFolder(std::wstring_view a, std::wstring_view b) { return EqualsNoCase(a, b); }

HistoryLoad LoadHistoryFrom(const std::vector<std::wstring>& stored) {
    HistoryLoad load;
    // At most nine entries are considered; reading stops at the first empty value, so an empty
    // value hides every later one.
    for (size_t i = 0; i < stored.size() && i < 9; ++i) {
        const std::wstring& folder = stored[i];
        if (folder.empty()) return load;
        const bool held =
            std::any_of(load.folders.begin(), load.folders.end(),
                        [&](const std::wstring& f) { return SameHistoryFolder(f, folder); });
        // A duplicate compared without case keeps the older position: A, b, a gives A, b.
        if (!held) load.folders.push_back(folder);
    }
    // True only when a tenth value was passed and holds text; an early return on an empty value
    // leaves it false.
    load.deleteTenth = stored.size() >= 10 && !stored[9].empty();
    return load;
}

UserSettings UserSettings::Load(Settings& store, std::vector<std::wstring>* unreadable) {
    UserSettings u;
    SettingsLoader read(store, unreadable);
    // Each table field is overwritten here, so its value comes from the store or the catalogue,
    // never from the member's initialiser.
    for (const auto& f : kBooleans) u.*f.member = read.Boolean(f.key);
    for (const auto& f : kIntegers) u.*f.member = static_cast<int>(read.Integer(f.key));
    for (const auto& f : kColours) u.*f.member = static_cast<uint32_t>(read.Integer(f.key));
    for (const auto& f : kPlaces) u.*f.member = read.Place(f.key);
    for (const auto& f : kTexts) u.*f.member = read.Text(f.key);
    for (const auto& f : kIndexed)
        for (int i = 1; i <= 6; ++i) (u.*f.member)[i] = read.Text(SettingKey(f.name, i));

    // The left edge far off the screen comes back to its default.
    u.MainLeft = read.Place(L"MainLeft");
    // A stored -20000 becomes 1000, while -10000 itself is kept.
    if (u.MainLeft < -10000) u.MainLeft = 1000;
    u.MainWidth = read.OptionalPlace(L"MainWidth");
    if (auto state = read.OptionalInteger(L"WindowState")) u.WindowState = static_cast<int>(*state);
    u.TextLimit = static_cast<long>(read.Integer(L"LLimit"));
    // A choice that is no number sets no delay, like one outside the table.
    if (auto choice = store.ReadInt(L"lFHAD")) {
        u.AddDelayChoice = *choice;
    } else {
        u.AddDelayChoice = 0;
        if (unreadable) unreadable->push_back(L"lFHAD");
    }

    std::vector<std::wstring> history;
    // Up to ten values are read so that LoadHistoryFrom can see a tenth one.
    for (int i = 1; i <= 10; ++i) {
        history.push_back(store.Read(SettingKey(L"mnuFMRU", i), L""));
        if (history.back().empty()) break;
    }
    const HistoryLoad load = LoadHistoryFrom(history);
    u.FolderHistory = load.folders;
    // Loading changes the store here: the tenth history key is deleted.
    if (load.deleteTenth) store.Delete(L"mnuFMRU10");
    // Typed paths are numbered from ADDRMRU0, unlike the history, which starts at mnuFMRU1.
    for (int i = 0; i < 20; ++i) {
        std::wstring path = store.Read(SettingKey(L"ADDRMRU", i), L"");
        if (path.empty()) break;
        u.TypedPaths.push_back(std::move(path));
    }
    // The toolbar's tile button follows the arrangement: 1 gives horizontal, any other value
    // vertical.
    u.Marks.TileButton =
        u.ArrangeMode == 1 ? WindowMarks::Tile::Horizontal : WindowMarks::Tile::Vertical;
    return u;
}

void UserSettings::Save(Settings& store, UserSettings& stored,
                        const std::vector<std::wstring>& named) const {
    // Holds pointers into the static entry list, which lives for the whole run.
    std::vector<const SettingEntry*> written;
    for (const SettingEntry& e : Entries()) {
        // A key counts as named when named holds it exactly or holds its list's name; the
        // comparison is case-sensitive.
        const bool isNamed = std::any_of(named.begin(), named.end(), [&](const std::wstring& n) {
            return n == e.key || (!e.list.empty() && n == e.list);
        });
        // A WhenNamed key is skipped unless named, even when its value changed.
        if (!isNamed && e.written == WhenNamed) continue;
        const auto text = e.encode(*this);
        // An unnamed key is written only when its text differs from the record's text, so values
        // that encode alike (7230.5 and 7230.50001 as places) count as unchanged.
        if (!text || (!isNamed && e.encode(stored) == text)) continue;
        store.Write(e.key, *text);
        written.push_back(&e);
    }
    // Taken over once every key is compared: a list's keys are compared with the old list.
    for (const SettingEntry* e : written) e->copy(*this, stored);
}

}  // namespace zandor
