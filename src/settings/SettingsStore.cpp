/*
 * Keeps settings text in a map keyed by application, section and key, and turns the program's own
 * section into typed reads and writes. Every Settings read goes through Stored, which asks the
 * store under the fixed application and section names. Read then substitutes either the caller's
 * fallback or the catalogue default for a missing value. The typed readers decode that text and
 * check the number against the key's range with NumberInRange, so a number out of range reads as
 * nothing, just as "abc" does. Writers encode the value with to_wstring, EncodeBool or EncodePlace
 * and store plain text.
 */
#include "settings/SettingsStore.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "base/TextUtil.h"
#include "settings/SettingsCatalogue.h"

namespace zandor {

std::optional<std::wstring> MemorySettingsStore::Get(const std::wstring& app,
                                                     const std::wstring& section,
                                                     const std::wstring& key) const {
    auto it = values_.find({app, section, key});
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

void MemorySettingsStore::Put(const std::wstring& app, const std::wstring& section,
                              const std::wstring& key, const std::wstring& value) {
    // Put replaces any value under the same triple; the map compares the three texts exactly, so
    // keys differing only in case are separate entries.
    values_[{app, section, key}] = value;
}

void MemorySettingsStore::Remove(const std::wstring& app, const std::wstring& section,
                                 const std::wstring& key) {
    // Removing a key that is not there changes nothing.
    values_.erase({app, section, key});
}

// After trimming, True or False in any case are accepted; any other text ParseNumber accepts is
// true unless it is zero, so "0" reads false and "-1" true.
std::optional<bool> DecodeBool(const std::wstring& text) {
    std::wstring t = Trim(text);
    if (EqualsNoCase(t, L"True")) return true;
    if (EqualsNoCase(t, L"False")) return false;
    if (auto number = ParseNumber(t)) return *number != 0;
    return std::nullopt;
}

std::wstring EncodeBool(bool value) { return value ? L"True" : L"False"; }

std::wstring EncodePlace(double value) {
    // Single precision, shortest text that reads back the same: 4500, 7230.5.
    float f = static_cast<float>(value);
    char buf[48];
    // Tries 1 to 9 significant digits and keeps the first that strtof reads back as the same
    // float; nine digits are enough for any finite float, and 7230.5 stops at five digits.
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(f));
        if (std::strtof(buf, nullptr) == f) break;
    }
    std::string s(buf);
    // %g switches to exponent form for large values: 10000000 gives "1e+07" at one digit, which is
    // rewritten here as the fixed-point text "10000000".
    if (s.find('e') != std::string::npos) {
        std::snprintf(buf, sizeof buf, "%.0f", static_cast<double>(f));
        s = buf;
    }
    return std::wstring(s.begin(), s.end());
}

std::wstring Settings::Read(const std::wstring& key, const std::wstring& fallback) const {
    auto value = Stored(key);
    return value ? *value : fallback;
}

std::optional<std::wstring> Settings::Stored(const std::wstring& key) const {
    return store_.Get(kAppName, kSettingsSection, key);
}

// An unknown key gets an empty default; DefaultFor lets an indexed key such as "Sync" & n take a
// default that depends on its number.
std::wstring Settings::Read(const std::wstring& key) const {
    auto def = FindSetting(key);
    return Read(key, def ? DefaultFor(*def, key) : std::wstring());
}

void Settings::Write(const std::wstring& key, const std::wstring& value) {
    store_.Put(kAppName, kSettingsSection, key, value);
}

void Settings::Delete(const std::wstring& key) { store_.Remove(kAppName, kSettingsSection, key); }

namespace {
// Integers are read the way a number setting converts: a whole number, or a number rounded.
// A number outside what its key stands for counts as one that does not convert.
std::optional<long long> ToInteger(const std::wstring& text) {
    // A whole number is taken as it is; other numbers are rounded by nearbyint in the current
    // rounding mode, so "2.5" gives 2 under the default round-half-to-even mode.
    if (auto whole = ParseInteger(text)) return whole;
    auto number = ParseNumber(text);
    // Magnitudes above 9e15 are refused, which keeps the rounded value within the integers a
    // double holds exactly and within long long.
    if (!number || std::fabs(*number) > 9.0e15) return std::nullopt;
    return static_cast<long long>(std::nearbyint(*number));
}

template <typename T>
std::optional<T> InRange(const std::wstring& key, std::optional<T> value) {
    // The range is checked on the converted value, so NumberInRange sees the rounded integer or
    // the float-narrowed place, not the raw text.
    if (value && !NumberInRange(key, static_cast<double>(*value))) return std::nullopt;
    return value;
}

// Places are single precision: a number beyond its range ("1e50") does not convert, where the
// narrowing would give an infinite position.
std::optional<double> ToPlace(const std::wstring& key, const std::wstring& text) {
    auto number = ParseNumber(text);
    if (!number || std::fabs(*number) > std::numeric_limits<float>::max()) return std::nullopt;
    // The value is narrowed to float before the range check, so the returned place already has
    // single precision.
    return InRange(key, std::optional<double>(static_cast<double>(static_cast<float>(*number))));
}

}  // namespace

std::optional<long long> DecodeInteger(const std::wstring& key, const std::wstring& text) {
    return InRange(key, ToInteger(text));
}

std::optional<double> DecodePlace(const std::wstring& key, const std::wstring& text) {
    return ToPlace(key, text);
}

std::optional<long long> Settings::ReadInt(const std::wstring& key) const {
    return DecodeInteger(key, Read(key));
}

std::optional<long long> Settings::ReadInt(const std::wstring& key, long long fallback) const {
    // The fallback goes through the same decoding and range check as stored text, so a fallback
    // outside the key's range also reads as nothing.
    return DecodeInteger(key, Read(key, std::to_wstring(fallback)));
}

std::optional<bool> Settings::ReadBool(const std::wstring& key) const {
    return DecodeBool(Read(key));
}

std::optional<double> Settings::ReadPlace(const std::wstring& key, double fallback) const {
    // The fallback is encoded as a place first, so it reaches the caller with single precision,
    // like a stored value would.
    return ToPlace(key, Read(key, EncodePlace(fallback)));
}

std::optional<double> Settings::ReadPlace(const std::wstring& key) const {
    return ToPlace(key, Read(key));
}

void Settings::WriteInt(const std::wstring& key, long long value) {
    Write(key, std::to_wstring(value));
}

void Settings::WriteBool(const std::wstring& key, bool value) { Write(key, EncodeBool(value)); }

void Settings::WritePlace(const std::wstring& key, double value) { Write(key, EncodePlace(value)); }

}  // namespace zandor
