// libFuzzer target: the decoders of stored setting texts (numbers, Booleans, places, colours,
// indexed keys, the folder history and the editor caption). Each decoded value must agree with
// a plain reading of the text, and what the program writes must read back the same.
// fuzz-sources: src/settings/SettingsStore.cpp src/settings/SettingsCatalogue.cpp
// fuzz-sources: src/base/TextUtil.cpp src/settings/UserSettings.cpp src/commands/MenuRules.cpp
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "FuzzText.h"
#include "base/TextUtil.h"
#include "commands/MenuRules.h"
#include "settings/SettingsCatalogue.h"
#include "settings/SettingsStore.h"
#include "settings/UserSettings.h"

using namespace zandor;
using fuzz::Check;

namespace {

bool Blank(wchar_t c) { return c == L' ' || (c >= 9 && c <= 13); }

// The text without blanks around it, when every other character is plain ASCII.
std::optional<std::string> Core(const std::wstring& text) {
    size_t b = 0, e = text.size();
    while (b < e && Blank(text[b])) ++b;
    while (e > b && Blank(text[e - 1])) --e;
    std::string out;
    for (size_t i = b; i < e; ++i) {
        if (text[i] <= 0 || text[i] >= 0x80) return std::nullopt;
        out += static_cast<char>(text[i]);
    }
    return out;
}

// Sign and digits only, within 2^53 * 10.
std::optional<long long> ReferenceInteger(const std::string& t) {
    size_t i = t[0] == '-' || t[0] == '+' ? 1 : 0;
    if (i == t.size()) return std::nullopt;
    long double v = 0;
    for (; i < t.size(); ++i) {
        if (t[i] < '0' || t[i] > '9') return std::nullopt;
        v = v * 10 + (t[i] - '0');
        if (v > 9.1e16L) return std::nullopt;
    }
    return static_cast<long long>(t[0] == '-' ? -v : v);
}

void CheckNumbers(const std::wstring& text) {
    const auto whole = ParseInteger(text);
    const auto number = ParseNumber(text);
    if (number) Check(std::isfinite(*number));
    if (whole && std::llabs(*whole) < (1LL << 53)) {
        // Every whole number is a number, and the same one.
        Check(number && *number == static_cast<double>(*whole));
    }
    const auto core = Core(text);
    if (!core || core->empty()) {
        if (!core) {
            // Other than ASCII digits and blanks: never a number (a full-width digit is text).
            bool otherUnit = false;
            for (wchar_t c : text) otherUnit |= (c >= 0x80 && !Blank(c));
            if (otherUnit) Check(!number && !whole);
        } else {
            Check(!number && !whole);
        }
        return;
    }
    const auto ref = ReferenceInteger(*core);
    if (ref && std::llabs(*ref) <= (1LL << 53)) Check(whole && *whole == *ref);
    if (!ref) Check(!whole || std::llabs(*whole) > (1LL << 53));
    if (number) {
        // Agrees with the C library on the same characters.
        char* end = nullptr;
        const double c = std::strtod(core->c_str(), &end);
        Check(*end == '\0' && c == *number);
        for (char ch : *core)
            Check((ch >= '0' && ch <= '9') || ch == '.' || ch == '-' || ch == '+' || ch == 'e' ||
                  ch == 'E');
    }
}

void CheckBool(const std::wstring& text) {
    const auto b = DecodeBool(text);
    const auto core = Core(text);
    if (core) {
        std::string lower;
        for (char c : *core) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
        if (lower == "true") Check(b == true);
        if (lower == "false") Check(b == false);
    }
    if (const auto n = ParseNumber(text)) Check(b == (*n != 0));
    Check(DecodeBool(EncodeBool(true)) == true && DecodeBool(EncodeBool(false)) == false);
}

// Every setting the store may hold as garbage reads as a value or as nothing, never as an
// error; the settings object falls back to its default and reports the key.
void CheckSettings(const std::wstring& key, const std::wstring& text, float place) {
    MemorySettingsStore store;
    Settings s(store);
    s.Write(key, text);
    const auto asInt = s.ReadInt(key);
    // Whole numbers up to ten times 2^53; rounded numbers up to 9e15.
    if (asInt) Check(std::llabs(*asInt) <= (1LL << 53) * 10 + 9);
    // A number outside the key's range reads as nothing, like a text that is no number.
    if (const auto whole = ParseInteger(text))
        Check(NumberInRange(key, static_cast<double>(*whole)) ? asInt == whole : !asInt);
    (void)s.ReadBool(key);
    if (const auto p = s.ReadPlace(key)) Check(std::isfinite(*p));
    std::vector<std::wstring> unreadable;
    const UserSettings u = UserSettings::Load(s, &unreadable);
    Check(unreadable.size() <= 1);
    if (!unreadable.empty()) Check(unreadable[0] == key);
    // What the object holds reads back the same once written.
    MemorySettingsStore againStore;
    Settings again(againStore);
    UserSettings record;
    u.Save(again, record, {key});
    Check(UserSettings::Load(again) == u);
    (void)FindSetting(key);

    // Places read back as written in single precision; below 1e-4 the text is "0".
    if (std::isfinite(place)) {
        s.WritePlace(key, place);
        const auto back = s.ReadPlace(key);
        // Only a place outside the key's range reads as nothing.
        if (!back)
            Check(!NumberInRange(key, place));
        else if (std::fabs(place) >= 1e-4f)
            Check(static_cast<float>(*back) == place);
        else
            Check(std::fabs(*back - place) < 1e-4);
    }
    const long long n = static_cast<long long>(text.size()) * 7919 - 1'000'000;
    s.WriteInt(key, n);
    Check(NumberInRange(key, static_cast<double>(n)) ? s.ReadInt(key) == n : !s.ReadInt(key));
    s.WriteBool(key, n % 2 == 0);
    Check(s.ReadBool(key) == (n % 2 == 0));
}

void CheckCaptions(const std::wstring& text) {
    const std::wstring caption = StartupHistoryCaption(text);
    Check(caption.size() <= 18);
    const std::wstring editor = EditorCaption(text);
    Check(editor.size() <= text.size());
    Check(text.find(editor) != std::wstring::npos);
    if (auto ms = HistoryAddDelayMs(static_cast<long long>(text.size()) - 2)) Check(*ms >= 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    const float place = in.ConsumeFloatingPoint<float>();
    const std::wstring key = fuzz::TakeWide(in, 24);
    const std::wstring text = fuzz::Wide(in.ConsumeRemainingBytesAsString());
    CheckNumbers(text);
    CheckBool(text);
    CheckSettings(key, text, place);
    CheckCaptions(text);
    // The history of stored folders: nine pieces of the text.
    std::vector<std::wstring> stored;
    for (size_t at = 0; stored.size() < 10; at += 3)
        stored.push_back(at < text.size() ? text.substr(at, 3) : L"");
    const HistoryLoad load = LoadHistoryFrom(stored);
    Check(load.folders.size() <= 9);
    return 0;
}
