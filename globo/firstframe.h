#pragma once
// The first complete picture (the globe composed, with its overlays) painted and
// handed to the screen. What the picture does not need waits for it: the network
// clients, the window's icon. For measuring start-up, main ends the process there
// when GLOBO_EXIT_AFTER_FIRST_FRAME is set; the benchmarks set it.

#include <functional>

class TSphaerix;

// Runs then, on the next turn of the event loop; the actions given run in the order given.
void afterFirstPicture(TSphaerix* globe, std::function<void()> action);
void exitAfterFirstPicture(TSphaerix* globe);
