// The links between windows of different subsystems. A window reaches a
// window of a subsystem built after its own through a hook; the program's
// top, which links them all, has each subsystem set its hooks once at start.
#pragma once

namespace app {

// The tender subsystem's dialogs: the sales window opens the tender dialog
// and the removal dialog, and the keypad's approval names the manager in the
// removal dialog.
void ConnectSubsystems();

}  // namespace app
