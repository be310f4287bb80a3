#include "prefault.h"

#include <QBackingStore>
#include <QImage>
#include <QWidget>
#include <cstdint>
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
