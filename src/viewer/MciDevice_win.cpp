/*
 * Drives one MCI device through command strings sent with mciSendStringW. Each command names an
 * alias built from the object's address, so that several instances do not collide. Open closes any
 * earlier file before opening the new one. The other commands run only while open_ is set, and
 * Send records the error text of each failing command.
 */
#include "viewer/MciDevice_win.h"

#include <mmsystem.h>

#include <cwchar>

namespace zandor {

MciDevice::MciDevice(HWND display)
    : display_(display), alias_(L"zandormm" + std::to_wstring(reinterpret_cast<uintptr_t>(this))) {}

MciDevice::~MciDevice() { Close(); }

bool MciDevice::Send(const std::wstring& command, std::wstring* result) {
    wchar_t buffer[128] = {};
    const MCIERROR error = mciSendStringW(command.c_str(), buffer, 128, nullptr);
    if (error != 0) {
        wchar_t text[256] = {};
        lastError_ = mciGetErrorStringW(error, text, 256) ? text : L"MCI error";
        return false;
    }
    lastError_.clear();
    if (result) *result = buffer;
    return true;
}

bool MciDevice::Open(const std::wstring& deviceType, const std::wstring& path) {
    Close();
    std::wstring command = L"open \"" + path + L"\" type " + deviceType + L" alias " + alias_;
    // Only the two video types get the display window as parent, so their picture draws inside it.
    const bool video = deviceType == L"AVIVideo" || deviceType == L"MPEGVideo";
    if (video && display_)
        command +=
            L" parent " + std::to_wstring(reinterpret_cast<uintptr_t>(display_)) + L" style child";
    if (!Send(command)) return false;
    open_ = true;
    // Length and Position come back in milliseconds because of this command; its failure does not
    // fail the open.
    Send(L"set " + alias_ + L" time format milliseconds");
    return true;
}

bool MciDevice::Play() { return open_ && Send(L"play " + alias_); }

bool MciDevice::Rewind() { return open_ && Send(L"seek " + alias_ + L" to start"); }

void MciDevice::Stop() {
    if (open_) Send(L"stop " + alias_);
}

void MciDevice::Close() {
    if (!open_) return;
    Send(L"close " + alias_);
    open_ = false;
}

std::optional<int64_t> MciDevice::Status(const wchar_t* item) {
    std::wstring text;
    if (!open_ || !Send(L"status " + alias_ + L" " + item, &text) || text.empty())
        return std::nullopt;
    // The reply is parsed as a decimal number; text that starts without digits gives 0.
    return static_cast<int64_t>(std::wcstoll(text.c_str(), nullptr, 10));
}

std::optional<int64_t> MciDevice::Length() { return Status(L"length"); }

std::optional<int64_t> MciDevice::Position() { return Status(L"position"); }

}  // namespace zandor
