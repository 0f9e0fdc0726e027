#pragma once

#include <QDialog>

class QComboBox;
class QListWidget;
class QPushButton;

// The operating-instructions window: the documents of the shown article that the local
// operating-instructions package holds, by language, and the article's online manual. Made
// at start-up and shown modally by the main window for each use, which fills it.
class TFormOpInstr : public QDialog
{
    Q_OBJECT

public:
    explicit TFormOpInstr(QWidget *parent = nullptr);

    QComboBox *ComboBoxLanguage;
    // Entries: type name, TAB, field 5, TAB, field 4 of the document index; the columns
    // start at the list's tab stops.
    QListWidget *ListBoxDescriptions;
    QPushButton *ButtonShowPDF;
    QPushButton *ButtonShowOnline;
    QPushButton *ButtonClose;

    // The list's tab-stop distance in dialog units (a quarter of the font's average
    // character width each) and in pixels.
    static constexpr int kTabWidthDialogUnits = 145;
    int TabStopPixels() const;

    static QString GetDocumentTypeName(const QString &code, const QString &language);
    // Selects the program language's item (else English, else the first) and lists its
    // documents.
    void SelectLanguage(const QString &languageCode);

    void FormCreate();
    void ComboBoxLanguageChange();
    // Also the double click of an entry.
    void ButtonShowPDFClick();
    void ButtonShowOnlineClick();
    void ButtonCloseClick();
};
