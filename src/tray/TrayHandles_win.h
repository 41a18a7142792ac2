/*
 * Holds move-only wrappers that release a menu, kernel handle, icon, registry key or the screen
 * device context when they go out of scope, plus the mapping between window handles and the 32-bit
 * values the two programs exchange.
 */
#pragma once
// The companion's own owning wrappers (it shares no code with the main program).
#include <windows.h>

#include <cstdint>
#include <utility>

namespace kelvane {

// Close is the release function for T. A T{} counts as empty and is never passed to it.
template <typename T, BOOL(WINAPI* Close)(T)>
class Owned {
public:
    Owned() = default;
    explicit Owned(T value) : value_(value) {}
    ~Owned() {
        if (value_) Close(value_);
    }
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;
    // Moving leaves the source empty, so exactly one wrapper releases the value.
    Owned(Owned&& o) noexcept : value_(std::exchange(o.value_, T{})) {}
    Owned& operator=(Owned&& o) noexcept {
        if (this != &o) {
            if (value_) Close(value_);
            value_ = std::exchange(o.value_, T{});
        }
        return *this;
    }
    T get() const { return value_; }
    explicit operator bool() const { return value_ != T{}; }

private:
    T value_{};
};

using OwnedMenu = Owned<HMENU, DestroyMenu>;
using OwnedHandle = Owned<HANDLE, CloseHandle>;
using OwnedIcon = Owned<HICON, DestroyIcon>;

class OwnedKey {
public:
    OwnedKey() = default;
    ~OwnedKey() {
        if (key_) RegCloseKey(key_);
    }
    OwnedKey(const OwnedKey&) = delete;
    OwnedKey& operator=(const OwnedKey&) = delete;
    HKEY get() const { return key_; }
    // Gives an API a slot to fill. Call it only while the key is empty, since a key already held
    // here would be overwritten without being closed.
    HKEY* put() { return &key_; }

private:
    HKEY key_ = nullptr;
};

class ScreenDC {
public:
    ScreenDC() : dc_(GetDC(nullptr)) {}
    ~ScreenDC() {
        if (dc_) ReleaseDC(nullptr, dc_);
    }
    ScreenDC(const ScreenDC&) = delete;
    ScreenDC& operator=(const ScreenDC&) = delete;
    HDC get() const { return dc_; }

private:
    HDC dc_;
};

// Handles cross the process boundary as their low 32 bits, sign-extended back.
inline HWND ToHwnd(std::uint32_t value) {
    // Example: 0xFFFFFFFE becomes the int32 -2 and then the pointer-sized -2.
    return reinterpret_cast<HWND>(static_cast<INT_PTR>(static_cast<std::int32_t>(value)));
}
inline std::uint32_t ToValue(HWND hwnd) {
    return static_cast<std::uint32_t>(reinterpret_cast<UINT_PTR>(hwnd));
}

}  // namespace kelvane
