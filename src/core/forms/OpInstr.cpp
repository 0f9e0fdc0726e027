#include "core/forms/OpInstr.h"

TFormOpInstr::TFormOpInstr(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("FormOpInstr"));
}
