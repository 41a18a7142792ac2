/*
 * Holds the one AppState of the process, with helpers that reach a slot's file manager and write
 * the settings.
 */
#include "slots/AppState_win.h"

namespace zandor {

AppState& App() {
    static AppState state;
    return state;
}

IFileManager* FileManagerOfSlot(int slot) {
    // Slot IDs start at 1, so index 0 of FMForms is never returned.
    if (slot < 1 || slot > colFM::FMLimit) return nullptr;
    return App().FMForms[static_cast<size_t>(slot)];
}

void SaveOptions(const std::vector<std::wstring>& named) {
    AppState& app = App();
    if (app.Store) app.Options.Save(*app.Store, app.StoredOptions, named);
}

void OptionsChanged() {
    SaveOptions();
    if (Frame()) Frame()->ShowOptions();
}

}  // namespace zandor
