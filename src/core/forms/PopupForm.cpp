#include "core/forms/PopupForm.h"

TPopupForm::TPopupForm(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("PopupForm"));
}
