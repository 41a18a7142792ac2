#pragma once
// The settings store in the per-user registry: HKCU\<base>\<app>\<section>, REG_SZ values.
#include <windows.h>

#include "settings/SettingsStore.h"

namespace zandor {

class RegistrySettingsStore final : public ISettingsStore {
public:
    // `base` is "Software" for the program; tests pass a root of their own.
    explicit RegistrySettingsStore(std::wstring base = L"Software", HKEY root = HKEY_CURRENT_USER)
        : base_(std::move(base)), root_(root) {}

    std::optional<std::wstring> Get(const std::wstring& app, const std::wstring& section,
                                    const std::wstring& key) const override;
    void Put(const std::wstring& app, const std::wstring& section, const std::wstring& key,
             const std::wstring& value) override;
    void Remove(const std::wstring& app, const std::wstring& section,
                const std::wstring& key) override;

    // Removes the whole tree under `base`\`app` (tests).
    void DeleteApp(const std::wstring& app);

private:
    std::wstring Path(const std::wstring& app, const std::wstring& section) const;
    std::wstring base_;
    HKEY root_;
};

}  // namespace zandor
