#include "slots/AppState_win.h"

namespace zandor {

AppState& App() {
    static AppState state;
    return state;
}

IFileManager* FileManagerOfSlot(int slot) {
    if (slot < 1 || slot > colFM::FMLimit) return nullptr;
    return App().FMForms[static_cast<size_t>(slot)];
}

}  // namespace zandor
