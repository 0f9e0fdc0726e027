#include "productinfo/forms/UnitFormAccWindow.h"

TFormAccWindow::TFormAccWindow(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("FormAccWindow"));
}
