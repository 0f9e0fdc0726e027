#include "platform/forms/WindowBuffer.h"

#include "platform/WorkPool.h"

#include <QBackingStore>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <QThreadPool>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

class TFilledWindow : public QWidget
{
protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), Qt::darkCyan); }
};

QColor drawnAt(QWidget &window, QPoint point)
{
    const auto *image = dynamic_cast<const QImage *>(window.backingStore()->paintDevice());
    return image ? image->pixelColor(point) : QColor();
}

// The buffer is made at the size the window's first drawing needs, and that drawing lands in
// it whole; a window resized before its first drawing gets a buffer of its new size. A window
// not shown has none made.
TEST(WindowBuffer, IsMadeAtTheSizeOfTheFirstDrawing)
{
    TFilledWindow hidden;
    hidden.resize(300, 200);
    WindowBuffer::PrepareAhead(&hidden);
    EXPECT_FALSE(hidden.backingStore() && hidden.backingStore()->size() == QSize(300, 200));

    for (const QSize later : {QSize(640, 480), QSize(800, 700)}) {
        SCOPED_TRACE(later.width());
        TFilledWindow window;
        window.resize(640, 480);
        window.show();
        WindowBuffer::PrepareAhead(&window);
        EXPECT_EQ(window.backingStore()->size(), QSize(640, 480));
        WorkPool::Instance()->waitForDone();
        window.resize(later);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QCoreApplication::processEvents();
        window.repaint();
        EXPECT_EQ(window.backingStore()->size(), later);
        EXPECT_EQ(drawnAt(window, QPoint(0, 0)), QColor(Qt::darkCyan));
        EXPECT_EQ(drawnAt(window, QPoint(later.width() - 1, later.height() - 1)),
                  QColor(Qt::darkCyan));
    }
}

} // namespace
