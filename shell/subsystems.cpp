#include "shell/subsystems.h"

#include "tender/connect.h"

namespace shell {

void ConnectSubsystems() {
  tender::ConnectDialogs();
}

}  // namespace shell
