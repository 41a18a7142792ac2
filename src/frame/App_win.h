#pragma once

namespace zandor {

// Records the start-up memory load, creates and shows the frame, runs the message loop.
int RunApp();

}  // namespace zandor
