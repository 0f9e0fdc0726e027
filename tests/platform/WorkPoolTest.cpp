#include "platform/WorkPool.h"

#include "support/BusyPool.h"

#include <QImage>
#include <QPainter>
#include <QThreadPool>
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

// The raster engine hands the rows of a tall fill to the global pool and waits for them. With
// every thread of the work pool taken by a long task, a paint must not wait for those tasks.
TEST(WorkPool, APaintDoesNotWaitForTheWorkPoolsTasks)
{
    QThreadPool *const pool = WorkPool::Instance();
    ASSERT_NE(pool, QThreadPool::globalInstance());
    EXPECT_EQ(pool->maxThreadCount(), QThreadPool::globalInstance()->maxThreadCount());
    TBusyPool busy(pool);
    // A way out if the fill does wait: the tasks are let go after ten seconds.
    std::atomic<bool> filled{false};
    std::atomic<bool> letGo{false};
    std::thread watchdog([&] {
        for (int i = 0; i < 200 && !filled; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        letGo = true;
        busy.LetGo();
    });

    QImage image(400, 600, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.fillRect(image.rect(), QColor(0, 0, 255, 128));
    }
    const bool filledFirst = !letGo;
    filled = true;
    watchdog.join();
    ASSERT_TRUE(pool->waitForDone(20000));
    EXPECT_TRUE(filledFirst);
    EXPECT_EQ(image.pixelColor(0, 599), image.pixelColor(399, 0));
    EXPECT_NE(image.pixelColor(0, 0), QColor(Qt::white));
}
