#include "services/forms/PDMNotFound.h"

TPDMNotFoundForm::TPDMNotFoundForm(QWidget *parent) : QDialog(parent, Qt::Dialog)
{
    setObjectName(QStringLiteral("PDMNotFoundForm"));
}
