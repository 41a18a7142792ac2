#pragma once
// One catalogue of every setting of the program: key, kind and default.
#include <optional>
#include <string>
#include <vector>

namespace zandor {

enum class SettingKind { Integer, Place, Boolean, Colour, Text };

struct SettingDef {
    const wchar_t* key;  // for indexed keys the name without its number
    SettingKind kind;
    const wchar_t* defaultText;  // nullptr: the reader supplies it (screen width, window state)
    int firstIndex;              // indexed keys: the index range; -1 for plain keys
    int lastIndex;
};

// The definition of a key ("MainLeft", "mnuCRF3", "chkF27"); nothing for an unknown key.
// A plain key wins over an indexed name with the same stem ("mnuCRF" vs "mnuCRF" & n).
std::optional<SettingDef> FindSetting(const std::wstring& key);

// The catalogue default of an indexed key that depends on its number ("Sync" & n).
std::wstring DefaultFor(const SettingDef& def, const std::wstring& key);

// Every key of the catalogue, the indexed ones once per index ("mnuCRF1" .. "mnuCRF6").
std::vector<std::wstring> CatalogueKeys();

// Whether a number read for `key` lies inside what its readers can use. A number outside
// counts as a text that does not convert, so the reader falls back as it does for "abc".
// Keys without a stated range accept every finite number.
bool NumberInRange(const std::wstring& key, double value);

}  // namespace zandor
