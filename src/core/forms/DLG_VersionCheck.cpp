#include "core/forms/DLG_VersionCheck.h"

TNewVersiondialog::TNewVersiondialog(QWidget *parent) : QDialog(parent, Qt::Dialog)
{
    setObjectName(QStringLiteral("NewVersiondialog"));
}
