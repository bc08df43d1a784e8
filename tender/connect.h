// How the windows below the tender subsystem reach its dialogs. The sales
// window and the keypad are built before this subsystem and do not link it,
// so each opens a dialog of this one through a hook; this sets the hooks.
#pragma once

namespace tender {

// The sales window opens the tender dialog and the removal dialog; the
// keypad's approval names the manager in the removal dialog.
void ConnectDialogs();

}  // namespace tender
