#pragma once
// Owning wrappers for Windows handles, GDI objects, registry keys, item identifier lists
// and COM pointers. Copy is deleted; ownership moves.
#include <windows.h>
#include <shlobj.h>
#include <utility>

namespace zandor {

template <typename T, typename Traits>
class Unique {
public:
    Unique() = default;
    explicit Unique(T value) : value_(value) {}
    ~Unique() { reset(); }
    Unique(const Unique&) = delete;
    Unique& operator=(const Unique&) = delete;
    Unique(Unique&& other) noexcept : value_(other.release()) {}
    Unique& operator=(Unique&& other) noexcept {
        if (this != &other) reset(other.release());
        return *this;
    }
    T get() const { return value_; }
    explicit operator bool() const { return Traits::valid(value_); }
    T release() { return std::exchange(value_, Traits::empty()); }
    void reset(T value = Traits::empty()) {
        if (Traits::valid(value_)) Traits::close(value_);
        value_ = value;
    }
    T* put() {
        reset();
        return &value_;
    }

private:
    T value_ = Traits::empty();
};

struct HandleTraits {
    static HANDLE empty() { return nullptr; }
    static bool valid(HANDLE h) { return h != nullptr && h != INVALID_HANDLE_VALUE; }
    static void close(HANDLE h) { CloseHandle(h); }
};
using UniqueHandle = Unique<HANDLE, HandleTraits>;

struct FindTraits {
    static HANDLE empty() { return INVALID_HANDLE_VALUE; }
    static bool valid(HANDLE h) { return h != INVALID_HANDLE_VALUE && h != nullptr; }
    static void close(HANDLE h) { FindClose(h); }
};
using UniqueFind = Unique<HANDLE, FindTraits>;

template <typename G>
struct GdiTraits {
    static G empty() { return nullptr; }
    static bool valid(G g) { return g != nullptr; }
    static void close(G g) { DeleteObject(g); }
};
using UniqueBitmap = Unique<HBITMAP, GdiTraits<HBITMAP>>;
using UniqueBrush = Unique<HBRUSH, GdiTraits<HBRUSH>>;
using UniqueFont = Unique<HFONT, GdiTraits<HFONT>>;
using UniquePen = Unique<HPEN, GdiTraits<HPEN>>;
using UniqueRgn = Unique<HRGN, GdiTraits<HRGN>>;

struct IconTraits {
    static HICON empty() { return nullptr; }
    static bool valid(HICON h) { return h != nullptr; }
    static void close(HICON h) { DestroyIcon(h); }
};
using UniqueIcon = Unique<HICON, IconTraits>;

struct MenuTraits {
    static HMENU empty() { return nullptr; }
    static bool valid(HMENU h) { return h != nullptr; }
    static void close(HMENU h) { DestroyMenu(h); }
};
using UniqueMenu = Unique<HMENU, MenuTraits>;

struct AccelTraits {
    static HACCEL empty() { return nullptr; }
    static bool valid(HACCEL h) { return h != nullptr; }
    static void close(HACCEL h) { DestroyAcceleratorTable(h); }
};
using UniqueAccel = Unique<HACCEL, AccelTraits>;

struct WindowTraits {
    static HWND empty() { return nullptr; }
    static bool valid(HWND h) { return h != nullptr; }
    static void close(HWND h) {
        if (IsWindow(h)) DestroyWindow(h);
    }
};
using UniqueWindow = Unique<HWND, WindowTraits>;

struct ImageListTraits {
    static HIMAGELIST empty() { return nullptr; }
    static bool valid(HIMAGELIST h) { return h != nullptr; }
    static void close(HIMAGELIST h);
};
using UniqueImageList = Unique<HIMAGELIST, ImageListTraits>;

struct RegKeyTraits {
    static HKEY empty() { return nullptr; }
    static bool valid(HKEY h) { return h != nullptr; }
    static void close(HKEY h) { RegCloseKey(h); }
};
using UniqueRegKey = Unique<HKEY, RegKeyTraits>;

struct IdListTraits {
    static PIDLIST_ABSOLUTE empty() { return nullptr; }
    static bool valid(PIDLIST_ABSOLUTE p) { return p != nullptr; }
    static void close(PIDLIST_ABSOLUTE p) { CoTaskMemFree(p); }
};
using UniqueIdList = Unique<PIDLIST_ABSOLUTE, IdListTraits>;

struct ChildIdListTraits {
    static PITEMID_CHILD empty() { return nullptr; }
    static bool valid(PITEMID_CHILD p) { return p != nullptr; }
    static void close(PITEMID_CHILD p) { CoTaskMemFree(p); }
};
using UniqueChildIdList = Unique<PITEMID_CHILD, ChildIdListTraits>;

// A device context from GetDC, released to its window.
class WindowDC {
public:
    explicit WindowDC(HWND hwnd) : hwnd_(hwnd), dc_(GetDC(hwnd)) {}
    ~WindowDC() {
        if (dc_) ReleaseDC(hwnd_, dc_);
    }
    WindowDC(const WindowDC&) = delete;
    WindowDC& operator=(const WindowDC&) = delete;
    HDC get() const { return dc_; }

private:
    HWND hwnd_;
    HDC dc_;
};

// A memory device context from CreateCompatibleDC.
class MemoryDC {
public:
    explicit MemoryDC(HDC like) : dc_(CreateCompatibleDC(like)) {}
    ~MemoryDC() {
        if (dc_) DeleteDC(dc_);
    }
    MemoryDC(const MemoryDC&) = delete;
    MemoryDC& operator=(const MemoryDC&) = delete;
    HDC get() const { return dc_; }

private:
    HDC dc_;
};

// Selects an object into a device context for one scope.
class SelectIn {
public:
    SelectIn(HDC dc, HGDIOBJ obj) : dc_(dc), old_(SelectObject(dc, obj)) {}
    ~SelectIn() { SelectObject(dc_, old_); }
    SelectIn(const SelectIn&) = delete;
    SelectIn& operator=(const SelectIn&) = delete;

private:
    HDC dc_;
    HGDIOBJ old_;
};

template <typename T>
class ComPtr {
public:
    ComPtr() = default;
    ComPtr(std::nullptr_t) {}
    ~ComPtr() { reset(); }
    ComPtr(const ComPtr& o) : p_(o.p_) {
        if (p_) p_->AddRef();
    }
    ComPtr& operator=(const ComPtr& o) {
        if (this != &o) {
            if (o.p_) o.p_->AddRef();
            reset();
            p_ = o.p_;
        }
        return *this;
    }
    ComPtr(ComPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    ComPtr& operator=(ComPtr&& o) noexcept {
        if (this != &o) {
            reset();
            p_ = std::exchange(o.p_, nullptr);
        }
        return *this;
    }
    T* get() const { return p_; }
    T* operator->() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }
    T** put() {
        reset();
        return &p_;
    }
    void** put_void() { return reinterpret_cast<void**>(put()); }
    void reset() {
        if (p_) std::exchange(p_, nullptr)->Release();
    }
    template <typename U>
    ComPtr<U> as() const {
        ComPtr<U> out;
        if (p_) p_->QueryInterface(__uuidof(U), out.put_void());
        return out;
    }

private:
    T* p_ = nullptr;
};

// CoInitializeEx for one thread's lifetime.
class ComApartment {
public:
    explicit ComApartment(DWORD model = COINIT_APARTMENTTHREADED)
        : ok_(SUCCEEDED(CoInitializeEx(nullptr, model))) {}
    ~ComApartment() {
        if (ok_) CoUninitialize();
    }
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;

private:
    bool ok_;
};

}  // namespace zandor
