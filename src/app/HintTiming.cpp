/*
 * Makes tool tips appear after one given delay and hide after another throughout the application.
 * The first delay is the answer of an application-wide style; for the second, an event filter on
 * the application catches each widget's tip request and shows the tip itself.
 */
#include "app/HintTiming.h"

#include "platform/forms/StandardIcons.h"

#include <QApplication>
#include <QHelpEvent>
#include <QProxyStyle>
#include <QToolTip>
#include <QWidget>

namespace {

class HintStyle : public TStandardIconStyle
{
public:
    explicit HintStyle(int showDelay) : m_showDelay(showDelay) {}
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_ToolTip_WakeUpDelay)
            return m_showDelay;
        return TStandardIconStyle::styleHint(hint, option, widget, returnData);
    }

private:
    int m_showDelay;
};

class HintHideFilter : public QObject
{
public:
    HintHideFilter(QObject *parent, int hideDelay) : QObject(parent), m_hideDelay(hideDelay) {}
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::ToolTip)
            return false;
        auto *w = qobject_cast<QWidget *>(watched);
        // A widget with its own duration keeps it; Qt's default of -1 passes on to the shared
        // delay.
        if (!w || w->toolTip().isEmpty() || w->toolTipDuration() > 0)
            return false;
        auto *help = static_cast<QHelpEvent *>(event);
        QToolTip::showText(help->globalPos(), w->toolTip(), w, QRect(), m_hideDelay);
        // Stops the event here, or the widget would show its tip again with Qt's own duration.
        return true;
    }

private:
    int m_hideDelay;
};

} // namespace

void InstallHintTiming(QApplication &app, int showDelayMs, int hideDelayMs)
{
    // The application owns both objects: setStyle takes the style, and the filter has it as
    // parent.
    app.setStyle(new HintStyle(showDelayMs));
    app.installEventFilter(new HintHideFilter(&app, hideDelayMs));
}
