#pragma once
// Picture files read and decoded away from the user-interface thread, with a size limit. One
// worker per decoder takes the newest request; the outcome is announced by a message posted to
// the pane, which then takes the picture on its own thread.
#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>

namespace Gdiplus {
class Image;
}

namespace zandor {

// Larger files are not tried as pictures, nor pictures of more pixels.
constexpr uint64_t kMaxPictureFileBytes = 64ull << 20;
constexpr uint64_t kMaxPicturePixels = 40ull << 20;

// Reads and decodes the picture at `path` on the calling thread: a still picture fully decoded,
// an animation (`animated`) with its frames. Null when the file is no picture this viewer shows.
std::unique_ptr<Gdiplus::Image> DecodePicture(const std::wstring& path, bool animated);

class PictureDecoder {
public:
    // The outcome of a request is announced by posting `message` to `notify`, with the request's
    // number in wParam.
    PictureDecoder(HWND notify, UINT message, bool animated);
    // A decode under way finishes on its own; its outcome is dropped.
    ~PictureDecoder();
    PictureDecoder(const PictureDecoder&) = delete;
    PictureDecoder& operator=(const PictureDecoder&) = delete;

    // Starts decoding `path`; the number of the request.
    uint64_t Start(const std::wstring& path);
    // The outcome of every request so far is dropped.
    void Cancel();
    // The outcome of request `number` once announced: the picture, or null when it failed. False
    // when `number` is not the newest request (an older one, or one cancelled).
    bool Take(uint64_t number, std::unique_ptr<Gdiplus::Image>& picture);

    struct Shared;

private:
    std::shared_ptr<Shared> shared_;
};

}  // namespace zandor
