#pragma once

#include <QDialog>
#include <QString>

class QGroupBox;
class QLabel;
class QPushButton;

// The instructions for the clipboard exchange with the basket of the data-exchange
// application: what to do there after an export (two steps) or before an import (three).
// Made with the start-up windows; placed anew before each use.
class TWemtalImportExport : public QDialog
{
    Q_OBJECT

public:
    explicit TWemtalImportExport(QWidget *parent = nullptr);

    // The texts of the language (set at every switch).
    struct TTexts
    {
        QString ExportCaption = QStringLiteral("Transfer parts list to Wemtal basket");
        QString ImportCaption = QStringLiteral("Insert items from Wemtal basket");
        QString SelectStep = QStringLiteral("Select the items");
        QString MenuStep = QStringLiteral("Open menu: Choose action...");
        QString PasteStep = QStringLiteral("and choose: Paste from clipboard [Ctrl+V]");
        QString CopyStep =
            QStringLiteral("and choose: Copy selected items and place on clipboard [Ctrl+C]");
    };
    void SetTexts(const TTexts &texts);

    // The two steps after an export, the three before an import.
    void PrepareExport();
    void PrepareImport();
    // Shows the dialog modally beside the parts-list window; true when it was closed with
    // its OK button. A queued answer is taken instead while there is one.
    bool Run(QWidget *partsListWindow);
    static void QueueAnswer(bool okPressed);
    static void ClearAnswers();

    void ButtonOKClick();

    QGroupBox *GroupBoxWemtal;
    QLabel *Label1;
    QLabel *Label4;
    QLabel *Label_Drei;
    QLabel *Label_TextEins;
    QLabel *Label_TextZwei;
    QLabel *Label_TextDrei;
    QPushButton *ButtonOK;
    bool OKPressed = false;

private:
    void ShowSteps(const QString &caption, const QStringList &steps);
    TTexts m_texts;
};
