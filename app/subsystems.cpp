#include "app/subsystems.h"

#include "tender/connect.h"

namespace app {

void ConnectSubsystems() {
  tender::ConnectDialogs();
}

}  // namespace app
