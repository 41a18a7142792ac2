#pragma once
// The media device of the multimedia control: MCI command strings on one alias per device.
#include <windows.h>

#include <string>

#include "viewer/MediaPlayer.h"

namespace zandor {

class MciDevice final : public IMediaDevice {
public:
    // Video draws into `display` as a child window.
    explicit MciDevice(HWND display);
    ~MciDevice() override;
    MciDevice(const MciDevice&) = delete;
    MciDevice& operator=(const MciDevice&) = delete;

    bool Open(const std::wstring& deviceType, const std::wstring& path) override;
    bool Play() override;
    bool Rewind() override;
    void Stop() override;
    void Close() override;
    bool IsOpen() const override { return open_; }
    std::optional<int64_t> Length() override;
    std::optional<int64_t> Position() override;

    // The text of the last failing command's error; empty when it succeeded.
    const std::wstring& LastError() const { return lastError_; }

private:
    bool Send(const std::wstring& command, std::wstring* result = nullptr);
    std::optional<int64_t> Status(const wchar_t* item);

    HWND display_;
    std::wstring alias_;
    std::wstring lastError_;
    bool open_ = false;
};

}  // namespace zandor
