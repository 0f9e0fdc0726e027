#pragma once

#include <QDialog>
#include <optional>

class QLabel;
class QPushButton;
class QRadioButton;

// Asks whether a drill template or the full CAD model is wanted. OK answers 1, Cancel 2.
class TDrillTempForm : public QDialog
{
    Q_OBJECT

public:
    explicit TDrillTempForm(QWidget *parent = nullptr);

    void Image1Click();
    void Image2Click();

    // Shows the dialog modally, centred on the window, and returns its answer. A queued
    // answer is taken instead while there is one (its choice is selected first).
    int Ask(QWidget *over);
    struct Answer
    {
        int result = 1;
        bool drillTemplate = false;
    };
    static void QueueAnswer(const Answer &answer);
    static void ClearAnswers();

    QLabel *Image1;
    QLabel *Image2;
    QLabel *LabelQuestion;
    QRadioButton *CBDrillTemplate;
    QRadioButton *CBFullCAD;
    QPushButton *ButtonOK;
    QPushButton *ButtonCancel;
};
