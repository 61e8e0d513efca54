#pragma once

// Fills the seams through which the folders below open the screens above them (foundation/Screens.h) and the
// store dialog (foundation/StoreDialog.h) with the game's own. The launch calls it before anything is built; a test
// fixture or a tool that builds screens without the launch calls it too.
void installScreens();
