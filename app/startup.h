// The data root's share of the program's start, before the splash.
#pragma once

namespace app {

// Prepares the run's data root: the install folder with every database (a
// new root gets the first-install data; a root that lost a file is told),
// then the card program's transaction folder, and what an earlier run left
// in it: card requests are removed, and answers nobody read are shown once.
// A transaction folder that cannot be created is named once, as the station
// names it, with the reason, and the program starts without it. Every
// finding goes through the message service. False when the program cannot
// start: the install folder failed.
bool PrepareDataRoot();

}  // namespace app
