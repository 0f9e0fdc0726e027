#include "partslist/forms/DeleteAll.h"

TPartsListFormDeleteAllItems::TPartsListFormDeleteAllItems(QWidget *parent)
    : QDialog(parent, Qt::Dialog)
{
    setObjectName(QStringLiteral("PartsListFormDeleteAllItems"));
}
