#pragma once
// One catalogue of every setting of the program: key, kind and default.
#include <optional>
#include <string>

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

}  // namespace zandor
