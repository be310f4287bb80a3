#include "prefault.h"

#include <QBackingStore>
#include <QImage>
#include <QWidget>
#include <cstdint>
#include <cstdlib>
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

void prefaultBackingStore(QWidget* window)
{
#ifdef MADV_POPULATE_WRITE
    QBackingStore* store = window->backingStore();
    if (!store)
        return;
    // The size the first paint asks for, so the store is not made again then.
    store->resize(window->size());
    QPaintDevice* device = store->paintDevice();
    if (!device || device->devType() != QInternal::Image)
        return;
    auto* image = static_cast<QImage*>(device);
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    std::uintptr_t begin = reinterpret_cast<std::uintptr_t>(image->bits());
    std::uintptr_t end = begin + static_cast<std::uintptr_t>(image->sizeInBytes());
    begin = (begin + page - 1) / page * page;  // whole pages inside the picture only
    end = end / page * page;
    if (end > begin)
        madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);  // a failure leaves it as it was
#else
    (void)window;
#endif
}

void reserveHugePageHeap()
{
#if defined(MADV_HUGEPAGE) && defined(M_TOP_PAD)
    constexpr std::uintptr_t reserve = 16 << 20;
    constexpr std::uintptr_t hugePage = 2 << 20;
    // Pictures up to the reserve from the heap; the heap's top given back only when twice
    // that is free, the relation glibc's own sliding threshold keeps between the two.
    mallopt(M_MMAP_THRESHOLD, int(reserve));
    mallopt(M_TRIM_THRESHOLD, int(2 * reserve));
    mallopt(M_TOP_PAD, int(reserve));
    const auto before = reinterpret_cast<std::uintptr_t>(sbrk(0));
    // Larger than the heap's top at the start of main, so the heap grows by it and the
    // pad; volatile, or the compiler drops the pair.
    void* volatile block = std::malloc(1 << 20);
    std::free(block);
    const auto end = reinterpret_cast<std::uintptr_t>(sbrk(0));
    mallopt(M_TOP_PAD, 128 << 10);  // glibc's default again
    const std::uintptr_t begin = (before + hugePage - 1) / hugePage * hugePage;
    if (before != std::uintptr_t(-1) && end > begin)
        madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);  // a failure leaves it as it was
#endif
}
