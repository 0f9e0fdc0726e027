#include "core/forms/DLG_VersionCheck.h"

#include "platform/forms/NamedWidget.h"

#include <QLabel>
#include <QVBoxLayout>

TNewVersiondialog::TNewVersiondialog(QWidget *parent) : QDialog(parent, Qt::Dialog)
{
    setObjectName(QStringLiteral("NewVersiondialog"));
    auto *layout = new QVBoxLayout(this);
    Label_Sharepoint = NewNamed<QLabel>(this, "Label_Sharepoint");
    layout->addWidget(Label_Sharepoint);
}
