/*
 * App() returns one function-local static AppState, built on first call.
 */
#include "frame/AppState_win.h"

namespace zandor {

AppState& App() {
    static AppState state;
    return state;
}

}  // namespace zandor
