#pragma once

#include <QObject>
#include <QPointer>

class QEvent;
class QWidget;

// Watches every event of the application until the given window is first drawn on the
// screen (a widget rendered into a picture before is not the window drawn), or until the
// window goes; then Drawn() runs and the watch deletes itself.
class TFirstDrawingWatch : public QObject
{
public:
    explicit TFirstDrawingWatch(QWidget *window);

    void End();

protected:
    // A widget's polish request or paint before the first drawing; true takes it.
    virtual bool Filter(QWidget *widget, QEvent *event);
    virtual void Drawn() {}
    QWidget *Window() const { return m_window; }

private:
    bool eventFilter(QObject *object, QEvent *event) override;

    QPointer<QWidget> m_window;
    bool m_ended = false;
};
