#pragma once
// The window's backing store made and its memory committed in one call, before the
// first paint touches it page by page. In a virtual machine each first touch of a
// page traps to the kernel and costs about 10 µs; a 1 000 × 720 store is 700 pages,
// 7 ms of start-up, which one madvise(MADV_POPULATE_WRITE) does in about a tenth.
// Elsewhere it changes little, and nothing where the kernel lacks the call (Linux 5.14).

class QWidget;

// For a top-level window about to be painted for the first time (its size settled).
void prefaultBackingStore(QWidget* window);
