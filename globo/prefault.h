#pragma once
// The window's backing store made and its memory committed in one call, before the
// first paint touches it page by page. In a virtual machine each first touch of a
// page traps to the kernel and costs about 10 µs; a 1 000 × 720 store is 700 pages,
// 7 ms of start-up, which one madvise(MADV_POPULATE_WRITE) does in about a tenth.
// Elsewhere it changes little, and nothing where the kernel lacks the call (Linux 5.14).

// The heap grown once at start by 16 MB that the kernel may back with 2 MB pages
// (madvise(MADV_HUGEPAGE)); pictures up to 16 MB are taken from it rather than mapped
// one by one. Where the first touch of each page traps (about 10 µs in a virtual
// machine), a 2 MB page costs one trap instead of 512: start-up's faults go from about
// 2 800 to 1 150–1 440, its CPU time down by a seventh. glibc does the same with
// GLIBC_TUNABLES=glibc.malloc.hugetlb=1, but reads that only when a program is started.
// It does nothing where the heap is not glibc's (a sanitizer's allocator) or the kernel
// lacks transparent huge pages. Call it first thing in main.
void reserveHugePageHeap();

class QWidget;

// For a top-level window about to be painted for the first time (its size settled).
void prefaultBackingStore(QWidget* window);
