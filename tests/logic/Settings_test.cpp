#include "settings/SettingsCatalogue.h"
#include "settings/SettingsStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "GarbageTexts.h"

using namespace zandor;
using zandor::testing_texts::GarbageTexts;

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
    EXPECT_EQ(store.size(), 0u);  // reading never writes
}

TEST(Settings, IndexedKeysOutsideTheirRangeAreUnknown) {
    EXPECT_TRUE(FindSetting(L"mnuCRI1"));
    EXPECT_FALSE(FindSetting(L"mnuCRI7"));
    EXPECT_TRUE(FindSetting(L"chkF27"));
    EXPECT_FALSE(FindSetting(L"chkF28"));
    EXPECT_EQ(FindSetting(L"mnuCRF")->kind, SettingKind::Boolean);
    EXPECT_EQ(FindSetting(L"mnuCRF1")->kind, SettingKind::Text);
}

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
    EXPECT_FALSE(s.ReadPlace(L"MainLeft"));
    s.Write(L"MainLeft", L"-9999999");
    EXPECT_DOUBLE_EQ(*s.ReadPlace(L"MainLeft"), -9999999);
    EXPECT_DOUBLE_EQ(*s.ReadPlace(L"MainWidth", 16200), 16200);
}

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
    EXPECT_EQ(s.Read(L"MainWidth"), L"123456792");
    s.WriteBool(L"mnuCRF", true);
    EXPECT_EQ(s.Read(L"mnuCRF"), L"True");
    s.WriteInt(L"lArrange", -2);
    EXPECT_EQ(s.Read(L"lArrange"), L"-2");
    s.Delete(L"lArrange");
    EXPECT_EQ(s.Read(L"lArrange"), L"1");
}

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
        EXPECT_EQ(s.ReadInt(c.key, 1).has_value(), c.converts) << c.key << L" " << c.text;
    }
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

TEST(Settings, OrDefaultReadsGiveTheCatalogueDefaultForWhatDoesNotConvert) {
    MemorySettingsStore store;
    Settings s(store);
    EXPECT_EQ(s.PlaceOrDefault(L"MainHeight"), 4500);
    s.Write(L"MainHeight", L"abc");
    EXPECT_EQ(s.PlaceOrDefault(L"MainHeight"), 4500);
    s.Write(L"MainHeight", L"6000.5");
    EXPECT_EQ(s.PlaceOrDefault(L"MainHeight"), 6000.5);
    s.Write(L"mnuCCCSHLb", L"-1");
    EXPECT_EQ(s.IntOrDefault(L"mnuCCCSHLb"), 16777215);
    s.Write(L"mnuCCCTb", L"1e400");
    EXPECT_EQ(s.IntOrDefault(L"mnuCCCTb"), -2147483633);
    s.Write(L"mnuCCCTb", L"255");
    EXPECT_EQ(s.IntOrDefault(L"mnuCCCTb"), 255);
}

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
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(std::adjacent_find(keys.begin(), keys.end()), keys.end());
}

// Every key of the catalogue holding each text that no writer of the program produces: the typed
// read of its kind gives a value its key can hold or nothing, and a reader that asks for the
// default gets it exactly when nothing converts. A text key is taken as it stands.
TEST(Settings, EveryKeyReadsGarbageAsAUsableValueOrItsDefault) {
    for (const auto& key : CatalogueKeys()) {
        const SettingDef def = *FindSetting(key);
        const std::wstring fallback = DefaultFor(def, key);
        for (const auto& text : GarbageTexts()) {
            SCOPED_TRACE(testing::Message() << key << " holding a text of " << text.size());
            MemorySettingsStore store;
            Settings s(store);
            s.Write(key, text);
            switch (def.kind) {
                case SettingKind::Integer:
                case SettingKind::Colour: {
                    const auto value = s.ReadInt(key);
                    if (value) {
                        EXPECT_TRUE(NumberInRange(key, static_cast<double>(*value)));
                    }
                    if (def.defaultText) {
                        EXPECT_EQ(s.IntOrDefault(key), value ? *value : std::stoll(fallback));
                    }
                    break;
                }
                case SettingKind::Place: {
                    const auto value = s.ReadPlace(key);
                    if (value) {
                        EXPECT_TRUE(std::isfinite(*value));
                        EXPECT_TRUE(NumberInRange(key, *value));
                    }
                    if (def.defaultText) {
                        EXPECT_EQ(s.PlaceOrDefault(key), value ? *value : std::stod(fallback));
                    }
                    break;
                }
                case SettingKind::Boolean: s.ReadBool(key); break;
                case SettingKind::Text: EXPECT_EQ(s.Read(key), text); break;
            }
        }
    }
}

// Which of those texts each kind of key honours; every other one falls back.
TEST(Settings, GarbageHonouredOnlyWhereItIsAValueOfTheKey) {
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
            const bool honoured = kind == SettingKind::Boolean ? s.ReadBool(c.key).has_value()
                                  : kind == SettingKind::Place ? s.ReadPlace(c.key).has_value()
                                                               : s.ReadInt(c.key).has_value();
            EXPECT_EQ(honoured, c.honoured[i]) << c.key << " text " << i;
        }
    }
}
