#include "platform/forms/WindowBuffer.h"

#include "platform/WorkPool.h"

#include <QBackingStore>
#include <QImage>
#include <QThreadPool>
#include <QWidget>
#include <cstdint>
#include <sys/mman.h>
#include <unistd.h>

#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23
#endif

void WindowBuffer::PrepareAhead(QWidget *window)
{
    if (!window || !window->isWindow() || !window->isVisible())
        return;
    QBackingStore *store = window->backingStore();
    if (!store)
        return;
    // The size its first drawing gives it.
    if (store->size() != window->size())
        store->resize(window->size());
    const auto *image = dynamic_cast<const QImage *>(store->paintDevice());
    if (!image || image->isNull())
        return;
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto first = reinterpret_cast<std::uintptr_t>(image->constBits()) & ~(page - 1);
    const auto end = reinterpret_cast<std::uintptr_t>(image->constBits()) +
                     static_cast<std::uintptr_t>(image->sizeInBytes());
    // Providing the pages changes nothing in them: should the buffer be given up meanwhile,
    // the call fails, or provides the pages of whatever memory took its place.
    WorkPool::Instance()->start(
        [first, end] {
            madvise(reinterpret_cast<void *>(first), end - first, MADV_POPULATE_WRITE);
        },
        1);
}
