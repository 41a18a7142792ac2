/*
 * Tests the settings layer in three levels. A catalogue names every key with its kind and default
 * text. Settings reads and writes texts through a store, and its typed reads refuse texts outside
 * the range of their key. UserSettings loads every key into fields, reports the keys whose texts
 * it could not use, and saves back only changed or named keys. MemorySettingsStore stands in for
 * real storage, so the tests can count what was written. GarbageTexts supplies texts that no
 * writer of the program produces, and these are fed to every catalogue key.
 */
#include "settings/SettingsCatalogue.h"
#include "settings/SettingsStore.h"
#include "settings/UserSettings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "GarbageTexts.h"

using namespace zandor;
using zandor::testing_texts::GarbageTexts;

// A key with nothing stored reads as its catalogue default, and a key the catalogue does not know
// reads as an empty text.
TEST(Settings, MissingValuesGiveCatalogueDefaults) {
    MemorySettingsStore store;
    Settings s(store);
    struct {
        const wchar_t* key;
        const wchar_t* want;
    } cases[] = {
        {L"MainLeft", L"1000"},
        {L"MainHeight", L"4500"},
        {L"mnuCIMc", L"2"},
        {L"mnuVTLxC", L"2"},
        {L"mnuCRF", L"False"},
        {L"mnuCRF3", L"--"},
        {L"mnuCRI6", L""},
        {L"mnuCCSBar0", L"False"},
        {L"mnuCCSBar1", L"1"},
        {L"mnuCCCTb", L"-2147483633"},
        {L"mnuCCCVb", L"4210752"},
        {L"lFHAD", L"5"},
        {L"LLimit", L"640000"},
        {L"OLEViewer", L".wri .doc .xls"},
        {L"Editor", L"c:\\windows\\notepad.exe"},
        {L"Sync0", L"2"},
        {L"Sync3", L"0"},
        {L"Sync6", L"1"},
        {L"SyncMatch", L"*"},
        {L"mnuFMRU9", L""},
        {L"Unknown", L""},
    };
    for (auto& c : cases) EXPECT_EQ(s.Read(c.key), c.want) << c.key;
    // Defaults are supplied on each read rather than stored, so the store stays empty.
    EXPECT_EQ(store.size(), 0u);  // reading never writes
}

// An indexed key is known only for the indexes its catalogue entry covers. A bare stem and its
// indexed keys can have different kinds: "mnuCRF" is Boolean while "mnuCRF1" is Text.
TEST(Settings, IndexedKeysOutsideTheirRangeAreUnknown) {
    EXPECT_TRUE(FindSetting(L"mnuCRI1"));
    EXPECT_FALSE(FindSetting(L"mnuCRI7"));
    EXPECT_TRUE(FindSetting(L"chkF27"));
    EXPECT_FALSE(FindSetting(L"chkF28"));
    EXPECT_EQ(FindSetting(L"mnuCRF")->kind, SettingKind::Boolean);
    EXPECT_EQ(FindSetting(L"mnuCRF1")->kind, SettingKind::Text);
}

// ReadBool accepts "1" or "-1" and "True" in either case for true, and "0" or "False" for false.
// It gives nullopt for an empty text or any other word instead of guessing.
TEST(Settings, BooleanRule) {
    MemorySettingsStore store;
    Settings s(store);
    struct {
        const wchar_t* text;
        std::optional<bool> want;
    } cases[] = {
        {L"1", true},  {L"True", true},   {L"true", true},     {L"-1", true},
        {L"0", false}, {L"False", false}, {L"", std::nullopt}, {L"yes", std::nullopt},
    };
    for (auto& c : cases) {
        s.Write(L"mnuCCSBar1", c.text);
        EXPECT_EQ(s.ReadBool(L"mnuCCSBar1"), c.want) << c.text;
    }
}

// ReadInt falls back to its default argument only when nothing is stored. A stored empty text
// fails to convert and is not replaced by the default. ReadPlace refuses anything past single
// precision, and a default passed in does not rescue a stored text that fails.
TEST(Settings, TypedReadsFailOnlyForTextsThatDoNotConvert) {
    MemorySettingsStore store;
    Settings s(store);
    s.Write(L"mnuCIMc", L"abc");
    EXPECT_FALSE(s.ReadInt(L"mnuCIMc"));
    s.Write(L"mnuCIMc", L"4");
    EXPECT_EQ(s.ReadInt(L"mnuCIMc"), 4);
    s.Write(L"mnuCIMc", L"");
    EXPECT_FALSE(s.ReadInt(L"mnuCIMc"));  // stored empty is not the default
    EXPECT_EQ(s.ReadInt(L"WindowState", 2), 2);
    s.Write(L"MainLeft", L"7230.5");
    EXPECT_DOUBLE_EQ(*s.ReadPlace(L"MainLeft"), 7230.5);
    // Texts that are no place, including numbers beyond single precision.
    for (const wchar_t* text : {L"left", L"1e50", L"-3.5e38", L"1e400", L""}) {
        s.Write(L"MainLeft", text);
        EXPECT_FALSE(s.ReadPlace(L"MainLeft")) << text;
        EXPECT_FALSE(s.ReadPlace(L"MainLeft", 100)) << text;
    }
    // Within single precision but beyond the places a window can take.
    s.Write(L"MainLeft", L"3.4e38");
    // 3.4e38 fits in a float but lies outside the range a window position may take, so it is
    // refused.
    EXPECT_FALSE(s.ReadPlace(L"MainLeft"));
    s.Write(L"MainLeft", L"-9999999");
    EXPECT_DOUBLE_EQ(*s.ReadPlace(L"MainLeft"), -9999999);
    // MainWidth has nothing stored, so the default argument 16200 is returned.
    EXPECT_DOUBLE_EQ(*s.ReadPlace(L"MainWidth", 16200), 16200);
}

// WritePlace writes whole numbers without a decimal point and keeps fractions such as ".5".
TEST(Settings, WritesUseTheTextEncodings) {
    MemorySettingsStore store;
    Settings s(store);
    s.WritePlace(L"MainHeight", 4500);
    EXPECT_EQ(s.Read(L"MainHeight"), L"4500");
    s.WritePlace(L"MainTop", 7230.5);
    EXPECT_EQ(s.Read(L"MainTop"), L"7230.5");
    s.WritePlace(L"MainLeft", -20000);
    EXPECT_EQ(s.Read(L"MainLeft"), L"-20000");
    s.WritePlace(L"MainWidth", 123456789);  // beyond float precision: whole digits, no exponent
    // 123456789 becomes the nearest float, 123456792, and is written as whole digits.
    EXPECT_EQ(s.Read(L"MainWidth"), L"123456792");
    s.WriteBool(L"mnuCRF", true);
    EXPECT_EQ(s.Read(L"mnuCRF"), L"True");
    s.WriteInt(L"lArrange", -2);
    EXPECT_EQ(s.Read(L"lArrange"), L"-2");
    s.Delete(L"lArrange");
    // Delete removes the stored text, so the read falls back to the catalogue default of "1".
    EXPECT_EQ(s.Read(L"lArrange"), L"1");
}

// Each key has its own range. For mnuCIMc, 6 converts while 0 and -1 do not, and eleven digits
// overflow. LLimit takes up to the largest 32-bit signed value. A colour key takes 0 to 16777215
// and the 32-bit pattern 0x8000000F written either signed or unsigned. It refuses 16777216 and -1.
TEST(Settings, NumbersOutsideWhatTheirKeyStandsForDoNotConvert) {
    MemorySettingsStore store;
    Settings s(store);
    struct {
        const wchar_t* key;
        const wchar_t* text;
        bool converts;
    } cases[] = {
        {L"mnuCIMc", L"6", true},
        {L"mnuCIMc", L"0", false},
        {L"mnuCIMc", L"-1", false},
        {L"mnuCIMc", L"99999999999", false},
        {L"mnuCITWV", L"9", true},
        {L"mnuCITWV", L"10", false},
        {L"lArrange", L"2", true},
        {L"lArrange", L"3", false},
        {L"LLimit", L"2147483647", true},
        {L"LLimit", L"2147483648", false},
        {L"LLimit", L"-1", false},
        {L"WindowState", L"99999999999", false},
        {L"mnuCCCTb", L"-2147483633", true},  // button face
        {L"mnuCCCTb", L"2147483663", true},   // the same, unsigned
        {L"mnuCCCTb", L"16777215", true},
        {L"mnuCCCTb", L"16777216", false},
        {L"mnuCCCTb", L"-1", false},
        {L"mnuCCCTb", L"99999999999", false},
        {L"Sync3", L"2", true},
        {L"Sync3", L"3", false},
        {L"lFHAD", L"99", true},  // its reader decides: an index outside the table sets no delay
    };
    for (auto& c : cases) {
        s.Write(c.key, c.text);
        EXPECT_EQ(s.ReadInt(c.key).has_value(), c.converts) << c.key << L" " << c.text;
        // Passing a default changes nothing here, because a text is stored for every case and the
        // result depends only on that text.
        EXPECT_EQ(s.ReadInt(c.key, 1).has_value(), c.converts) << c.key << L" " << c.text;
    }
    // Place ranges also differ by key. MainLeft and MainTop accept large negative values,
    // MainWidth refuses -1, and splFM refuses 3e38 although it fits in a float.
    struct {
        const wchar_t* key;
        const wchar_t* text;
        bool converts;
    } places[] = {
        {L"MainLeft", L"-20000", true},  {L"MainLeft", L"99999999999", false},
        {L"MainLeft", L"1e300", false},  {L"MainLeft", L"1e400", false},
        {L"MainWidth", L"-1", false},    {L"MainHeight", L"9000000", true},
        {L"MainTop", L"-9999999", true}, {L"splFM", L"3e38", false},
    };
    for (auto& c : places) {
        s.Write(c.key, c.text);
        EXPECT_EQ(s.ReadPlace(c.key).has_value(), c.converts) << c.key << L" " << c.text;
        EXPECT_EQ(s.ReadPlace(c.key, 0).has_value(), c.converts) << c.key << L" " << c.text;
    }
}

// CatalogueKeys expands each indexed key into every index it covers and no more. The ranges seen
// here are 1 to 6 for mnuCRF, 1 to 10 for mnuFMRU, 0 to 19 for ADDRMRU and 0 to 6 for Sync. Every
// listed key must also be found by FindSetting.
TEST(Settings, TheCatalogueListsEveryIndexOfItsIndexedKeys) {
    auto keys = CatalogueKeys();
    auto has = [&](const wchar_t* key) {
        return std::find(keys.begin(), keys.end(), key) != keys.end();
    };
    for (const wchar_t* key :
         {L"MainLeft", L"mnuCRF", L"mnuCRF1", L"mnuCRF6", L"mnuCCSBar0", L"mnuCCSBar1",
          L"mnuFMRU10", L"ADDRMRU0", L"ADDRMRU19", L"chkF27", L"Sync0", L"Sync6", L"splFVy"})
        EXPECT_TRUE(has(key)) << key;
    for (const wchar_t* key : {L"mnuCRF0", L"mnuCRF7", L"mnuFMRU0", L"ADDRMRU20", L"Sync7"})
        EXPECT_FALSE(has(key)) << key;
    for (const auto& key : keys) EXPECT_TRUE(FindSetting(key)) << key;
    // Sorting puts equal keys next to each other, so adjacent_find catches any key listed twice.
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(std::adjacent_find(keys.begin(), keys.end()), keys.end());
}

// Every key of the catalogue holding each text that no writer of the program produces, read into
// the settings object: the key is reported unreadable exactly when the typed read of its kind
// gives nothing, and the object then holds its defaults (no delay for "lFHAD"); otherwise the
// field holds the value the typed read gives, one its key can hold: written back and read again
// it is the same. A text key is taken as it stands. Nothing is written while reading.
TEST(Settings, EveryKeyReadsGarbageAsAUsableValueOrItsDefault) {
    // Loading from an empty store gives the defaults that each garbage case is compared with.
    MemorySettingsStore emptyStore;
    Settings empty(emptyStore);
    const UserSettings defaults = UserSettings::Load(empty);
    for (const auto& key : CatalogueKeys()) {
        const SettingDef def = *FindSetting(key);
        for (const auto& text : GarbageTexts()) {
            // The trace shows only the text's length, because the garbage texts themselves may not
            // print.
            SCOPED_TRACE(testing::Message() << key << " holding a text of " << text.size());
            MemorySettingsStore store;
            Settings s(store);
            s.Write(key, text);
            std::vector<std::wstring> unreadable;
            const UserSettings u = UserSettings::Load(s, &unreadable);
            // The store still holds only the one text written above, which shows that loading
            // wrote nothing.
            EXPECT_EQ(store.size(), 1u);
            const bool listed = !unreadable.empty();
            // Only one key holds a text, so at most that key can be reported.
            EXPECT_LE(unreadable.size(), 1u);
            bool converts = true;
            switch (def.kind) {
                case SettingKind::Integer:
                case SettingKind::Colour: {
                    const auto value = s.ReadInt(key);
                    // A value that converts must also lie within its key's range.
                    if (value) {
                        EXPECT_TRUE(NumberInRange(key, static_cast<double>(*value)));
                    }
                    converts = value.has_value();
                    break;
                }
                case SettingKind::Place: {
                    const auto value = s.ReadPlace(key);
                    if (value) {
                        EXPECT_TRUE(std::isfinite(*value) && NumberInRange(key, *value));
                    }
                    converts = value.has_value();
                    break;
                }
                case SettingKind::Boolean: converts = s.ReadBool(key).has_value(); break;
                // A text key has no typed read, so converts stays true and such a key must never
                // be reported unreadable.
                case SettingKind::Text: break;
            }
            // The tools read their own keys ("Sync" & n and the like) when they open.
            if (key.rfind(L"Sync", 0) != 0) {
                // For every key outside the Sync tool's own, the key is reported exactly when its
                // typed read gives nothing.
                EXPECT_EQ(listed, !converts);
            }
            UserSettings fallback = defaults;
            // An unreadable "lFHAD" leaves choice 0, which means no delay, instead of the
            // catalogue default of 5.
            if (key == L"lFHAD") fallback.AddDelayChoice = 0;
            if (listed) {
                EXPECT_EQ(unreadable[0], key);
                EXPECT_TRUE(u == fallback);
                continue;
            }
            // A value the object does not take (a list past its first empty value, a tool's key)
            // or one equal to the default.
            if (u == defaults) continue;
            // What the object holds, written and read again, is what it holds, and reads as the
            // stored text does.
            MemorySettingsStore againStore;
            Settings again(againStore);
            UserSettings record = defaults;
            // Naming the key makes Save write it even though record starts as the defaults. Save
            // then brings record up to date with u, and the next line checks that.
            u.Save(again, record, {key});
            EXPECT_TRUE(record == u);
            EXPECT_TRUE(UserSettings::Load(again) == u);
            // The rewritten text must read the same through the kind's reader as the garbage text
            // did, so loading changed nothing that a reader would see.
            switch (def.kind) {
                case SettingKind::Integer:
                case SettingKind::Colour: EXPECT_EQ(again.ReadInt(key), s.ReadInt(key)); break;
                case SettingKind::Place: EXPECT_EQ(again.ReadPlace(key), s.ReadPlace(key)); break;
                case SettingKind::Boolean: EXPECT_EQ(again.ReadBool(key), s.ReadBool(key)); break;
                case SettingKind::Text: EXPECT_EQ(again.Read(key), s.Read(key)); break;
            }
        }
    }
}

// Which of those texts each kind of key honours; every other one falls back.
TEST(Settings, GarbageHonouredOnlyWhereItIsAValueOfTheKey) {
    // Each vector holds one flag per garbage text, so it must keep the length and order of
    // GarbageTexts().
    struct {
        const wchar_t* key;
        std::vector<bool> honoured;  // in the order of GarbageTexts()
    } cases[] = {
        {L"lArrange", {false, false, false, false, false, false, false, false}},
        {L"MainLeft", {false, true, false, false, false, false, false, false}},
        {L"MainWidth", {false, false, false, false, false, false, false, false}},
        {L"LLimit", {false, false, false, false, false, false, false, false}},
        {L"mnuCCCTb", {false, false, false, false, false, false, false, false}},
        {L"mnuCTS", {false, true, true, false, false, false, false, false}},
        {L"lFHAD", {false, true, true, false, false, false, false, false}},
    };
    for (const auto& c : cases) {
        const SettingKind kind = FindSetting(c.key)->kind;
        for (size_t i = 0; i < GarbageTexts().size(); ++i) {
            MemorySettingsStore store;
            Settings s(store);
            s.Write(c.key, GarbageTexts()[i]);
            // Boolean keys use ReadBool and Place keys use ReadPlace. Every other kind, colours
            // included, goes through ReadInt.
            const bool honoured = kind == SettingKind::Boolean ? s.ReadBool(c.key).has_value()
                                  : kind == SettingKind::Place ? s.ReadPlace(c.key).has_value()
                                                               : s.ReadInt(c.key).has_value();
            EXPECT_EQ(honoured, c.honoured[i]) << c.key << " text " << i;
        }
    }
}

TEST(UserSettings, AnEmptyStoreGivesTheDefaultsAndNothingIsWritten) {
    MemorySettingsStore store;
    Settings s(store);
    std::vector<std::wstring> unreadable;
    UserSettings u = UserSettings::Load(s, &unreadable);
    UserSettings want;
    // This is the only field where a default-built object differs from a loaded empty store.
    want.Marks.TileButton = WindowMarks::Tile::Horizontal;  // "lArrange" 1
    EXPECT_TRUE(u == want);
    EXPECT_TRUE(unreadable.empty());
    EXPECT_EQ(store.size(), 0u);
    EXPECT_EQ(u.InitialFolders[1], L"");
    EXPECT_EQ(u.RememberedFolders[6], L"--");
    // The default add-delay choice maps to 60000 ms.
    EXPECT_EQ(HistoryAddDelayMs(u.AddDelayChoice), 60000);
}

// Each stored text as the field it decodes to, and whether its key is reported unreadable.
TEST(UserSettings, StoredTextsDecodeToTheirFieldsOrFallBack) {
    using Read = std::function<std::wstring(const UserSettings&)>;
    // std::to_wstring prints doubles with six decimals, which is why the place fields below expect
    // texts such as "3000.000000".
    auto n = [](auto v) { return std::to_wstring(v); };
    const Read fms = [&](const UserSettings& u) { return n(u.InitialFMCount); };
    const Read left = [&](const UserSettings& u) { return n(u.MainLeft); };
    const Read width = [&](const UserSettings& u) {
        // An empty optional field is shown as "none", so that an unset width can be told apart
        // from a zero width.
        return u.MainWidth ? n(*u.MainWidth) : L"none";
    };
    const Read state = [&](const UserSettings& u) {
        return u.WindowState ? n(*u.WindowState) : L"none";
    };
    const Read delay = [&](const UserSettings& u) {
        // Both the stored choice and the delay it maps to are shown. A choice outside the table
        // keeps its number but maps to "none".
        auto ms = HistoryAddDelayMs(u.AddDelayChoice);
        return n(u.AddDelayChoice) + L" " + (ms ? n(*ms) : L"none");
    };
    const Read tabBack = [&](const UserSettings& u) { return n(u.TabBackColour); };
    const Read memory = [&](const UserSettings& u) { return n(u.MemoryInCaption); };
    const Read tiles = [&](const UserSettings& u) { return n(u.TileCount); };
    // Some cases here convert yet are not taken. MainLeft -15000 stays at the default 1000 without
    // being reported, while "far left" falls back and is reported. "lFHAD" 9 is kept as 9 with no
    // delay and is not reported. The signed colour text loads as its unsigned value, 2147483663.
    struct {
        const wchar_t* key;
        const wchar_t* text;
        const Read* field;
        const wchar_t* want;
        bool unreadable;
    } cases[] = {
        {L"mnuCIMc", L"4", &fms, L"4", false},
        {L"mnuCIMc", L"0", &fms, L"2", true},
        {L"mnuCIMc", L"abc", &fms, L"2", true},
        {L"mnuVTLxC", L"9", &tiles, L"2", true},
        {L"MainLeft", L"3000", &left, L"3000.000000", false},
        {L"MainLeft", L"-15000", &left, L"1000.000000", false},  // far off the screen
        {L"MainLeft", L"far left", &left, L"1000.000000", true},
        {L"MainWidth", L"16200", &width, L"16200.000000", false},
        {L"MainWidth", L"wide", &width, L"none", true},
        {L"WindowState", L"2", &state, L"2", false},
        {L"WindowState", L"7", &state, L"none", true},
        // An add delay outside the table or no number at all sets no delay.
        {L"lFHAD", L"1", &delay, L"1 100", false},
        {L"lFHAD", L"9", &delay, L"9 none", false},
        {L"lFHAD", L"abc", &delay, L"0 none", true},
        {L"lFHAD", L"", &delay, L"0 none", true},
        {L"mnuCCCTb", L"-2147483633", &tabBack, L"2147483663", false},
        {L"mnuCCCTb", L"255", &tabBack, L"255", false},
        {L"mnuCCCTb", L"red", &tabBack, L"2147483663", true},
        {L"mnuCCSBar1", L"True", &memory, L"1", false},
        {L"mnuCCSBar1", L"0", &memory, L"0", false},
        {L"mnuCCSBar1", L"maybe", &memory, L"1", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.key << " = " << c.text);
        MemorySettingsStore store;
        Settings s(store);
        s.Write(c.key, c.text);
        std::vector<std::wstring> unreadable;
        const UserSettings u = UserSettings::Load(s, &unreadable);
        EXPECT_EQ((*c.field)(u), c.want);
        // Only the key of the case may be reported, and only when the case expects it.
        EXPECT_EQ(unreadable,
                  c.unreadable ? std::vector<std::wstring>{c.key} : std::vector<std::wstring>{});
    }
}

// The folder history reads mnuFMRU1, 2 and 3, then stops at the missing 4, so 5 is never read.
// "c:\a" is dropped as a duplicate of "C:\A".
TEST(UserSettings, TheHistoryStopsAtAGapHoldsEachFolderOnceAndLosesATenth) {
    MemorySettingsStore store;
    Settings s(store);
    // Stored duplicates are compared as the recording compares them: letters ignored.
    for (auto [i, folder] : {std::pair{1, L"C:\\A"}, {2, L"c:\\a"}, {3, L"C:\\B"}, {5, L"C:\\X"}})
        s.Write(L"mnuFMRU" + std::to_wstring(i), folder);
    const UserSettings u = UserSettings::Load(s);
    EXPECT_EQ(u.FolderHistory, (std::vector<std::wstring>{L"C:\\A", L"C:\\B"}));
    EXPECT_TRUE(s.Stored(L"mnuFMRU5"));  // nothing is lost

    MemorySettingsStore full;
    Settings f(full);
    for (int i = 1; i <= 10; ++i)
        f.Write(L"mnuFMRU" + std::to_wstring(i), L"F" + std::to_wstring(i));
    // Ten stored folders load as nine. After loading, mnuFMRU10 is no longer stored, while
    // mnuFMRU9 is.
    EXPECT_EQ(UserSettings::Load(f).FolderHistory.size(), 9u);
    EXPECT_FALSE(f.Stored(L"mnuFMRU10"));
    EXPECT_TRUE(f.Stored(L"mnuFMRU9"));

    MemorySettingsStore typed;
    Settings t(typed);
    t.Write(L"ADDRMRU0", L"c:\\one");
    t.Write(L"ADDRMRU1", L"");
    t.Write(L"ADDRMRU2", L"c:\\hidden");
    // The typed paths stop at the first empty value, so ADDRMRU2 is never read.
    EXPECT_EQ(UserSettings::Load(t).TypedPaths, std::vector<std::wstring>{L"c:\\one"});
}

// Save writes a field only when it differs from the stored record, or when its key is named.
// Afterwards the record holds what was written, so a second Save writes nothing.
TEST(UserSettings, SaveWritesWhatChangedAndTheNamedKeysOnly) {
    MemorySettingsStore store;
    Settings s(store);
    s.Write(L"mnuCIMc", L"abc");
    UserSettings stored = UserSettings::Load(s);
    UserSettings u = stored;
    u.Save(s, stored);
    // The loaded object still holds the default for mnuCIMc, and it equals the record, so the
    // unreadable text "abc" is left in the store.
    EXPECT_EQ(store.size(), 1u);  // an unchanged object writes nothing: the text stays
    EXPECT_EQ(s.Read(L"mnuCIMc"), L"abc");

    u.TabBackColour = 0x8000000F;  // unchanged
    u.TreeForeColour = 0x8000000F;
    u.TypedPaths = {L"d:\\", L"c:\\"};
    u.ArrangeMode = 2;         // written when named
    u.FolderHistory = {L"A"};  // likewise
    u.MainWidth.reset();
    u.Save(s, stored);
    // The changed TreeForeColour is written as a signed text of the same 32-bit value.
    EXPECT_EQ(s.Read(L"mnuCCCSHTf"), L"-2147483633");
    EXPECT_EQ(s.Read(L"ADDRMRU0"), L"d:\\");
    EXPECT_EQ(s.Read(L"ADDRMRU1"), L"c:\\");
    // Only two typed paths are held, so no ADDRMRU2 is written.
    EXPECT_FALSE(s.Stored(L"ADDRMRU2"));
    EXPECT_FALSE(s.Stored(L"lArrange"));
    EXPECT_FALSE(s.Stored(L"mnuFMRU1"));
    EXPECT_FALSE(s.Stored(L"mnuCCCTb"));
    EXPECT_TRUE(stored.TypedPaths == u.TypedPaths);
    // The record takes only the fields that were written, so the unwritten ArrangeMode stays 1.
    EXPECT_EQ(stored.ArrangeMode, 1);

    // Named keys are written even when unchanged. "mnuFMRU" names the whole history list,
    // MainWidth has no value to write, and MainTop is written as its value of 0.
    u.Save(s, stored, {L"lArrange", L"mnuFMRU", L"MainWidth", L"MainTop", L"mnuLSHTML"});
    EXPECT_EQ(s.Read(L"lArrange"), L"2");
    EXPECT_EQ(s.Read(L"mnuFMRU1"), L"A");
    for (int i = 2; i <= 9; ++i) EXPECT_EQ(s.Stored(L"mnuFMRU" + std::to_wstring(i)), L"") << i;
    EXPECT_FALSE(s.Stored(L"MainWidth"));  // none to write
    EXPECT_EQ(s.Read(L"MainTop"), L"0");   // named: written though unchanged
    EXPECT_EQ(s.Read(L"mnuLSHTML"), L"True");
    EXPECT_TRUE(stored == u);
    const size_t written = store.size();
    // The record now matches u, so this Save adds nothing to the store.
    u.Save(s, stored);
    EXPECT_EQ(store.size(), written);
    EXPECT_TRUE(UserSettings::Load(s).FolderHistory == u.FolderHistory);
}
