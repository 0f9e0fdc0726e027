#pragma once

#include <QObject>

class QToolButton;
class TMainForm;

// The twenty quick-start buttons of the main window's bottom bar: a click turns the button's
// command template into a command with the shown article's values and carries it out (a
// program, the browser or the desktop's opener); a button that closes on start then closes
// the window as the user's close does.
class TQuickStartButtons : public QObject
{
public:
    explicit TQuickStartButtons(TMainForm &form);

    // The buttons' clicks.
    void CreateComponents();

    void SpeedButtonAdd1Click(QToolButton *sender);

private:
    TMainForm &m_form;
};
