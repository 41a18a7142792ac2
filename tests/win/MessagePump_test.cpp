// The program's one message pump: messages let through while a handler runs meet the frame's
// keys as the loop's do, and a quit message seen there stays for the loop.
#include <windows.h>

#include <gtest/gtest.h>

#include "ShFixture.h"
#include "base/Window_win.h"
#include "commands/CommandHelpers_win.h"
#include "shell/ShList_win.h"
#include "frame/fMDIApp_win.h"
#include "settings/RegistryStore_win.h"

using namespace zandor;
using namespace zandor::test;

namespace {

class MessagePump : public testing::Test {
protected:
    void SetUp() override {
        store_.DeleteApp(kAppName);
        App() = AppState{};
        App().Store = &settings_;
        frame_ = std::make_unique<fMDIApp>();
        frame_->IsProgram = false;
        ASSERT_TRUE(frame_->Create());
        Pump(100);
    }
    void TearDown() override {
        frame_.reset();
        Pump(20);
        App().Store = nullptr;
        store_.DeleteApp(kAppName);
    }

    RegistrySettingsStore store_{L"Software\\ZandorMessagePumpTest"};
    Settings settings_{store_};
    std::unique_ptr<fMDIApp> frame_;
};

}  // namespace

// F11 ("New File Manager") pressed while a handler lets messages through opens a file manager,
// as it does in the loop, rather than going to the list as a plain key.
TEST_F(MessagePump, KeysLetThroughMeetTheFramesAccelerators) {
    fFM* fm = ActiveFM(*frame_);
    ASSERT_NE(fm, nullptr);
    const int before = App().Slots.Count();
    PostMessageW(fm->ShL().hwnd(), WM_KEYDOWN, VK_F11, 1);
    PumpWaitingMessages();
    EXPECT_EQ(App().Slots.Count(), before + 1);
}

TEST_F(MessagePump, AQuitSeenByThePumpIsPostedAgain) {
    PostQuitMessage(7);
    PumpWaitingMessages();
    MSG msg{};
    ASSERT_TRUE(PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 7u);
}
