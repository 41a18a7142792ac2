#pragma once
// The per-user store of text values, addressed by application name, section and key,
// and the typed reading and writing of the program's settings through the one catalogue.
#include <map>
#include <optional>
#include <string>
#include <tuple>

namespace zandor {

// The raw store: text values; a missing value reads as nothing.
class ISettingsStore {
public:
    virtual ~ISettingsStore() = default;
    virtual std::optional<std::wstring> Get(const std::wstring& app, const std::wstring& section,
                                            const std::wstring& key) const = 0;
    virtual void Put(const std::wstring& app, const std::wstring& section, const std::wstring& key,
                     const std::wstring& value) = 0;
    virtual void Remove(const std::wstring& app, const std::wstring& section,
                        const std::wstring& key) = 0;
};

// An in-memory store for tests and for runs without a registry.
class MemorySettingsStore final : public ISettingsStore {
public:
    std::optional<std::wstring> Get(const std::wstring& app, const std::wstring& section,
                                    const std::wstring& key) const override;
    void Put(const std::wstring& app, const std::wstring& section, const std::wstring& key,
             const std::wstring& value) override;
    void Remove(const std::wstring& app, const std::wstring& section,
                const std::wstring& key) override;
    size_t size() const { return values_.size(); }

private:
    std::map<std::tuple<std::wstring, std::wstring, std::wstring>, std::wstring> values_;
};

// The program's section ("Zandor", "Settings") with the catalogue's defaults and encodings.
// A typed read returns nothing when the stored text does not convert: the caller skips its step.
class Settings {
public:
    explicit Settings(ISettingsStore& store) : store_(store) {}

    // Text as stored, or `fallback` when missing.
    std::wstring Read(const std::wstring& key, const std::wstring& fallback) const;
    // Text as stored, or the catalogue default.
    std::wstring Read(const std::wstring& key) const;
    // Text as stored; nothing when the value does not exist.
    std::optional<std::wstring> Stored(const std::wstring& key) const;
    void Write(const std::wstring& key, const std::wstring& value);
    void Delete(const std::wstring& key);

    std::optional<long long> ReadInt(const std::wstring& key) const;
    std::optional<long long> ReadInt(const std::wstring& key, long long fallback) const;
    std::optional<bool> ReadBool(const std::wstring& key) const;
    std::optional<double> ReadPlace(const std::wstring& key, double fallback) const;
    std::optional<double> ReadPlace(const std::wstring& key) const;

    void WriteInt(const std::wstring& key, long long value);
    void WriteBool(const std::wstring& key, bool value);
    void WritePlace(const std::wstring& key, double value);

    ISettingsStore& store() { return store_; }

private:
    ISettingsStore& store_;
};

// Encodings of the store's texts.
std::optional<bool> DecodeBool(const std::wstring& text);
// A text as a number of `key`: a whole number, or a number rounded; nothing when it is no number
// or lies outside what the key stands for.
std::optional<long long> DecodeInteger(const std::wstring& key, const std::wstring& text);
// A text as a place of `key`, in single precision; nothing likewise.
std::optional<double> DecodePlace(const std::wstring& key, const std::wstring& text);
std::wstring EncodeBool(bool value);
// A single-precision number as text: "4500", "7230.5", "-20000".
std::wstring EncodePlace(double value);

inline const wchar_t kAppName[] = L"Zandor";
inline const wchar_t kSettingsSection[] = L"Settings";

}  // namespace zandor
