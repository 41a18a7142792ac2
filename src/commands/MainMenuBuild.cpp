/*
 * Reads typed settings with a fallback chain: a stored value that converts is used; otherwise the
 * catalogue's default text for the key is converted; when that fails too, or the key is not
 * catalogued, the result is false or 0.
 */
#include "commands/MainMenuBuild.h"

#include "base/TextUtil.h"
#include "settings/SettingsCatalogue.h"

namespace zandor {

namespace {
std::wstring CatalogueDefault(const std::wstring& key) {
    auto def = FindSetting(key);
    return def ? DefaultFor(*def, key) : std::wstring();
}
}  // namespace

bool ReadBoolOrDefault(const Settings& s, const std::wstring& key) {
    if (auto value = s.ReadBool(key)) return *value;
    return DecodeBool(CatalogueDefault(key)).value_or(false);
}

long long ReadIntOrDefault(const Settings& s, const std::wstring& key) {
    if (auto value = s.ReadInt(key)) return *value;
    return ParseInteger(CatalogueDefault(key)).value_or(0);
}

uint32_t ReadColourOrDefault(const Settings& s, const std::wstring& key) {
    return static_cast<uint32_t>(ReadIntOrDefault(s, key));
}

}  // namespace zandor
