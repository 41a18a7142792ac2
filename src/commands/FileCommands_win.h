#pragma once
// The file commands of the frame: each acts on the active file manager and does nothing
// without one.
#include "commands/CommandFrame_win.h"

namespace zandor {

class fFM;

void NewTextFile(ICommandFrame& frame);
void RenameSelected(ICommandFrame& frame);
void OpenWithSelected(ICommandFrame& frame);
void ShowProperties(ICommandFrame& frame);
void EditSelected(ICommandFrame& frame);
void ChooseEditor(ICommandFrame& frame);
// Hands the selected files to the mail client.
void SendSelected(fFM& fm);

// Whether the file manager's tree has the keyboard focus (its active control).
bool TreeIsActive(fFM& fm);

}  // namespace zandor
