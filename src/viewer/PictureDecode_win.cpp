/*
 * Reads a picture file wholly into memory, checks it and decodes it through GDI+. A PictureDecoder
 * runs that on one detached worker thread for all its requests. Start numbers each request and
 * wakes the worker. The worker decodes without the lock, publishes the result only if its number
 * is still the newest, and posts that number to the notify window. Take then hands the picture
 * over once. The state sits behind a shared_ptr, so the worker keeps it alive after the decoder is
 * gone.
 */
#include "viewer/PictureDecode_win.h"

#include <objidl.h>
#include <shlwapi.h>
// GDI+ wants min and max.
#include <algorithm>
namespace Gdiplus {
using std::max;
using std::min;
}  // namespace Gdiplus
#include <gdiplus.h>

#include <condition_variable>
#include <mutex>
#include <string_view>
#include <thread>

#include "base/Handles_win.h"
#include "controls/PictureBox_win.h"
#include "viewer/ViewerChoice.h"

namespace zandor {

// Every failed step returns null: a missing, empty or over-64-MiB file, a short read, a failed
// header check, a GDI+ error or a bad pixel count.
std::unique_ptr<Gdiplus::Image> DecodePicture(const std::wstring& path, bool animated) {
    if (!EnsureGdiplus()) return nullptr;
    ComPtr<IStream> stream;
    {
        UniqueHandle file(CreateFileW(path.c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
        LARGE_INTEGER size{};
        if (!file || !GetFileSizeEx(file.get(), &size) || size.QuadPart <= 0 ||
            static_cast<uint64_t>(size.QuadPart) > kMaxPictureFileBytes)
            return nullptr;
        std::string bytes(static_cast<size_t>(size.QuadPart), '\0');
        DWORD read = 0;
        // The whole file is read in one call; the size limit keeps it within a DWORD.
        if (!ReadFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr) ||
            read != bytes.size() ||
            !LooksLikePicture(std::string_view(bytes).substr(0, kPictureHeadBytes)))
            return nullptr;
        // The stream holds its own copy; an animation keeps it for its frames.
        *stream.put() = SHCreateMemStream(reinterpret_cast<const BYTE*>(bytes.data()),
                                          static_cast<UINT>(bytes.size()));
    }
    if (!stream) return nullptr;
    std::unique_ptr<Gdiplus::Image> image(new Gdiplus::Image(stream.get()));
    if (image->GetLastStatus() != Gdiplus::Ok) return nullptr;
    const UINT width = image->GetWidth(), height = image->GetHeight();
    // The product is taken in 64 bits, e.g. 8000×6000 = 48,000,000 exceeds 40<<20 = 41,943,040 and
    // is refused.
    if (width == 0 || height == 0 || uint64_t{width} * height > kMaxPicturePixels) return nullptr;
    UINT frames = 1;
    GUID dimension = Gdiplus::FrameDimensionTime;
    // Frames are counted along the time dimension; a picture with no dimensions counts as one
    // frame.
    if (image->GetFrameDimensionsCount() > 0) frames = image->GetFrameCount(&dimension);
    if (animated && frames > 1) return image;
    // A still picture is decoded here, once, rather than at its first drawing.
    std::unique_ptr<Gdiplus::Bitmap> still(new Gdiplus::Bitmap(
        static_cast<INT>(width), static_cast<INT>(height), PixelFormat32bppPARGB));
    if (still->GetLastStatus() != Gdiplus::Ok) return nullptr;
    // The source Image and its stream are freed on return; only the fully drawn bitmap remains.
    Gdiplus::Graphics graphics(still.get());
    if (graphics.GetLastStatus() != Gdiplus::Ok ||
        graphics.DrawImage(image.get(), 0, 0, static_cast<INT>(width), static_cast<INT>(height)) !=
            Gdiplus::Ok)
        return nullptr;
    return still;
}

struct PictureDecoder::Shared {
    std::mutex lock;
    std::condition_variable wake;
    HWND notify;
    UINT message;
    bool animated;
    bool stop = false;
    bool workerStarted = false;
    // A request waits in the worker's queue from Start until the worker picks it up, or until
    // Cancel clears it.
    bool wanted = false;     // the newest request waits for the worker
    // Set by Start and cleared by Take or Cancel, so each outcome is taken at most once.
    bool busy = false;       // the newest request is not yet taken
    uint64_t newest = 0;     // the number of the newest request (or cancel)
    uint64_t announced = 0;  // the request whose outcome waits in `picture`
    std::wstring path;
    std::unique_ptr<Gdiplus::Image> picture;
};

namespace {

void DecodeRequests(const std::shared_ptr<PictureDecoder::Shared>& shared) {
    PictureDecoder::Shared& s = *shared;
    std::unique_lock<std::mutex> hold(s.lock);
    for (;;) {
        s.wake.wait(hold, [&] { return s.stop || s.wanted; });
        if (s.stop) return;
        // Cleared under the lock; a Start during the decode sets it again, and the loop then runs
        // once more at once.
        s.wanted = false;
        const uint64_t number = s.newest;
        const std::wstring path = s.path;
        const bool animated = s.animated;
        // The decode runs unlocked, so Start, Cancel and Take never wait for it.
        hold.unlock();
        std::unique_ptr<Gdiplus::Image> picture;
        try {
            picture = DecodePicture(path, animated);
        } catch (const std::exception&) {
            picture.reset();  // no memory for it: no picture
        }
        hold.lock();
        // After the destructor has set stop, the worker leaves without publishing; its copy of the
        // shared state keeps the memory valid.
        if (s.stop) return;
        // A Start or Cancel during the decode raised newest, so this outcome belongs to nobody and
        // is dropped.
        if (number != s.newest) continue;  // a newer request or a cancel: dropped
        s.picture = std::move(picture);
        s.announced = number;
        // Notify is null after destruction, so nothing is posted to a window that may be gone.
        if (s.notify) PostMessageW(s.notify, s.message, static_cast<WPARAM>(number), 0);
    }
}

}  // namespace

PictureDecoder::PictureDecoder(HWND notify, UINT message, bool animated)
    : shared_(std::make_shared<Shared>()) {
    shared_->notify = notify;
    shared_->message = message;
    shared_->animated = animated;
    // GDI+ starts on this thread, not the worker's.
    EnsureGdiplus();
}

// The detached worker is not joined; setting stop and waking it is all it needs to leave.
PictureDecoder::~PictureDecoder() {
    std::lock_guard<std::mutex> hold(shared_->lock);
    shared_->stop = true;
    shared_->notify = nullptr;
    shared_->picture.reset();
    shared_->wake.notify_all();
}

uint64_t PictureDecoder::Start(const std::wstring& path) {
    std::lock_guard<std::mutex> hold(shared_->lock);
    if (!shared_->workerStarted) {
        // The worker starts at the first request and holds its own reference to the shared state.
        std::thread(DecodeRequests, shared_).detach();
        shared_->workerStarted = true;
    }
    shared_->path = path;
    shared_->wanted = true;
    shared_->busy = true;
    // An announced but untaken picture of an older request is dropped here.
    shared_->picture.reset();
    shared_->wake.notify_all();
    // The increment happens under the lock, so the woken worker reads this number as newest.
    return ++shared_->newest;
}

void PictureDecoder::Cancel() {
    std::lock_guard<std::mutex> hold(shared_->lock);
    ++shared_->newest;
    // A request the worker has not yet picked up is never decoded.
    shared_->wanted = false;
    shared_->busy = false;
    shared_->picture.reset();
}

bool PictureDecoder::Take(uint64_t number, std::unique_ptr<Gdiplus::Image>& picture) {
    std::lock_guard<std::mutex> hold(shared_->lock);
    // Succeeds only for the newest request, only after its outcome is announced and only once,
    // since busy is then cleared.
    if (number != shared_->newest || shared_->announced != number || !shared_->busy) return false;
    picture = std::move(shared_->picture);
    shared_->busy = false;
    return true;
}

}  // namespace zandor
