#pragma once

#include <QDialog>

// The CAD-interface import/export dialog.
class TWemtalImportExport : public QDialog
{
    Q_OBJECT

public:
    explicit TWemtalImportExport(QWidget *parent = nullptr);
};
