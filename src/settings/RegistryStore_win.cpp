/*
 * Maps the settings interface onto the registry. Each app and section become a subkey path under
 * base_, opened for every call and closed by UniqueRegKey, and values are stored as REG_SZ. Reads
 * give nothing when the key or value is missing, and an empty string when the value has another
 * type.
 */
#include "settings/RegistryStore_win.h"

#include <vector>

#include "base/Handles_win.h"

namespace zandor {

std::wstring RegistrySettingsStore::Path(const std::wstring& app,
                                         const std::wstring& section) const {
    // For example, base "Software", app "App" and section "Main" give "Software\App\Main" below
    // root_.
    return base_ + L"\\" + app + L"\\" + section;
}

std::optional<std::wstring> RegistrySettingsStore::Get(const std::wstring& app,
                                                       const std::wstring& section,
                                                       const std::wstring& key) const {
    UniqueRegKey hkey;
    if (RegOpenKeyExW(root_, Path(app, section).c_str(), 0, KEY_QUERY_VALUE, hkey.put()) !=
        ERROR_SUCCESS)
        return std::nullopt;
    DWORD type = 0, bytes = 0;
    if (RegQueryValueExW(hkey.get(), key.c_str(), nullptr, &type, nullptr, &bytes) != ERROR_SUCCESS)
        return std::nullopt;
    if (type != REG_SZ && type != REG_EXPAND_SZ) return std::wstring();
    // One spare character in a zero-filled buffer keeps the text terminated even when the stored
    // data has no trailing null.
    std::vector<wchar_t> buf(bytes / sizeof(wchar_t) + 1, L'\0');
    const size_t capacity = buf.size() * sizeof(wchar_t);
    DWORD size = static_cast<DWORD>(capacity);
    if (RegQueryValueExW(hkey.get(), key.c_str(), nullptr, &type,
                         reinterpret_cast<BYTE*>(buf.data()), &size) != ERROR_SUCCESS)
        return std::nullopt;
    // Building the string from the pointer stops at the first null, so the stored terminator is
    // not kept.
    return std::wstring(buf.data());
}

void RegistrySettingsStore::Put(const std::wstring& app, const std::wstring& section,
                                const std::wstring& key, const std::wstring& value) {
    UniqueRegKey hkey;
    // The key is created if it is missing; if that fails, nothing is written and nothing is
    // reported.
    if (RegCreateKeyExW(root_, Path(app, section).c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                        hkey.put(), nullptr) != ERROR_SUCCESS)
        return;
    // The byte count includes the terminating null, as REG_SZ data expects.
    const size_t bytes = (value.size() + 1) * sizeof(wchar_t);
    RegSetValueExW(hkey.get(), key.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                   static_cast<DWORD>(bytes));
}

void RegistrySettingsStore::Remove(const std::wstring& app, const std::wstring& section,
                                   const std::wstring& key) {
    UniqueRegKey hkey;
    if (RegOpenKeyExW(root_, Path(app, section).c_str(), 0, KEY_SET_VALUE, hkey.put()) ==
        ERROR_SUCCESS)
        RegDeleteValueW(hkey.get(), key.c_str());
}

void RegistrySettingsStore::DeleteApp(const std::wstring& app) {
    RegDeleteTreeW(root_, (base_ + L"\\" + app).c_str());
}

}  // namespace zandor
