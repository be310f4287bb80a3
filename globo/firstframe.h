#pragma once
// For measuring start-up: ends the process as soon as the first complete picture
// (the globe composed, with its overlays) has been painted and handed to the screen.
// main installs it when GLOBO_EXIT_AFTER_FIRST_FRAME is set; the benchmarks set it.

class TSphaerix;

void exitAfterFirstPicture(TSphaerix* globe);
