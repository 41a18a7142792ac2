/*
 * Wraps Windows handles and COM references in owners that close them through per-type traits, and
 * keeps a process-wide tally per kind in an atomic array. Unique pairs a raw value with a Traits
 * struct that gives its empty value, its validity test, its close call and its tally kind; the
 * aliases below pick among these. A value written through put() is tallied lazily: every later
 * get, release, reset or move calls sync first, so each live value is counted once and uncounted
 * when it is closed or released. WindowDC and MemoryDC tally at construction and destruction,
 * ComPtr tallies COM references by the same lazy rule, and SelectIn and ComApartment restore state
 * at scope end.
 */
#pragma once
// Owning wrappers for Windows handles, GDI objects, registry keys, item identifier lists
// and COM pointers. Copy is deleted; ownership moves.
#include <windows.h>
#include <shlobj.h>

#include <atomic>
#include <utility>

namespace zandor {

// Live counts of what the wrappers own, always kept: the system's own handle counts read 0
// under Wine, and a long run must show whether anything grows.
enum class Owned { Kernel, Gdi, User, Window, Com, IdList, Count };
// Static storage, so every slot starts at zero; Owned indexes it and Count is its size. Relaxed
// order is enough because the counts are plain tallies and order no other memory.
inline std::atomic<long> g_ownedCounts[static_cast<int>(Owned::Count)];
inline void CountOwned(Owned kind, long delta) {
    g_ownedCounts[static_cast<int>(kind)].fetch_add(delta, std::memory_order_relaxed);
}
inline long OwnedCount(Owned kind) {
    return g_ownedCounts[static_cast<int>(kind)].load(std::memory_order_relaxed);
}

// Move-only owner of one T. counted_ records whether value_ is already in the tally; put() leaves
// it false for sync to settle later.
template <typename T, typename Traits>
class Unique {
public:
    Unique() = default;
    // A valid value is tallied at once; an invalid one is held but never counted or closed.
    explicit Unique(T value) { adopt(value); }
    // reset syncs first, so a value written through put() is tallied and then untallied, which
    // leaves the count balanced.
    ~Unique() { reset(); }
    Unique(const Unique&) = delete;
    Unique& operator=(const Unique&) = delete;
    Unique(Unique&& other) noexcept { take(other); }
    // Self-move is skipped because reset would close the value that take is about to move back in.
    Unique& operator=(Unique&& other) noexcept {
        if (this != &other) {
            reset();
            take(other);
        }
        return *this;
    }
    T get() const {
        sync();
        return value_;
    }
    explicit operator bool() const { return Traits::valid(get()); }
    // Gives up ownership without closing: the value leaves the tally, the wrapper returns to
    // empty, and the caller must close the value.
    T release() {
        sync();
        drop();
        return std::exchange(value_, Traits::empty());
    }
    // Closes the held value if it is valid, removes it from the tally, then adopts `value`; the
    // default argument leaves the wrapper empty.
    void reset(T value = Traits::empty()) {
        sync();
        if (Traits::valid(value_)) Traits::close(value_);
        drop();
        adopt(value);
    }
    // For an out-parameter; what is written there is counted at the next use.
    T* put() {
        reset();
        return &value_;
    }

private:
    void adopt(T value) {
        value_ = value;
        counted_ = Traits::valid(value);
        if (counted_) CountOwned(Traits::kind, +1);
    }
    void drop() {
        if (counted_) CountOwned(Traits::kind, -1);
        counted_ = false;
    }
    // Counts a valid value that arrived through put() and is not counted yet; repeated calls add
    // only once.
    void sync() const {
        if (!counted_ && Traits::valid(value_)) {
            CountOwned(Traits::kind, +1);
            counted_ = true;
        }
    }
    // Syncs `other` first so its tally moves with the value. `other` ends empty and uncounted, so
    // its destructor neither closes nor untallies. This wrapper must already be empty, which both
    // callers ensure.
    void take(Unique& other) {
        other.sync();
        value_ = std::exchange(other.value_, Traits::empty());
        counted_ = std::exchange(other.counted_, false);
    }

    T value_ = Traits::empty();
    mutable bool counted_ = false;
};

// Both null and INVALID_HANDLE_VALUE mean no handle, because CreateFile reports failure with the
// latter while most other calls return null.
struct HandleTraits {
    static constexpr Owned kind = Owned::Kernel;
    static HANDLE empty() { return nullptr; }
    static bool valid(HANDLE h) { return h != nullptr && h != INVALID_HANDLE_VALUE; }
    static void close(HANDLE h) { CloseHandle(h); }
};
using UniqueHandle = Unique<HANDLE, HandleTraits>;

// FindFirstFile reports failure with INVALID_HANDLE_VALUE, so that is the empty state; these
// handles close with FindClose, not CloseHandle.
struct FindTraits {
    static constexpr Owned kind = Owned::Kernel;
    static HANDLE empty() { return INVALID_HANDLE_VALUE; }
    static bool valid(HANDLE h) { return h != INVALID_HANDLE_VALUE && h != nullptr; }
    static void close(HANDLE h) { FindClose(h); }
};
using UniqueFind = Unique<HANDLE, FindTraits>;

// One traits template serves every GDI object type, because DeleteObject releases each of them.
template <typename G>
struct GdiTraits {
    static constexpr Owned kind = Owned::Gdi;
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
    static constexpr Owned kind = Owned::User;
    static HICON empty() { return nullptr; }
    static bool valid(HICON h) { return h != nullptr; }
    static void close(HICON h) { DestroyIcon(h); }
};
using UniqueIcon = Unique<HICON, IconTraits>;

struct MenuTraits {
    static constexpr Owned kind = Owned::User;
    static HMENU empty() { return nullptr; }
    static bool valid(HMENU h) { return h != nullptr; }
    static void close(HMENU h) { DestroyMenu(h); }
};
using UniqueMenu = Unique<HMENU, MenuTraits>;

struct AccelTraits {
    static constexpr Owned kind = Owned::User;
    static HACCEL empty() { return nullptr; }
    static bool valid(HACCEL h) { return h != nullptr; }
    static void close(HACCEL h) { DestroyAcceleratorTable(h); }
};
using UniqueAccel = Unique<HACCEL, AccelTraits>;

// The close checks IsWindow because a window can already be gone before the wrapper lets go, for
// example destroyed along with its parent. The tally drops either way.
struct WindowTraits {
    static constexpr Owned kind = Owned::Window;
    static HWND empty() { return nullptr; }
    static bool valid(HWND h) { return h != nullptr; }
    static void close(HWND h) {
        if (IsWindow(h)) DestroyWindow(h);
    }
};
using UniqueWindow = Unique<HWND, WindowTraits>;

// close is defined in Handles_win.cpp, so this header does not need commctrl.h.
struct ImageListTraits {
    static constexpr Owned kind = Owned::User;
    static HIMAGELIST empty() { return nullptr; }
    static bool valid(HIMAGELIST h) { return h != nullptr; }
    static void close(HIMAGELIST h);
};
using UniqueImageList = Unique<HIMAGELIST, ImageListTraits>;

struct RegKeyTraits {
    static constexpr Owned kind = Owned::Kernel;
    static HKEY empty() { return nullptr; }
    static bool valid(HKEY h) { return h != nullptr; }
    static void close(HKEY h) { RegCloseKey(h); }
};
using UniqueRegKey = Unique<HKEY, RegKeyTraits>;

// Item identifier lists from the shell are task-allocator memory, so they are freed with
// CoTaskMemFree.
struct IdListTraits {
    static constexpr Owned kind = Owned::IdList;
    static PIDLIST_ABSOLUTE empty() { return nullptr; }
    static bool valid(PIDLIST_ABSOLUTE p) { return p != nullptr; }
    static void close(PIDLIST_ABSOLUTE p) { CoTaskMemFree(p); }
};
using UniqueIdList = Unique<PIDLIST_ABSOLUTE, IdListTraits>;

// Same as UniqueIdList, for a single child item id, and tallied under the same kind.
struct ChildIdListTraits {
    static constexpr Owned kind = Owned::IdList;
    static PITEMID_CHILD empty() { return nullptr; }
    static bool valid(PITEMID_CHILD p) { return p != nullptr; }
    static void close(PITEMID_CHILD p) { CoTaskMemFree(p); }
};
using UniqueChildIdList = Unique<PITEMID_CHILD, ChildIdListTraits>;

// A device context from GetDC, released to its window.
class WindowDC {
public:
    // Tallied only when GetDC returns a context, and untallied only when ReleaseDC reports
    // success, so a failed release stays visible in the Gdi count.
    explicit WindowDC(HWND hwnd) : hwnd_(hwnd), dc_(GetDC(hwnd)) {
        if (dc_) CountOwned(Owned::Gdi, +1);
    }
    ~WindowDC() {
        if (dc_ && ReleaseDC(hwnd_, dc_)) CountOwned(Owned::Gdi, -1);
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
    // A null `like` gives a context compatible with the screen. The tally follows creation and a
    // successful DeleteDC.
    explicit MemoryDC(HDC like) : dc_(CreateCompatibleDC(like)) {
        if (dc_) CountOwned(Owned::Gdi, +1);
    }
    ~MemoryDC() {
        if (dc_ && DeleteDC(dc_)) CountOwned(Owned::Gdi, -1);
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
    // Keeps the object that SelectObject displaced and puts it back on destruction, so `obj` is
    // out of the context before its owner deletes it. Declare the SelectIn after that owner so it
    // is destroyed first.
    SelectIn(HDC dc, HGDIOBJ obj) : dc_(dc), old_(SelectObject(dc, obj)) {}
    ~SelectIn() { SelectObject(dc_, old_); }
    SelectIn(const SelectIn&) = delete;
    SelectIn& operator=(const SelectIn&) = delete;

private:
    HDC dc_;
    HGDIOBJ old_;
};

// Owner of one COM reference, copyable through AddRef. A reference written through put() or
// put_void() is counted on its next use.
template <typename T>
class ComPtr {
public:
    ComPtr() = default;
    ComPtr(std::nullptr_t) {}
    ~ComPtr() { reset(); }
    // The copy takes its own reference and is tallied at once; o.get() also settles the source's
    // tally.
    ComPtr(const ComPtr& o) : p_(o.get()) {
        if (p_) {
            p_->AddRef();
            counted_ = true;
            CountOwned(Owned::Com, +1);
        }
    }
    // AddRef on the new pointer comes before reset releases the old one, so an object both
    // wrappers already share never drops to zero references in between.
    ComPtr& operator=(const ComPtr& o) {
        if (this != &o) {
            T* p = o.get();
            if (p) p->AddRef();
            reset();
            p_ = p;
            sync();
        }
        return *this;
    }
    ComPtr(ComPtr&& o) noexcept { take(o); }
    ComPtr& operator=(ComPtr&& o) noexcept {
        if (this != &o) {
            reset();
            take(o);
        }
        return *this;
    }
    T* get() const {
        sync();
        return p_;
    }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    // For an out-parameter; the reference written there is counted at the next use.
    T** put() {
        reset();
        return &p_;
    }
    void** put_void() { return reinterpret_cast<void**>(put()); }
    // Syncs first, so a reference written through put() is counted and then uncounted; exchange
    // clears p_ before Release runs.
    void reset() {
        sync();
        if (counted_) CountOwned(Owned::Com, -1);
        counted_ = false;
        if (p_) std::exchange(p_, nullptr)->Release();
    }
    // Queries for interface U. The result is empty when this wrapper is empty or the query fails,
    // because QueryInterface writes null on failure. The new reference is tallied when `out` is
    // next used.
    template <typename U>
    ComPtr<U> as() const {
        ComPtr<U> out;
        if (get()) p_->QueryInterface(__uuidof(U), out.put_void());
        return out;
    }

private:
    void sync() const {
        if (!counted_ && p_) {
            CountOwned(Owned::Com, +1);
            counted_ = true;
        }
    }
    // Moves the reference without AddRef or Release, carrying its tally with it.
    void take(ComPtr& o) {
        o.sync();
        p_ = std::exchange(o.p_, nullptr);
        counted_ = std::exchange(o.counted_, false);
    }

    T* p_ = nullptr;
    mutable bool counted_ = false;
};

// CoInitializeEx for one thread's lifetime.
class ComApartment {
public:
    // ok_ holds only when CoInitializeEx succeeded, including S_FALSE for an already initialized
    // thread. Each success is matched by one CoUninitialize; a failure, such as a different
    // threading model, gets none.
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
