/*
 * Carries the multimedia control's behaviour over an IMediaDevice. Load closes the old file, opens
 * and starts the new one, and keeps the new file's length as play-time text. The buttons map to
 * rewind, play and stop. StatusUpdate turns the length and position into remaining time.
 */
#include "viewer/MediaPlayer.h"

#include "viewer/ViewerChoice.h"

namespace zandor {

bool MediaPlayer::Load(const std::wstring& type, const std::wstring& path) {
    device_.Stop();
    device_.Close();
    if (!device_.Open(type, path)) return false;
    lcd_ = TimeText(device_.Length().value_or(0));
    if (!device_.Play()) {
        device_.Close();
        return false;
    }
    lcd_ = TimeText(device_.Length().value_or(0));
    return true;
}

bool MediaPlayer::LoadSound(const std::wstring& path, const std::wstring& viewExt) {
    // The view extension picks the device type: ".wav" selects waveform audio, anything else the
    // sequencer.
    const bool wave = viewExt.find(L".wav") != std::wstring::npos;
    return Load(wave ? L"WaveAudio" : L"Sequencer", path);
}

bool MediaPlayer::LoadMedia(const std::wstring& path, const std::wstring& viewExt) {
    const bool avi = viewExt.find(L".avi") != std::wstring::npos;
    return Load(avi ? L"AVIVideo" : L"MPEGVideo", path);
}

void MediaPlayer::Play() {
    if (!device_.IsOpen()) return;
    device_.Rewind();
    device_.Play();
}

void MediaPlayer::Stop() {
    if (device_.IsOpen()) device_.Stop();
}

void MediaPlayer::Prev() {
    if (device_.IsOpen()) device_.Rewind();
}

std::wstring MediaPlayer::StatusUpdate(const std::wstring& lcdShows, bool lcdParked) {
    if (!device_.IsOpen()) return lcdShows;
    const auto length = device_.Length();
    const auto position = device_.Position();
    if (!length || !position) return lcdShows;
    // Remaining time is clamped at zero once the position reaches or passes the length.
    const int64_t remaining = *length > *position ? *length - *position : 0;
    std::wstring shown = lcdShows == L"00:00" ? lcdShows : TimeText(remaining);
    if (remaining == 0 && lcdParked) {
        device_.Stop();
        device_.Close();
    }
    return shown;
}

}  // namespace zandor
