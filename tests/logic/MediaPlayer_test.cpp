/*
 * Tests MediaPlayer against a fake device that logs each command as a string, so every test checks
 * the order of calls as well as their results. A load stops and closes the device, opens it with
 * the type picked from the extension, then plays, and the LCD text shows the length as minutes and
 * seconds. Play rewinds before it plays. StatusUpdate counts the shown time down, and it closes
 * the device only when another viewer has taken over and the position has reached the length.
 */
#include "viewer/MediaPlayer.h"

#include <gtest/gtest.h>

#include <vector>

using namespace zandor;

namespace {

// A device that records the commands it gets; playback position is set by the test.
class FakeDevice final : public IMediaDevice {
public:
    bool Open(const std::wstring& type, const std::wstring& path) override {
        log.push_back(L"open " + type + L" " + path);
        // Open succeeds only when canOpen is set, and IsOpen follows the same flag, so a failed
        // open leaves the device closed.
        open = canOpen;
        return open;
    }
    bool Play() override {
        log.push_back(L"play");
        return canPlay;
    }
    bool Rewind() override {
        log.push_back(L"prev");
        // Rewind resets the position, so a test can see that Play starts again from zero.
        position = 0;
        return true;
    }
    void Stop() override { log.push_back(L"stop"); }
    void Close() override {
        log.push_back(L"close");
        open = false;
    }
    bool IsOpen() const override { return open; }
    std::optional<int64_t> Length() override { return length; }
    std::optional<int64_t> Position() override { return position; }

    std::vector<std::wstring> log;
    bool canOpen = true, canPlay = true, open = false;
    // A length of 125400 ms is 125.4 seconds, which the player shows as "02:05": two minutes and
    // five seconds, with the fraction dropped.
    int64_t length = 125400, position = 0;
};

}  // namespace

TEST(MediaPlayer, LoadersChooseTheDeviceAndShowTheLength) {
    struct Case {
        bool sound;
        const wchar_t* ext;
        const wchar_t* type;
    } cases[] = {{true, L".wav", L"WaveAudio"},
                 {true, L".mid", L"Sequencer"},
                 {false, L".avi", L"AVIVideo"},
                 {false, L".mpg", L"MPEGVideo"}};
    for (const auto& c : cases) {
        FakeDevice device;
        MediaPlayer player(device);
        const bool ok =
            c.sound ? player.LoadSound(L"C:\\a", c.ext) : player.LoadMedia(L"C:\\a", c.ext);
        EXPECT_TRUE(ok);
        // There are exactly four commands: stop and close come before open even on a fresh device,
        // and play comes last.
        ASSERT_EQ(device.log.size(), 4u);
        EXPECT_EQ(device.log[0], L"stop");
        EXPECT_EQ(device.log[1], L"close");
        EXPECT_EQ(device.log[2], std::wstring(L"open ") + c.type + L" C:\\a");
        EXPECT_EQ(device.log[3], L"play");
        EXPECT_EQ(player.LcdText(), L"02:05");
    }
}

TEST(MediaPlayer, DeviceErrorsFailTheLoad) {
    FakeDevice noDevice;  // what Wine gives here: the file opens, playback fails
    noDevice.canPlay = false;
    MediaPlayer player(noDevice);
    EXPECT_FALSE(player.LoadSound(L"C:\\a.wav", L".wav"));
    // The open succeeded but the play failed, so the player itself must close the device.
    EXPECT_FALSE(noDevice.IsOpen());

    FakeDevice corrupt;
    corrupt.canOpen = false;
    MediaPlayer other(corrupt);
    EXPECT_FALSE(other.LoadMedia(L"C:\\a.avi", L".avi"));
    // The failed open is the last command, so nothing is played or closed after it.
    EXPECT_EQ(corrupt.log.back(), L"open AVIVideo C:\\a.avi");
}

TEST(MediaPlayer, PlayRestartsFromTheBeginning) {
    FakeDevice device;
    MediaPlayer player(device);
    ASSERT_TRUE(player.LoadSound(L"C:\\a.wav", L".wav"));
    // Moving the position to 60000 ms proves that Play rewinds rather than resumes.
    device.position = 60000;
    device.log.clear();
    player.Play();
    ASSERT_EQ(device.log.size(), 2u);
    EXPECT_EQ(device.log[0], L"prev");
    EXPECT_EQ(device.log[1], L"play");
    EXPECT_EQ(device.position, 0);
}

TEST(MediaPlayer, StatusCountsDownAndClosesWhenParkedAtTheEnd) {
    FakeDevice device;
    MediaPlayer player(device);
    ASSERT_TRUE(player.LoadSound(L"C:\\a.wav", L".wav"));
    device.position = 5400;
    // 125400 - 5400 = 120000 ms remain, which is shown as "02:00".
    EXPECT_EQ(player.StatusUpdate(L"02:05", false), L"02:00");
    // The box already at "00:00" (a sound under one second) is not counted down.
    EXPECT_EQ(player.StatusUpdate(L"00:00", false), L"00:00");
    // At the end but still in view: the device stays open.
    device.position = device.length;
    // At the end the remaining time is zero, so the box shows "00:00".
    EXPECT_EQ(player.StatusUpdate(L"00:01", false), L"00:00");
    EXPECT_TRUE(device.IsOpen());
    // Another viewer took over: a sound plays to its end, then the device closes.
    device.position = 1000;
    // Passing true says another viewer has taken over; at 1000 ms the sound has not ended, so the
    // device stays open.
    player.StatusUpdate(L"02:04", true);
    EXPECT_TRUE(device.IsOpen());
    device.position = device.length;
    // Once the position reaches the length with another viewer in front, the device is closed.
    player.StatusUpdate(L"00:01", true);
    EXPECT_FALSE(device.IsOpen());
    EXPECT_EQ(device.log.back(), L"close");
}
