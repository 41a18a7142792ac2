#pragma once
// The multimedia control's behaviour over a device seam: the sound and media loaders, the
// buttons and the status update with its play-time text. The Windows layer supplies an MCI
// device; tests supply a fake.
#include <cstdint>
#include <optional>
#include <string>

namespace zandor {

class IMediaDevice {
public:
    virtual ~IMediaDevice() = default;
    // deviceType: "WaveAudio", "Sequencer", "AVIVideo" or "MPEGVideo".
    virtual bool Open(const std::wstring& deviceType, const std::wstring& path) = 0;
    virtual bool Play() = 0;
    virtual bool Rewind() = 0;  // "Prev"
    virtual void Stop() = 0;
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;
    // Milliseconds; nullopt when the device cannot tell.
    virtual std::optional<int64_t> Length() = 0;
    virtual std::optional<int64_t> Position() = 0;
};

class MediaPlayer {
public:
    explicit MediaPlayer(IMediaDevice& device) : device_(device) {}

    // True when the file is open and playing; false when the device reported an error (the
    // device is then closed).
    bool LoadSound(const std::wstring& path, const std::wstring& viewExt);
    bool LoadMedia(const std::wstring& path, const std::wstring& viewExt);

    // Play always starts from the beginning.
    void Play();
    void Stop();
    void Prev();

    // The periodic status update: the play-time box shows the remaining time unless it shows
    // "00:00" already. When playback has ended and the box is parked (another viewer took
    // over), the device is stopped and closed. Returns the box's new text.
    std::wstring StatusUpdate(const std::wstring& lcdShows, bool lcdParked);

    // The play-time text after a load (the length).
    const std::wstring& LcdText() const { return lcd_; }
    bool IsOpen() const { return device_.IsOpen(); }

private:
    bool Load(const std::wstring& type, const std::wstring& path);
    IMediaDevice& device_;
    std::wstring lcd_ = L"00:00";
};

}  // namespace zandor
